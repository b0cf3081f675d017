/*
 * Pins down the conversions between image bytes, numbers and text: BCD bytes, frequency fields and
 * tone words, frequency, tone and offset text, rounding onto step grids, and the option tables and
 * key filters of the editors. Each test feeds fixed inputs, many of them out of range or
 * malformed, and checks the exact output. These cases therefore also fix where each conversion
 * falls back to a default.
 */
#include "image/Codecs.h"
#include "image/OptionTables.h"
#include "image/layout/Record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace vmr {
namespace {

TEST(Bcd, BytesAndFrequencies) {
    EXPECT_EQ(ByteToBcd(45), 0x45);
    EXPECT_EQ(BcdToByte(0x99), 99);
    // Both nibbles of 0xFF read as 15, so 15 × 10 + 15 gives 165; nibbles above 9 are not refused.
    EXPECT_EQ(BcdToByte(0xFF), 165);

    std::uint8_t freq[4] = {};
    // 14512500 is stored as BCD pairs with the least significant pair first: 00, 25, 51, 14.
    EncodeFreqBytes(freq, 14512500);
    EXPECT_EQ(freq[0], 0x00);
    EXPECT_EQ(freq[1], 0x25);
    EXPECT_EQ(freq[2], 0x51);
    EXPECT_EQ(freq[3], 0x14);
    EXPECT_EQ(DecodeFreqBytes(freq), 14512500);
    // An all-FF field decodes to something no band contains, without overflow.
    std::fill(std::begin(freq), std::end(freq), std::uint8_t{0xFF});
    EXPECT_GT(DecodeFreqBytes(freq), 99999999);
}

TEST(Bcd, ToneWords) {
    // A tone field of a channel record: two BCD pairs, the lower first.
    const layout::FieldDef& tone = layout::channel::kCtcss;
    std::uint8_t rec[layout::channel::kRecordSize] = {};
    // 885 is 88.5 Hz in tenths, as CtcssToText(1000) giving "100.0" shows, and goes in low pair
    // first as 0x85 then 0x08.
    layout::SetField(rec, tone, 885);
    EXPECT_EQ(rec[tone.offset], 0x85);
    EXPECT_EQ(rec[tone.offset + 1], 0x08);
    rec[tone.offset] = 0x00;
    rec[tone.offset + 1] = 0x10;
    EXPECT_EQ(layout::GetField(rec, tone), 1000);
    EXPECT_EQ(CtcssToText(layout::GetField(rec, tone)), "100.0");
    // The same field holds a DCS code as its plain digits, so 754 goes in as 0x54 then 0x07.
    layout::SetField(rec, tone, 754);
    EXPECT_EQ(rec[tone.offset], 0x54);
    EXPECT_EQ(rec[tone.offset + 1], 0x07);
    EXPECT_EQ(DcsToText(layout::GetField(rec, tone)), "754");
    // DCS text is padded to three digits.
    EXPECT_EQ(DcsToText(23), "023");
}

struct FreqTextCase {
    const char* text;
    int count;
};

TEST(FreqText, ParsesExactly) {
    // Counts are in 10 Hz. Digits past the fifth decimal are cut, leading spaces and trailing
    // letters are ignored, text without a number gives 0, an exponent and a minus sign are taken,
    // and a comma reads as the decimal point.
    const FreqTextCase cases[] = {
        {"145.125", 14512500},   {"145.1234567", 14512345},
        {"0.00007", 7},          {"", 0},
        {"446.00625", 44600625}, {"118.00833", 11800833},
        {"  27.5abc", 2750000},  {"abc", 0},
        {"999.99999", 99999999}, {"0.1", 10000},
        {"1e2", 10000000},       {"-1", -100000},
        {"145,600", 14560000},   {"0,00007", 7}, // a decimal comma is the point
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFreqText(c.text), c.count) << c.text;
}

TEST(FreqText, Formats) {
    // Each output has exactly five decimals, so a count of 7 prints as 0.00007.
    EXPECT_EQ(FormatFreqText(14512500), "145.12500");
    EXPECT_EQ(FormatFreqText(7), "0.00007");
    EXPECT_EQ(FormatFreqText(0), "0.00000");
    EXPECT_EQ(FormatFreqText(99999999), "999.99999");
}

TEST(Decimal, MulAndDiv) {
    // EXPECT_EQ compares these doubles exactly, so each product must come out with no rounding
    // error.
    EXPECT_EQ(DecimalMul(0.00007, 100000), 7.0);
    EXPECT_EQ(DecimalMul(145.125, 100000), 14512500.0);
    EXPECT_EQ(DecimalMul(14512500, 0.00001), 145.125);
    // 6600 / 0.7324 is about 9011.47; adding 0.5 and truncating rounds it to 9011.
    EXPECT_EQ(static_cast<int>(DecimalDiv(2 * 3300, 0.7324) + 0.5), 9011);
    EXPECT_DOUBLE_EQ(DecimalDiv(1, 3), 1.0 / 3.0);
}

struct TextCase {
    const char* in;
    const char* out;
};

TEST(ToneText, NormaliseCtcss) {
    // Tone text is kept within 60.0..260.0. Anything else, including empty or non-numeric text,
    // becomes 100.0. Decimals past the first are cut, not rounded, so 88.59 gives 88.5.
    const TextCase cases[] = {{"", "100.0"},      {"59.9", "100.0"},  {"60", "60.0"},
                              {"260.0", "260.0"}, {"260.1", "100.0"}, {"88.59", "88.5"},
                              {"88.55", "88.5"},  {"100", "100.0"},   {"abc", "100.0"},
                              {"254.1", "254.1"}, {"88,5", "88.5"},   {"123,05", "123.0"}};
    for (const auto& c : cases) EXPECT_EQ(NormaliseCtcssText(c.in), c.out) << c.in;
    EXPECT_EQ(CtcssFromText("88.5"), 885);
    EXPECT_EQ(CtcssFromText("88,5"), 885);
}

TEST(ToneText, NormaliseDcs) {
    // Codes up to 777 are kept and padded to three digits; 778, negatives and non-numbers become
    // 023. "089" is kept, so the digits are not checked as octal.
    const TextCase cases[] = {{"", "023"},    {"7", "007"},  {"777", "777"}, {"778", "023"},
                              {"abc", "023"}, {"23", "023"}, {"089", "089"}, {"-1", "023"}};
    for (const auto& c : cases) EXPECT_EQ(NormaliseDcsText(c.in), c.out) << c.in;
    EXPECT_EQ(DcsFromText("754"), 754);
}

struct SnapCase {
    int in;
    int band;
    int out;
};

TEST(Snapping, Frequencies) {
    // Each frequency moves onto a grid of its band. In band 4, 14500300 and 14500400 go down to
    // 14500000 and 14500700 goes to 14500625. Values already on a grid, such as 14500250 or
    // 85100500, stay.
    const SnapCase cases[] = {
        {11800830, 3, 11800833}, {14501600, 4, 14501666}, {14500300, 4, 14500000},
        {14500400, 4, 14500000}, {14500700, 4, 14500625}, {14512500, 4, 14512500},
        {85101250, 8, 85101250}, {85101300, 8, 85101000}, {85100500, 8, 85100500},
        {14500250, 4, 14500250}, {43500625, 7, 43500625},
    };
    for (const auto& c : cases) EXPECT_EQ(SnapFrequency(c.in, c.band), c.out) << c.in;
    EXPECT_EQ(SnapToStepGrid(500300), 500000);
    EXPECT_EQ(SnapToStepGrid(500625), 500625);
}

TEST(Snapping, Offset) {
    // Offsets above 50 or below 0 fall back to 7.60000, 5.003 snaps down to 5.00000, and a comma
    // again reads as the point.
    const TextCase cases[] = {{"", "0.00000"},     {"50.00001", "7.60000"}, {"5.003", "5.00000"},
                              {"0.6", "0.60000"},  {"50", "50.00000"},      {"-1", "7.60000"},
                              {"5,003", "5.00000"}};
    for (const auto& c : cases) EXPECT_EQ(NormaliseOffset(c.in), c.out) << c.in;
}

TEST(Options, FrequencyBoxesLetADecimalCommaBeTyped) {
    // Backspace passes the filter too, so a typed value can be corrected.
    for (const char c : std::string_view("0123456789.,\b")) EXPECT_TRUE(KeyAllowed(FreqKeySet, c));
    for (const char c : std::string_view("-+eE a")) EXPECT_FALSE(KeyAllowed(FreqKeySet, c)) << c;
}

TEST(Options, StepAndSqlTexts) {
    EXPECT_EQ(StepText(13), "12.5");
    EXPECT_EQ(StepText(4), "8.33");
    EXPECT_EQ(SqlModeText(5), "Carrier");
    EXPECT_EQ(StepIndexOf("8.33"), 4);
    // An unknown step text gives index 0, and the squelch mode text is matched as written at index
    // 3.
    EXPECT_EQ(StepIndexOf("9"), 0);
    EXPECT_EQ(SqlModeIndexOf("signaling & tone"), 3);
    EXPECT_EQ(CtcssToneList.size(), 51u);
    EXPECT_EQ(DcsCodeList.size(), 106u);
    EXPECT_EQ(SignalDecodeNames().back(), "16");
}

TEST(Options, DigitCodes) {
    // Out-of-range inputs give 0xFF when a character is turned into a code, and 0 when a code is
    // turned into a character.
    EXPECT_EQ(HexCharToCode('A'), 10);
    EXPECT_EQ(HexCharToCode('G'), 0xFF);
    EXPECT_EQ(CodeToHexChar(15), 'F');
    EXPECT_EQ(CodeToHexChar(16), 0);
    EXPECT_EQ(DtmfCharToCode('*'), 14);
    EXPECT_EQ(DtmfCharToCode('#'), 15);
    EXPECT_EQ(DtmfCodeToChar(14), '*');
    EXPECT_EQ(DtmfCodeToChar(16), 0);
    EXPECT_TRUE(NameKeyAllowed('#'));
    EXPECT_FALSE(NameKeyAllowed('_'));
}

TEST(ToneCoefficients, Examples) {
    EXPECT_EQ(ToneCoefficient(10000), 23170);
    EXPECT_EQ(ToneCoefficient(0), 32768);
}

} // namespace
} // namespace vmr
