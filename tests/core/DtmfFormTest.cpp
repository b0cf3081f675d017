/*
 * Checks the DTMF code form and the PTT ID form against a radio image that each test starts as all
 * 0xFF. Each test puts raw bytes into the image, calls RefreshFromImage to load the widgets,
 * drives edits through the fixture's helpers, then calls CommitToImage and compares the bytes
 * written back. Both forms are built on the fixture's one image, so a commit from either is seen
 * by later refreshes. Digits are stored one per byte: 0 to 9 as themselves, A to D as 10 to 13,
 * '*' as 14 and '#' as 15, and a code of 16 or more, such as 0xFF, ends a string.
 */
#include "editors/signalling/DtmfForm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace vmr {
namespace {

// Start of the DTMF settings bytes: speed at +0, first digit delay at +1, first digit time at +2,
// group code at +4, delimiter at +5, PTT ID type bits at +6, side tone and beep bits at +7, and
// the self ID from +8.
constexpr std::size_t kSettings = 0xD6B0;
// Each PTT ID entry takes 32 bytes, an up code in the first 16 and a down code in the next 16; the
// 0x80 bytes up to kCodes give room for four entries.
constexpr std::size_t kPtt = 0xD6E0;
constexpr std::size_t kCodes = 0xD760;

// Rows are numbered from 1 and take 24 bytes each: 16 digit bytes, a 7-byte alias at +16 and the
// type byte at +23, so RowAt(1) is 0xD760 and RowAt(2) is 0xD778.
std::size_t RowAt(int n) {
    return kCodes + 24 * static_cast<std::size_t>(n - 1);
}

class DtmfFormTest : public ::testing::Test {
protected:
    // An all-0xFF image is the blank state, and every default the tests expect comes from loading
    // these bytes.
    void SetUp() override { image.Fill(0, kImageSize, 0xFF); }

    // Copies n bytes from offset at, so a whole area compares in one EXPECT_EQ.
    std::vector<std::uint8_t> Bytes(std::size_t at, std::size_t n) const {
        return std::vector<std::uint8_t>(image.data() + at, image.data() + at + n);
    }
    // Writes only the bytes given: digit and alias bytes not listed keep 0xFF, which ends the
    // string. Type 0 is None and 1 is ANI, as the tests' row comments show.
    void PutRow(int n, std::uint8_t type, std::vector<std::uint8_t> digits, std::string alias) {
        for (std::size_t i = 0; i < digits.size(); ++i) image[RowAt(n) + i] = digits[i];
        for (std::size_t i = 0; i < alias.size(); ++i)
            image[RowAt(n) + 16 + i] = static_cast<std::uint8_t>(alias[i]);
        image[RowAt(n) + 23] = type;
    }
    // Opens the editor of a cell, gives it text (or a list entry) and leaves it.
    void Edit(int row, int col, const std::string& text) {
        form.currentRow = row;
        form.currentCol = col;
        form.BeginEdit();
        // The type editor's list has a blank entry at 0, None at 1 and ANI at 2, so any text other
        // than "" or "None" picks ANI.
        if (form.ShownEditor() == form.typeEditor) {
            form.typeEdit.current = text == "" ? 0 : text == "None" ? 1 : 2;
        } else if (form.ShownEditor() == form.numEditor) {
            form.numEdit.text = text;
        } else {
            form.aliasEdit.text = text;
        }
        form.CommitEditor();
    }
    // Sets the index of the item equal to c and then runs the change handler, as a user's pick
    // would; the handler is where a clash with the group code is settled.
    void SelectDelimiter(const char* c) {
        form.delimiter.current = static_cast<int>(
            std::find(form.delimiter.items.begin(), form.delimiter.items.end(), c) -
            form.delimiter.items.begin());
        form.OnDelimiterChanged();
    }
    void SelectGroup(const char* c) {
        form.groupCode.current = static_cast<int>(
            std::find(form.groupCode.items.begin(), form.groupCode.items.end(), c) -
            form.groupCode.items.begin());
        form.OnGroupCodeChanged();
    }

    // Declared before the forms: members are built in declaration order, so image exists when form
    // and ptt take it.
    RadioImage image;
    DtmfCodeForm form{image};
    DtmfPttIdForm ptt{image};
};

// Loads the blank image and checks each widget's default, then checks the bytes a commit writes.
// The 0x200 bytes from kPtt cover the 0x80 of PTT IDs and the 16 rows of 24 bytes, and all of them
// stay 0xFF.
TEST_F(DtmfFormTest, BlankAreaLoadsAndSavesAsTheDefaults) {
    form.RefreshFromImage();
    ptt.RefreshFromImage();
    EXPECT_EQ(form.speed.CurrentText(), "50");
    EXPECT_EQ(form.firstDigitDelay.CurrentText(), "450");
    EXPECT_EQ(form.firstDigit.CurrentText(), "100");
    EXPECT_EQ(form.holdTime.current, -1);
    EXPECT_EQ(form.groupCode.CurrentText(), "*");
    EXPECT_EQ(form.delimiter.CurrentText(), "D");
    EXPECT_EQ(form.decodeResponse.CurrentText(), "Reply");
    EXPECT_EQ(form.stunType.CurrentText(), "Tx Inhibit");
    EXPECT_EQ(form.selfId.text, "");
    EXPECT_EQ(form.stunCode.text, "");
    EXPECT_EQ(form.autoReset.text, "255");
    for (int r = 1; r <= 16; ++r) EXPECT_EQ(form.Cell(r, DtmfCodeForm::kType), "") << r;
    for (const auto& e : ptt.entries) {
        EXPECT_EQ(e.type.CurrentText(), "Up");
        EXPECT_EQ(e.up.text, "");
        EXPECT_EQ(e.down.text, "");
    }

    form.CommitToImage();
    ptt.CommitToImage();
    // Speed 50 is stored as itself, and the 450 ms delay and 100 ms first digit as 9 and 2, both
    // in 50 ms units; '*' and 'D' give 14 and 13. In 0xFD, bit 0 is side tone and bit 1 is beep.
    EXPECT_EQ(Bytes(kSettings, 8), (std::vector<std::uint8_t>{50, 9, 2, 0, 14, 13, 0x00,
                                                              0xFD})); // side tone on, no beep
    EXPECT_EQ(image[0xD6D8], 2);
    EXPECT_EQ(image[0xD6DA], 0);
    // The blank byte loads as an auto-reset time of 255 and is written back unchanged.
    EXPECT_EQ(image[0xD6DB], 255);
    EXPECT_EQ(Bytes(kSettings + 8, 8), std::vector<std::uint8_t>(8, 0xFF));
    EXPECT_EQ(Bytes(kPtt, 0x200), std::vector<std::uint8_t>(0x200, 0xFF)); // PTT IDs and codes
    EXPECT_EQ(image[0xD6D9], 0xFF);
    EXPECT_EQ(Bytes(0xD6C0, 8), std::vector<std::uint8_t>(8, 0xFF));
}

// Every digit character is stored as its code and read back as the same character.
TEST_F(DtmfFormTest, DigitStringsEncodeAndDecode) {
    form.RefreshFromImage();
    form.selfId.text = "1234*#A";
    form.stunCode.text = "0123456789ABCD*";
    Edit(2, 1, "None");
    Edit(2, 2, "0123456789ABCD*#");
    form.CommitToImage();
    // Self ID "1234*#A" gives 1, 2, 3, 4, then 14 for '*', 15 for '#', 10 for 'A', and 0xFF after
    // the last digit.
    EXPECT_EQ(Bytes(0xD6B8, 8), (std::vector<std::uint8_t>{1, 2, 3, 4, 0x0E, 0x0F, 0x0A, 0xFF}));
    // The 15-digit stun code ends with '*' (14) at 0xD6D6, and 0xD6D7 keeps 0xFF.
    EXPECT_EQ(image[0xD6D6], 14);
    EXPECT_EQ(image[0xD6D7], 0xFF);
    std::vector<std::uint8_t> all16;
    for (std::uint8_t i = 0; i < 16; ++i) all16.push_back(i);
    // A full 16-digit row number fills all 16 digit bytes with codes 0 to 15, leaving no byte for
    // a 0xFF end.
    EXPECT_EQ(Bytes(RowAt(2), 16), all16);

    form.RefreshFromImage();
    EXPECT_EQ(form.Cell(2, DtmfCodeForm::kNum), "0123456789ABCD*#");
    EXPECT_EQ(form.stunCode.text, "0123456789ABCD*");
    // A code of 16 or more ends the string.
    EXPECT_EQ(DecodeDtmfDigits(std::vector<std::uint8_t>{1, 2, 0x10, 3}), "12");
}

TEST_F(DtmfFormTest, StoredBytesOutsideTheListsGiveTheDefaults) {
    // Another file was open before: its choices must not survive.
    image[kSettings + 0] = 100;
    image[kSettings + 4] = 10;
    image[kSettings + 5] = 11;
    image[0xD6D8] = 0;
    image[0xD6DA] = 2;
    form.RefreshFromImage();
    // In-range bytes load as their entries: speed 100, group code 10 ('A'), and a 2 at 0xD6DA
    // gives Kill.
    EXPECT_EQ(form.speed.CurrentText(), "100");
    EXPECT_EQ(form.groupCode.CurrentText(), "A");
    EXPECT_EQ(form.stunType.CurrentText(), "Kill");

    // Each byte is outside its list: speed 3, delay 7 (350 ms), first digit 9 (450 ms), 11 at +3
    // leaving the hold time unselected, group code 3 (the digit '3') and delimiter 0xEE.
    const std::uint8_t damaged[] = {3, 7, 9, 11, 3, 0xEE};
    for (std::size_t i = 0; i < sizeof damaged; ++i) image[kSettings + i] = damaged[i];
    image[0xD6D8] = 9;
    image[0xD6DA] = 7;
    form.RefreshFromImage();
    EXPECT_EQ(form.speed.CurrentText(), "50");
    EXPECT_EQ(form.firstDigitDelay.CurrentText(), "450");
    EXPECT_EQ(form.firstDigit.CurrentText(), "100");
    EXPECT_EQ(form.holdTime.current, -1);
    EXPECT_EQ(form.groupCode.CurrentText(), "*");
    EXPECT_EQ(form.delimiter.CurrentText(), "D");
    EXPECT_EQ(form.decodeResponse.CurrentText(), "Reply");
    EXPECT_EQ(form.stunType.CurrentText(), "Tx Inhibit");
    // The commit writes the defaults, not the damaged bytes, and the unselected hold time is
    // stored as 0.
    form.CommitToImage();
    EXPECT_EQ(Bytes(kSettings, 6), (std::vector<std::uint8_t>{50, 9, 2, 0, 14, 13}));

    // The same character in both bytes: the group code gives way.
    image[kSettings + 4] = 13;
    image[kSettings + 5] = 13;
    form.RefreshFromImage();
    EXPECT_EQ(form.groupCode.CurrentText(), "A");
    EXPECT_EQ(form.delimiter.CurrentText(), "D");
}

// Each case first selects a group code and a delimiter, then picks one value for the side named by
// delimiterChanged. The form is not reset between cases, so each case starts from what the last
// one left, and those first selections can clash too. In every case the side just picked keeps its
// pick and the other side ends on a different value.
TEST_F(DtmfFormTest, GroupCodeAndDelimiterNeverMatch) {
    struct Case {
        const char* group;
        const char* delim;
        bool delimiterChanged;
        const char* pick;
        const char* wantGroup;
        const char* wantDelim;
    };
    // Case 1: the group code is '*' and the delimiter 'D', then the delimiter picks '*'; the group
    // code cannot stay '*' and takes 'D'.
    const Case cases[] = {
        {"*", "D", true, "*", "D", "*"},  {"D", "#", true, "D", "A", "D"},
        {"A", "*", false, "*", "*", "A"}, {"A", "B", false, "B", "B", "*"},
        {"A", "B", true, "C", "A", "C"},
    };
    form.RefreshFromImage();
    for (const Case& c : cases) {
        SelectGroup(c.group);
        SelectDelimiter(c.delim);
        if (c.delimiterChanged)
            SelectDelimiter(c.pick);
        else
            SelectGroup(c.pick);
        EXPECT_EQ(form.groupCode.CurrentText(), c.wantGroup) << c.group << c.delim << c.pick;
        EXPECT_EQ(form.delimiter.CurrentText(), c.wantDelim) << c.group << c.delim << c.pick;
    }
}

// Group code '*' (14) and delimiter '#' (15) are loaded, then the delimiter changes to 'D'.
TEST_F(DtmfFormTest, NewDelimiterLeavesAniNumbersAndTheSelfId) {
    PutRow(3, 1, {13}, "");           // ANI "D"
    PutRow(4, 0, {13}, "X");          // None "D"
    PutRow(5, 1, {1, 13, 2, 10}, ""); // ANI "1D2A"
    image[kSettings + 4] = 14;        // group "*"
    image[kSettings + 5] = 15;        // delimiter "#"
    form.RefreshFromImage();
    form.selfId.text = "1D*A";
    SelectDelimiter("D");
    // ANI row 3 held only "D", so nothing is left once it goes and the row number 000003 fills in.
    // None row 4 keeps its "D", and ANI row 5 "1D2A" loses only its 'D'.
    EXPECT_EQ(form.Cell(3, DtmfCodeForm::kNum), "000003");
    EXPECT_EQ(form.Cell(4, DtmfCodeForm::kNum), "D");
    EXPECT_EQ(form.Cell(5, DtmfCodeForm::kNum), "12A");
    // The self ID loses both the new delimiter 'D' and the group code '*' and refuses them as
    // typed keys; the stun code refuses 'E', which is no DTMF digit, but takes '#'.
    EXPECT_EQ(form.selfId.text, "1A");
    EXPECT_FALSE(form.selfId.accepts('D'));
    EXPECT_FALSE(form.selfId.accepts('*'));
    EXPECT_TRUE(form.selfId.accepts('A'));
    EXPECT_FALSE(form.stunCode.accepts('E'));
    EXPECT_TRUE(form.stunCode.accepts('#'));
}

// A blank type keeps row 1 as None with its number, while any other row is emptied in all three
// cells and written back as 24 bytes of 0xFF.
TEST_F(DtmfFormTest, TypeEditorClearsRowsButTheFirst) {
    PutRow(1, 0, {1, 2}, "ONE");
    PutRow(5, 1, {5, 5}, "FIVE");
    form.RefreshFromImage();
    Edit(1, 1, "");
    Edit(5, 1, "");
    EXPECT_EQ(form.Cell(1, DtmfCodeForm::kNum), "12");
    EXPECT_EQ(form.Cell(1, DtmfCodeForm::kType), "None");
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(form.Cell(5, c), "");
    form.CommitToImage();
    EXPECT_EQ(Bytes(RowAt(5), 24), std::vector<std::uint8_t>(24, 0xFF));
    EXPECT_EQ(image[RowAt(1)], 1);

    // The Num editor: empty text keeps row 1's number and clears other rows.
    PutRow(6, 0, {6}, "SIX");
    form.RefreshFromImage();
    Edit(1, 2, "");
    Edit(6, 2, "");
    EXPECT_EQ(form.Cell(1, DtmfCodeForm::kNum), "12");
    EXPECT_EQ(form.Cell(6, DtmfCodeForm::kType), "");
}

// A row that becomes typed with empty cells gets a six-digit number from its row index and the
// alias "DTMF" plus the two-digit row index.
TEST_F(DtmfFormTest, TypingARowFillsItsNumberAndAlias) {
    PutRow(8, 0, {13, 14, 1}, "");
    form.RefreshFromImage();
    ASSERT_EQ(form.groupCode.CurrentText(), "*");
    ASSERT_EQ(form.delimiter.CurrentText(), "D");

    // A click on an untyped row opens the Type editor whatever the column.
    form.currentRow = 7;
    form.currentCol = 3;
    form.BeginEdit();
    EXPECT_EQ(form.ShownEditor(), form.typeEditor);
    form.CancelEditor();

    Edit(7, 1, "None");
    EXPECT_EQ(form.Cell(7, DtmfCodeForm::kNum), "000007");
    EXPECT_EQ(form.Cell(7, DtmfCodeForm::kAlias), "DTMF07");
    // ANI strips the group code and delimiter the lists show.
    Edit(8, 1, "ANI");
    // Row 8's digits "D*1" lose the delimiter 'D' and the group code '*', leaving "1".
    EXPECT_EQ(form.Cell(8, DtmfCodeForm::kNum), "1");
    EXPECT_EQ(form.Cell(8, DtmfCodeForm::kAlias), "DTMF08");
    // ... and a number left with nothing gets the row's digits.
    PutRow(9, 0, {13, 14}, "NINE");
    form.RefreshFromImage();
    Edit(9, 1, "ANI");
    // Row 9's "D*" strips to nothing, so it gets 000009, while its alias NINE, not being empty,
    // stays.
    EXPECT_EQ(form.Cell(9, DtmfCodeForm::kNum), "000009");
    EXPECT_EQ(form.Cell(9, DtmfCodeForm::kAlias), "NINE");

    // The Num editor of an ANI row refuses the delimiter, a None row takes it.
    form.currentRow = 9;
    form.currentCol = 2;
    form.BeginEdit();
    EXPECT_FALSE(form.numEdit.accepts('D'));
    EXPECT_TRUE(form.numEdit.accepts('*'));
    form.CancelEditor();
    form.currentRow = 7;
    form.BeginEdit();
    EXPECT_TRUE(form.numEdit.accepts('D'));
    form.CancelEditor();
}

// Loading stops an alias at the first byte outside printable ASCII, so "AB\x01XY" shows as "AB".
TEST_F(DtmfFormTest, AliasesArePrintableAscii) {
    PutRow(2, 0, {2}, "AB\x01XY");
    form.RefreshFromImage();
    EXPECT_EQ(form.Cell(2, DtmfCodeForm::kAlias), "AB");
    Edit(2, 3, "");
    EXPECT_EQ(form.Cell(2, DtmfCodeForm::kAlias), "AB"); // empty leaves the cell
    Edit(2, 3, "AB CD");
    form.CommitToImage();
    // The alias area is 7 bytes: "AB CD" fills five, 0xFF pads the rest, and the eighth byte is
    // the row's None type, 0.
    EXPECT_EQ(Bytes(RowAt(2) + 16, 8),
              (std::vector<std::uint8_t>{'A', 'B', ' ', 'C', 'D', 0xFF, 0xFF, 0}));
    // 0x7F (DEL) is refused and '~' is accepted, so printable ASCII ends at 0x7E.
    EXPECT_FALSE(form.aliasEdit.accepts('\x7F'));
    EXPECT_TRUE(form.aliasEdit.accepts('~'));
}

// A refresh must clear a cell whose image row became blank rather than keep the widget's old text,
// and the commit then writes that row blank.
TEST_F(DtmfFormTest, NoRowOfAnEarlierImageSurvivesARefresh) {
    PutRow(7, 1, {7, 7}, "OLD");
    form.RefreshFromImage();
    ASSERT_EQ(form.Cell(7, DtmfCodeForm::kType), "ANI");
    // Blanks all 16 rows, 16 * 24 bytes from kCodes.
    image.Fill(kCodes, 16 * 24, 0xFF); // the next file has no row 7
    form.RefreshFromImage();
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(form.Cell(7, c), "");
    form.CommitToImage();
    EXPECT_EQ(Bytes(RowAt(7), 24), std::vector<std::uint8_t>(24, 0xFF));
}

// CommitToImage takes a value still in an open editor: None (index 1) in row 4's Type editor
// stores type 0 and the number 000004 without a CommitEditor call.
TEST_F(DtmfFormTest, OpenCellEditorIsStoredByACommit) {
    form.RefreshFromImage();
    form.currentRow = 4;
    form.currentCol = 1;
    EXPECT_TRUE(form.OnGridKey(GridForm::Key::Enter)); // Enter opens the editor
    ASSERT_EQ(form.ShownEditor(), form.typeEditor);
    form.typeEdit.current = 1;
    form.CommitToImage();
    EXPECT_EQ(image[RowAt(4) + 23], 0);
    EXPECT_EQ(Bytes(RowAt(4), 7), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 4, 0xFF}));
}

// Empty or out-of-range text becomes 10, while 0 and "Off" are stored as 0 and shown as
// "Continuous"; the commit rewrites the text as well as the byte.
TEST_F(DtmfFormTest, AutoResetTimeIsValidatedOnEveryCommit) {
    const struct {
        const char* typed;
        const char* shown;
        int stored;
    } cases[] = {{"999", "10", 10},      {"300", "10", 10},        {"", "10", 10},
                 {"0", "Continuous", 0}, {"Off", "Continuous", 0}, {"42", "42", 42}};
    form.RefreshFromImage();
    for (const auto& c : cases) {
        form.autoReset.text = c.typed;
        form.CommitToImage();
        EXPECT_EQ(form.autoReset.text, c.shown) << c.typed;
        EXPECT_EQ(image[0xD6DB], c.stored) << c.typed;
    }
    // Spinning up from 255 gives "Off", and spinning down from "Off" returns to 255.
    form.autoReset.text = "255";
    form.OnAutoResetSpin(+1);
    EXPECT_EQ(form.autoReset.text, "Off");
    form.OnAutoResetSpin(-1);
    EXPECT_EQ(form.autoReset.text, "255");
}

// With both bits set, loading keeps side tone and drops beep, and the other six bits are written
// back as they were: 0xF3 becomes 0xF1, and checking beep clears side tone to give 0xF2.
TEST_F(DtmfFormTest, SideToneAndBeepExcludeEachOther) {
    image[kSettings + 7] = 0xF3; // both set, other bits kept
    form.RefreshFromImage();
    EXPECT_TRUE(form.sideTone.checked);
    EXPECT_FALSE(form.beep.checked);
    form.CommitToImage();
    EXPECT_EQ(image[kSettings + 7], 0xF1);
    form.beep.checked = true;
    form.OnBeepChanged();
    EXPECT_FALSE(form.sideTone.checked);
    form.CommitToImage();
    EXPECT_EQ(image[kSettings + 7], 0xF2);
}

// Byte kSettings+6 holds two type bits per entry, with entry 0 in the lowest pair: 00 is Up, 01
// Down and 10 Both, while 11 loads as Up and is written back as 00.
TEST_F(DtmfFormTest, PttIdEntriesAndTheirTypeBits) {
    image[kSettings + 6] = 0b11'10'01'00; // entry 4 has no valid type
    image[kPtt + 32] = 1;
    image[kPtt + 32 + 16] = 0x0F;
    ptt.RefreshFromImage();
    EXPECT_EQ(ptt.entries[0].type.CurrentText(), "Up");
    EXPECT_EQ(ptt.entries[1].type.CurrentText(), "Down");
    EXPECT_EQ(ptt.entries[2].type.CurrentText(), "Both");
    EXPECT_EQ(ptt.entries[3].type.CurrentText(), "Up");
    EXPECT_EQ(ptt.entries[1].up.text, "1");
    EXPECT_EQ(ptt.entries[1].down.text, "#");
    ptt.entries[0].type.current = 2;
    ptt.entries[3].up.text = "ABCD";
    ptt.CommitToImage();
    // Entry 0 is now Both (10), entries 1 and 2 are unchanged, and entry 3 is rewritten as Up
    // (00): 0b00'10'01'10.
    EXPECT_EQ(image[kSettings + 6], 0b00'10'01'10);
    // Entry 3's up code starts at kPtt + 3 * 32, and "ABCD" is stored as 10 to 13 followed by
    // 0xFF.
    EXPECT_EQ(Bytes(kPtt + 96, 5), (std::vector<std::uint8_t>{10, 11, 12, 13, 0xFF}));
}

// A stored timing is its list entry exactly: byte 2 of the first digit delay
// (100 ms) is in no entry and gives the default, never the "1000" it begins.
TEST_F(DtmfFormTest, StoredTimingsMatchTheirEntryExactly) {
    // list is a member pointer, so one loop checks the three timing lists; storedBack is the byte
    // a commit writes after the load.
    struct Case {
        std::size_t offset;
        ComboField DtmfCodeForm::*list;
        std::uint8_t stored;
        const char* shown;
        std::uint8_t storedBack;
    };
    const Case cases[] = {
        {1, &DtmfCodeForm::firstDigitDelay, 2, "450", 9},    // 100 ms: no entry
        {1, &DtmfCodeForm::firstDigitDelay, 20, "1000", 20}, // exactly 1000 ms
        {1, &DtmfCodeForm::firstDigitDelay, 1, "50", 1},
        {2, &DtmfCodeForm::firstDigit, 1, "100", 2}, // 50 ms: no entry, not "500"
        {2, &DtmfCodeForm::firstDigit, 10, "500", 10},
        {0, &DtmfCodeForm::speed, 7, "50", 50}, // not "75"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        image[kSettings + c.offset] = c.stored;
        form.RefreshFromImage();
        // Applies the member pointer to the fixture's form to reach this case's list.
        EXPECT_EQ((form.*c.list).CurrentText(), c.shown);
        form.CommitToImage();
        EXPECT_EQ(image[kSettings + c.offset], c.storedBack);
    }
}

// The alias editor upper-cases text that is set directly as well as typed keys, so "ab c" is
// stored as "AB C".
TEST_F(DtmfFormTest, AliasesAreUpperCase) {
    EXPECT_TRUE(form.aliasEdit.upperCase);
    PutRow(2, 0, {2}, "");
    form.RefreshFromImage();
    Edit(2, DtmfCodeForm::kAlias, "ab c"); // pasted past the typing gate
    form.CommitToImage();
    EXPECT_EQ(Bytes(RowAt(2) + 16, 4), (std::vector<std::uint8_t>{'A', 'B', ' ', 'C'}));
}

} // namespace
} // namespace vmr
