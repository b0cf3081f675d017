/*
 * Tests the 32-byte channel record of the radio image: where each record lies, what the default
 * record holds for each band, and which bits each field owns. Frequencies are stored as
 * little-endian BCD of a count in 10 Hz units, so 14512500 (145.12500 MHz) becomes 00 25 51 14.
 * The tests also cover names and tones, the rules that derive the offset direction, constrain the
 * squelch mode and compute Tx from an offset, and the bank presence bitmap. Every test builds its
 * own RadioImage, so no state is shared between cases.
 */
#include "codeplug/ChannelRecord.h"
#include "TestSupport.h"
#include "image/Codecs.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace vmr {

namespace ch = layout::channel;
namespace {

// Copies the kRecordSize bytes starting at off. off plus the record size must stay inside the
// image.
std::vector<std::uint8_t> RecordBytes(const RadioImage& img, std::size_t off) {
    return {img.data() + off, img.data() + off + kRecordSize};
}

// RecordOffset(1) is 0x100, so the expected bytes are channel 1. Rx and Tx are both 14500000 as 00
// 00 50 14, CTCSS 00 10 reads back as 1000 and DCS 23 00 as 23. The offset 00 00 06 00 is 0.6 MHz,
// and the name and trailing bytes are 0xFF.
TEST(ChannelRecord, DefaultRecordExample) {
    RadioImage img;
    FillDefaultRecord(img, RecordOffset(1), 14500000, BandLimitCache::StartUp());
    const std::vector<std::uint8_t> expected = {0x00, 0x00, 0x50, 0x14, 0x00, 0x00, 0x50, 0x14,
                                                0x00, 0x10, 0x23, 0x00, 0xC0, 0x08, 0x06, 0x00,
                                                0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(RecordBytes(img, 0x100), expected);
}

// byte14 is the expected record byte 0x14, whose 0x10 bit is the AM flag, and offsetByte2 is byte
// 0x12, the only non-zero BCD byte of the default offset.
struct DefaultCase {
    int rx;
    std::uint8_t byte14;
    std::uint8_t offsetByte2; // 0x06 for 0.6 MHz, 0x76 for 7.6 MHz
    bool emptyRx;
};

// The record is written at 0x200, which is not a channel's offset; FillDefaultRecord only needs a
// byte position. Bytes 0x10 and 0x13 of the offset stay zero in every case. An Rx outside every
// band still gives a non-empty record with the 0.6 MHz offset and no AM.
TEST(ChannelRecord, DefaultRecordDependsOnTheBand) {
    const DefaultCase cases[] = {
        {11800000, 0x10, 0x06, false}, // air band: AM
        {43500000, 0x00, 0x76, false}, // 450M: 7.6 MHz offset
        {85000000, 0x00, 0x76, false}, // 850M
        {0, 0x00, 0x06, true},         // no frequency
        {20000000, 0x00, 0x06, false}, // outside every band
    };
    for (const auto& c : cases) {
        RadioImage img;
        FillDefaultRecord(img, 0x200, c.rx, BandLimitCache::StartUp());
        ChannelRecordView rec(img, 0x200);
        EXPECT_EQ(img[0x200 + 0x14], c.byte14) << c.rx;
        EXPECT_EQ(img[0x200 + 0x12], c.offsetByte2) << c.rx;
        EXPECT_EQ(img[0x200 + 0x10], 0x00);
        EXPECT_EQ(img[0x200 + 0x13], 0x00);
        EXPECT_EQ(rec.IsEmpty(), c.emptyRx) << c.rx;
        // With no frequency, the top BCD bytes of Rx (0x203) and Tx (0x207) are 0xFF.
        if (c.emptyRx) {
            EXPECT_EQ(img[0x203], 0xFF);
            EXPECT_EQ(img[0x207], 0xFF);
        }
    }
}

// A record counts as empty both when it is all 0xFF and when its Rx bytes are zero.
TEST(ChannelRecord, EmptyTest) {
    RadioImage img;
    img.Fill(RecordOffset(3), 32, 0xFF);
    EXPECT_TRUE(IsChannelEmpty(img, 3));
    img.Fill(RecordOffset(3), 4, 0x00);
    EXPECT_TRUE(IsChannelEmpty(img, 3));
    test::SetFreqAt(img, RecordOffset(3), 14500000);
    EXPECT_FALSE(IsChannelEmpty(img, 3));
    // These offsets fit one run of 32-byte records from 0x100. Channel 801 is 0x100 + 800·0x20 =
    // 0x6500, and channel 1600 is 0x100 + 1599·0x20 = 0xC8E0.
    EXPECT_EQ(RecordOffset(1), 0x0100u);
    EXPECT_EQ(RecordOffset(801), 0x6500u);
    EXPECT_EQ(RecordOffset(1600), 0xC8E0u);

    // 1003.43380 MHz (read from a damaged record) does not fit eight BCD digits:
    // it is written as no frequency, not as 3.43380 MHz.
    ChannelRecord rec(img, RecordOffset(3));
    rec.SetTxFreq(100343380);
    EXPECT_FALSE(rec.HasTx());
    rec.SetRxFreq(100343380);
    EXPECT_TRUE(IsChannelEmpty(img, 3));
    // kMaxFreqCount still fits and round-trips through the Rx setter and getter.
    rec.SetRxFreq(kMaxFreqCount);
    EXPECT_EQ(rec.RxFreq(), kMaxFreqCount);
}

// Every setter changes its own bits and nothing else, and reads back.
TEST(ChannelRecord, SettersTouchOnlyTheirBits) {
    // Only fields that lie within one byte are checked here. For each of three background fills,
    // each field is set to 0, its maximum and half its maximum.
    for (const layout::FieldDef& r : ch::kFields) {
        if (r.width != 1) continue;
        for (const std::uint8_t fill :
             {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x5A}}) {
            RadioImage img;
            img.Fill(0x100, 32, fill);
            ChannelRecord rec(img, 0x100);
            // The maximum has every field bit set. For a field over bits 7..6 this is (1 << 2) − 1
            // = 3.
            const int max = (1 << (r.high - r.low + 1)) - 1;
            for (int v : {0, max, max / 2}) {
                rec.Set(r, v);
                EXPECT_EQ(rec.Get(r), v);
                for (std::size_t i = 0; i < 32; ++i) {
                    // Only the field's own bits in its own byte may differ from the fill; every
                    // other bit of the record must still match it.
                    const std::uint8_t keep =
                        i == r.offset ? static_cast<std::uint8_t>(~r.Mask()) : 0xFF;
                    EXPECT_EQ(img[0x100 + i] & keep, fill & keep)
                        << "field " << r.name << " byte " << i;
                }
            }
        }
    }
}

TEST(ChannelRecord, NamesAndTones) {
    RadioImage img;
    FillDefaultRecord(img, 0x100, 14500000, BandLimitCache::StartUp());
    ChannelRecord rec(img, 0x100);
    // The name occupies bytes 0x18–0x1D, six characters, so the last letter of "REPEAT" lands at
    // 0x1D.
    rec.SetName("REPEAT");
    EXPECT_EQ(rec.Name(), "REPEAT");
    EXPECT_EQ(img[0x100 + 0x1D], 'T');
    // A shorter name pads the remaining name bytes with 0xFF, and the byte after the name keeps
    // the 0xFF of the default record.
    rec.SetName("AB");
    EXPECT_EQ(rec.Name(), "AB");
    for (std::size_t i = 0x1A; i <= 0x1D; ++i) EXPECT_EQ(img[0x100 + i], 0xFF);
    EXPECT_EQ(img[0x100 + 0x1E], 0xFF);
    // StorableName keeps at most six characters and drops control characters and 0xFF.
    EXPECT_EQ(StorableName("a_b#c-d/efg"), "a_b#c-");
    EXPECT_EQ(StorableName("A\x01"
                           "B\xFF"),
              "AB");
    EXPECT_EQ(rec.Ctcss(), 1000);
    EXPECT_EQ(rec.Dcs(), 23);
    // Tones are stored as little-endian BCD: 885 becomes 85 08 and DCS 754 becomes 54 07.
    rec.SetCtcss(885);
    rec.SetDcs(754);
    EXPECT_EQ(img[0x108], 0x85);
    EXPECT_EQ(img[0x109], 0x08);
    EXPECT_EQ(img[0x10A], 0x54);
    EXPECT_EQ(img[0x10B], 0x07);
    // An offset whose bytes are all 0xFF reads back as 0.
    img.Fill(0x110, 4, 0xFF);
    EXPECT_EQ(rec.OffsetFreq(), 0);
}

// 32 bytes from hex pairs; spaces only group them as the record's fields:
// rx tx CTCSS DCS 0C 0D 0E 0F offset 14 15 reserved name reserved.
std::vector<std::uint8_t> Hex(std::string_view text) {
    std::vector<std::uint8_t> out;
    int high = -1;
    // Spaces are skipped and every two hex digits make one byte, high digit first. Only digits and
    // uppercase A–F are expected.
    for (const char c : text) {
        if (c == ' ') continue;
        const int v = c <= '9' ? c - '0' : c - 'A' + 10;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// Each field written alone into a zeroed record gives these whole 32 bytes.
TEST(ChannelRecord, EachFieldWritesItsOwnBits) {
    // what labels the failure, write applies one setter to the record, and bytes is the whole
    // expected record in the grouping described above Hex.
    struct Case {
        const char* what;
        void (*write)(ChannelRecord&);
        const char* bytes;
    };
    const Case cases[] = {
        // clang-format off
        {"rx", [](ChannelRecord& r) { r.SetRxFreq(14512500); },
         "00255114 00000000 0000 0000 00 00 00 00 00000000 00 00 0000 000000000000 0000"},
        {"tx", [](ChannelRecord& r) { r.SetTxFreq(43500000); },
         "00000000 00005043 0000 0000 00 00 00 00 00000000 00 00 0000 000000000000 0000"},
        {"ctcss", [](ChannelRecord& r) { r.SetCtcss(885); },
         "00000000 00000000 8508 0000 00 00 00 00 00000000 00 00 0000 000000000000 0000"},
        {"dcs", [](ChannelRecord& r) { r.SetDcs(754); },
         "00000000 00000000 0000 5407 00 00 00 00 00000000 00 00 0000 000000000000 0000"},
        {"power", [](ChannelRecord& r) { r.Set(ch::kPower, 2); },
         "00000000 00000000 0000 0000 80 00 00 00 00000000 00 00 0000 000000000000 0000"},
        {"beat shift", [](ChannelRecord& r) { r.SetFlag(ch::kBeatShift, true); },
         "00000000 00000000 0000 0000 20 00 00 00 00000000 00 00 0000 000000000000 0000"},
        {"reverse backup", [](ChannelRecord& r) { r.SetFlag(ch::kReverseBackup, true); },
         "00000000 00000000 0000 0000 10 00 00 00 00000000 00 00 0000 000000000000 0000"},
        {"display type", [](ChannelRecord& r) { r.Set(ch::kDisplayType, 2); },
         "00000000 00000000 0000 0000 08 00 00 00 00000000 00 00 0000 000000000000 0000"},
        {"scan", [](ChannelRecord& r) { r.Set(ch::kScan, 2); },
         "00000000 00000000 0000 0000 02 00 00 00 00000000 00 00 0000 000000000000 0000"},
        {"bandwidth", [](ChannelRecord& r) { r.Set(ch::kBandwidth, 1); },
         "00000000 00000000 0000 0000 00 40 00 00 00000000 00 00 0000 000000000000 0000"},
        {"scrambler", [](ChannelRecord& r) { r.SetFlag(ch::kScrambler, true); },
         "00000000 00000000 0000 0000 00 20 00 00 00000000 00 00 0000 000000000000 0000"},
        {"compander", [](ChannelRecord& r) { r.SetFlag(ch::kCompander, true); },
         "00000000 00000000 0000 0000 00 10 00 00 00000000 00 00 0000 000000000000 0000"},
        {"emphasis", [](ChannelRecord& r) { r.SetFlag(ch::kEmphasis, true); },
         "00000000 00000000 0000 0000 00 08 00 00 00000000 00 00 0000 000000000000 0000"},
        {"sql mode", [](ChannelRecord& r) { r.Set(ch::kSqlMode, 4); },
         "00000000 00000000 0000 0000 00 04 00 00 00000000 00 00 0000 000000000000 0000"},
        {"offset direction", [](ChannelRecord& r) { r.Set(ch::kOffsetDirection, 2); },
         "00000000 00000000 0000 0000 00 00 80 00 00000000 00 00 0000 000000000000 0000"},
        {"reverse", [](ChannelRecord& r) { r.SetFlag(ch::kReverse, true); },
         "00000000 00000000 0000 0000 00 00 20 00 00000000 00 00 0000 000000000000 0000"},
        {"talk around", [](ChannelRecord& r) { r.SetFlag(ch::kTalkAround, true); },
         "00000000 00000000 0000 0000 00 00 10 00 00000000 00 00 0000 000000000000 0000"},
        {"step", [](ChannelRecord& r) { r.Set(ch::kStep, 9); },
         "00000000 00000000 0000 0000 00 00 09 00 00000000 00 00 0000 000000000000 0000"},
        {"dcs polarity", [](ChannelRecord& r) { r.Set(ch::kDcsPolarity, 1); },
         "00000000 00000000 0000 0000 00 00 00 40 00000000 00 00 0000 000000000000 0000"},
        {"busy lock", [](ChannelRecord& r) { r.Set(ch::kBusyLock, 2); },
         "00000000 00000000 0000 0000 00 00 00 20 00000000 00 00 0000 000000000000 0000"},
        {"tx stop", [](ChannelRecord& r) { r.Set(ch::kTxStop, 1); },
         "00000000 00000000 0000 0000 00 00 00 08 00000000 00 00 0000 000000000000 0000"},
        {"decode type", [](ChannelRecord& r) { r.Set(ch::kDecodeType, 3); },
         "00000000 00000000 0000 0000 00 00 00 03 00000000 00 00 0000 000000000000 0000"},
        {"offset", [](ChannelRecord& r) { r.SetOffsetFreq(760000); },
         "00000000 00000000 0000 0000 00 00 00 00 00007600 00 00 0000 000000000000 0000"},
        {"option signalling", [](ChannelRecord& r) { r.Set(ch::kOptionSignaling, 1); },
         "00000000 00000000 0000 0000 00 00 00 00 00000000 40 00 0000 000000000000 0000"},
        {"reserved bit", [](ChannelRecord& r) { r.Set(ch::kReserved14, 1); },
         "00000000 00000000 0000 0000 00 00 00 00 00000000 20 00 0000 000000000000 0000"},
        {"am", [](ChannelRecord& r) { r.SetFlag(ch::kAm, true); },
         "00000000 00000000 0000 0000 00 00 00 00 00000000 10 00 0000 000000000000 0000"},
        {"signalling decode", [](ChannelRecord& r) { r.Set(ch::kSignalDecode, 15); },
         "00000000 00000000 0000 0000 00 00 00 00 00000000 0F 00 0000 000000000000 0000"},
        {"ptt id", [](ChannelRecord& r) { r.Set(ch::kPttId, 5); },
         "00000000 00000000 0000 0000 00 00 00 00 00000000 00 05 0000 000000000000 0000"},
        {"name", [](ChannelRecord& r) { r.SetName("AB"); },
         "00000000 00000000 0000 0000 00 00 00 00 00000000 00 00 0000 4142FFFFFFFF 0000"},
        // clang-format on
    };
    // Each case uses a new image, so no setter's bits can carry into the next case. The record at
    // channel 2's offset is compared as a whole.
    for (const Case& c : cases) {
        RadioImage img;
        ChannelRecord rec(img, RecordOffset(2));
        c.write(rec);
        EXPECT_EQ(RecordBytes(img, RecordOffset(2)), Hex(c.bytes)) << c.what;
    }
}

// tx is the new Tx frequency, stored is the direction written before the call, and expected is
// what DeriveOffsetDirection leaves.
struct DirectionCase {
    int tx;
    int stored;
    int expected;
};

// Rx is 14500000 with the default 0.6 MHz offset. Tx equal to Rx gives 0 whatever was stored. Rx −
// offset keeps a stored 1, Rx + offset keeps a stored 2, and any other combination becomes 3; for
// example, 14440000 with a stored 2 gives 3.
TEST(ChannelRecord, DeriveOffsetDirection) {
    const DirectionCase cases[] = {
        {14440000, 1, 1}, {14440000, 2, 3}, {14500000, 1, 0}, {14500000, 3, 0},
        {14560000, 2, 2}, {14560000, 1, 3}, {14440000, 0, 3}, {14700000, 2, 3},
    };
    for (const auto& c : cases) {
        RadioImage img;
        FillDefaultRecord(img, 0x100, 14500000, BandLimitCache::StartUp());
        ChannelRecord rec(img, 0x100);
        rec.SetTxFreq(c.tx);
        rec.Set(ch::kOffsetDirection, c.stored);
        DeriveOffsetDirection(rec);
        EXPECT_EQ(rec.Get(ch::kOffsetDirection), c.expected) << c.tx << " " << c.stored;
    }
}

struct SqlCase {
    int sql, decode, option, expected;
};

// The squelch mode stays when it is allowed for the decode type and option signalling, and
// otherwise becomes 0. A stored 5 is left as it is, even with decode 0 and option 0.
TEST(ChannelRecord, ConstrainSqlMode) {
    const SqlCase cases[] = {
        {3, 2, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 1}, {2, 0, 0, 0}, {2, 0, 1, 2},
        {3, 3, 2, 3}, {4, 1, 3, 0}, {4, 3, 3, 4}, {0, 0, 0, 0}, {5, 0, 0, 5},
    };
    for (const auto& c : cases) {
        RadioImage img;
        ChannelRecord rec(img, 0x100);
        rec.Set(ch::kSqlMode, c.sql);
        rec.Set(ch::kDecodeType, c.decode);
        rec.Set(ch::kOptionSignaling, c.option);
        ConstrainSqlMode(rec);
        EXPECT_EQ(rec.Get(ch::kSqlMode), c.expected) << c.sql << c.decode << c.option;
    }
}

// Decode 0 with option 0 allows only Carrier. Option 2 adds Signaling, decode 3 adds Tone, and
// decode 2 with option 1 allows five modes.
TEST(ChannelRecord, AllowedSqlModes) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(AllowedSqlModes(0, 0), V({"Carrier"}));
    EXPECT_EQ(AllowedSqlModes(1, 2), V({"Carrier", "Signaling"}));
    EXPECT_EQ(AllowedSqlModes(3, 0), V({"Carrier", "Tone"}));
    EXPECT_EQ(AllowedSqlModes(2, 1).size(), 5u);
}

// With a 0.6 MHz offset, direction 1 subtracts it, 2 adds it and 3 gives Tx equal to Rx. When
// 17990000 + 60000 leaves the 150M band, Tx stays at Rx and the direction becomes 0.
TEST(ChannelRecord, TransmitFromOffset) {
    const BandLimitCache c = BandLimitCache::StartUp();
    EXPECT_EQ(ComputeTxFromOffset(c, 14500000, 60000, 1).tx, 14440000);
    EXPECT_EQ(ComputeTxFromOffset(c, 14500000, 60000, 2).tx, 14560000);
    EXPECT_EQ(ComputeTxFromOffset(c, 14500000, 60000, 3).tx, 14500000);
    const TxFromOffset out = ComputeTxFromOffset(c, 17990000, 60000, 2); // leaves 150M
    EXPECT_EQ(out.tx, 17990000);
    EXPECT_EQ(out.direction, 0);
}

// The expected bytes place channel n at byte (n−1)/8, bit (n−1)%8 of the map at 0xCC80. Channel 5
// is byte 0, bit 4 (0x10), and channel 800 is byte 99 = 0x63, bit 7 (0x80 at 0xCCE3).
TEST(ChannelRecord, BankBitMaps) {
    RadioImage img;
    img.Fill(kBankAMaps.presence, kBankMapBytes, 0);
    SetMapBit(img, kBankAMaps.presence, 5);
    SetMapBit(img, kBankAMaps.presence, 800);
    EXPECT_EQ(img[0xCC80], 0x10);
    EXPECT_EQ(img[0xCCE3], 0x80);
    EXPECT_TRUE(MapBit(img, kBankAMaps.presence, 5));
    EXPECT_FALSE(MapBit(img, kBankAMaps.presence, 6));
}

} // namespace
} // namespace vmr
