/*
 * Tests how ModelForm maps the identity block at 0xFF00–0xFF2F of a RadioImage to its text fields
 * and back. Refresh reads each field up to its first byte that fails that field's character test.
 * Commit writes the serial, model name and model code, and leaves the firmware and date bytes as
 * they were. The date shows only when its four bytes make a valid calendar date.
 */
#include "editors/settings/ModelForm.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vmr {
namespace {

class ModelFormTest : public ::testing::Test {
protected:
    // Every test starts with all bytes at 0xFF, so bytes a test does not write act as empty
    // filler.
    void SetUp() override { image.Fill(0, kImageSize, 0xFF); }
    void Put(std::size_t offset, const char* text) {
        // No terminator is copied, so the rest of the field keeps its 0xFF filler.
        std::memcpy(image.data() + offset, text, std::strlen(text));
    }
    // Writes the date bytes as year low, year high, month and day; 0x16,0x20 shows as year 2016.
    void Stamp(std::uint8_t yLow, std::uint8_t yHigh, std::uint8_t m, std::uint8_t d) {
        image[0xFF28] = yLow;
        image[0xFF29] = yHigh;
        image[0xFF2A] = m;
        image[0xFF2B] = d;
    }
    RadioImage image;
    // Declared after image, so the image already exists when the form binds to it.
    ModelForm form{image};
};

TEST_F(ModelFormTest, BlankBlockShowsEmptyBoxesAndStaysBlank) {
    form.RefreshFromImage();
    for (const TextField* f :
         {&form.serial, &form.modelName, &form.modelCode, &form.firmware, &form.date})
        EXPECT_EQ(f->text, "");
    form.CommitToImage();
    for (std::size_t a = 0xFF00; a < 0xFF30; ++a) EXPECT_EQ(image[a], 0xFF) << std::hex << a;
}

TEST_F(ModelFormTest, ReadsEachFieldByItsCharacterTest) {
    // '-' fails the alphanumeric test, so the serial reads only "AB12".
    Put(0xFF00, "AB12-34");
    Put(0xFF08, "vmr417");
    Put(0xFF10, "ABCDEFGHIJKLMNOP"); // all 16 used: no filler
    Put(0xFF20, "V1.02 b");
    form.RefreshFromImage();
    EXPECT_EQ(form.serial.text, "AB12");
    EXPECT_EQ(form.modelName.text, "vmr417");
    EXPECT_EQ(form.modelCode.text, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(form.firmware.text, "V1.02 b");
}

TEST_F(ModelFormTest, CommitStopsAtTheFirstForbiddenCharacterAndKeepsFirmware) {
    Put(0xFF20, "FW100");
    Stamp(0x16, 0x20, 0x03, 0x07);
    form.serial.text = "AB12-34";
    // Only the first 8 characters fit in the 8-byte name field.
    form.modelName.text = "abcdefghij"; // longer than 8
    form.modelCode.text = "Code 7/x";
    form.firmware.text = "CHANGED";
    form.CommitToImage();
    EXPECT_EQ(ReadIdentityText(image, 0xFF00, 8, IsIdentityAlnum), "AB12");
    EXPECT_EQ(image[0xFF04], 0xFF);
    EXPECT_EQ(ReadIdentityText(image, 0xFF08, 8, IsIdentityAlnum), "abcdefgh");
    EXPECT_EQ(image[0xFF10 + 8], 0xFF);
    EXPECT_EQ(ReadIdentityText(image, 0xFF10, 16, IsIdentityPrintable), "Code 7/x");
    // The firmware keeps its bytes although its text was changed.
    EXPECT_EQ(ReadIdentityText(image, 0xFF20, 8, IsIdentityPrintable), "FW100");
    EXPECT_EQ(image[0xFF28], 0x16);
    EXPECT_EQ(image[0xFF2B], 0x07);
}

TEST_F(ModelFormTest, SixteenCharacterCodeRoundTrips) {
    form.modelCode.text = "0123456789ABCDEF";
    form.CommitToImage();
    // The 16th byte is written, so a full code needs no filler after it.
    EXPECT_NE(image[0xFF1F], 0xFF);
    form.modelCode.text.clear();
    form.RefreshFromImage();
    EXPECT_EQ(form.modelCode.text, "0123456789ABCDEF");
}

TEST_F(ModelFormTest, DateTextOnlyForValidCalendarDates) {
    struct Case {
        std::uint8_t yLow, yHigh, m, d;
        const char* expected;
    } cases[] = {
        {0x16, 0x20, 0x03, 0x07, "2016-03-07"},
        {0x16, 0x20, 0x02, 0x30, ""},
        {0x16, 0x20, 0x02, 0x29, "2016-02-29"},
        {0x17, 0x20, 0x02, 0x29, ""},
        {0x00, 0x20, 0x12, 0x31, "2000-12-31"},
        {0xFF, 0xFF, 0xFF, 0xFF, ""},
        {0x16, 0x20, 0x13, 0x01, ""},
        {0x16, 0x20, 0x1A, 0x01, ""},
        {0x16, 0x20, 0x00, 0x01, ""},
        // Digits that are not decimal make no date, even where reading them
        // as BCD would give one (2020-03-07, 2016-03-10).
        {0x1A, 0x20, 0x03, 0x07, ""},
        {0x16, 0x20, 0x03, 0x0A, ""},
    };
    // Month 0x13, day 0x30 in February, or February 29 of 2017 all fail the calendar check.
    for (const Case& c : cases) {
        Stamp(c.yLow, c.yHigh, c.m, c.d);
        form.RefreshFromImage();
        EXPECT_EQ(form.date.text, c.expected)
            << std::hex << int(c.yHigh) << int(c.yLow) << '-' << int(c.m) << '-' << int(c.d);
    }
}

TEST(IdentityChars, LettersPassInEitherCase) {
    // Letters of either case and digits pass; space passes only the printable test, which refuses
    // 0x7F and 0xFF.
    EXPECT_TRUE(IsIdentityAlnum('a'));
    EXPECT_TRUE(IsIdentityAlnum('Z'));
    EXPECT_TRUE(IsIdentityAlnum('5'));
    EXPECT_FALSE(IsIdentityAlnum('-'));
    EXPECT_FALSE(IsIdentityAlnum(' '));
    EXPECT_TRUE(IsIdentityPrintable(' '));
    EXPECT_FALSE(IsIdentityPrintable('\x7F'));
    EXPECT_FALSE(IsIdentityPrintable('\xFF'));
}

} // namespace
} // namespace vmr
