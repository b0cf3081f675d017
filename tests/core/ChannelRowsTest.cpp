// The channel table's rows: the choice of rows on the number column, the row
// operations (delete, insert, remove, move) on whole records of bank A, and the
// undo history of every change the table makes to the image.
#include "ChannelFormFixture.h"

#include "editors/channels/ProgramForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vmr {

namespace ch = layout::channel;
namespace {

using testing::LoadStartUpState;
using C = ProgramForm;
using Keys = GridForm::ClickKeys;

// In the cases below kShift extends a range and kCtrl toggles a single row, as the expected
// choices show.
constexpr Keys kPlain{false, false};
constexpr Keys kShift{true, false};
constexpr Keys kCtrl{false, true};

// Fixture with a loaded start-up image and a form bound to it through ctx. Its helpers read
// records straight from the image, so checks go by the bytes rather than by what the grid shows.
class ChannelRowsTest : public ::testing::Test {
public:
    void SetUp() override {
        // The expected name strings below take channel 10 as empty after this setup.
        LoadStartUpState(ctx);
        // Channels 2..9 and 799 carry their number as name, so that a move shows.
        for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 799}) Make(n);
        // Refreshing then committing lets the grid write back anything it normalises. Clearing the
        // history afterwards means every test starts with no steps and with an image that a
        // further commit leaves unchanged.
        form.RefreshFromImage();
        form.CommitToImage();
        ctx.undo.Clear();
    }

    void Make(int n) {
        // The frequency rises 1250 counts per channel; at 10 Hz per count, channel 4 gets
        // 14505000, which is 145.05000 MHz.
        FillDefaultRecord(ctx.image, RecordOffset(n), 14500000 + 1250 * n, ctx.bandLimits);
        ChannelRecord(ctx.image, RecordOffset(n)).SetName("C" + std::to_string(n));
    }
    // The names of channels first..last, "-" for an empty channel.
    std::string Names(int first, int last) const {
        std::string s;
        for (int n = first; n <= last; ++n) {
            const ChannelRecordView rec(ctx.image, RecordOffset(n));
            // A separator goes only between entries, so Names(2, 4) of the setup image is "C2 C3
            // C4".
            s += (s.empty() ? "" : " ") + (rec.IsEmpty() ? std::string("-") : rec.Name());
        }
        return s;
    }
    ChannelRecordView Rec(int n) const { return ChannelRecordView(ctx.image, RecordOffset(n)); }
    // The 32 raw bytes at channel n's record offset, used for byte-exact comparisons that also
    // cover fields the grid does not show.
    std::vector<std::uint8_t> Record(int n) const {
        const std::uint8_t* at = &ctx.image.bytes[RecordOffset(n)];
        return {at, at + 32};
    }
    // Takes the same path as a user: cursor on the name cell, open the editor, set its text,
    // commit. The ASSERT only ends this helper, but the failure still fails the calling test.
    void TypeName(int row, const std::string& text) {
        form.currentRow = row;
        form.currentCol = C::kColName;
        form.BeginEdit();
        ASSERT_EQ(form.ActiveEditor(), C::Editor::Name);
        form.nameEdit.text = text;
        form.CommitEditor();
    }
    // Works like TypeName on the receive-frequency column. An empty text clears a channel, and a
    // text on an empty row creates one, as the undo cases rely on.
    void TypeFreq(int row, const std::string& text) {
        form.currentRow = row;
        form.currentCol = C::kColRx;
        form.BeginEdit();
        ASSERT_EQ(form.ActiveEditor(), C::Editor::Freq);
        form.freqEdit.text = text;
        form.CommitEditor();
    }

    AppContext ctx;
    ProgramForm form{ctx};
};

// Each case builds a fresh form, so no choice, anchor or current row carries over from the case
// before.
TEST_F(ChannelRowsTest, NumberColumnClicksChooseRows) {
    struct Click {
        int row;
        int col;
        Keys keys;
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        std::vector<int> chosen;
    };
    // Shift ranges reach from the anchor of the last plain or Ctrl click, not from the end of the
    // previous range: 5, then Shift 8, then Shift 4 gives 4..5. A fresh form's current row is 1,
    // and row 800 is the last row.
    const Case cases[] = {
        {"nothing chosen: the current row", {}, {1}},
        {"a click", {{5, 0, kPlain}}, {5}},
        {"a click replaces", {{5, 0, kPlain}, {9, 0, kPlain}}, {9}},
        {"shift down", {{5, 0, kPlain}, {8, 0, kShift}}, {5, 6, 7, 8}},
        {"shift up", {{5, 0, kPlain}, {3, 0, kShift}}, {3, 4, 5}},
        {"shift again from the same anchor",
         {{5, 0, kPlain}, {8, 0, kShift}, {4, 0, kShift}},
         {4, 5}},
        {"ctrl adds", {{5, 0, kPlain}, {9, 0, kCtrl}, {2, 0, kCtrl}}, {2, 5, 9}},
        {"ctrl takes away", {{5, 0, kPlain}, {6, 0, kShift}, {5, 0, kCtrl}}, {6}},
        {"ctrl then shift from the ctrl row",
         {{5, 0, kPlain}, {9, 0, kCtrl}, {11, 0, kShift}},
         {9, 10, 11}},
        {"last row", {{800, 0, kPlain}, {798, 0, kShift}}, {798, 799, 800}},
        {"a data cell forgets the choice", {{5, 0, kPlain}, {7, 0, kShift}, {3, 2, kPlain}}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramForm f(ctx);
        f.RefreshFromImage();
        // Column 0 is the number column; any other column, such as column 2 in the last case, is a
        // data cell.
        for (const Click& k : c.clicks) f.OnMouseDown(k.row, k.col, k.keys);
        // SelectedRows comes back in ascending order whatever order the clicks came in, as {2, 5,
        // 9} for clicks on 5, 9 and 2.
        EXPECT_EQ(f.SelectedRows(), c.chosen);
        // Closes any editor before the form is destroyed.
        f.CancelEditor();
    }
}

TEST_F(ChannelRowsTest, ArrowKeysForgetTheChoice) {
    form.OnMouseDown(4, 0, kPlain);
    form.OnMouseDown(6, 0, kShift);
    EXPECT_TRUE(form.rowHighlight);
    // The choice 4..6 ends on row 6, so Down moves the current row to 7 and leaves only that row
    // chosen.
    form.OnGridKey(C::Key::Down);
    EXPECT_EQ(form.SelectedRows(), std::vector<int>{7});
    // Shift+click now reaches from the row the keys moved to.
    form.OnMouseDown(9, 0, kShift);
    EXPECT_EQ(form.SelectedRows(), (std::vector<int>{7, 8, 9}));
}

// Each case restores the setup image and clicks the number column, the first click plain and the
// rest with Ctrl. It then runs one operation and checks the message, the names of channels 2..10,
// the current row, the history, and that channel 1 kept its record.
TEST_F(ChannelRowsTest, RowOperations) {
    using Op = std::function<std::string(ProgramForm&)>;
    const Op del = [](ProgramForm& f) { return f.DeleteRows(); };
    const Op ins = [](ProgramForm& f) { return f.InsertEmptyRow(); };
    const Op rem = [](ProgramForm& f) { return f.RemoveRow(); };
    const Op up = [](ProgramForm& f) { return f.MoveUp(); };
    const Op down = [](ProgramForm& f) { return f.MoveDown(); };
    // Names of channels 2..10 as the setup leaves them.
    const std::string all = "C2 C3 C4 C5 C6 C7 C8 C9 -";
    struct Case {
        const char* name;
        std::function<void(ChannelRowsTest&)> setUp;
        std::vector<int> clicks; // rows clicked on the number column, Ctrl after the first
        Op op;
        std::string message;
        std::string names2to10;
        int currentAfter;
        // Set to false for a refused operation or one with nothing to do; the loop then expects an
        // unchanged image and no step.
        bool changes = true;
    };
    const auto none = [](ChannelRowsTest&) {};
    // Delete clears the chosen rows but leaves channel 1 even when it is chosen. Insert shifts
    // rows from the current row one down and is refused while channel 800 is in use. Remove pulls
    // the rows below up, channel 799 among them, so removing the empty row 12 still changes the
    // image and is a step.
    const Case cases[] = {
        {"delete the current row", none, {5}, del, "", "C2 C3 C4 - C6 C7 C8 C9 -", 5},
        {"delete chosen rows, channel 1 stays",
         none,
         {1, 3, 7},
         del,
         "",
         "C2 - C4 C5 C6 - C8 C9 -",
         7},
        {"delete an empty row", none, {10}, del, "", all, 10, false},
        {"insert", none, {4}, ins, "", "C2 C3 - C4 C5 C6 C7 C8 C9", 4},
        {"insert at row 1", none, {1}, ins, std::string(C::kFirstChannelText), all, 1, false},
        {"insert with channel 800 in use",
         [](ChannelRowsTest& t) { t.Make(800); },
         {4},
         ins,
         std::string(C::kBankFullText),
         all,
         4,
         false},
        {"remove", none, {4}, rem, "", "C2 C3 C5 C6 C7 C8 C9 - -", 4},
        {"remove an empty row", none, {12}, rem, "", all, 12},
        {"remove row 1: channel 2 becomes channel 1",
         none,
         {1},
         rem,
         "",
         "C3 C4 C5 C6 C7 C8 C9 - -",
         1},
        {"remove row 1 with channel 2 empty",
         [](ChannelRowsTest& t) {
             // A frequency of 0 leaves channel 2 empty, so removing row 1 would leave channel 1
             // empty and is refused.
             FillDefaultRecord(t.ctx.image, RecordOffset(2), 0, t.ctx.bandLimits);
         },
         {1},
         rem,
         std::string(C::kFirstChannelText),
         "- C3 C4 C5 C6 C7 C8 C9 -",
         1,
         false},
        {"move up", none, {6}, up, "", "C2 C3 C4 C6 C5 C7 C8 C9 -", 5},
        {"move down", none, {6}, down, "", "C2 C3 C4 C5 C7 C6 C8 C9 -", 7},
        {"move down into an empty row", none, {9}, down, "", "C2 C3 C4 C5 C6 C7 C8 - C9", 10},
        {"move up at row 1", none, {1}, up, "", all, 1, false},
        {"move down at row 800", none, {800}, down, "", all, 800, false},
    };
    // Each case starts from this copy of the setup image, so no case sees another's changes.
    const RadioImage start = ctx.image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.image = start;
        c.setUp(*this);
        form.RefreshFromImage();
        // Committing before the history is cleared keeps anything the grid writes back for the
        // case's own setup out of the steps counted below.
        form.CommitToImage();
        ctx.undo.Clear();
        const RadioImage before = ctx.image;
        // Used after the operation to check that channel 1 is unchanged byte for byte.
        const auto one = Record(1);
        for (std::size_t i = 0; i < c.clicks.size(); ++i)
            form.OnMouseDown(c.clicks[i], 0, i == 0 ? kPlain : kCtrl);
        // An empty message means the operation went through; a refusal returns one of the form's
        // fixed texts, such as kFirstChannelText or kBankFullText.
        EXPECT_EQ(c.op(form), c.message);
        EXPECT_EQ(Names(2, 10), c.names2to10);
        EXPECT_EQ(form.currentRow, c.currentAfter);
        if (c.changes) {
            EXPECT_EQ(ctx.undo.UndoCount(), 1u);
        } else {
            EXPECT_TRUE(ctx.image == before) << "a refused or empty operation changes nothing";
            EXPECT_FALSE(ctx.undo.CanUndo());
        }
        // The grid shows the image, and a commit finds nothing left to do.
        const RadioImage after = ctx.image;
        // A grid that still showed the old rows would write them back here, so this second commit
        // must find grid and image equal.
        form.CommitToImage();
        EXPECT_TRUE(ctx.image == after);
        for (int n = 2; n <= 10; ++n)
            EXPECT_EQ(form.Cell(n, C::kColName),
                      ChannelRecordView(ctx.image, RecordOffset(n)).Name())
                << n;
        // In this case channel 2's record becomes channel 1, so channel 1 is meant to change.
        if (std::string(c.name) != "remove row 1: channel 2 becomes channel 1") {
            EXPECT_EQ(Record(1), one) << "channel 1 keeps its record";
        }
    }
}

TEST_F(ChannelRowsTest, MovesCarryWholeRecordsAndChannelOneKeepsATransmitBand) {
    // A receive-only frequency may not become channel 1.
    FillDefaultRecord(ctx.image, RecordOffset(2), 8800000, ctx.bandLimits);
    form.RefreshFromImage();
    form.CommitToImage();
    ctx.undo.Clear();
    const RadioImage before = ctx.image;
    // MoveUp from row 2 would put channel 2's receive-only frequency into row 1.
    form.currentRow = 2;
    EXPECT_EQ(form.MoveUp(), C::kFirstChannelText);
    form.currentRow = 1;
    // MoveDown and RemoveRow at row 1 would both bring channel 2 into row 1 as well.
    EXPECT_EQ(form.MoveDown(), C::kFirstChannelText);
    EXPECT_EQ(form.RemoveRow(), C::kFirstChannelText);
    EXPECT_TRUE(ctx.image == before);
    EXPECT_FALSE(ctx.undo.CanUndo());

    // Every byte of a record travels with it, including the fields the grid
    // does not show.
    ChannelRecord(ctx.image, RecordOffset(5)).SetFlag(ch::kScrambler, true);
    ChannelRecord(ctx.image, RecordOffset(5)).Set(ch::kPttId, 3);
    form.RefreshFromImage();
    form.CommitToImage();
    // Channel 5's record is then traced: inserting at 5 pushes it to 6, moving 6 down takes it to
    // 7, and removing row 3 pulls it back to 6.
    const auto five = Record(5);
    form.currentRow = 5;
    ASSERT_EQ(form.InsertEmptyRow(), "");
    EXPECT_EQ(Record(6), five);
    form.currentRow = 6;
    ASSERT_EQ(form.MoveDown(), "");
    EXPECT_EQ(Record(7), five);
    form.currentRow = 3;
    ASSERT_EQ(form.RemoveRow(), "");
    EXPECT_EQ(Record(6), five);
}

// Each kind of change runs once from the setup image. Undo must restore the exact start bytes and
// grid, a commit must keep the redo, and redo must restore the exact changed bytes.
TEST_F(ChannelRowsTest, EveryKindOfStepUndoesAndRedoesExactly) {
    struct Case {
        const char* name;
        std::function<void(ChannelRowsTest&)> change;
    };
    // TypeFreq(20, ...) creates channel 20 on an empty row, and TypeFreq(4, "") clears channel 4.
    const Case cases[] = {
        {"typing a name", [](ChannelRowsTest& t) { t.TypeName(3, "NEW"); }},
        {"creating a channel", [](ChannelRowsTest& t) { t.TypeFreq(20, "145.0037"); }},
        {"clearing a channel", [](ChannelRowsTest& t) { t.TypeFreq(4, ""); }},
        {"a list cell",
         [](ChannelRowsTest& t) {
             t.form.currentRow = 6;
             t.form.currentCol = C::kColPower;
             t.form.BeginEdit();
             SelectText(t.form.listEdit, "Low");
             t.form.CommitEditor();
         }},
        {"delete",
         [](ChannelRowsTest& t) {
             t.form.OnMouseDown(3, 0, kPlain);
             t.form.OnMouseDown(5, 0, kShift);
             t.form.DeleteRows();
         }},
        {"insert",
         [](ChannelRowsTest& t) {
             t.form.currentRow = 2;
             t.form.InsertEmptyRow();
         }},
        {"remove",
         [](ChannelRowsTest& t) {
             t.form.currentRow = 1;
             t.form.RemoveRow();
         }},
        {"move",
         [](ChannelRowsTest& t) {
             t.form.currentRow = 9;
             t.form.MoveDown();
         }},
    };
    const RadioImage start = ctx.image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.image = start;
        ctx.undo.Clear();
        form.RefreshFromImage();
        c.change(*this);
        ASSERT_EQ(ctx.undo.UndoCount(), 1u);
        const RadioImage changed = ctx.image;
        ASSERT_FALSE(changed == start);
        // Captures the name cell of row 3 and the frequency cell of row 20, so the redo check
        // covers what the grid shows as well as the image.
        const std::string shown = form.Cell(3, C::kColName) + form.Cell(20, C::kColRx);

        EXPECT_TRUE(form.Undo());
        EXPECT_TRUE(ctx.image == start);
        EXPECT_EQ(Names(2, 10), "C2 C3 C4 C5 C6 C7 C8 C9 -");
        // Row 20 is empty at the start, so once the created channel is undone its frequency cell
        // must be blank again.
        EXPECT_EQ(form.Cell(20, C::kColRx), "");
        // The grid shows the image again: a commit changes nothing and keeps the redo.
        form.CommitToImage();
        EXPECT_TRUE(ctx.image == start);
        EXPECT_TRUE(form.CanRedo());

        EXPECT_TRUE(form.Redo());
        EXPECT_TRUE(ctx.image == changed);
        EXPECT_EQ(form.Cell(3, C::kColName) + form.Cell(20, C::kColRx), shown);
        // Only one step was undone, so a second redo has nothing left to apply.
        EXPECT_FALSE(form.Redo());
    }
}

TEST_F(ChannelRowsTest, OnlyChangesTheTableMakesAreSteps) {
    // A commit, an editor closed without a change and a refused operation are
    // no steps.
    form.CommitToImage();
    // Typing the name channel 3 already has closes the editor without a change.
    TypeName(3, "C3");
    form.currentRow = 1;
    // At row 1 both MoveUp and InsertEmptyRow are refused.
    form.MoveUp();
    form.InsertEmptyRow();
    EXPECT_FALSE(ctx.undo.CanUndo());

    // What the channel edit dialog writes is its own, not the table's.
    form.BeginChannelEdit();
    // Written straight into the image between BeginChannelEdit and EndChannelEdit, as the dialog
    // would.
    ChannelRecord(ctx.image, RecordOffset(7)).SetName("DLG");
    form.EndChannelEdit();
    // This commit must neither record a step nor put the old name back, as the later check for
    // "DLG" shows.
    form.CommitToImage();
    EXPECT_FALSE(ctx.undo.CanUndo());

    // Undoing a table step leaves a change made elsewhere alone.
    TypeName(2, "TBL");
    // A byte in bank B, outside the table's bank A, changed without the form.
    ctx.image[layout::channel::kBankB.RecordOffset(4)] = 0x42;
    // The undo brings channel 2 back to "C2", yet keeps "DLG" in channel 7 and the bank B byte.
    EXPECT_TRUE(form.Undo());
    EXPECT_EQ(Names(2, 7), "C2 C3 C4 C5 C6 DLG");
    EXPECT_EQ(ctx.image[layout::channel::kBankB.RecordOffset(4)], 0x42);

    // A read brings other data: the history goes.
    TypeName(2, "TBL");
    // AfterRead drops both the undo and the redo history.
    form.AfterRead();
    EXPECT_FALSE(form.CanUndo());
    EXPECT_FALSE(form.CanRedo());
}

TEST_F(ChannelRowsTest, CopyAndPasteRowsAsCsv) {
    // Copy: the chosen rows that hold a channel, under the header.
    form.OnMouseDown(3, 0, kPlain);
    // Shift from 3 to 5 chooses rows 3, 4 and 5.
    form.OnMouseDown(5, 0, kShift);
    form.OnMouseDown(12, 0, kCtrl); // empty: left out
    const std::string copied = form.CopyRowsCsv();
    // Keeps each line that ends in CRLF, so the expected count of 4 is the header plus rows 3, 4
    // and 5.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> out;
        std::size_t at = 0;
        for (std::size_t end; (end = copied.find("\r\n", at)) != std::string::npos; at = end + 2)
            out.push_back(copied.substr(at, end - at));
        return out;
    }();
    ASSERT_EQ(lines.size(), 4u);
    // rfind(prefix, 0) == 0 is a prefix test; each line only has to begin with the fields shown.
    EXPECT_EQ(lines[0].rfind("Location,Name,Frequency,", 0), 0u);
    EXPECT_EQ(lines[1].rfind("3,C3,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[3].rfind("5,C5,", 0), 0u) << lines[3];
    EXPECT_FALSE(ctx.undo.CanUndo()) << "a copy changes nothing";

    struct Case {
        const char* name;
        int at;
        std::string text;
        std::string names; // of rows at..at+3
        std::string report;
        unsigned steps = 1;
    };
    const std::string header = "Location,Name,Frequency\r\n";
    const Case cases[] = {
        {"the copied rows, from the current row on", 20, copied, "C3 C4 C5 -", ""},
        {"over channels in use", 7, copied, "C3 C4 C5 -", ""},
        {"bad rows are reported and keep their row, the good ones go in", 20,
         header + "1,AA,145.5\r\n2,BB,999\r\n3,CC,\r\n4,DD,146.5\r\n", "AA - - DD",
         "2 of 4 rows pasted. Not pasted:\n"
         "line 3: frequency 999 MHz lies outside every band\n"
         "line 4: no frequency\n"},
        {"no room past channel 800", 799, header + "1,AA,145.5\r\n2,BB,146\r\n3,CC,147\r\n",
         "AA BB",
         "2 of 3 rows pasted. Not pasted:\nline 4: location 801 outside 1..800 of the bank\n"},
        {"whatever their locations, from the current row on", 40,
         header + "\r\n700,AA,145.5\r\n5,BB,146\r\n", "AA BB - -", ""},
        {"channel 1 keeps a transmit band", 1, header + "9,AA,851.0125\r\n2,BB,146\r\n",
         "- BB C3 C4", ""},
        {"no CSV at all", 20, "hello", "- - - -",
         "0 of 1 rows pasted. Not pasted:\nline 1: the header has no Location column\n", 0},
        {"an empty clipboard", 20, "", "- - - -", "The clipboard holds no channel rows.", 0},
    };
    const RadioImage start = ctx.image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.image = start;
        ctx.undo.Clear();
        form.RefreshFromImage();
        // The paste target is the current row.
        form.currentRow = c.at;
        const std::string one = ChannelRecordView(ctx.image, RecordOffset(1)).Name();
        EXPECT_EQ(form.PasteCsv(c.text), c.report);
        // Clamped to 800, so the case at 799 reads only rows 799 and 800.
        std::string names = Names(c.at, std::min(c.at + 3, 800));
        // Row 1's name is not compared in the channel-1 case; the substring from the first space
        // keeps " BB C3 C4" after the "-".
        if (c.at == 1) names = "-" + names.substr(names.find(' ')); // row 1 checked below
        EXPECT_EQ(names, c.names);
        if (c.at == 1) {
            // A TxClassOf result other than -1 means channel 1's frequency lies in a transmit
            // band.
            EXPECT_NE(TxClassOf(ctx.bandLimits, Rec(1).RxFreq()), -1);
        } else {
            EXPECT_EQ(Rec(1).Name(), one);
        }
        // One step, and the grid shows what went in.
        EXPECT_EQ(ctx.undo.UndoCount(), c.steps);
        // Row at + 1 exists in every case, up to 800 for the case at 799.
        EXPECT_EQ(form.Cell(c.at + 1, C::kColName),
                  ChannelRecordView(ctx.image, RecordOffset(c.at + 1)).Name());
        // Cases with no step return false here and skip the check; every other case must come back
        // to the setup image.
        if (form.Undo()) {
            EXPECT_TRUE(ctx.image == start);
        }
    }
}

TEST_F(ChannelRowsTest, CutCopiesThenClears) {
    form.OnMouseDown(4, 0, kPlain);
    form.OnMouseDown(5, 0, kShift);
    // The cut copies and clears in one step; pasting its text at row 30 puts C4 and C5 into rows
    // 30 and 31.
    const std::string text = form.CutRowsCsv();
    EXPECT_NE(text.find("C4"), std::string::npos);
    EXPECT_NE(text.find("C5"), std::string::npos);
    EXPECT_EQ(Names(3, 6), "C3 - - C6");
    EXPECT_EQ(ctx.undo.UndoCount(), 1u);
    form.currentRow = 30;
    EXPECT_EQ(form.PasteCsv(text), "");
    EXPECT_EQ(Names(30, 31), "C4 C5");
}

TEST_F(ChannelRowsTest, RowCommandsApplyAsTheRowTheClipboardAndTheHistoryAllow) {
    using R = C::RowCommand;
    // clip tells the form whether a paste is possible; it defaults to true, so only the Paste
    // checks vary it.
    const auto enabled = [&](R command, bool clip = true) {
        return form.RowCommandEnabled(command, clip);
    };
    form.currentRow = 1;
    EXPECT_FALSE(enabled(R::MoveUp));
    EXPECT_TRUE(enabled(R::MoveDown));
    EXPECT_FALSE(enabled(R::Undo));
    EXPECT_FALSE(enabled(R::Paste, false));
    EXPECT_TRUE(enabled(R::Paste, true));
    // At the last row MoveDown is off and MoveUp is on, the reverse of row 1.
    form.currentRow = C::kLastRow;
    EXPECT_TRUE(enabled(R::MoveUp));
    EXPECT_FALSE(enabled(R::MoveDown));

    // A command run through the dispatcher is a step; Undo then applies.
    form.currentRow = 3;
    std::string copied;
    // Moving down from row 3 swaps channels 3 and 4 and leaves the current row at 4, so the
    // following Copy of that row contains C3.
    EXPECT_EQ(form.RunRowCommand(R::MoveDown, {}, copied), "");
    EXPECT_EQ(Names(2, 5), "C2 C4 C3 C5");
    EXPECT_TRUE(enabled(R::Undo));
    EXPECT_FALSE(enabled(R::Redo));
    EXPECT_EQ(form.RunRowCommand(R::Copy, {}, copied), "");
    EXPECT_NE(copied.find("C3"), std::string::npos);

    form.enabled = false; // a table that is off offers nothing
    EXPECT_FALSE(enabled(R::Copy));
    EXPECT_FALSE(enabled(R::Delete));
}

TEST_F(ChannelRowsTest, HundredsOfStepsUndoAndRedoInOrder) {
    FillDefaultRecord(ctx.image, RecordOffset(799), 0, ctx.bandLimits); // room to insert
    form.RefreshFromImage();
    form.CommitToImage();
    ctx.undo.Clear();
    const RadioImage start = ctx.image;
    // The image after each recorded step, oldest first.
    std::vector<RadioImage> states;
    // Cycles through four kinds of change: renaming channel 1, creating a channel on rows 31
    // onward, moving one of rows 2..8 down, and inserting an empty row at one of rows 3..7.
    for (int i = 0; i < 150; ++i) {
        switch (i % 4) {
        case 0:
            TypeName(1, "N" + std::to_string(i));
            break;
        case 1:
            // For i = 1 this types "146.101" into row 31.
            TypeFreq(30 + i, "146." + std::to_string(100 + i));
            break;
        case 2:
            // With i % 4 == 2, i % 7 spans 0..6, so the row lies in 2..8.
            form.currentRow = 2 + i % 7;
            form.MoveDown();
            break;
        case 3:
            form.currentRow = 3 + i % 5;
            form.InsertEmptyRow();
            break;
        }
        // A move between two empty rows changes nothing and is no step.
        if (ctx.undo.UndoCount() > states.size()) states.push_back(ctx.image);
    }
    // Steps and recorded states must agree, and at least 120 of the 150 changes must have been
    // steps.
    ASSERT_EQ(ctx.undo.UndoCount(), states.size());
    ASSERT_GE(states.size(), 120u);
    // Walks back from the newest step; before each undo the image must equal the state that step
    // produced.
    for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
        ASSERT_TRUE(ctx.image == states[static_cast<std::size_t>(i)]) << i;
        ASSERT_TRUE(form.Undo());
    }
    EXPECT_TRUE(ctx.image == start);
    EXPECT_FALSE(form.Undo());
    // Redo replays the states in the order they were recorded.
    for (const RadioImage& s : states) {
        ASSERT_TRUE(form.Redo());
        ASSERT_TRUE(ctx.image == s);
    }
}

} // namespace
} // namespace vmr
