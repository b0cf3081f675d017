/*
 * Tests the five-tone signalling form over the image and tone standard table loaded at start-up.
 * The fixture builds the form on first use over ctx.image and ctx.tones and refreshes it once. Its
 * helpers drive lists and text boxes as a user would: they set a selection or text, then call the
 * matching handler. The tests check which keys each box takes and how the group, repeat and
 * delimiter lists avoid sharing a letter. They also check how number boxes are normalised, what a
 * standard change writes to the table versus the image copy, and where settings, function entries
 * and contacts are stored. The last test checks that a refresh and commit with no edit changes
 * neither the image nor the table.
 */
#include "editors/signalling/FiveToneForm.h"

#include "ChannelFormFixture.h"
#include "image/CodeplugFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vmr {
namespace {

// Image copy of the standard in use: byte 0 its index, byte 1 its width, bytes 2 to 4 the group,
// repeat and delimiter digits, and 16-bit tone words from byte 8.
constexpr std::size_t kCopy = 0xD280;
// Settings block: delays in bytes 0 to 3, flags at 7, begin ID digits from 8, self ID from 0x18,
// decode response at 0x20, auto reset at 0x21.
constexpr std::size_t kSettings = 0xD2A8;
// Contacts take 32 bytes each from here and function entries 16 bytes each from kFunction1.
constexpr std::size_t kContact1 = 0xD2D0;
constexpr std::size_t kFunction1 = 0xD4D0;
// Indices into the form's standard list, the same numbers stored as the standard's index byte.
constexpr int kZvei3 = 2;
constexpr int kCcir2 = 7;
constexpr int kEia = 13;
constexpr int kUser = 15;

// Contacts are 1-based: ContactAt(3) = 0xD2D0 + 2 * 32 = 0xD310.
std::size_t ContactAt(int c) {
    return kContact1 + 32 * static_cast<std::size_t>(c - 1);
}
// Also 1-based: FunctionAt(3) = 0xD4D0 + 2 * 16 = 0xD4F0.
std::size_t FunctionAt(int g) {
    return kFunction1 + 16 * static_cast<std::size_t>(g - 1);
}
// The tests read a table record like the copy: index at 0, width at 1, digits at 2 to 4, tone
// words from 8.
std::size_t TableAt(int k) {
    return ToneStandardTable::RecordOffset(k);
}

using F = FiveToneForm;

// The program's data after start-up, with the five-tone view shown over it.
class FiveToneTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::LoadStartUpState(ctx);
        // A fatal failure inside the loader only ends the loader, so the test is stopped here
        // instead.
        ASSERT_FALSE(HasFatalFailure());
    }
    // Built lazily so a test can change ctx.image or ctx.tones first and have the form's single
    // refresh load those bytes.
    F& Form() {
        if (!form) {
            form = std::make_unique<F>(ctx.image, ctx.tones);
            form->RefreshFromImage();
        }
        return *form;
    }
    // Sets only the selection, with no handler call; a test calls the handler itself when the form
    // should react. A missing item fails with the text.
    void Pick(ComboField& list, const std::string& text) {
        const auto it = std::find(list.items.begin(), list.items.end(), text);
        ASSERT_NE(it, list.items.end()) << text;
        list.current = static_cast<int>(it - list.items.begin());
    }
    // Selection and then handler, as a user choosing a standard; the handler stores the standard
    // left and loads the one chosen.
    void PickStandard(int k) {
        Form().standard.current = k;
        Form().OnStandardChanged();
    }
    // Contacts are numbered from 1, the list from 0.
    void PickContact(int c) {
        Form().contactGroup.current = c - 1;
        Form().OnContactChanged();
    }
    TextField& Num(int n) { return Form().numbers[static_cast<std::size_t>(n)]; }
    // Runs the box's finish handler, as when focus leaves it.
    void Leave(int n) { Form().numberDone[static_cast<std::size_t>(n)](); }
    // True for every character accepted, so an empty string passes; RefusesAll is the opposite
    // test.
    static bool Accepts(const TextField& f, std::string_view chars) {
        return std::all_of(chars.begin(), chars.end(), [&](char c) { return f.accepts(c); });
    }
    static bool RefusesAll(const TextField& f, std::string_view chars) {
        return std::none_of(chars.begin(), chars.end(), [&](char c) { return f.accepts(c); });
    }

    AppContext ctx;
    std::unique_ptr<F> form;
};

// ---------------------------------------------------------------------------
// Key rules

TEST_F(FiveToneTest, CodesRefuseDigitsWithoutToneAndTheRepeatDigit) {
    PickStandard(kZvei3); // no tones for B, C, D and F
    Pick(Form().repeat, "E");
    Form().OnRepeatChanged();
    // With E as the repeat digit, code boxes take only the digits that have a tone and aren't the
    // repeat digit: here 0 to 9 and A, plus backspace.
    for (const TextField* f : {&Form().code, &Form().functionId}) {
        EXPECT_TRUE(Accepts(*f, "0123456789A\b"));
        EXPECT_TRUE(RefusesAll(*f, "BCDEFG*#.a"));
    }
    // Begin and end ID boxes take every hex digit, whatever the standard lacks.
    for (const TextField* f : {&Form().beginId, &Form().endId}) {
        EXPECT_TRUE(Accepts(*f, "0123456789ABCDEF\b"));
        EXPECT_TRUE(RefusesAll(*f, "G*#."));
    }
    EXPECT_TRUE(Accepts(Form().selfId, "0123456789\b"));
    EXPECT_TRUE(RefusesAll(Form().selfId, "AF*"));
    for (const TextField& t : Form().tones) EXPECT_TRUE(Accepts(t, "0123456789.\b"));
    EXPECT_TRUE(RefusesAll(Num(F::Width), "A.-"));
    for (const TextField* f : {&Form().code, &Form().alias, &Form().message, &Form().selfId,
                               &Form().functionId, &Form().functionName, &Form().beginId})
        EXPECT_TRUE(f->upperCase);
}

TEST_F(FiveToneTest, UserStandardWithAnEmptyToneStoresZeroAndRefusesThatDigit) {
    PickStandard(kUser);
    // Only the user standard leaves its tones editable; picking standard 0 below disables them
    // all.
    for (const TextField& t : Form().tones) EXPECT_TRUE(t.enabled);
    Form().tones[7].text = "";
    Form().tones[10].text = "1234.56"; // truncated to tenths
    Form().toneDone[10]();
    // An emptied tone makes its digit unusable in codes as soon as the tone box is finished,
    // before any commit.
    EXPECT_FALSE(Form().code.accepts('7'));
    Form().CommitToImage();
    // Tones are stored in tenths of a hertz: "1234.56" gives 12345, the 6 dropped, and the empty
    // tone stores 0 in both the table record and the image copy.
    EXPECT_EQ(ctx.tones.Word(TableAt(kUser) + 8 + 2 * 7), 0);
    EXPECT_EQ(ctx.tones.Word(TableAt(kUser) + 8 + 2 * 10), 12345);
    EXPECT_EQ(ctx.image.Word(kCopy + 8 + 2 * 7), 0);
    EXPECT_EQ(ctx.image[kCopy], kUser);

    PickStandard(0);
    for (const TextField& t : Form().tones) EXPECT_FALSE(t.enabled);
    EXPECT_TRUE(Form().code.accepts('7'));
}

// ---------------------------------------------------------------------------
// Group, repeat and delimiter digits

TEST_F(FiveToneTest, DigitListsNeverShowTheSameLetter) {
    enum Which { G, R, D };
    const struct {
        const char* group;
        const char* repeat;
        const char* delimiter;
        Which changed;
        const char* picked;
        const char* wantGroup;
        const char* wantRepeat;
        const char* wantDelimiter;
    } kCases[] = {
        {"A", "E", "F", G, "E", "E", "A", "F"},    {"A", "E", "F", D, "None", "A", "E", "None"},
        {"A", "E", "F", R, "A", "B", "A", "F"},    {"A", "E", "F", D, "A", "B", "E", "A"},
        {"B", "B", "B", G, "B", "B", "A", "C"}, // three alike: one list at a time
        {"C", "C", "None", D, "D", "C", "A", "D"},
    };
    for (const auto& c : kCases) {
        F& f = Form();
        // These picks set a starting state with no handler, so lists may clash before the change.
        // The same form is reused across all cases.
        Pick(f.group, c.group);
        Pick(f.repeat, c.repeat);
        Pick(f.delimiter, c.delimiter);
        // The handler gives any other list holding the picked letter the lowest letter none uses.
        // From A, E, F, picking repeat A moves group to B. From B, B, B, changing group gives
        // repeat A, then delimiter C.
        switch (c.changed) {
        case G:
            Pick(f.group, c.picked);
            f.OnGroupChanged();
            break;
        case R:
            Pick(f.repeat, c.picked);
            f.OnRepeatChanged();
            break;
        case D:
            Pick(f.delimiter, c.picked);
            f.OnDelimiterChanged();
            break;
        }
        const std::string where = std::string(c.group) + c.repeat + c.delimiter + "/" + c.picked;
        EXPECT_EQ(f.group.CurrentText(), c.wantGroup) << where;
        EXPECT_EQ(f.repeat.CurrentText(), c.wantRepeat) << where;
        EXPECT_EQ(f.delimiter.CurrentText(), c.wantDelimiter) << where;
    }
}

TEST_F(FiveToneTest, StoredDigitsAreLettersAndNoneIsZero) {
    Pick(Form().delimiter, "None");
    Form().OnDelimiterChanged();
    Form().group.current = -1; // a list without a selection gets a free letter
    Form().CommitToImage();
    // None is stored as 0, and letters A to F as 10 to 15.
    EXPECT_EQ(ctx.image[kCopy + 4], 0);
    EXPECT_GE(ctx.image[kCopy + 2], 10);
    EXPECT_LE(ctx.image[kCopy + 2], 15);
    EXPECT_NE(ctx.image[kCopy + 2], ctx.image[kCopy + 3]);

    // Damaged digits in the table load as distinct letters.
    ctx.tones[TableAt(kCcir2) + 2] = 0x33;
    // Group byte past F, repeat B, delimiter also B. Loading keeps repeat B, gives group the
    // lowest free letter A and moves the delimiter to C.
    ctx.tones[TableAt(kCcir2) + 3] = 0x0B;
    ctx.tones[TableAt(kCcir2) + 4] = 0x0B;
    PickStandard(kCcir2);
    EXPECT_EQ(Form().repeat.CurrentText(), "B");
    EXPECT_EQ(Form().group.CurrentText(), "A");
    EXPECT_EQ(Form().delimiter.CurrentText(), "C");
}

// ---------------------------------------------------------------------------
// Number boxes

TEST_F(FiveToneTest, NumbersAreNormalisedWhenLeftAndOnCommit) {
    // Each case types into a box under a standard, then expects the text shown and the byte
    // stored. Delays are stored divided by ten: PreCarrier 125 shows 120 and stores 12, while 3000
    // or an empty box shows 100.
    const struct {
        int standard;
        int n;
        const char* typed;
        const char* shown;
        std::size_t address; // 0: the standard's width, checked in the copy
        int stored;
    } kCases[] = {
        {0, F::PreCarrier, "125", "120", kSettings + 0, 12},
        {0, F::FirstExpand, "3000", "100", kSettings + 1, 10},
        {0, F::EndExitDelay, "", "100", kSettings + 2, 10},
        {0, F::ReplyDelay, "2550", "2550", kSettings + 3, 255},
        {0, F::AutoReset, "0", "Off", kSettings + 0x21, 0},
        {0, F::AutoReset, "300", "10", kSettings + 0x21, 10},
        {0, F::AutoReset, "999", "10", kSettings + 0x21, 10},
        {kEia, F::Width, "20", "33", kCopy + 1, 33},
        {kEia, F::Width, "33", "33", kCopy + 1, 33},
        {6, F::Width, "90", "100", kCopy + 1, 100}, // CCIR1
        {0, F::Width, "256", "70", kCopy + 1, 70},
    };
    // Run once with the finish handler and once without, so the commit on its own must normalise
    // the text.
    for (const bool leave : {true, false}) {
        for (const auto& c : kCases) {
            PickStandard(c.standard);
            Num(c.n).text = c.typed;
            if (leave) {
                Leave(c.n);
                EXPECT_EQ(Num(c.n).text, c.shown) << c.typed;
            }
            Form().CommitToImage(); // never the raw text
            EXPECT_EQ(Num(c.n).text, c.shown) << c.typed;
            EXPECT_EQ(ctx.image[c.address], c.stored) << c.typed;
        }
    }
}

TEST_F(FiveToneTest, SpinsStepAndWrapWithinTheirRanges) {
    // EIA, whose width range starts at 33.
    PickStandard(kEia);
    const struct {
        int n;
        const char* from;
        int delta;
        const char* to;
    } kCases[] = {
        {F::PreCarrier, "100", 10, "110"}, {F::PreCarrier, "2550", 10, "0"},
        {F::PreCarrier, "0", -50, "2550"}, {F::AutoReset, "1", -1, "Off"},
        {F::AutoReset, "255", 1, "Off"},   {F::Width, "33", -1, "255"},
        {F::Width, "255", 1, "33"},
    };
    // Steps past either end wrap: PreCarrier 2550 + 10 gives 0, Width 33 - 1 gives 255, and auto
    // reset passes through Off at both ends.
    for (const auto& c : kCases) {
        Num(c.n).text = c.from;
        Form().OnSpin(c.n, c.delta);
        EXPECT_EQ(Num(c.n).text, c.to) << c.n << " " << c.from;
    }
    // One click steps PreCarrier by 10; StepAfter(5000) gives the larger step of 50.
    EXPECT_EQ(Num(F::PreCarrier).spinSteps.single, 10);
    EXPECT_EQ(Num(F::PreCarrier).spinSteps.StepAfter(5000), 50);
}

// ---------------------------------------------------------------------------
// The standard in use and the table

TEST_F(FiveToneTest, LoadingTheStandardInUseTouchesOnlyItsRecord) {
    // CCIR2 in use with its own width, its tones damaged in the copy.
    ctx.image[kCopy] = kCcir2;
    ctx.image[kCopy + 1] = 90;
    // Bytes 8 to 39 of the copy are all 0x11, so each tone word there reads 0x1111.
    for (std::size_t i = 8; i < 40; ++i) ctx.image[kCopy + i] = 0x11;
    const ToneStandardTable before = ctx.tones;
    EXPECT_EQ(Form().standard.CurrentText(), "CCIR2");
    EXPECT_EQ(Num(F::Width).text, "90");
    // The tones shown are CCIR2's predefined ones, not the damaged copy.
    EXPECT_EQ(Form().tones[0].text, "1981.0");
    EXPECT_EQ(Form().tones[10].text, "2400.0");
    // Loading may change only the width byte of CCIR2's record, which takes 90 from the copy.
    for (std::size_t a = 0; a < kToneTableSize; ++a) {
        if (a == TableAt(kCcir2) + 1) continue;
        EXPECT_EQ(ctx.tones[a], before[a]) << a;
    }

    Form().CommitToImage();
    // The commit keeps width 90 and rewrites the copy's tone words from the predefined table.
    EXPECT_EQ(ctx.image[kCopy + 1], 90);
    EXPECT_EQ(ctx.image.Word(kCopy + 8), kPredefinedTones[kCcir2][0]);
}

TEST_F(FiveToneTest, AnIndexAboveFifteenLoadsAsTheFirstStandard) {
    // Index 0x20 is past the 16 standards, so standard 0 is selected.
    ctx.image[kCopy] = 0x20;
    ctx.tones[TableAt(0)] = 0xFF; // a table record that does not name itself
    EXPECT_EQ(Form().standard.current, 0);
    Form().CommitToImage();
    EXPECT_EQ(ctx.image[kCopy], 0);
    // The commit rewrites the record's first byte with its own index 0.
    EXPECT_EQ(ctx.tones[TableAt(0)], 0);
}

TEST_F(FiveToneTest, ChangingTheStandardStoresTheOneLeftAndCopiesTheOneSelected) {
    // Width typed under standard 0, with no finish handler called.
    Num(F::Width).text = "80";
    PickStandard(kEia);
    // The change stores the typed 80 into standard 0's record.
    EXPECT_EQ(ctx.tones[TableAt(0) + 1], 80);
    EXPECT_EQ(ctx.image[kCopy + 1], 70); // a standard change writes only the table
    // The width shown now comes from EIA's record.
    EXPECT_EQ(Num(F::Width).text, "33");

    ctx.tones[TableAt(kEia)] = 0x00; // never copied as another standard's index
    Form().CommitToImage();
    // The copy's index byte comes from the selection, not from the record's first byte.
    EXPECT_EQ(ctx.image[kCopy], kEia);
    EXPECT_EQ(ctx.image[kCopy + 1], 33);
    EXPECT_EQ(ctx.image.Word(kCopy + 8 + 2 * 14), kPredefinedTones[kEia][14]);

    // A refresh shows what was stored.
    Form().RefreshFromImage();
    EXPECT_EQ(Form().standard.current, kEia);
    EXPECT_EQ(Num(F::Width).text, "33");
}

// ---------------------------------------------------------------------------
// Settings, functions and contacts

TEST_F(FiveToneTest, SettingsAreStoredAtTheirBytes) {
    ctx.image[kSettings + 7] = 0xF0; // other flag bits kept
    F& f = Form();
    f.sideTone.checked = true;
    f.beep.checked = false;
    f.selfId.text = "123";
    f.beginId.text = "0AF";
    f.endId.text = "12345678";
    Pick(f.decodeResponse, "Remind+Reply");
    f.CommitToImage();
    // 0xF0 becomes 0xF1: the high bits stay, and side tone on with beep off leave 1 in the low
    // nibble.
    EXPECT_EQ(ctx.image[kSettings + 7], 0xF1);
    // IDs are stored one digit per byte, letters as 10 to 15, with 0xFF after the last digit up to
    // 8 bytes.
    const std::uint8_t self[] = {1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(std::begin(self), std::end(self), &ctx.image[kSettings + 0x18]));
    const std::uint8_t begin[] = {0, 10, 15, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(std::begin(begin), std::end(begin), &ctx.image[kSettings + 8]));
    EXPECT_EQ(ctx.image[kSettings + 0x17], 8);
    // Remind+Reply is stored as 3.
    EXPECT_EQ(ctx.image[kSettings + 0x20], 3);

    // An unselected decode response leaves its byte alone.
    ctx.image[kSettings + 0x20] = 9;
    f.RefreshFromImage();
    // 9 matches no item, so the refresh leaves the list without a selection.
    EXPECT_EQ(f.decodeResponse.current, -1);
    f.CommitToImage();
    EXPECT_EQ(ctx.image[kSettings + 0x20], 9);
    // The refresh reloads the IDs without their 0xFF padding.
    EXPECT_EQ(f.selfId.text, "123");
    EXPECT_EQ(f.endId.text, "12345678");
}

TEST_F(FiveToneTest, FunctionEntriesAreStoredIntoTheEntryShown) {
    ctx.image[FunctionAt(3) + 15] = 7; // type out of its list
    F& f = Form();
    // Edits go to entry 1, the one shown; selecting index 2 then switches to the third entry.
    f.functionId.text = "12";
    Pick(f.functionType, "Kill");
    f.functionGroup.current = 2;
    f.OnFunctionChanged();
    // The switch stores entry 1: ID digits from byte 0 with 0xFF after them, and Kill as 2 at byte
    // 15.
    EXPECT_EQ(ctx.image[FunctionAt(1)], 1);
    EXPECT_EQ(ctx.image[FunctionAt(1) + 2], 0xFF);
    EXPECT_EQ(ctx.image[FunctionAt(1) + 15], 2);
    EXPECT_EQ(ctx.image[FunctionAt(1) + 14], 0xFF); // no response chosen
    // Entry 3's type 7 matches no item, so no type is selected.
    EXPECT_EQ(f.functionType.current, -1);
    EXPECT_EQ(f.ShownFunction(), 2);
    f.functionName.text = "ABC";
    f.CommitToImage();
    // The commit writes entry 3. An unselected type is stored as 0xFF, unlike the decode response,
    // whose byte was left alone.
    EXPECT_EQ(ctx.image[FunctionAt(3) + 15], 0xFF);
    // The name starts at byte 8, with 0xFF after its three letters.
    EXPECT_EQ(ctx.image[FunctionAt(3) + 8], 'A');
    EXPECT_EQ(ctx.image[FunctionAt(3) + 11], 0xFF);
}

TEST_F(FiveToneTest, ContactsAreStoredIntoTheContactShown) {
    F& f = Form();
    f.alias.text = "HOME";
    f.code.text = "123";
    // Picking contact 3 stores contact 1: alias from byte 8, code digits from byte 0.
    PickContact(3);
    EXPECT_EQ(ctx.image[ContactAt(1) + 8], 'H');
    EXPECT_EQ(ctx.image[ContactAt(1)], 1);
    // Contact 3 loads with the default alias "2T-S" plus its two-digit number, and an empty code.
    EXPECT_EQ(f.alias.text, "2T-S03");
    EXPECT_EQ(f.code.text, "");
    // The list shows another contact before the pick is handled: the fields
    // still go to the contact they came from.
    f.alias.text = "OFFICE";
    // The list now shows index 1 (contact 2), but contact 3's fields are still in the boxes.
    f.contactGroup.current = 1;
    f.OnContactChanged();
    EXPECT_EQ(ctx.image[ContactAt(1) + 8], 'H');
    EXPECT_EQ(ctx.image[ContactAt(3) + 8], 'O');
    EXPECT_EQ(f.ShownContact(), 1);
}

TEST_F(FiveToneTest, EmptiedAliasAndFirstCodeAreRefilled) {
    F& f = Form();
    // Contact 1, no code remembered.
    f.code.text = "";
    // First contact, nothing remembered: an emptied code is refilled with "12345".
    f.OnCodeFinished();
    EXPECT_EQ(f.code.text, "12345");
    // A remembered code comes back.
    f.code.text = "777";
    // Focus remembers the text, and emptying the box brings that text back.
    f.OnCodeFocus();
    f.code.text = "";
    f.OnCodeFinished();
    EXPECT_EQ(f.code.text, "777");
    f.alias.text = "";
    f.OnAliasFinished();
    // An emptied alias with nothing remembered gets the contact's default.
    EXPECT_EQ(f.alias.text, "2T-S01");
    f.alias.text = "BASE";
    f.OnAliasFocus();
    f.alias.text = "";
    f.OnAliasFinished();
    EXPECT_EQ(f.alias.text, "BASE");

    // On contact 2 an emptied code stays empty, and the commit stores 0xFF at its first code byte.
    PickContact(2);
    f.code.text = "";
    f.OnCodeFinished();
    EXPECT_EQ(f.code.text, "");
    f.CommitToImage();
    EXPECT_EQ(ctx.image[ContactAt(2)], 0xFF);
}

TEST_F(FiveToneTest, MessageIsEnabledOnlyForTheMessageCodeType) {
    // Type byte 2 on contact 1 loads with the message box enabled.
    ctx.image[ContactAt(1) + 15] = 2;
    F& f = Form();
    EXPECT_TRUE(f.message.enabled);
    for (const auto& [type, enabled] :
         {std::pair{"Off", false}, {"Message", true}, {"ANI", false}}) {
        Pick(f.codeType, type);
        f.OnCodeTypeChanged();
        EXPECT_EQ(f.message.enabled, enabled) << type;
    }
    // With no code type selected, the commit stores 0, where an unselected function type stores
    // 0xFF.
    f.codeType.current = -1;
    f.message.text = "HELLO";
    f.CommitToImage();
    EXPECT_EQ(ctx.image[ContactAt(1) + 15], 0);
    // The message starts at byte 16; after HELLO's five letters, byte 21 is 0xFF.
    EXPECT_EQ(ctx.image[ContactAt(1) + 16], 'H');
    EXPECT_EQ(ctx.image[ContactAt(1) + 21], 0xFF);
}

// A refresh and a commit with no edit, as the window does when it is shown and
// left, changes nothing on the default codeplug nor on an image the radio
// gave back.
TEST_F(FiveToneTest, NoEditChangesNothingOnTheDefaultCodeplugAndOnAnImageReadBack) {
    // A form separate from the fixture's, made, refreshed and committed as the window does.
    const auto round = [this] {
        F f(ctx.image, ctx.tones);
        f.RefreshFromImage();
        f.CommitToImage();
    };
    const RadioImage loaded = ctx.image;
    const ToneStandardTable table = ctx.tones;
    round();
    EXPECT_TRUE(ctx.image == loaded) << testing::DiffOffsets(ctx.image, loaded);
    EXPECT_TRUE(ctx.tones == table);

    // Edits across standard, width, delimiter and contact, committed and then written through the
    // radio and read back.
    PickStandard(kEia);
    Num(F::Width).text = "45";
    Pick(Form().delimiter, "B");
    Form().OnDelimiterChanged();
    Form().alias.text = "DEPOT";
    Form().code.text = "9012";
    Pick(Form().codeType, "ANI");
    Form().CommitToImage();
    // Dropped so that Form() builds a new form and refreshes it from the read-back image.
    form.reset();
    ctx.image = testing::WriteAndReadBack(ctx.image);
    const RadioImage read = ctx.image;
    const ToneStandardTable tables = ctx.tones;
    round();
    EXPECT_TRUE(ctx.image == read) << testing::DiffOffsets(ctx.image, read);
    EXPECT_TRUE(ctx.tones == tables);
    // The new form shows the edits as they came back from the radio.
    EXPECT_EQ(Form().standard.CurrentText(), "EIA");
    EXPECT_EQ(Num(F::Width).text, "45");
    EXPECT_EQ(Form().delimiter.CurrentText(), "B");
    EXPECT_EQ(Form().alias.text, "DEPOT");
    EXPECT_EQ(Form().code.text, "9012");
}

} // namespace
} // namespace vmr
