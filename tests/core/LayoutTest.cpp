// The layout pinned to the radio's memory map: each case writes one value into
// one field of a blank image and names, as literals, the address and the bytes
// that must change. Moving an offset or a bit of a field fails its case.
#include "image/layout/Record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vmr::layout {
namespace {

using Bytes_ = std::vector<std::uint8_t>;

// One expected write: setting field to value in record index of region must change exactly the
// listed bytes, starting at the absolute address; what names the case in failures.
struct Pin {
    const char* what;
    RegionDef region;
    int index;
    FieldDef field;
    int value;
    std::size_t address;
    Bytes_ bytes;
};

// Writes the pin on an image of fill bytes; only the pinned bytes may change,
// and the field reads its value back.
void CheckPin(const Pin& p, std::uint8_t fill) {
    RadioImage image;
    // Filling the whole image first makes every untouched byte known, so a stray write shows as a
    // difference.
    image.Fill(0, kImageSize, fill);
    RadioImage expected = image;
    // The expected image differs from the filled one only at the pinned bytes.
    for (std::size_t i = 0; i < p.bytes.size(); ++i) expected[p.address + i] = p.bytes[i];

    Record rec(image, p.region, p.index);
    // Set followed by Get shows that the field encodes and decodes the value the same way.
    rec.Set(p.field, p.value);
    EXPECT_EQ(rec.Get(p.field), p.value) << p.what;
    // Every byte of the image is compared, not just the pinned ones, so a write spilling into a
    // neighbouring field or record is caught; only the first difference is reported, with its
    // address in hexadecimal.
    for (std::size_t a = 0; a < kImageSize; ++a)
        if (image[a] != expected[a]) {
            ADD_FAILURE() << p.what << ": byte 0x" << std::hex << a << " is 0x" << int{image[a]}
                          << ", expected 0x" << int{expected[a]};
            return;
        }
}

void CheckPins(const std::vector<Pin>& pins) {
    // The pins use a zero fill; BitFieldKeepsTheRestOfItsByte calls CheckPin with 0xFF to show
    // that bits are cleared as well as set.
    for (const Pin& p : pins) CheckPin(p, 0x00);
}

// first and last are inclusive, so End() must be last + 1: for kBankA, 0x0100 to 0x64FF gives
// End() 0x6500, which is the base of kBankB.
TEST(Layout, IndexOfTheImage) {
    struct Entry {
        RegionDef region;
        std::size_t first, last; // inclusive
    };
    const Entry index[] = {
        {coefficients::kFiveTone, 0x0060, 0x007F},
        {coefficients::kTwoTone, 0x0080, 0x00FF},
        {channel::kBankA, 0x0100, 0x64FF},
        {channel::kBankB, 0x6500, 0xC8FF},
        {scanEdges::kRegion, 0xC900, 0xCA3F},
        {vfo::kRegion, 0xCA40, 0xCB9F},
        {workState::kRegion, 0xCC00, 0xCC17},
        {basic::kRegion, 0xCC18, 0xCC3B},
        {alarm::kRegion, 0xCC70, 0xCC77},
        {bankMaps::kPresenceA, 0xCC80, 0xCCE3},
        {bankMaps::kScanA, 0xCD00, 0xCD63},
        {bankMaps::kPriorityA, 0xCD80, 0xCDE3},
        {bankMaps::kPresenceB, 0xCE00, 0xCE63},
        {bankMaps::kScanB, 0xCE80, 0xCEE3},
        {bankMaps::kPriorityB, 0xCF00, 0xCF63},
        {twoTone::kSystems, 0xCF80, 0xD17F},
        {twoTone::contact::kRegion, 0xD180, 0xD27F},
        {fiveTone::standard::kCopy, 0xD280, 0xD2A7},
        {fiveTone::kSettings, 0xD2A8, 0xD2C9},
        {fiveTone::contact::kRegion, 0xD2D0, 0xD4CF},
        {fiveTone::function::kRegion, 0xD4D0, 0xD54F},
        {dtmf::kSettings, 0xD6B0, 0xD6DB},
        {dtmf::pttId::kRegion, 0xD6E0, 0xD75F},
        {dtmf::code::kRegion, 0xD760, 0xD8DF},
        {vfo::kCopy, 0xD8E0, 0xD9FF},
        {slotFrequencies::kRegion, 0xDA00, 0xDB7F},
        {workState::kCopies, 0xDB80, 0xDCFF},
        {identity::kRegion, 0xFF00, 0xFF27},
        {writeDate::kRegion, 0xFF28, 0xFF2B},
        {bandTable::kRegion, 0xFF30, 0xFFBF},
        {unsent::kLow, 0x0000, 0x005F},
        {unsent::kHigh, 0xF400, 0xFEFF},
    };
    for (const Entry& e : index) {
        EXPECT_EQ(e.region.base, e.first) << e.region.name;
        EXPECT_EQ(e.region.End(), e.last + 1) << e.region.name;
    }
    // Equal counts make a region added to kRegions without an entry here fail.
    EXPECT_EQ(std::size(kRegions), std::size(index));

    // In address order, apart from each other, inside the image.
    for (std::size_t i = 1; i < std::size(kRegions); ++i)
        EXPECT_LE(kRegions[i - 1].End(), kRegions[i].base)
            << kRegions[i - 1].name << " / " << kRegions[i].name;
    // The last region, in address order, must end within kImageSize.
    EXPECT_LE(std::end(kRegions)[-1].End(), kImageSize);
    // kHalves spans exactly the bytes of slotFrequencies::kRegion, a second way of cutting the
    // same memory into records; ChannelLayoutRegions reads it with channel fields.
    EXPECT_EQ(slotFrequencies::kHalves.base, slotFrequencies::kRegion.base);
    EXPECT_EQ(slotFrequencies::kHalves.Size(), slotFrequencies::kRegion.Size());
}

// No two fields of a record share a bit, and each lies inside its record.
template <std::size_t N>
void CheckDisjoint(const char* what, const FieldDef (&fields)[N], std::size_t recordSize) {
    // used[i] holds the bits of record byte i already claimed by an earlier field.
    std::vector<std::uint8_t> used(recordSize, 0);
    for (const FieldDef& f : fields) {
        // ASSERT ends the check of this record at the first field that runs past its end, before
        // used is indexed out of range.
        ASSERT_LE(f.End(), recordSize) << what << " " << f.name;
        for (std::size_t i = f.offset; i < f.End(); ++i) {
            // A one-byte field claims only its Mask() bits, so two bit fields can share a byte; a
            // wider field claims every bit of each of its bytes.
            const std::uint8_t mask = f.width == 1 ? f.Mask() : 0xFF;
            EXPECT_EQ(used[i] & mask, 0) << what << " " << f.name;
            used[i] |= mask;
        }
    }
}

TEST(Layout, FieldsOfARecordDoNotOverlap) {
    CheckDisjoint("channel", channel::kFields, channel::kRecordSize);
    CheckDisjoint("basic", basic::kFields, basic::kRegion.recordSize);
    CheckDisjoint("alarm", alarm::kFields, alarm::kRegion.recordSize);
    CheckDisjoint("identity", identity::kFields, identity::kRegion.recordSize);
    CheckDisjoint("date", writeDate::kFields, writeDate::kRegion.recordSize);
    CheckDisjoint("band", bandTable::kFields, bandTable::kRegion.recordSize);
    CheckDisjoint("dtmf", dtmf::kFields, dtmf::kSettings.recordSize);
    CheckDisjoint("ptt id", dtmf::pttId::kFields, dtmf::pttId::kRegion.recordSize);
    CheckDisjoint("dtmf code", dtmf::code::kFields, dtmf::code::kRegion.recordSize);
    CheckDisjoint("two-tone", twoTone::kFields, twoTone::kSystems.recordSize);
    CheckDisjoint("two-tone contact", twoTone::contact::kFields,
                  twoTone::contact::kRegion.recordSize);
    CheckDisjoint("standard", fiveTone::standard::kFields, fiveTone::standard::kCopy.recordSize);
    CheckDisjoint("five-tone", fiveTone::kFields, fiveTone::kSettings.recordSize);
    CheckDisjoint("five-tone contact", fiveTone::contact::kFields,
                  fiveTone::contact::kRegion.recordSize);
    CheckDisjoint("five-tone function", fiveTone::function::kFields,
                  fiveTone::function::kRegion.recordSize);
    // Every bit of the channel record belongs to a field.
    std::size_t bits = 0;
    // A bit field counts high - low + 1 bits and any other field 8 per byte; since no overlap was
    // found above, a total equal to the record's bits means no bit is left over.
    for (const FieldDef& f : channel::kFields)
        bits += f.width == 1 ? static_cast<std::size_t>(f.high - f.low + 1) : 8u * f.width;
    EXPECT_EQ(bits, 8u * channel::kRecordSize);
}

TEST(Layout, BasicSettings) {
    const RegionDef r = basic::kRegion;
    // Multi-byte numbers are stored low byte first: 800 is 0x0320, giving 0x20 then 0x03, and 3300
    // is 0x0CE4, giving 0xE4, 0x0C. Bit fields sit at their own shift: TBST's value 2 gives 0x80
    // at 0xCC25, so it starts at bit 6, and PTT lock's 2 gives 0x20 at 0xCC24, so it starts at bit
    // 4.
    CheckPins({
        {"left priority", r, 0, basic::kLeftPriority, 800, 0xCC18, {0x20, 0x03}},
        {"right priority", r, 0, basic::kRightPriority, 5, 0xCC1A, {0x05, 0x00}},
        {"squelch left", r, 0, basic::kSqlLeft, 4, 0xCC20, {0x04}},
        {"auto power off", r, 0, basic::kAutoPowerOff, 20, 0xCC21, {20}},
        {"brightness", r, 0, basic::kBacklightBrightness, 4, 0xCC22, {0x04}},
        {"colour", r, 0, basic::kBacklightColour, 3, 0xCC23, {0x03}},
        {"beep", r, 0, basic::kBeep, 1, 0xCC24, {0x80}},
        {"key lock", r, 0, basic::kKeyLock, 1, 0xCC24, {0x40}},
        {"PTT lock", r, 0, basic::kPttLock, 2, 0xCC24, {0x20}},
        {"hyper channel", r, 0, basic::kHyperChannel, 1, 0xCC24, {0x02}},
        {"right function key", r, 0, basic::kRightFunctionKey, 1, 0xCC24, {0x01}},
        {"TBST", r, 0, basic::kTbst, 2, 0xCC25, {0x80}},
        {"ANI display", r, 0, basic::kAniDisplay, 1, 0xCC25, {0x20}},
        {"selent mode", r, 0, basic::kSelentMode, 2, 0xCC25, {0x08}},
        {"STE", r, 0, basic::kSte, 3, 0xCC25, {0x03}},
        {"auto transfer", r, 0, basic::kAutoTransfer, 1, 0xCC26, {0x80}},
        {"auto contact", r, 0, basic::kAutoContact, 1, 0xCC26, {0x40}},
        {"auto AM", r, 0, basic::kAutoAm, 1, 0xCC26, {0x08}},
        {"AM function", r, 0, basic::kAmFunction, 1, 0xCC26, {0x04}},
        {"span transit", r, 0, basic::kSpanTransit, 1, 0xCC26, {0x02}},
        {"scan mode", r, 0, basic::kScanMode, 1, 0xCC27, {0x04}},
        {"scan resume", r, 0, basic::kScanResume, 1, 0xCC27, {0x01}},
        {"scrambler", r, 0, basic::kScramblerFreq, 3300, 0xCC28, {0xE4, 0x0C}},
        {"scrambler word", r, 0, basic::kScramblerWord, 9011, 0xCC2A, {0x33, 0x23}},
        {"span exit delay", r, 0, basic::kSpanExitDelay, 50, 0xCC2C, {50}},
        {"squelch right", r, 0, basic::kSqlRight, 2, 0xCC2E, {0x02}},
        {"volume", r, 0, basic::kVolume, 15, 0xCC2F, {0x0F}},
        {"TOT", r, 0, basic::kTot, 30, 0xCC30, {30}},
        {"TOT pre-alert", r, 0, basic::kTotPreAlert, 15, 0xCC31, {15}},
        {"TOT rekey", r, 0, basic::kTotRekey, 30, 0xCC32, {30}},
        {"TOT reset", r, 0, basic::kTotReset, 30, 0xCC33, {30}},
        {"key P1", r, 0, basic::kKeyP1, 11, 0xCC38, {11}},
        {"key P2", r, 0, basic::kKeyP2, 12, 0xCC39, {12}},
        {"key P3", r, 0, basic::kKeyP3, 7, 0xCC3A, {7}},
        {"key P4", r, 0, basic::kKeyP4, 6, 0xCC3B, {6}},
    });
}

// A bit field keeps the other bits of its byte.
TEST(Layout, BitFieldKeepsTheRestOfItsByte) {
    RadioImage image;
    // 0x83 sets bit 7, read as remote EMI 1, and the low bits, read as code type 3.
    image[0xCC77] = 0x83;
    Record rec(image, alarm::kRegion);
    EXPECT_EQ(rec.Get(alarm::kEmiCodeType), 3);
    EXPECT_EQ(rec.Get(alarm::kRemoteEmi), 1);
    // Code type 1 rewrites only its own bits: 0x83 becomes 0x81 with bit 7 kept, and clearing
    // remote EMI then leaves 0x01.
    rec.Set(alarm::kEmiCodeType, 1);
    EXPECT_EQ(image[0xCC77], 0x81);
    rec.Set(alarm::kRemoteEmi, 0);
    EXPECT_EQ(image[0xCC77], 0x01);
    // On an all-0xFF image, writing 0 to scan resume clears two bits and gives 0xFC, which shows
    // the field is two bits wide even though value 1 fills only bit 0.
    CheckPin(
        {"scan resume on a full byte", basic::kRegion, 0, basic::kScanResume, 0, 0xCC27, {0xFC}},
        0xFF);
}

TEST(Layout, Alarm) {
    const RegionDef r = alarm::kRegion;
    // Cycle 255 fills its whole byte, so a field narrower than a byte would not read 255 back.
    CheckPins({
        {"type", r, 0, alarm::kType, 4, 0xCC70, {0x04}},
        {"cycle", r, 0, alarm::kCycle, 255, 0xCC71, {0xFF}},
        {"Tx time", r, 0, alarm::kTxTime, 10, 0xCC72, {10}},
        {"Rx time", r, 0, alarm::kRxTime, 20, 0xCC73, {20}},
        {"EMI code", r, 0, alarm::kEmiCode, 16, 0xCC76, {16}},
        {"EMI code type", r, 0, alarm::kEmiCodeType, 1, 0xCC77, {0x01}},
        {"remote EMI", r, 0, alarm::kRemoteEmi, 1, 0xCC77, {0x80}},
    });
}

TEST(Layout, WorkStateAndSlots) {
    const RegionDef w = workState::kRegion;
    const RegionDef c = workState::kCopies;
    const RegionDef s = slotFrequencies::kRegion;
    // Copy 5's slot at 0xDCCB is 0xDB80 + 5 × 0x40 + 0x0B, the slot's offset in the main record at
    // 0xCC0B. The low and high pairs share 0xCC09, and high pair 2 gives 0x08, two bits up.
    // Frequencies are eight BCD digits stored low pair first, so 43512500 is stored 0x00, 0x25,
    // 0x51, 0x43.
    CheckPins({
        {"first reference", w, 0, workState::kFirstReference, 257, 0xCC00, {0x01, 0x01}},
        {"first band", w, 0, workState::kFirstBand, 7, 0xCC02, {0x07}},
        {"second reference", w, 0, workState::kSecondReference, 810, 0xCC04, {0x2A, 0x03}},
        {"second band", w, 0, workState::kSecondBand, 4, 0xCC06, {0x04}},
        {"read protection",
         w,
         0,
         readProtection::kByte,
         readProtection::kProtected,
         0xCC08,
         {0x03}},
        {"low pair", w, 0, workState::kLowPair, 2, 0xCC09, {0x02}},
        {"high pair", w, 0, workState::kHighPair, 2, 0xCC09, {0x08}},
        {"slot", w, 0, workState::kSlot, 5, 0xCC0B, {0x05}},
        {"setting 0x16", w, 0, workState::kSetting16, 15, 0xCC16, {0x0F}},
        {"copy 5 slot", c, 5, workState::kSlot, 3, 0xDCCB, {0x03}},
        {"copy 1 setting 0x14", c, 1, workState::kSetting14, 9, 0xDBD4, {0x09}},
        {"slot 0 rx", s, 0, slotFrequencies::kRx1, 3000000, 0xDA00, {0x00, 0x00, 0x00, 0x03}},
        {"slot 0 tx", s, 0, slotFrequencies::kTx1, 3000000, 0xDA04, {0x00, 0x00, 0x00, 0x03}},
        {"slot 5 second rx",
         s,
         5,
         slotFrequencies::kRx2,
         45000000,
         0xDB60,
         {0x00, 0x00, 0x00, 0x45}},
        {"slot 2 second tx",
         s,
         2,
         slotFrequencies::kTx2,
         43512500,
         0xDAA4,
         {0x00, 0x25, 0x51, 0x43}},
    });
    // The read-protection byte is also reachable by its own address constant, which must agree
    // with the pin above at offset 8 of the work-state record.
    EXPECT_EQ(readProtection::kAddress, 0xCC08u);
    EXPECT_EQ(std::size(workState::kSmallSettings), 6u);
}

TEST(Layout, IdentityDateAndBands) {
    const RegionDef d = writeDate::kRegion;
    const RegionDef b = bandTable::kRegion;
    // Date fields are BCD as well: year 2016 is stored 0x16, 0x20, low pair first, and month 12 as
    // 0x12, not 0x0C. The band pins fit 16-byte records of four frequencies, so record 8's tx
    // upper is 0xFF30 + 8 × 0x10 + 0x0C = 0xFFBC.
    CheckPins({
        {"year", d, 0, writeDate::kYear, 2016, 0xFF28, {0x16, 0x20}},
        {"month", d, 0, writeDate::kMonth, 12, 0xFF2A, {0x12}},
        {"day", d, 0, writeDate::kDay, 31, 0xFF2B, {0x31}},
        {"30M rx lower", b, 0, bandTable::kRxLower, 2800000, 0xFF30, {0x00, 0x00, 0x80, 0x02}},
        {"150M rx upper", b, 4, bandTable::kRxUpper, 17400000, 0xFF74, {0x00, 0x00, 0x40, 0x17}},
        {"450M tx lower", b, 7, bandTable::kTxLower, 43000000, 0xFFA8, {0x00, 0x00, 0x00, 0x43}},
        {"850M tx upper", b, 8, bandTable::kTxUpper, 95000000, 0xFFBC, {0x00, 0x00, 0x00, 0x95}},
    });

    // Holds the text written, the absolute address of the field and its width in bytes.
    struct TextPin {
        FieldDef field;
        const char* text;
        std::size_t address;
        std::size_t width;
    };
    const TextPin texts[] = {
        {identity::kSerial, "00000001", 0xFF00, 8},
        {identity::kModelName, "VMR417", 0xFF08, 8},
        {identity::kModelCode, "ABCDEFGHIJKLMNOP", 0xFF10, 16},
        {identity::kFirmware, "V2.0.5", 0xFF20, 8},
    };
    for (const TextPin& t : texts) {
        RadioImage image;
        Record rec(image, identity::kRegion);
        // SetText writes the characters and pads the rest of the field with 0xFF. The byte just
        // past the field, zero in a fresh image, must stay zero, and Text reads back without the
        // padding. The 16 characters of kModelCode fill its field exactly.
        rec.SetText(t.field, t.text);
        const std::string text(t.text);
        for (std::size_t i = 0; i < t.width; ++i)
            EXPECT_EQ(image[t.address + i], i < text.size() ? text[i] : 0xFF) << t.field.name;
        EXPECT_EQ(image[t.address + t.width], 0x00) << t.field.name;
        EXPECT_EQ(rec.Text(t.field), text);
    }
}

TEST(Layout, Dtmf) {
    const RegionDef s = dtmf::kSettings;
    const RegionDef p = dtmf::pttId::kRegion;
    const RegionDef c = dtmf::code::kRegion;
    // The four PTT-ID types share 0xD6B6 at shifts 0, 2, 4 and 6: type 2's value 1 gives 0x04 and
    // type 3's value 2 gives 0x20.
    CheckPins({
        {"speed", s, 0, dtmf::kSpeed, 100, 0xD6B0, {100}},
        {"first digit delay", s, 0, dtmf::kFirstDigitDelay, 20, 0xD6B1, {20}},
        {"first digit", s, 0, dtmf::kFirstDigit, 10, 0xD6B2, {10}},
        {"hold time", s, 0, dtmf::kHoldTime, 10, 0xD6B3, {10}},
        {"group code", s, 0, dtmf::kGroupCode, 14, 0xD6B4, {14}},
        {"delimiter", s, 0, dtmf::kDelimiter, 13, 0xD6B5, {13}},
        {"PTT-ID 1 type", s, 0, dtmf::kPttIdType1, 2, 0xD6B6, {0x02}},
        {"PTT-ID 2 type", s, 0, dtmf::kPttIdType2, 1, 0xD6B6, {0x04}},
        {"PTT-ID 3 type", s, 0, dtmf::kPttIdType3, 2, 0xD6B6, {0x20}},
        {"PTT-ID 4 type", s, 0, dtmf::kPttIdType4, 1, 0xD6B6, {0x40}},
        {"side tone", s, 0, dtmf::kSideTone, 1, 0xD6B7, {0x01}},
        {"beep", s, 0, dtmf::kBeep, 1, 0xD6B7, {0x02}},
        {"decode response", s, 0, dtmf::kDecodeResponse, 3, 0xD6D8, {0x03}},
        {"stun type", s, 0, dtmf::kStunType, 2, 0xD6DA, {0x02}},
        {"auto reset", s, 0, dtmf::kAutoReset, 255, 0xD6DB, {0xFF}},
        {"row 16 type", c, 15, dtmf::code::kType, 1, 0xD8DF, {0x01}},
        {"row 1 filler", c, 0, dtmf::code::kFiller, 0xFF, 0xD776, {0xFF}},
    });
    RadioImage image;
    // Text and raw fields have no single value to pin, so a read-only ConstRecord checks their
    // addresses and Raw() lengths instead.
    const ConstRecord settings(image, s);
    EXPECT_EQ(settings.Address(dtmf::kSelfId), 0xD6B8u);
    EXPECT_EQ(settings.Raw(dtmf::kSelfId).size(), 8u);
    EXPECT_EQ(settings.Address(dtmf::kStunCode), 0xD6C8u);
    EXPECT_EQ(settings.Raw(dtmf::kStunCode).size(), 15u);
    EXPECT_EQ(settings.Address(dtmf::kStunEnd), 0xD6D7u);
    EXPECT_EQ(ConstRecord(image, p, 3).Address(dtmf::pttId::kUp), 0xD740u);
    EXPECT_EQ(ConstRecord(image, p, 3).Address(dtmf::pttId::kDown), 0xD750u);
    // The code rows fit 24-byte records over 0xD760 to 0xD8DF: index 6 starts at 0xD760 + 6 × 0x18
    // = 0xD7F0, and row 16's type, pinned above, is the region's last byte, 0xD8DF.
    EXPECT_EQ(ConstRecord(image, c, 6).Address(dtmf::code::kNum), 0xD7F0u);
    EXPECT_EQ(ConstRecord(image, c, 6).Address(dtmf::code::kAlias), 0xD800u);
}

TEST(Layout, TwoTone) {
    const RegionDef s = twoTone::kSystems;
    const RegionDef c = twoTone::contact::kRegion;
    const RegionDef k = coefficients::kTwoTone;
    // Systems fit 0x20-byte records with tones A to D at offsets 0x10, 0x12, 0x14 and 0x16: system
    // 16's D tone is 0xCF80 + 15 × 0x20 + 0x16 = 0xD176, and 3217 is stored low byte first as
    // 0x91, 0x0C. The four responses at 0xCF9C sit at shifts 0, 2, 4 and 6. The coefficients are
    // four two-byte values per 8-byte system record from 0x0080, so system 2's C is 0x0080 + 8 + 4
    // = 0x008C.
    CheckPins({
        {"pre-carrier", s, 0, twoTone::kPreCarrier, 5, 0xCF88, {5}},
        {"first duration", s, 0, twoTone::kFirstDuration, 10, 0xCF89, {10}},
        {"second duration", s, 0, twoTone::kSecondDuration, 30, 0xCF8A, {30}},
        {"long duration", s, 0, twoTone::kLongDuration, 50, 0xCF8B, {50}},
        {"interval", s, 0, twoTone::kInterval, 20, 0xCF8C, {20}},
        {"side tone", s, 0, twoTone::kSideTone, 1, 0xCF8D, {0x01}},
        {"beep", s, 0, twoTone::kBeep, 1, 0xCF8D, {0x02}},
        {"idle reply", s, 0, twoTone::kIdleReply, 1, 0xCF8D, {0x80}},
        {"A tone", s, 0, twoTone::kToneA, 3217, 0xCF90, {0x91, 0x0C}},
        {"B tone", s, 1, twoTone::kToneB, 9281, 0xCFB2, {0x41, 0x24}},
        {"C tone", s, 2, twoTone::kToneC, 6265, 0xCFD4, {0x79, 0x18}},
        {"D tone", s, 15, twoTone::kToneD, 20438, 0xD176, {0xD6, 0x4F}},
        {"decode 1", s, 0, twoTone::kDecode1, 0x12, 0xCF98, {0x12}},
        {"decode 2", s, 0, twoTone::kDecode2, 0x43, 0xCF99, {0x43}},
        {"decode 3", s, 0, twoTone::kDecode3, 0x30, 0xCF9A, {0x30}},
        {"decode 4", s, 0, twoTone::kDecode4, 0x21, 0xCF9B, {0x21}},
        {"response 1", s, 0, twoTone::kResponse1, 1, 0xCF9C, {0x01}},
        {"response 2", s, 0, twoTone::kResponse2, 2, 0xCF9C, {0x08}},
        {"response 3", s, 0, twoTone::kResponse3, 3, 0xCF9C, {0x30}},
        {"response 4", s, 0, twoTone::kResponse4, 1, 0xCF9C, {0x40}},
        {"reply wait", s, 0, twoTone::kReplyWait, 50, 0xCF9E, {50}},
        {"auto reset", s, 0, twoTone::kAutoReset, 10, 0xCF9F, {10}},
        {"contact 1 first", c, 0, twoTone::contact::kFirst, 10000, 0xD188, {0x10, 0x27}},
        {"contact 16 second", c, 15, twoTone::contact::kSecond, 0xFFFF, 0xD27A, {0xFF, 0xFF}},
        {"contact 2 format", c, 1, twoTone::contact::kFormat, 1, 0xD19C, {0x01}},
        {"contact 2 system", c, 1, twoTone::contact::kSystem, 16, 0xD19D, {16}},
        {"system 2 coefficient C", k, 1, coefficients::kToneC, 23170, 0x008C, {0x82, 0x5A}},
        {"system 16 coefficient D", k, 15, coefficients::kToneD, 1, 0x00FE, {0x01, 0x00}},
        {"system 1 coefficient A", k, 0, coefficients::kToneA, 2, 0x0080, {0x02, 0x00}},
        {"system 1 coefficient B", k, 0, coefficients::kToneB, 3, 0x0082, {0x03, 0x00}},
    });
    RadioImage image;
    // The alias at 0xCFE0 is the first byte of system record 3, 0xCF80 + 3 × 0x20, and the contact
    // alias at 0xD1B0 is 0xD180 + 3 × 0x10.
    EXPECT_EQ(ConstRecord(image, s, 3).Address(twoTone::kAlias), 0xCFE0u);
    EXPECT_EQ(ConstRecord(image, c, 3).Address(twoTone::contact::kAlias), 0xD1B0u);
}

TEST(Layout, FiveTone) {
    const RegionDef std_ = fiveTone::standard::kCopy;
    const RegionDef s = fiveTone::kSettings;
    const RegionDef c = fiveTone::contact::kRegion;
    const RegionDef f = fiveTone::function::kRegion;
    const RegionDef k = coefficients::kFiveTone;
    // Tone(i) picks the two-byte tone of digit i, so Tone(15) sits 30 bytes after Tone(0): 0xD288
    // + 30 = 0xD2A6, and 24000 is 0x5DC0, stored as 0xC0, 0x5D. The five-tone coefficients are one
    // two-byte value per digit from 0x0060, so digit F is at 0x0060 + 15 × 2 = 0x007E.
    CheckPins({
        {"standard index", std_, 0, fiveTone::standard::kIndex, 7, 0xD280, {7}},
        {"width", std_, 0, fiveTone::standard::kWidth, 90, 0xD281, {90}},
        {"group", std_, 0, fiveTone::standard::kGroup, 10, 0xD282, {10}},
        {"repeat", std_, 0, fiveTone::standard::kRepeat, 14, 0xD283, {14}},
        {"delimiter", std_, 0, fiveTone::standard::kDelimiter, 15, 0xD284, {15}},
        {"tone 0", std_, 0, fiveTone::standard::Tone(0), 24000, 0xD288, {0xC0, 0x5D}},
        {"tone F", std_, 0, fiveTone::standard::Tone(15), 6800, 0xD2A6, {0x90, 0x1A}},
        {"pre-carrier", s, 0, fiveTone::kPreCarrier, 10, 0xD2A8, {10}},
        {"first expand", s, 0, fiveTone::kFirstExpand, 255, 0xD2A9, {255}},
        {"end exit delay", s, 0, fiveTone::kEndExitDelay, 3, 0xD2AA, {3}},
        {"reply delay", s, 0, fiveTone::kReplyDelay, 4, 0xD2AB, {4}},
        {"side tone", s, 0, fiveTone::kSideTone, 1, 0xD2AF, {0x01}},
        {"beep", s, 0, fiveTone::kBeep, 1, 0xD2AF, {0x02}},
        {"decode response", s, 0, fiveTone::kDecodeResponse, 3, 0xD2C8, {3}},
        {"auto reset", s, 0, fiveTone::kAutoReset, 10, 0xD2C9, {10}},
        {"contact 16 code type", c, 15, fiveTone::contact::kCodeType, 2, 0xD4BF, {2}},
        {"function 8 response", f, 7, fiveTone::function::kResponse, 3, 0xD54E, {3}},
        {"function 8 type", f, 7, fiveTone::function::kType, 3, 0xD54F, {3}},
        {"coefficient of digit 0", k, 0, coefficients::kDigit, 1000, 0x0060, {0xE8, 0x03}},
        {"coefficient of digit F", k, 15, coefficients::kDigit, 1, 0x007E, {0x01, 0x00}},
    });
    RadioImage image;
    const ConstRecord settings(image, s);
    // The three ID fields of the settings follow each other every 8 bytes from 0xD2B0.
    EXPECT_EQ(settings.Address(fiveTone::kBeginId), 0xD2B0u);
    EXPECT_EQ(settings.Address(fiveTone::kEndId), 0xD2B8u);
    EXPECT_EQ(settings.Address(fiveTone::kSelfId), 0xD2C0u);
    // Contacts fit 0x20-byte records from 0xD2D0: index 1 starts at 0xD2F0, with code, alias and
    // message at offsets 0, 8 and 0x10. Functions fit 0x10-byte records from 0xD4D0, so function
    // 8's last two bytes, 0xD54E and 0xD54F, end the region.
    EXPECT_EQ(ConstRecord(image, c, 1).Address(fiveTone::contact::kCode), 0xD2F0u);
    EXPECT_EQ(ConstRecord(image, c, 1).Address(fiveTone::contact::kAlias), 0xD2F8u);
    EXPECT_EQ(ConstRecord(image, c, 1).Address(fiveTone::contact::kMessage), 0xD300u);
    EXPECT_EQ(ConstRecord(image, f, 1).Address(fiveTone::function::kId), 0xD4E0u);
    EXPECT_EQ(ConstRecord(image, f, 1).Address(fiveTone::function::kName), 0xD4E8u);
}

// Channel records of the other regions: scan edges, VFOs and their copy.
TEST(Layout, ChannelLayoutRegions) {
    // Channel fields are reused on these regions, and the pins fit 32-byte channel records: scan
    // edge index 5's rx is at 0xC900 + 5 × 0x20 = 0xC9A0, and slot half 11's offset is at 0xDA00 +
    // 11 × 0x20 + 0x10 = 0xDB70. Frequencies are BCD with the low pair first, so 14500000 is
    // stored 0x00, 0x00, 0x50, 0x14.
    CheckPins({
        {"scan edge U3 rx",
         scanEdges::kRegion,
         5,
         channel::kRxFreq,
         14500000,
         0xC9A0,
         {0x00, 0x00, 0x50, 0x14}},
        {"VFO 10 step", vfo::kRegion, 10, channel::kStep, 6, 0xCB8E, {0x06}},
        {"VFO copy 8 AM", vfo::kCopy, 8, channel::kAm, 1, 0xD9F4, {0x10}},
        {"slot half 11 offset",
         slotFrequencies::kHalves,
         11,
         channel::kOffsetFreq,
         760000,
         0xDB70,
         {0x00, 0x00, 0x76, 0x00}},
    });
}

} // namespace
} // namespace vmr::layout
