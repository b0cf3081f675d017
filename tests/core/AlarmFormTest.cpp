/*
 * Checks how AlarmForm moves the eight alarm bytes at kAlarm into its lists and number boxes and
 * back again. RefreshFromImage fills the fields from the image and CommitToImage writes them out.
 * Between the two, a box's done check or spin handler rewrites the typed text. The code list is
 * built from the code rows at kCodeRows, so a test must mark a row in use before the refresh that
 * should offer it.
 */
#include "editors/settings/AlarmForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vmr {
namespace {

// Start of the alarm record, as the expectations use it: byte 0 is the type index, 1 the cycle
// count, 2 and 3 the Tx and Rx times, 6 the code row, and 7 the flag byte.
constexpr std::size_t kAlarm = 0xCC70;
// Code rows begin here, 24 bytes apart, numbered from 1.
constexpr std::size_t kCodeRows = 0xD760;

class AlarmFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With every byte 0xFF, no code row has a first digit, so the code list starts with only
        // None until UseRow marks rows.
        image.Fill(0, kImageSize, 0xFF);
        // Type "Secret", 10 cycles, Tx 20 s, Rx 30 s, no code, bits 6..2 set.
        const std::uint8_t bytes[] = {3, 10, 20, 30, 0x11, 0x22, 0, 0x7C};
        // Bytes 4 and 5 get 0x11 and 0x22 so the commit checks can show that the form leaves them
        // as they were.
        for (std::size_t i = 0; i < sizeof bytes; ++i) image[kAlarm + i] = bytes[i];
    }
    void UseRow(int n, std::uint8_t firstDigit = 1) {
        // Row n starts at kCodeRows + 24 * (n - 1). Any digit in its first byte, 0 included, puts
        // it in the list. UseRow(4) writes 1 at kCodeRows + 72.
        image[kCodeRows + 24 * (n - 1)] = firstDigit;
    }
    RadioImage image;
    // image is declared first, so it exists when form is built on it. SetUp fills its bytes only
    // afterwards, which is why tests that read loaded values call RefreshFromImage first.
    AlarmForm form{image};
};

TEST_F(AlarmFormTest, LoadsAndStoresEveryField) {
    UseRow(4);
    image[kAlarm + 6] = 4;
    // 0xFD keeps bits 6..2 from SetUp and adds bit 7, shown as remote On, and low bits 01, shown
    // as code type DTMF.
    image[kAlarm + 7] = 0x7C | 0x80 | 0x01;
    form.RefreshFromImage();
    EXPECT_EQ(form.alarmType.CurrentText(), "Secret");
    EXPECT_EQ(form.emiCodeType.CurrentText(), "DTMF");
    EXPECT_EQ(form.emiCode.CurrentText(), "4");
    EXPECT_EQ(form.cycle.text, "10");
    EXPECT_EQ(form.txTime.text, "20");
    EXPECT_EQ(form.rxTime.text, "30");
    EXPECT_EQ(form.remoteEmi.CurrentText(), "On");

    // Type index 4 is stored as byte 4, code entry 0 (None) as 0, and Continuous as cycle 0.
    form.alarmType.current = 4;
    form.emiCodeType.current = 0;
    form.emiCode.current = 0;
    form.txTime.text = "1";
    form.rxTime.text = "255";
    form.cycle.text = "Continuous";
    form.remoteEmi.current = 0;
    form.CommitToImage();
    // Commit writes type 4, cycle 0, Tx 1, Rx 255 and code 0. Bytes 4 and 5 are untouched. The
    // flag byte drops back to 0x7C because the code-type bits and bit 7 are now cleared.
    const std::vector<std::uint8_t> want = {4, 0, 1, 255, 0x11, 0x22, 0, 0x7C};
    EXPECT_EQ(std::vector<std::uint8_t>(image.data() + kAlarm, image.data() + kAlarm + 8), want);
}

TEST_F(AlarmFormTest, BitFieldsOfTheFlagByteKeepTheOtherBits) {
    image[kAlarm + 7] = 0x83; // code type 3: no such entry; remote on
    form.RefreshFromImage();
    // The two low bits hold 3, which has no list entry, so the list shows None. Bit 7 still reads
    // as remote On.
    EXPECT_EQ(form.emiCodeType.CurrentText(), "None");
    EXPECT_EQ(form.remoteEmi.CurrentText(), "On");
    form.emiCodeType.current = 1;
    form.CommitToImage();
    // Choosing type 1 replaces only the low two bits, so 0x83 becomes 0x81 and bit 7 is kept.
    EXPECT_EQ(image[kAlarm + 7], 0x81);
}

TEST_F(AlarmFormTest, OutOfRangeStoredValuesShowDefaults) {
    image[kAlarm + 0] = 9;
    image[kAlarm + 1] = 0;
    image[kAlarm + 2] = 0;
    image[kAlarm + 3] = 0;
    form.RefreshFromImage();
    // Type 9 lies past the list, so it shows Alarm and commit writes 0. Cycle 0 reads as
    // Continuous, and Tx 0 and Rx 0 show their defaults 5 and 8, which commit then stores.
    EXPECT_EQ(form.alarmType.CurrentText(), "Alarm");
    EXPECT_EQ(form.cycle.text, "Continuous");
    EXPECT_EQ(form.txTime.text, "5");
    EXPECT_EQ(form.rxTime.text, "8");
    form.CommitToImage();
    EXPECT_EQ(image[kAlarm + 0], 0);
    EXPECT_EQ(image[kAlarm + 1], 0);
    EXPECT_EQ(image[kAlarm + 2], 5);
    EXPECT_EQ(image[kAlarm + 3], 8);
}

TEST_F(AlarmFormTest, EmiCodeListHoldsTheRowsInUseAndIsRebuiltAtEveryRefresh) {
    UseRow(2);
    UseRow(5, 0x00);                    // a number beginning with the digit 0 is in use too
    // Only row 7's last byte is written, at offset 23; its first byte stays 0xFF, so the row must
    // not be listed.
    image[kCodeRows + 24 * 6 + 23] = 0; // a type byte alone does not make a row used
    image[kAlarm + 6] = 3;
    form.RefreshFromImage();
    EXPECT_EQ(form.emiCode.items, (std::vector<std::string>{"None", "2", "5"}));
    // Byte 6 names row 3, which is not in use, so the list shows None and commit writes 0.
    EXPECT_EQ(form.emiCode.CurrentText(), "None");
    form.CommitToImage();
    EXPECT_EQ(image[kAlarm + 6], 0);

    // Row 9 made after the form was first loaded, and named by the image.
    UseRow(9);
    image[kAlarm + 6] = 9;
    // The refresh rebuilds the list, so row 9, marked after the first refresh, is offered and
    // selected.
    form.RefreshFromImage();
    EXPECT_EQ(form.emiCode.CurrentText(), "9");
    form.CommitToImage();
    EXPECT_EQ(image[kAlarm + 6], 9);
}

// One typed text, the text the done check leaves in the box, and the byte a commit then stores.
struct BoxCase {
    const char* typed;
    const char* shown; // after leaving the box
    int stored;
};

TEST_F(AlarmFormTest, NumberBoxesAreValidatedOnLeavingAndOnCommit) {
    // Member pointers let one loop drive each box with its own done check and its byte offset in
    // the record.
    const struct {
        TextField AlarmForm::*box;
        const FieldValidations::Check AlarmForm::*done;
        std::size_t offset;
        std::vector<BoxCase> cases;
    } boxes[] = {
        {&AlarmForm::txTime,
         &AlarmForm::txTimeDone,
         2,
         {{"", "5", 5}, {"0", "5", 5}, {"256", "5", 5}, {"255", "255", 255}, {"12", "12", 12}}},
        {&AlarmForm::rxTime,
         &AlarmForm::rxTimeDone,
         3,
         {{"", "8", 8}, {"0", "8", 8}, {"1", "1", 1}}},
        {&AlarmForm::cycle,
         &AlarmForm::cycleDone,
         1,
         {{"300", "5", 5}, {"0", "Continuous", 0}, {"", "5", 5}, {"255", "255", 255}}},
    };
    for (const auto& b : boxes) {
        for (const BoxCase& c : b.cases) {
            SCOPED_TRACE(std::string("typed ") + c.typed);
            // Each case reloads from the image so the previous case's text does not carry over.
            form.RefreshFromImage();
            (form.*b.box).text = c.typed;
            (form.*b.done)();
            EXPECT_EQ((form.*b.box).text, c.shown);
            // A commit with the box still being typed into stores the same.
            (form.*b.box).text = c.typed;
            form.CommitToImage();
            // For example, txTime typed "256" lies outside 1..255, so the box shows 5 and commit
            // stores 5. Cycle typed "0" shows Continuous and stores 0.
            EXPECT_EQ(image[kAlarm + b.offset], c.stored);
        }
    }
    // A minus sign and a letter are refused as keystrokes, while a digit is accepted.
    EXPECT_FALSE(form.cycle.accepts('-'));
    EXPECT_FALSE(form.txTime.accepts('a'));
    EXPECT_TRUE(form.rxTime.accepts('7'));
}

TEST_F(AlarmFormTest, SpinButtonsWrapAtTheirEnds) {
    struct Case {
        void (AlarmForm::*spin)(int);
        TextField AlarmForm::*box;
        const char* from;
        int delta;
        const char* to;
    };
    // Tx and Rx wrap between 1 and 255, and text that is not a number counts as 0, so stepping
    // down from it gives 255. Cycle runs Continuous, 1..255 and back to Continuous.
    const Case cases[] = {
        {&AlarmForm::OnTxSpin, &AlarmForm::txTime, "255", +1, "1"},
        {&AlarmForm::OnTxSpin, &AlarmForm::txTime, "1", -1, "255"},
        {&AlarmForm::OnRxSpin, &AlarmForm::rxTime, "8", +1, "9"},
        {&AlarmForm::OnRxSpin, &AlarmForm::rxTime, "x", -1, "255"}, // no number counts as 0
        {&AlarmForm::OnCycleSpin, &AlarmForm::cycle, "Continuous", -1, "255"},
        {&AlarmForm::OnCycleSpin, &AlarmForm::cycle, "255", +1, "Continuous"},
        {&AlarmForm::OnCycleSpin, &AlarmForm::cycle, "Continuous", +1, "1"},
    };
    for (const Case& c : cases) {
        (form.*c.box).text = c.from;
        (form.*c.spin)(c.delta);
        EXPECT_EQ((form.*c.box).text, c.to) << c.from << " " << c.delta;
    }
}

// A held button's larger steps go on from the value as it is: 17 + 5 is 22,
// not the multiple 20.
TEST_F(AlarmFormTest, HeldSpinStepsKeepTheValuesUnits) {
    form.txTime.text = "17";
    form.OnTxSpin(+5);
    EXPECT_EQ(form.txTime.text, "22");
    form.rxTime.text = "43";
    // 43 - 20 gives 23: the held step of 20 keeps the units digit 3.
    form.OnRxSpin(-20);
    EXPECT_EQ(form.rxTime.text, "23");
    form.cycle.text = "7";
    form.OnCycleSpin(+5);
    EXPECT_EQ(form.cycle.text, "12");
}

} // namespace
} // namespace vmr
