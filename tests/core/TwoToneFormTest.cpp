/*
 * Tests the two-tone signalling editors: the table of format codes, a system page that edits one
 * 32-byte system record at a time behind tabs, and a contact grid of 16-byte records, all working
 * on a RadioImage. Each fixture fills the image with 0xFF and calls RefreshFromImage, so every
 * test starts from the defaults that an erased record loads as. Edits go through the same handlers
 * the widgets call (leaving a box, spinning, changing tabs, clicking, committing an editor), and
 * CommitToImage writes the fields back. The last test runs both pages over the start-up data and
 * over an image written to the modelled radio and read back, and expects no byte to change.
 */
#include "editors/signalling/TwoToneForm.h"

#include "ChannelFormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vmr {
namespace {

// Start of system record 1 and of contact record 1; the tests address each field as an offset from
// these.
constexpr std::size_t kSystem1 = 0xCF80;
constexpr std::size_t kContact1 = 0xD180;

// System numbers count from 1, so SystemAt(1) is kSystem1 and SystemAt(3) is kSystem1 + 64.
std::size_t SystemAt(int s) {
    return kSystem1 + 32 * static_cast<std::size_t>(s - 1);
}
// Contacts lie 16 bytes apart, so ContactAt(9) is kContact1 + 128; the tests put the alias at byte
// 0, the two tones as words at 8 and 10, the format at 12 and the system at 13.
std::size_t ContactAt(int n) {
    return kContact1 + 16 * static_cast<std::size_t>(n - 1);
}

// True when the combo lists the text among its items, whatever item is selected.
bool Offers(const ComboField& list, const std::string& text) {
    return std::find(list.items.begin(), list.items.end(), text) != list.items.end();
}

// ---------------------------------------------------------------------------
// Format codes

TEST(TwoToneFormatTest, EveryFormatRoundTripsAndStrangersFallBack) {
    // In each two-letter code the first tone is the high nibble and the second the low, with A=1
    // to D=4, so "C-D" is 0x34; a "Long" code leaves the low nibble 0.
    const struct {
        const char* text;
        int code;
    } kCases[] = {{"Off", 0x00}, {"A-B", 0x12},    {"A-C", 0x13},    {"A-D", 0x14},
                  {"B-A", 0x21}, {"B-C", 0x23},    {"B-D", 0x24},    {"C-A", 0x31},
                  {"C-B", 0x32}, {"C-D", 0x34},    {"D-A", 0x41},    {"D-B", 0x42},
                  {"D-C", 0x43}, {"Long A", 0x10}, {"Long B", 0x20}, {"Long C", 0x30}};
    for (const auto& c : kCases) {
        EXPECT_EQ(TwoToneFormatCode(c.text), c.code) << c.text;
        EXPECT_EQ(TwoToneFormatText(c.code), c.text) << c.code;
    }
    // Matching is case-sensitive, and both texts and codes outside the table map to "Off", which
    // is code 0.
    EXPECT_EQ(TwoToneFormatCode("a-b"), 0);
    EXPECT_EQ(TwoToneFormatCode("Long D"), 0);
    EXPECT_EQ(TwoToneFormatText(0x40), "Off");
    EXPECT_EQ(TwoToneFormatText(0xFF), "Off");
}

// ---------------------------------------------------------------------------
// System page

class TwoToneSystemTest : public ::testing::Test {
protected:
    // An all-0xFF image stands for erased memory, and RefreshFromImage loads system 1 from it
    // before each test.
    void SetUp() override {
        image.Fill(0, kImageSize, 0xFF);
        form.RefreshFromImage();
    }
    // Takes the form's field constants, such as F::ToneA, as the index.
    TextField& Num(int n) { return form.numbers[static_cast<std::size_t>(n)]; }
    // Runs the handler the box calls when it loses focus, which rewrites its text in normalised
    // form.
    void Leave(int n) { form.numberDone[static_cast<std::size_t>(n)](); }
    // Selects a format by its text and then fires OnFormatChanged, which rebuilds the other lists;
    // the assert fails when the text is not offered.
    void ChooseFormat(int k, const std::string& text) {
        ComboField& f = form.formats[static_cast<std::size_t>(k)];
        f.current =
            static_cast<int>(std::find(f.items.begin(), f.items.end(), text) - f.items.begin());
        ASSERT_LT(f.current, static_cast<int>(f.items.size())) << text;
        form.OnFormatChanged();
    }

    RadioImage image;
    TwoToneSystemForm form{image};
    using F = TwoToneSystemForm;
};

// Each 0xFF field is out of range, so it loads a default; the commit stores those defaults in
// tenths, so "321.7" becomes the word 3217, "5.0" becomes 50, a reply wait of "Off" becomes 0 and
// an unused decode format becomes 0x00.
TEST_F(TwoToneSystemTest, AllFfSystemLoadsDefaultsAndStoresThem) {
    EXPECT_EQ(form.alias.text, "");
    const std::vector<std::string> shown = {"321.7", "928.1", "626.5", "2043.8", "1.0", "3.0",
                                            "1.0",   "5.0",   "0.5",   "Off",    "255"};
    for (int n = 0; n < F::kNumbers; ++n) EXPECT_EQ(Num(n).text, shown[n]) << n;
    EXPECT_EQ(form.formats[0].CurrentText(), "A-B");
    for (int k = 1; k < 4; ++k) EXPECT_EQ(form.formats[k].CurrentText(), "Off");
    // Every two-bit response of 0xFF is 3.
    for (const ComboField& r : form.responses) EXPECT_EQ(r.CurrentText(), "Remind+Reply");

    form.CommitToImage();
    const std::size_t s = kSystem1;
    // The alias is six bytes, and empty text writes all six back as 0xFF.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(image[s + i], 0xFF);
    const std::vector<int> timings = {5, 10, 30, 50, 10};
    for (std::size_t i = 0; i < timings.size(); ++i) EXPECT_EQ(image[s + 8 + i], timings[i]);
    EXPECT_EQ(image.Word(s + 16), 3217);
    EXPECT_EQ(image.Word(s + 18), 9281);
    EXPECT_EQ(image.Word(s + 20), 6265);
    EXPECT_EQ(image.Word(s + 22), 20438);
    EXPECT_EQ(image[s + 24], 0x12);
    for (std::size_t i = 25; i < 28; ++i) EXPECT_EQ(image[s + i], 0x00);
    EXPECT_EQ(image[s + 28], 0xFF);
    EXPECT_EQ(image[s + 30], 0);
    EXPECT_EQ(image[s + 31], 255);
    // Bytes this editor does not own, and the flag bits 2..6, are kept.
    for (std::size_t i : {6u, 7u, 14u, 15u, 29u}) EXPECT_EQ(image[s + i], 0xFF) << i;
    // The flag byte still reads 0xFF because the beep, side tone and idle reply bits all loaded as
    // set, and the bits between them are kept.
    EXPECT_EQ(image[s + 13], 0xFF);
}

// An out-of-range entry falls back to the field's default, not to the nearest limit; tones take
// 288.0 to 3116.0 and the long duration takes 0.5 to 10.0.
TEST_F(TwoToneSystemTest, LeavingANumberBoxNormalisesIt) {
    const struct {
        int field;
        const char* typed;
        const char* shown;
    } kCases[] = {
        {F::ToneA, "3500", "321.7"}, // above the range: default
        {F::ToneB, "3116", "3116.0"},      {F::ToneC, "288", "288.0"},
        {F::ToneD, "287.9", "2043.8"},     {F::ToneA, "", "321.7"},
        {F::ToneA, "307.25", "307.2"}, // tenths, truncated
        {F::ToneB, "928,1", "928.1"},  // a decimal comma
        {F::LongDuration, "0.4", "5.0"},   {F::LongDuration, "0.5", "0.5"},
        {F::LongDuration, "10.0", "10.0"}, {F::LongDuration, "10.1", "5.0"},
        {F::PreCarrier, "5.1", "0.5"},     {F::Interval, "2", "2.0"},
        {F::ReplyWait, "0", "Off"},        {F::ReplyWait, "", "Off"},
        {F::ReplyWait, "4.5", "4.5"},      {F::AutoReset, "0", "Off"},
        {F::AutoReset, "", "10"},          {F::AutoReset, "256", "10"},
        {F::AutoReset, "255", "255"},
    };
    // Each case replaces the box text before leaving the box, so no case depends on the one before
    // it.
    for (const auto& c : kCases) {
        Num(c.field).text = c.typed;
        Leave(c.field);
        EXPECT_EQ(Num(c.field).text, c.shown) << F::kNumberLimits[c.field].label << " " << c.typed;
    }
}

// The commit normalises each box itself, without a focus change: "3500" stores the ToneA default
// 3217, "2.5" stores 25 tenths and "Off" stores 0.
TEST_F(TwoToneSystemTest, CommitStoresNormalisedTextsNotRawTyping) {
    Num(F::ToneA).text = "3500";
    Num(F::ReplyWait).text = "2.5";
    Num(F::AutoReset).text = "Off";
    form.CommitToImage();
    EXPECT_EQ(image.Word(kSystem1 + 16), 3217);
    EXPECT_EQ(image[kSystem1 + 30], 25);
    EXPECT_EQ(image[kSystem1 + 31], 0);
}

TEST_F(TwoToneSystemTest, SpinButtonsShowOffAtTheBottom) {
    Num(F::ReplyWait).text = "Off";
    form.OnSpin(F::ReplyWait, +1);
    EXPECT_EQ(Num(F::ReplyWait).text, "0.1");
    form.OnSpin(F::ReplyWait, -1);
    EXPECT_EQ(Num(F::ReplyWait).text, "Off");
    Num(F::AutoReset).text = "255";
    form.OnSpin(F::AutoReset, +1);
    EXPECT_EQ(Num(F::AutoReset).text, "Off");
    Num(F::LongDuration).text = "10.0";
    form.OnSpin(F::LongDuration, +1);
    EXPECT_EQ(Num(F::LongDuration).text, "0.5");
}

// The four decode lists share the 16 formats: a format chosen in one list is removed from the
// other three, but "Off" is never removed.
TEST_F(TwoToneSystemTest, DecodeFormatsExcludeEachOther) {
    // Decode 1 never offers "Off"; the others start with it.
    EXPECT_FALSE(Offers(form.formats[0], "Off"));
    EXPECT_EQ(form.formats[1].items.front(), "Off");

    ChooseFormat(0, "C-D");
    ChooseFormat(1, "A-B");
    EXPECT_FALSE(Offers(form.formats[0], "A-B"));
    EXPECT_FALSE(Offers(form.formats[2], "A-B"));
    EXPECT_FALSE(Offers(form.formats[3], "A-B"));
    EXPECT_TRUE(Offers(form.formats[1], "A-B"));
    EXPECT_EQ(form.formats[1].CurrentText(), "A-B");

    // "Off" is no choice that others lose.
    ChooseFormat(1, "Off");
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(form.formats[k].items.size(), 15u) << k; // all but "C-D"
        EXPECT_TRUE(Offers(form.formats[k], "Off"));
    }
    EXPECT_EQ(form.formats[0].items.size(), 15u); // all but "Off"

    // With decode 1 at "C-D", decode 2 at "Off" and decode 3 at "Long C", bytes 24 to 26 hold
    // 0x34, 0x00 and 0x30.
    ChooseFormat(2, "Long C");
    form.CommitToImage();
    EXPECT_EQ(image[kSystem1 + 24], 0x34);
    EXPECT_EQ(image[kSystem1 + 25], 0x00);
    EXPECT_EQ(image[kSystem1 + 26], 0x30);
}

// A stored code that repeats or is unknown must not load as a repeated choice; only the
// distinctness of the non-"Off" choices is asserted, along with decode 1 keeping a real format
// that commits as nonzero.
TEST_F(TwoToneSystemTest, DuplicateStoredFormatsLoadAsDistinctChoices) {
    image[kSystem1 + 24] = 0x13; // "A-C" twice
    image[kSystem1 + 25] = 0x13;
    image[kSystem1 + 26] = 0x77; // no such code
    image[kSystem1 + 27] = 0x13;
    form.RefreshFromImage();
    std::vector<std::string> chosen;
    for (const ComboField& f : form.formats) {
        ASSERT_GE(f.current, 0);
        if (f.CurrentText() != "Off") chosen.push_back(f.CurrentText());
    }
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(std::adjacent_find(chosen.begin(), chosen.end()), chosen.end());
    EXPECT_NE(form.formats[0].CurrentText(), "Off");
    form.CommitToImage();
    EXPECT_NE(image[kSystem1 + 24], 0);
}

// Loading and focusing remember the alias, and finishing with an empty box restores the remembered
// text; for a system that loaded empty it restores the 2T-Snn name, and tab 4 is system 5.
TEST_F(TwoToneSystemTest, AnEmptiedAliasGetsTheRememberedOneBack) {
    // Loaded empty: nothing remembered, the system's own name.
    form.OnTabChanged(4);
    form.alias.text = "";
    form.OnAliasFinished();
    EXPECT_EQ(form.alias.text, "2T-S05");

    // The loaded alias ends at its first unprintable byte, so 0x01 cuts the text off before the Z.
    std::memcpy(image.data() + SystemAt(2), "PAGE\x01Z", 6);
    form.OnTabChanged(1);
    EXPECT_EQ(form.alias.text, "PAGE"); // printable bytes only
    form.alias.text = "";
    form.OnAliasFinished();
    EXPECT_EQ(form.alias.text, "PAGE");

    form.alias.text = "NEW";
    form.OnAliasFocus();
    form.alias.text = "";
    form.OnAliasFinished();
    EXPECT_EQ(form.alias.text, "NEW");

    // A commit stores what the box holds, an empty alias included.
    form.alias.text = "";
    form.CommitToImage();
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(image[SystemAt(2) + i], 0xFF);

    // Alias keys are limited to printable ASCII: space through tilde pass, while DEL and bytes
    // above 0x7F do not.
    EXPECT_TRUE(TwoToneAliasKeyAllowed('~'));
    EXPECT_TRUE(TwoToneAliasKeyAllowed(' '));
    EXPECT_FALSE(TwoToneAliasKeyAllowed('\x7F'));
    EXPECT_FALSE(TwoToneAliasKeyAllowed(static_cast<char>(0xE4)));
}

// OnTabChanging stores only the system on screen, so after leaving tab 2 every byte outside system
// 3's 32 bytes matches the copy taken before.
TEST_F(TwoToneSystemTest, SwitchingTabsStoresOnlyTheSystemLeft) {
    form.OnTabChanged(2); // system 3
    form.alias.text = "THREE";
    form.sideTone.checked = true;
    form.idleReply.checked = true;
    const RadioImage before = image;
    form.OnTabChanging();
    form.OnTabChanged(9);
    for (std::size_t a = 0; a < kImageSize; ++a) {
        const bool inSystem3 = a >= SystemAt(3) && a < SystemAt(4);
        if (!inSystem3) {
            EXPECT_EQ(image[a], before[a]) << std::hex << a;
        }
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + SystemAt(3)), 5), "THREE");
    // Side tone and idle reply set, beep kept as loaded, bits 2..6 kept.
    EXPECT_EQ(image[SystemAt(3) + 13], 0xFF);
    EXPECT_EQ(form.currentTab, 9);
    // System 10 loads from erased bytes and so shows an empty alias.
    EXPECT_EQ(form.alias.text, "");

    // 0x7C clears bits 0, 1 and 7 and keeps bits 2 to 6; setting side tone alone then gives 0x7D,
    // which puts side tone at bit 0.
    image[SystemAt(4) + 13] = 0x7C; // beep, side tone and idle reply off
    form.OnTabChanged(3);
    EXPECT_FALSE(form.beep.checked);
    form.sideTone.checked = true;
    form.CommitToImage();
    EXPECT_EQ(image[SystemAt(4) + 13], 0x7D);
}

// ---------------------------------------------------------------------------
// Contact page

class TwoToneContactTest : public ::testing::Test {
protected:
    // As on the system page, each test begins from erased contact records.
    void SetUp() override {
        image.Fill(0, kImageSize, 0xFF);
        form.RefreshFromImage();
    }
    // Writes a contact record field by field; the alias is copied without its terminator, so its
    // remaining bytes stay 0xFF.
    void PutContact(int n, int first, int second, int format, int system, const char* alias) {
        const std::size_t c = ContactAt(n);
        image.SetWord(c + 8, static_cast<std::uint16_t>(first));
        image.SetWord(c + 10, static_cast<std::uint16_t>(second));
        image[c + 12] = static_cast<std::uint8_t>(format);
        image[c + 13] = static_cast<std::uint8_t>(system);
        std::memcpy(image.data() + c, alias, std::strlen(alias));
    }
    // A click on a cell, text into the tone editor, focus lost.
    void TypeTone(int row, int col, const char* text) {
        form.OnMouseDown(row, col);
        ASSERT_EQ(form.ShownEditor(), form.toneEditor);
        form.toneEdit.text = text;
        form.CommitEditor();
    }
    // Returns columns 1 to 5, which the expected rows list as first tone, second tone, format,
    // system and alias.
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> r;
        for (int c = 1; c <= 5; ++c) r.push_back(form.Cell(row, c));
        return r;
    }

    RadioImage image;
    TwoToneContactForm form{image};
    using C = TwoToneContactForm;
};

// ClampedToneText clamps to 288.0..3116.0 and truncates to tenths; zero, empty text and a lone
// point mean no tone, and a number too long to parse still clamps to the top.
TEST(TwoToneToneTextTest, TypedTonesAreClampedToTheRange) {
    const struct {
        const char* typed;
        const char* shown;
    } kCases[] = {
        {"3500", "3116.0"},
        {"3116.05", "3116.0"},
        {"100", "288.0"},
        {"0.1", "288.0"},
        {"307.2", "307.2"},
        {"0", ""},
        {"", ""},
        {".", ""},
        {"999999", "3116.0"},
        {"99999999999999999999", "3116.0"},
    };
    for (const auto& c : kCases) EXPECT_EQ(ClampedToneText(c.typed), c.shown) << c.typed;
}

// A tone typed into an empty row fills the whole row: both tones, format "Two", system 1 and the
// alias 2T-nn, and the editor moves to First whichever cell was clicked.
TEST_F(TwoToneContactTest, AToneTypedIntoAnEmptyRowFillsTheRow) {
    // A click anywhere in an empty row edits its "First".
    TypeTone(9, C::System, "1750");
    EXPECT_EQ(Row(9), (std::vector<std::string>{"1750.0", "1750.0", "Two", "1", "2T-09"}));
    EXPECT_EQ(form.currentCol, C::First);

    TypeTone(9, C::First, "3500"); // a row with a tone: only the cell changes
    EXPECT_EQ(Row(9), (std::vector<std::string>{"3116.0", "1750.0", "Two", "1", "2T-09"}));

    form.CommitToImage();
    const std::size_t c = ContactAt(9);
    // 31160 is 3116.0 in tenths, format "Two" is stored as 0, and the alias bytes after "2T-09"
    // stay 0xFF.
    EXPECT_EQ(image.Word(c + 8), 31160);
    EXPECT_EQ(image.Word(c + 10), 17500);
    EXPECT_EQ(image[c + 12], 0);
    EXPECT_EQ(image[c + 13], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + c), 5), "2T-09");
    EXPECT_EQ(image[c + 5], 0xFF);
}

// Clearing the first tone empties the row, except in row 1, where the tone is kept; an emptied
// record commits as 0xFF with format 0 and system 1.
TEST_F(TwoToneContactTest, ClearingFirstEmptiesEveryRowButTheFirst) {
    PutContact(1, 10000, 12000, 0, 2, "ONE");
    PutContact(4, 10000, 12000, 0, 2, "FOUR");
    form.RefreshFromImage();
    TypeTone(1, C::First, "");
    EXPECT_EQ(Row(1), (std::vector<std::string>{"1000.0", "1200.0", "Two", "2", "ONE"}));
    TypeTone(4, C::First, "0");
    EXPECT_EQ(Row(4), (std::vector<std::string>(5)));

    form.CommitToImage();
    const std::vector<std::uint8_t> empty = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0xFF, 0xFF};
    EXPECT_EQ(
        std::vector<std::uint8_t>(image.data() + ContactAt(4), image.data() + ContactAt(4) + 16),
        empty);
    EXPECT_EQ(image.Word(ContactAt(1) + 8), 10000);
}

// On load, 0x0C00 (3072 tenths) shows as 307.2; a second tone of 0 or 0xFFFF and a first tone of 0
// show nothing, format 7 shows "Two", and systems 0 and 17 show 1.
TEST_F(TwoToneContactTest, StoredContactsRoundTripAndBadSystemsBecomeOne) {
    PutContact(2, 0x0C00, 0xFFFF, 1, 16, "BASE"); // 307.2 Hz, single
    PutContact(3, 3217, 0, 7, 0, "ZERO");         // second 0: none; format 7: "Two"
    PutContact(5, 3217, 9281, 0, 17, "HIGH");
    PutContact(6, 0, 9281, 0, 3, "NOFIRST"); // first 0: empty
    form.RefreshFromImage();
    EXPECT_EQ(Row(2), (std::vector<std::string>{"307.2", "", "Single", "16", "BASE"}));
    EXPECT_EQ(Row(3), (std::vector<std::string>{"321.7", "", "Two", "1", "ZERO"}));
    EXPECT_EQ(Row(5)[3], "1");
    EXPECT_EQ(Row(6), (std::vector<std::string>(5)));
    EXPECT_TRUE(form.Shaded(2, C::Second));
    EXPECT_FALSE(form.Shaded(3, C::Second));

    // A record that loaded without change commits byte for byte; the others are stored in
    // normalised form.
    const RadioImage loaded = image;
    form.CommitToImage();
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(image[ContactAt(2) + i], loaded[ContactAt(2) + i]) << i;
    EXPECT_EQ(image.Word(ContactAt(3) + 10), 0xFFFF);
    EXPECT_EQ(image[ContactAt(3) + 12], 0);
    EXPECT_EQ(image[ContactAt(3) + 13], 1);
    EXPECT_EQ(image[ContactAt(5) + 13], 1);
    EXPECT_EQ(image[ContactAt(6) + 12], 0);
    EXPECT_EQ(image[ContactAt(6) + 13], 1);
    EXPECT_EQ(image.Word(ContactAt(6) + 8), 0xFFFF);
}

// Format "Single" shades the second-tone cell, and a click there opens no editor; going back to
// "Two" unlocks it, and an empty second tone is stored as 0xFFFF.
TEST_F(TwoToneContactTest, SingleShadesSecondAndLocksIt) {
    TypeTone(2, C::First, "1000");
    form.OnMouseDown(2, C::Format);
    ASSERT_EQ(form.ShownEditor(), form.formatEditor);
    EXPECT_EQ(form.formatList.CurrentText(), "Two");
    form.formatList.current = 1;
    form.CommitEditor();
    EXPECT_EQ(form.Cell(2, C::Format), "Single");
    EXPECT_TRUE(form.Shaded(2, C::Second));

    form.OnMouseDown(2, C::Second);
    EXPECT_EQ(form.ShownEditor(), GridForm::kNoEditor);

    form.OnMouseDown(2, C::Format);
    form.formatList.current = 0;
    form.CommitEditor();
    EXPECT_FALSE(form.Shaded(2, C::Second));
    TypeTone(2, C::Second, "");
    EXPECT_EQ(form.Cell(2, C::Second), "");
    form.CommitToImage();
    EXPECT_EQ(image.Word(ContactAt(2) + 10), 0xFFFF);
}

// The list opens on the cell's value, and closing it with current -1 keeps that value; choosing
// index 15 picks system 16.
TEST_F(TwoToneContactTest, SystemListOpensOnTheCellAndKeepsItWithoutAChoice) {
    PutContact(7, 10000, 10000, 0, 12, "X");
    form.RefreshFromImage();
    form.OnMouseDown(7, C::System);
    ASSERT_EQ(form.ShownEditor(), form.systemEditor);
    EXPECT_EQ(form.systemList.CurrentText(), "12");
    form.systemList.current = -1; // closed without a choice
    form.CommitEditor();
    EXPECT_EQ(form.Cell(7, C::System), "12");

    form.OnMouseDown(7, C::System);
    form.systemList.current = 15;
    form.CommitEditor();
    EXPECT_EQ(form.Cell(7, C::System), "16");

    // The alias editor: an empty text keeps the cell.
    form.OnMouseDown(7, C::Alias);
    ASSERT_EQ(form.ShownEditor(), form.aliasEditor);
    form.aliasEdit.text = "";
    form.CommitEditor();
    EXPECT_EQ(form.Cell(7, C::Alias), "X");
}

// ---------------------------------------------------------------------------
// Both pages together, on the program's data

// Every system visited and stored, then every contact.
void RoundBothPages(RadioImage& image) {
    // RefreshFromImage loads tab 0, each later tab is reached by storing the one left, and the
    // final CommitToImage stores the last tab.
    TwoToneSystemForm systems(image);
    systems.RefreshFromImage();
    for (int p = 1; p < TwoToneSystemForm::kSystems; ++p) {
        systems.OnTabChanging();
        systems.OnTabChanged(p);
    }
    systems.CommitToImage();
    TwoToneContactForm contacts(image);
    contacts.RefreshFromImage();
    contacts.CommitToImage();
}

// Refresh and commit on both pages must leave real data byte-identical, both for the start-up
// state and for an image read back from the radio.
TEST(TwoToneNoChange, DefaultCodeplugAndAnImageReadBackFromTheRadio) {
    AppContext ctx;
    testing::LoadStartUpState(ctx);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const RadioImage loaded = ctx.image;
    RoundBothPages(ctx.image);
    EXPECT_TRUE(ctx.image == loaded) << testing::DiffOffsets(ctx.image, loaded);

    // Edited through the forms, written to the radio and read back.
    {
        TwoToneSystemForm systems(ctx.image);
        // OnTabChanged(6) loads system 7 without a RefreshFromImage, and ToneC "1500.5" is later
        // read back as the word 15005 at offset 20.
        systems.OnTabChanged(6);
        systems.alias.text = "SEVEN";
        systems.numbers[TwoToneSystemForm::ToneC].text = "1500.5";
        systems.CommitToImage();
        TwoToneContactForm contacts(ctx.image);
        contacts.RefreshFromImage();
        contacts.OnMouseDown(3, TwoToneContactForm::First);
        contacts.toneEdit.text = "307.2";
        // The commit applies the text still open in the tone editor, so 307.2 is stored as 3072
        // without a CommitEditor call.
        contacts.CommitToImage();
    }
    // The image after the write and read-back must again be one that both pages leave unchanged.
    ctx.image = testing::WriteAndReadBack(ctx.image);
    const RadioImage read = ctx.image;
    RoundBothPages(ctx.image);
    EXPECT_TRUE(ctx.image == read) << testing::DiffOffsets(ctx.image, read);
    EXPECT_EQ(ctx.image.Word(SystemAt(7) + 20), 15005);
    EXPECT_EQ(ctx.image.Word(ContactAt(3) + 8), 3072);
}

} // namespace
} // namespace vmr
