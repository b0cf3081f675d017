/*
 * Checks the text layer over a radio memory image. FieldValueText turns one field's bytes into
 * display text according to its codec. DiffLines compares two images and their tone standard
 * tables line by line, and DumpLines lists one image. Tests either lay bytes into a 0xFF-filled
 * buffer or write named fields through Record's Set and Fill at a bank and index. The Pair fixture
 * starts two equal images with one channel in use, so each diff test edits side b and expects
 * exactly the lines that edit produces.
 */
#include "image/layout/Layout.h"
#include "image/layout/Record.h"
#include "image/layout/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vmr::layout {
namespace {

// One decoding case: the field, the bytes laid at its offset, and the exact text FieldValueText
// must return.
struct ValueCase {
    FieldDef field;
    std::vector<std::uint8_t> bytes; // from offset 0 of the record
    std::string text;
};

TEST(LayoutText, FieldValuesDecodeByCodec) {
    const FieldDef freq = Bytes("f", 0, 4, Codec::FreqBcd);
    const FieldDef ctcss = channel::kCtcss;
    // The freq cases cover three inputs: a valid value, an all-0xFF pattern shown as "none", and a
    // nibble above 9, which is printed as bracketed hex instead of being read as a number. The
    // Word case puts the low byte first: 34 12 is 0x1234, which is 4660. Digits and Text stop at
    // the first 0xFF, and Text escapes the quote and control bytes as \x hex.
    const ValueCase cases[] = {
        {freq, {0x00, 0x00, 0x55, 0x14}, "145.50000"},
        {freq, {0x00, 0x00, 0x00, 0xFF}, "none"},
        {freq, {0x00, 0x0A, 0x55, 0x14}, "[000A5514]"}, // not BCD: shown, not guessed
        {Bits("b", 0, 3, 2, Codec::Option), {0xFB}, "2"},
        {Bytes("w", 0, 2, Codec::Word), {0x34, 0x12}, "4660"},
        {Bytes("d", 0, 4, Codec::Digits), {0x01, 0x0A, 0x0F, 0xFF}, "\"1AF\""},
        // DTMF keys: 0x0E and 0x0F are the "*" and "#" keys.
        {Bytes("k", 0, 4, Codec::Digits).Dtmf(), {0x01, 0x0E, 0x0F, 0xFF}, "\"1*#\""},
        {Bytes("x", 0, 4, Codec::Text), {'A', '"', 0x07, 0xFF}, "\"A\\x22\\x07\""},
        {Bytes("r", 0, 2, Codec::Raw), {0xDE, 0xAD}, "DEAD"},
        {Bytes("y", 0, 1, Codec::Bcd), {0x24}, "24"},
    };
    for (const ValueCase& c : cases) {
        // Every byte not copied in stays 0xFF. The 32-byte record covers the widest case here.
        std::vector<std::uint8_t> rec(32, 0xFF);
        std::copy(c.bytes.begin(), c.bytes.end(), rec.begin() + c.field.offset);
        // The field name is streamed on failure so the failing case can be told apart.
        EXPECT_EQ(FieldValueText(rec.data(), c.field), c.text) << c.field.name;
    }

    // Tone words: CTCSS in hertz, DCS as its three digits, FF FF as off.
    std::vector<std::uint8_t> rec(32, 0xFF);
    // With both tone words still FF FF, the CTCSS field reads as off.
    EXPECT_EQ(FieldValueText(rec.data(), ctcss), "off");
    // Bytes 8 and 9 feed the CTCSS field and bytes 10 and 11 the DCS field, as the two
    // expectations below show.
    rec[8] = 0x85;
    rec[9] = 0x08; // 88.5 Hz
    rec[10] = 0x23;
    rec[11] = 0x00;
    EXPECT_EQ(FieldValueText(rec.data(), ctcss), "88.5");
    EXPECT_EQ(FieldValueText(rec.data(), channel::kDcs), "023");
}

// Holds two images that start byte-for-byte equal, each with its own tone standard table. Side a
// gets channel A.001 (index 0) with receive and transmit set to 14550000, shown as 145.50000. Then
// b is copied from a, so only later edits make them differ.
struct Pair {
    std::unique_ptr<RadioImage> a = std::make_unique<RadioImage>();
    std::unique_ptr<RadioImage> b = std::make_unique<RadioImage>();
    ToneStandardTable ta, tb;
    Pair() {
        a->bytes.fill(0xFF);
        Record(*a, channel::kBankA, 0).Set(channel::kRxFreq, 14550000);
        Record(*a, channel::kBankA, 0).Set(channel::kTxFreq, 14550000);
        *b = *a;
    }
    // Compares a with ta against b with tb; each line reads old -> new from a to b.
    std::vector<std::string> Diff() const { return DiffLines(*a, ta, *b, tb); }
};

TEST(LayoutText, IdenticalCodeplugsHaveNoDifference) {
    Pair p;
    EXPECT_TRUE(p.Diff().empty());
}

TEST(LayoutText, DiffNamesFieldsAndShowsUnnamedBytesRaw) {
    Pair p;
    // Index 0 of bank A is printed as channel A.001, because numbering in the text starts at one.
    Record(*p.b, channel::kBankA, 0).Set(channel::kRxFreq, 14552500);
    Record(*p.b, basic::kRegion).Set(basic::kBeep, 0);
    // Bit 3 of this byte belongs to no field of the basic settings.
    (*p.b)[basic::kRegion.Address(basic::kBeep)] &= 0xF7;
    (*p.b)[bankMaps::kPresenceA.base + 1] = 0xFE; // a region without fields
    // A byte changed only in b's tone table is reported raw, with a four-digit hex offset.
    p.tb[0x123] = 0x01;
    // DiffLines must give these lines in exactly this order. The beep byte shows up twice: once by
    // name, and once raw because its extra cleared bit belongs to no field.
    const std::vector<std::string> want = {
        "channel.A.001.receive_frequency: 145.50000 -> 145.52500",
        "basic.beep: On(1) -> Off(0)",
        "raw basic CC24-CC24: FF -> 77",
        "raw bank_A_presence_map CC81-CC81: FF -> FE",
        "raw tone_standard_table 0123-0123: 00 -> 01",
    };
    EXPECT_EQ(p.Diff(), want);
}

TEST(LayoutText, DiffShowsAChannelInUseOnOneSideAgainstEmpty) {
    Pair p;
    // Erasing the receive frequency on b leaves its A.001 not in use, so a's whole channel is
    // printed against "empty". a's channel at index 4 of bank B appears as B.005.
    Record(*p.b, channel::kBankA, 0).Fill(channel::kRxFreq, 0xFF);
    Record(*p.a, channel::kBankB, 4).Set(channel::kRxFreq, 43500000);
    const std::vector<std::string> lines = p.Diff();
    ASSERT_EQ(lines.size(), 2u);
    // rfind(prefix, 0) == 0 checks that the line starts with the prefix.
    EXPECT_EQ(lines[0].rfind("channel.A.001: receive_frequency=145.50000 ", 0), 0u) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" -> empty")) << lines[0];
    EXPECT_EQ(lines[1].rfind("channel.B.005: receive_frequency=435.00000 ", 0), 0u) << lines[1];
}

TEST(LayoutText, DiffOfTwoEmptyChannelsShowsTheirBytesRaw) {
    Pair p;
    (*p.b)[channel::kBankA.Address(channel::kName, 9)] = 'X';
    // Index 9 of bank A is empty on both sides, so the changed name byte is shown as raw bytes of
    // the bank, not as a named field.
    EXPECT_EQ(p.Diff(), std::vector<std::string>{"raw channel.A 0238-0238: FF -> 58"});
}

TEST(LayoutText, DiffShowsBytesPastATextEnd) {
    Pair p;
    (*p.b)[channel::kBankA.Address(channel::kName, 0) + 3] = 'Z'; // after the 0xFF end
    // A.001 is in use, so its name is compared as a field. The text stops at the first 0xFF and is
    // empty on both sides, so the bracketed bytes follow to show where they differ.
    EXPECT_EQ(p.Diff(), std::vector<std::string>{
                            "channel.A.001.name: \"\" [FFFFFFFFFFFF] -> \"\" [FFFFFF5AFFFF]"});
}

TEST(LayoutText, RawRunsAreCutEverySixteenBytes) {
    Pair p;
    // Twenty changed bytes form one run, cut into 16 bytes at F400-F40F and the remaining 4 at
    // F410-F413.
    for (std::size_t i = 0; i < 20; ++i) (*p.b)[unsent::kHigh.base + i] = 0;
    const std::vector<std::string> lines = p.Diff();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("raw unsent_high F400-F40F: FF", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "raw unsent_high F410-F413: FF FF FF FF -> 00 00 00 00");
}

TEST(LayoutText, DumpListsChannelsInUseAndSettingsByName) {
    Pair p;
    // Dump of a alone: only channels in use get a line, so the erased A.002 is absent.
    const std::vector<std::string> lines = DumpLines(*p.a, p.ta);
    // has is true when some line starts with the given prefix.
    const auto has = [&](const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("channel.A.001: receive_frequency=145.50000 transmit_frequency=145.50000"));
    EXPECT_FALSE(has("channel.A.002"));
    EXPECT_TRUE(has("basic.beep = On(1)"));
    // Bits that no field names are listed by byte and bit range, and tone table bytes by their
    // four-digit offset.
    EXPECT_TRUE(has("work_state.two-bit_field@09:1-0 = 3"));
    EXPECT_TRUE(has("band.09.Tx_upper_limit = none"));
    EXPECT_TRUE(has("tone_standard_table.0FF0 = 00"));
}

} // namespace
} // namespace vmr::layout
