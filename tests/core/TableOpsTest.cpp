// The channel table's operations over many channels: a value into many cells
// (by the rules of one typed cell), fill down, sort, compact, renumber, rename
// from a template, find, and each as one undo step.
#include "ChannelFormFixture.h"

#include "app/ComboFunctions.h"
#include "editors/channels/TableOps.h"
#include "editors/channels/TableToolForms.h"

#include <gtest/gtest.h>

namespace vmr {

namespace ch = layout::channel;
namespace {

using testing::LoadStartUpState;
using C = ProgramForm;

// Each test starts from bank A holding four named channels with gaps, as the comment in SetUp
// lists. Names shows empty rows as "-".
class TableOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadStartUpState(ctx);
        // Bank A: 1 "ONE" 145.5, 2 "TWO" 435, 4 "AIR" 118.00833 (receive only),
        // 6 "FOUR" 146.0; 3 and 5 empty.
        Put(1, 14550000, "ONE");
        Put(2, 43500000, "TWO");
        Clear(3);
        Put(4, 11800833, "AIR");
        Clear(5);
        Put(6, 14600000, "FOUR");
        // Every later row of the bank is cleared, so whole-bank operations see only these four
        // channels.
        for (int n = 7; n <= kBankRows; ++n) Clear(n);
        // Power 0 on all four, so setting "High" later changes each of them.
        for (int n : {1, 2, 4, 6}) ChannelRecord(ctx.image, RecordOffset(n)).Set(ch::kPower, 0);
        // As the table stores it.
        ProgramForm form(ctx);
        // Refreshing and committing through the table first, so later results can be compared byte
        // for byte with what the table writes.
        form.RefreshFromImage();
        form.CommitToImage();
    }

    void Put(int channel, int rx, const char* name) {
        FillDefaultRecord(ctx.image, RecordOffset(channel), rx, ctx.bandLimits);
        ChannelRecord(ctx.image, RecordOffset(channel)).SetName(name);
    }
    // An empty record, filled according to the band limits.
    void Clear(int channel) { FillEmptyRecord(ctx.image, RecordOffset(channel), ctx.bandLimits); }

    std::string Name(int channel) const {
        return ChannelRecordView(ctx.image, RecordOffset(channel)).Name();
    }
    bool Empty(int channel) const { return IsChannelEmpty(ctx.image, channel); }
    std::vector<std::string> Names(int from, int to) const {
        std::vector<std::string> out;
        // "-" marks an empty row in the expected name lists.
        for (int n = from; n <= to; ++n) out.push_back(Empty(n) ? "-" : Name(n));
        return out;
    }

    AppContext ctx;
};

// A value for many cells goes through the typed cell's rules: each accepted
// value leaves the record exactly as typing it into the table does; what the
// cell would correct instead is refused and the cell keeps its value.
TEST_F(TableOpsTest, AColumnValueStoresWhatTypingStoresAndRefusesWhatTypingCorrects) {
    struct Case {
        int row, column;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {2, C::kColRx, "146.0", true},
        {2, C::kColRx, "145.1234", true}, // snapped to the band's raster
        {2, C::kColRx, "118.0", true},    // a receive-only band is fine off channel 1
        {1, C::kColRx, "118.0", false},   // channel 1 keeps a transmit band
        {2, C::kColRx, "5000", false},    // outside every band
        {2, C::kColRx, "0", false},
        {2, C::kColTx, "436.0", true},
        {2, C::kColPower, "High", true},
        {2, C::kColPower, "Huge", false},
        {2, C::kColScan, "Skip", true},
        {2, C::kColCtcss, "88.5", true},
        {2, C::kColCtcss, "300", false},
        {2, C::kColDcs, "754", true},
        {2, C::kColDcs, "999", false},
        {2, C::kColName, "NEW", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(C::kHeaders[static_cast<std::size_t>(c.column)]) + " " + c.text);
        // A copy, so ctx.image stays the starting point for the typed comparison and for each
        // case.
        RadioImage bulk = ctx.image;
        const TableOutcome out =
            SetColumns(bulk, ctx.bandLimits, Bank::A, {c.row}, {{c.column, c.text}});
        // One cell per case, so refusedCells is 0 or 1.
        EXPECT_EQ(out.refusedCells, c.accepted ? 0 : 1);
        if (!c.accepted) {
            // A refused value leaves the copy byte for byte as it was.
            EXPECT_EQ(bulk, ctx.image);
            continue;
        }
        // A separate context with the same image, tones and limits, where the same value is
        // entered through the table's own editor.
        AppContext typed;
        typed.image = ctx.image;
        typed.tones = ctx.tones;
        typed.bandLimits = ctx.bandLimits;
        ProgramForm form(typed);
        form.RefreshFromImage();
        form.currentRow = c.row;
        form.currentCol = c.column;
        form.BeginEdit();
        // The editor opened by BeginEdit decides which box takes the text. List columns choose
        // their entry by its text.
        switch (form.ActiveEditor()) {
        case C::Editor::Freq:
            form.freqEdit.text = c.text;
            break;
        case C::Editor::Name:
            form.nameEdit.text = c.text;
            break;
        case C::Editor::Ctcss:
            form.ctcssEdit.text = c.text;
            break;
        case C::Editor::Dcs:
            form.dcsEdit.text = c.text;
            break;
        default:
            SelectText(form.listEdit, c.text);
            break;
        }
        form.CommitEditor();
        form.CommitToImage();
        // The bulk path ends with FinaliseImage, as the typed path ends with CommitToImage, before
        // the two images are compared.
        FinaliseImage(bulk, ctx.bandLimits);
        EXPECT_EQ(bulk, typed.image) << testing::DiffOffsets(bulk, typed.image);
    }
}

TEST_F(TableOpsTest, ManyRowsCountTheirRefusalsAndSkipEmptyChannels) {
    // Power into 1..6: four channels change, the empty rows are left alone.
    TableOutcome out = SetColumns(ctx.image, ctx.bandLimits, Bank::A, {1, 2, 3, 4, 5, 6},
                                  {{C::kColPower, "High"}});
    // Only the four channels change. Empty rows 3 and 5 are skipped, not counted as refused, and
    // stay empty.
    EXPECT_EQ(out.changedChannels, 4);
    EXPECT_EQ(out.refusedCells, 0);
    EXPECT_TRUE(Empty(3));
    // A receive-only frequency: channel 1 refuses it, the others take it, and the
    // empty rows become channels as a typed "Rx Freq" makes them.
    out = SetColumns(ctx.image, ctx.bandLimits, Bank::A, {1, 2, 3}, {{C::kColRx, "120.0"}});
    // Channel 1 refuses the receive-only 120.0. Channel 2 changes and empty channel 3 becomes a
    // channel, so 2 changed and 1 refused.
    EXPECT_EQ(out.refusedCells, 1);
    EXPECT_EQ(out.changedChannels, 2);
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(1)).RxFreq(), 14550000);
    // 120.0 MHz is 12000000 units.
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(3)).RxFreq(), 12000000);
    // An empty "Rx Freq" clears channels; channel 1 stays and is counted.
    out = SetColumns(ctx.image, ctx.bandLimits, Bank::A, {1, 2}, {{C::kColRx, ""}});
    // Channel 1 refuses to be cleared and counts as one refusal, while channel 2 is emptied.
    EXPECT_EQ(out.refusedCells, 1);
    EXPECT_TRUE(Empty(2));
    EXPECT_FALSE(Empty(1));
    // The text uses the singular for counts of one.
    EXPECT_EQ(DescribeOutcome(out), "1 channel changed, 1 cell refused (kept its value)");
}

// The rows are given out of order, yet the source is channel 2, the lowest row, so the order is
// the table's. Channels 4 and 6 take its power 2, and empty channel 5 is skipped.
TEST_F(TableOpsTest, FillDownCopiesTheFirstChosenCell) {
    ChannelRecord(ctx.image, RecordOffset(2)).Set(ch::kPower, 2);
    const TableOutcome out =
        FillDown(ctx.image, ctx.bandLimits, Bank::A, {6, 2, 4, 5}, C::kColPower);
    EXPECT_EQ(out.changedChannels, 2);
    for (int n : {4, 6})
        EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(n)).Get(ch::kPower), 2);
    EXPECT_TRUE(Empty(5));
    // An empty source is refused with a message.
    EXPECT_EQ(FillDown(ctx.image, ctx.bandLimits, Bank::A, {3, 4}, C::kColPower).refusal,
              "The first chosen channel is empty.");
}

// Sort moves whole channels within the chosen rows, empty ones last, and an empty row list means
// the whole bank. By name over 2..6 the result is AIR, FOUR, TWO. Sorting rows 2, 4 and 6 fills
// only those rows, leaving 3 and 5 empty. A whole-bank ascending frequency sort is refused and
// changes nothing, since AIR would become channel 1.
TEST_F(TableOpsTest, SortOrdersTheChosenLocationsAndPutsEmptyChannelsLast) {
    const RadioImage start = ctx.image;
    struct Case {
        int column;
        bool descending;
        std::vector<int> rows;
        std::vector<std::string> names; // channels 1..6 afterwards
        std::string refusal;
    };
    const Case cases[] = {
        {C::kColName, false, {2, 3, 4, 5, 6}, {"ONE", "AIR", "FOUR", "TWO", "-", "-"}, ""},
        {C::kColRx, true, {2, 3, 4, 5, 6}, {"ONE", "TWO", "FOUR", "AIR", "-", "-"}, ""},
        {C::kColRx, false, {2, 4, 6}, {"ONE", "AIR", "-", "FOUR", "-", "TWO"}, ""},
        // Whole bank by frequency: 118 MHz would become channel 1.
        {C::kColRx,
         false,
         {},
         {"ONE", "TWO", "-", "AIR", "-", "FOUR"},
         std::string(C::kFirstChannelText)},
        {C::kColRx, true, {}, {"TWO", "FOUR", "ONE", "AIR", "-", "-"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(C::kHeaders[static_cast<std::size_t>(c.column)]) +
                     (c.descending ? " down" : " up"));
        // Each case starts from the same image.
        ctx.image = start;
        const TableOutcome out =
            SortChannels(ctx.image, ctx.bandLimits, Bank::A, c.rows, c.column, c.descending);
        EXPECT_EQ(out.refusal, c.refusal);
        EXPECT_EQ(Names(1, 6), c.names);
    }
}

TEST_F(TableOpsTest, CompactAndRenumberMoveWholeChannelsAndKeepChannelOne) {
    const RadioImage start = ctx.image;
    // Compacting the whole bank moves AIR to 3 and FOUR to 4 and empties 6, so three locations
    // change.
    EXPECT_EQ(CompactChannels(ctx.image, ctx.bandLimits, Bank::A, {}).changedChannels, 3);
    EXPECT_EQ(Names(1, 6), (std::vector<std::string>{"ONE", "TWO", "AIR", "FOUR", "-", "-"}));

    struct Case {
        std::vector<int> rows;
        int start;
        std::vector<std::string> names; // channels 1..8 afterwards
        std::string refusal;
    };
    // Renumbering moves the chosen channels in order to consecutive rows from start. It is refused
    // when a target is in use, when channel 1 would move, or when the rows from start would run
    // past the bank's end.
    const Case cases[] = {
        {{4, 6}, 7, {"ONE", "TWO", "-", "-", "-", "-", "AIR", "FOUR"}, ""},
        {{2, 4}, 3, {"ONE", "-", "TWO", "AIR", "-", "FOUR", "-", "-"}, ""},
        {{4}, 6, {}, "Channel 6 is in use."},
        {{1, 2}, 3, {}, std::string(C::kFirstChannelText)},
        {{4, 6}, 800, {}, "There is no room for 2 channels from channel 800."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ctx.image = start;
        const TableOutcome out =
            RenumberChannels(ctx.image, ctx.bandLimits, Bank::A, c.rows, c.start);
        EXPECT_EQ(out.refusal, c.refusal);
        // A refused renumber leaves the whole image unchanged.
        if (c.refusal.empty())
            EXPECT_EQ(Names(1, 8), c.names);
        else
            EXPECT_EQ(ctx.image, start);
    }
}

// Channels 1..6 are copied to 801..806. Sorting bank B changes only 802..806, and a whole-bank
// frequency sort is refused there too. FindChannels returns bank-relative rows, 4 for channel 804,
// and "air" matching "AIR" shows names are compared without case.
TEST_F(TableOpsTest, BankBIsTheSameTableEightHundredChannelsOn) {
    for (int n = 1; n <= 6; ++n)
        std::copy_n(ctx.image.data() + RecordOffset(n), kRecordSize,
                    ctx.image.data() + RecordOffset(800 + n));
    const RadioImage start = ctx.image;
    SortChannels(ctx.image, ctx.bandLimits, Bank::B, {2, 3, 4, 5, 6}, C::kColName, false);
    EXPECT_EQ(Names(801, 806), (std::vector<std::string>{"ONE", "AIR", "FOUR", "TWO", "-", "-"}));
    EXPECT_EQ(Names(1, 6), (std::vector<std::string>{"ONE", "TWO", "-", "AIR", "-", "FOUR"}));
    EXPECT_EQ(SortChannels(ctx.image, ctx.bandLimits, Bank::B, {}, C::kColRx, false).refusal,
              C::kFirstChannelText);
    EXPECT_EQ(FindChannels(start, Bank::B, FindBy::Name, "air"), std::vector<int>{4});
}

// Only the four non-empty channels are renamed, and n counts them, so AIR, channel 4, gets n = 3.
// {n:02} pads with zeros, {n:3} with spaces, and {ch} uses the channel number. {mhz:.0f} rounds
// 145.5 to 146. Broken braces, unknown fields and unreadable formats are refused with the texts
// shown.
TEST_F(TableOpsTest, RenameFromATemplateCutsToTheNameAndItsKeys) {
    struct Case {
        const char* pattern;
        int start, step;
        std::vector<std::string> names; // channels 1, 2, 4, 6
        std::string error;
        std::string refused = ""; // characters the name's keys cannot type
    };
    const Case cases[] = {
        {"RPT{n:02}", 1, 1, {"RPT01", "RPT02", "RPT03", "RPT04"}, ""},
        {"C{n:3}", 10, 5, {"C 10", "C 15", "C 20", "C 25"}, ""},
        {"{ch:03}", 1, 1, {"001", "002", "004", "006"}, ""},
        // A name has no "." key: the point is refused and dropped.
        {"{mhz:.3f}", 1, 1, {"145500", "435000", "118008", "146000"}, "", "."},
        {"{mhz:.0f}-{n}", 1, 1, {"146-1", "435-2", "118-3", "146-4"}, ""},
        {"{khz}", 1, 1, {"145500", "435000", "118008", "146000"}, ""},
        {"{band}", 1, 1, {"150M", "450M", "108M", "150M"}, ""},
        {"{name}{n}", 1, 1, {"ONE1", "TWO2", "AIR3", "FOUR4"}, ""},
        {"{nope}",
         1,
         1,
         {},
         "Unknown field {nope}: use {name}, {n}, {ch}, {mhz}, {khz} or {band}."},
        {"{n", 1, 1, {}, "A \"{\" without its \"}\" (write \"{{\" for the character)."},
        {"n}", 1, 1, {}, "A \"}\" without its \"{\" (write \"}}\" for the character)."},
        {"{mhz:.9f}", 1, 1, {}, "The format of {mhz:.9f} cannot be read."},
    };
    const RadioImage start = ctx.image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ctx.image = start;
        const RenameOptions options{c.pattern, c.start, c.step};
        // The preview takes the same rows and options as the rename, and must report the same
        // error and the same names the rename then stores.
        const RenamePreview preview =
            PreviewRename(ctx.image, ctx.bandLimits, Bank::A, {1, 2, 3, 4, 5, 6}, options);
        EXPECT_EQ(preview.error, c.error);
        const TableOutcome out =
            RenameChannels(ctx.image, ctx.bandLimits, Bank::A, {1, 2, 3, 4, 5, 6}, options);
        if (!c.error.empty()) {
            EXPECT_EQ(out.refusal, c.error);
            EXPECT_EQ(ctx.image, start);
            continue;
        }
        // One line per non-empty channel; empty channels 3 and 5 are left out.
        ASSERT_EQ(preview.lines.size(), 4u);
        std::vector<std::string> previewed;
        for (const RenameLine& line : preview.lines) previewed.push_back(line.newName);
        EXPECT_EQ(previewed, c.names);
        // Only the first line's refused characters are checked; for {mhz:.3f} that is the point.
        EXPECT_EQ(preview.lines[0].refused, c.refused);
        EXPECT_EQ((std::vector<std::string>{Name(1), Name(2), Name(4), Name(6)}), c.names);
    }
    // Characters the name's keys cannot type are shown and dropped; a long text is cut.
    const RenamePreview preview =
        PreviewRename(ctx.image, ctx.bandLimits, Bank::A, {2}, {"A\tB{{C}}D\xC3\xA9LONGER", 1, 1});
    ASSERT_EQ(preview.lines.size(), 1u);
    EXPECT_EQ(preview.lines[0].oldName, "TWO");
    EXPECT_TRUE(preview.lines[0].cut);
    EXPECT_NE(preview.lines[0].refused.find('\t'), std::string::npos);
    EXPECT_EQ(preview.lines[0].newName.size(), kNameLength);
    for (char ch : preview.lines[0].newName) EXPECT_TRUE(NameKeyAllowed(ch)) << ch;
}

// Channel 2 decodes DCS 754 (type 3). Channel 6 decodes CTCSS 88.5, stored as 885 in tenths (type
// 1), and transmits on 145.0.
TEST_F(TableOpsTest, FindMatchesFrequencyNameAndTheToneInUse) {
    ChannelRecord two(ctx.image, RecordOffset(2));
    two.Set(ch::kDecodeType, 3);
    two.SetDcs(754);
    ChannelRecord four(ctx.image, RecordOffset(6));
    four.Set(ch::kDecodeType, 1);
    four.SetCtcss(885);
    four.SetTxFreq(14500000);
    struct Case {
        FindBy by;
        const char* query;
        std::vector<int> rows;
    };
    // A frequency query matches a channel whose receive or transmit frequency equals it: "145.0"
    // finds channel 6 by its transmit, and "1" finds nothing. A name query matches any part of the
    // name, so "o" finds three channels and an empty query finds none. A tone query matches only
    // the tone the channel decodes, with or without "D".
    const Case cases[] = {
        {FindBy::Frequency, "435", {2}}, {FindBy::Frequency, "145.0", {6}}, // its Tx
        {FindBy::Frequency, "1", {}},    {FindBy::Name, "o", {1, 2, 6}},
        {FindBy::Name, "", {}},          {FindBy::Tone, "88.5", {6}},
        {FindBy::Tone, "D754", {2}},     {FindBy::Tone, "754", {2}},
        {FindBy::Tone, "100.0", {}}, // channel 1 holds 100.0 but does not use it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(FindChannels(ctx.image, Bank::A, c.by, c.query), c.rows);
    }
    // FindNext returns the next match after the given row, wrapping round to the first, and 0 when
    // nothing matches.
    EXPECT_EQ(FindNext(ctx.image, Bank::A, FindBy::Name, "o", 2), 6);
    EXPECT_EQ(FindNext(ctx.image, Bank::A, FindBy::Name, "o", 6), 1); // round again
    EXPECT_EQ(FindNext(ctx.image, Bank::A, FindBy::Name, "zz", 1), 0);
}

TEST_F(TableOpsTest, EachOperationIsOneUndoStepAndARefusalRecordsNothing) {
    const RadioImage start = ctx.image;
    const auto sort = [&](RadioImage& image) {
        return SortChannels(image, ctx.bandLimits, Bank::A, {2, 3, 4, 5, 6}, C::kColName, false);
    };
    // Rows 2, 3, 4 and 6 change (2 becomes AIR, 3 FOUR, 4 TWO, 6 empty), and the whole sort is one
    // step labelled "Sort".
    EXPECT_EQ(RunTableStep(ctx, "Sort", sort).changedChannels, 4);
    EXPECT_EQ(ctx.undo.UndoCount(), 1u);
    EXPECT_EQ(ctx.undo.UndoLabel(), "Sort");
    const RadioImage sorted = ctx.image;
    // Sorting again changes nothing and records nothing.
    RunTableStep(ctx, "Sort", sort);
    EXPECT_EQ(ctx.undo.UndoCount(), 1u);
    // A refused operation leaves the image as it was and records no step.
    const TableOutcome refused = RunTableStep(ctx, "Renumber", [&](RadioImage& image) {
        return RenumberChannels(image, ctx.bandLimits, Bank::A, {1}, 9);
    });
    EXPECT_EQ(refused.refusal, C::kFirstChannelText);
    EXPECT_EQ(ctx.image, sorted);
    EXPECT_EQ(ctx.undo.UndoCount(), 1u);

    // One Undo returns the whole sort, and Redo brings it back.
    ASSERT_TRUE(ctx.undo.Undo(ctx.image));
    EXPECT_EQ(ctx.image, start) << testing::DiffOffsets(ctx.image, start);
    ASSERT_TRUE(ctx.undo.Redo(ctx.image));
    EXPECT_EQ(ctx.image, sorted);
}

// The tools' dialogs without a window: what they say before they apply, and
// the one step each applies.
TEST_F(TableOpsTest, ToolFormsSayWhatWillChangeAndApplyAsOneStep) {
    // Column entries start at Rx Freq, so a table column c is entry c − 1.
    BulkEditForm bulk(ctx, Bank::A, {1, 2, 3});
    ASSERT_EQ(bulk.columns.front().header, "Rx Freq");
    EXPECT_EQ(bulk.Summary(), "3 chosen channels: 0 will change");
    BulkEditForm::Column& power = bulk.columns[C::kColPower - 1];
    // The power column is a list, not free text.
    EXPECT_FALSE(power.editable);
    EXPECT_EQ(power.text, "Low"); // a list column starts at its first entry
    power.use = true;
    power.text = "High";
    BulkEditForm::Column& rx = bulk.columns[C::kColRx - 1];
    rx.use = true;
    // Counted before applying: channel 1 refuses 118.0 but still changes power, 2 changes and 3
    // becomes a channel, so 3 change and 1 cell is refused.
    rx.text = "118.0"; // refused for channel 1, a new channel at 3
    EXPECT_EQ(bulk.Summary(), "3 chosen channels: 3 will change, 1 cell refused");
    EXPECT_EQ(DescribeOutcome(bulk.Apply()), "3 channels changed, 1 cell refused (kept its value)");
    EXPECT_EQ(ctx.undo.UndoLabel(), "Bulk edit");

    RenameForm rename(ctx, Bank::A, {2, 4});
    rename.pattern = "R.{n:02}";
    rename.start = "7";
    // Each line shows the number, the old name, the new name and the characters without a key. "."
    // has none, so counting from 7 gives R07 and R08.
    EXPECT_EQ(rename.PreviewLines(),
              (std::vector<std::string>{"   2  TWO     ->  R07   (no key for: .)",
                                        "   4  AIR     ->  R08   (no key for: .)"}));
    rename.pattern = "{x}";
    // An error in the pattern is shown in place of the lines.
    EXPECT_EQ(rename.PreviewLines().front().substr(0, 17), "Unknown field {x}");

    ProgramForm table(ctx);
    table.RefreshFromImage();
    table.currentRow = 5;
    // With only the current cell, tools apply to the whole bank and fill down is off.
    TableChoice choice = ChoiceOf(table); // the current cell alone
    EXPECT_EQ(SortForm(ctx, Bank::A, ToolRows(choice)).Scope(), "The whole bank");
    EXPECT_FALSE(TableToolEnabled(TableTool::FillDown, choice));
    table.SelectRows(2, 4);
    table.currentCol = C::kColNumber;
    choice = ChoiceOf(table);
    SortForm sort(ctx, Bank::A, ToolRows(choice));
    EXPECT_EQ(sort.Scope(), "Channels 2 to 4 (3 chosen)");
    EXPECT_EQ(sort.keys.front(), "Rx Freq");
    // Rows are chosen but the current column is the number column, so fill down has no column of
    // data.
    EXPECT_FALSE(TableToolEnabled(TableTool::FillDown, choice)); // no column of data
    table.SelectCellBlock(2, C::kColPower, 4, C::kColScan);
    choice = ChoiceOf(table);
    EXPECT_TRUE(TableToolEnabled(TableTool::FillDown, choice));
    EXPECT_EQ(choice.rows, (std::vector<int>{2, 3, 4}));
    // Fill down a block: each column from its first cell.
    ChannelRecord(ctx.image, RecordOffset(2)).Set(ch::kScan, 1);
    const TableOutcome filled = FillDownChoice(ctx.image, ctx.bandLimits, Bank::A, choice);
    EXPECT_EQ(filled.changedChannels, 2); // 3 (made by the bulk edit above) and 4
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(4)).Get(ch::kScan), 1);
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(4)).Get(ch::kPower),
              ChannelRecordView(ctx.image, RecordOffset(2)).Get(ch::kPower));
    // Each tool carries its shortcut keys.
    EXPECT_EQ(TableToolOf(TableTool::Find).keys, "Ctrl+F");
}

// Cells chosen in the table: blocks by Shift+click, Shift+arrows and a drag,
// single cells by Ctrl+click, a column by its header; plain clicks and keys
// forget them.
TEST_F(TableOpsTest, TheTableChoosesCellsAndBlocks) {
    ProgramForm form(ctx);
    form.RefreshFromImage();
    using K = GridForm::Key;
    const auto chosen = [&form] {
        std::string out;
        for (int r : form.CellSelectionRows())
            for (int c = 1; c < C::kColumns; ++c)
                if (form.CellSelected(r, c))
                    out += std::to_string(r) + ":" + std::to_string(c) + " ";
        return out;
    };
    // Power is column 7, Scan 8 and Name 11, as the lists below show.
    form.OnMouseDown(2, C::kColPower);
    EXPECT_EQ(form.ActiveEditor(), C::Editor::List); // a plain click edits, as ever
    // Shift+click extends a block from the clicked cell and closes the editor.
    form.OnMouseDown(4, C::kColScan, {.shift = true, .ctrl = false});
    EXPECT_EQ(form.ActiveEditor(), C::Editor::None);
    EXPECT_EQ(chosen(), "2:7 2:8 3:7 3:8 4:7 4:8 ");
    // Ctrl+click toggles one cell: the first adds 6:11, the second takes it out.
    form.OnMouseDown(6, C::kColName, {.shift = false, .ctrl = true});
    EXPECT_EQ(chosen(), "2:7 2:8 3:7 3:8 4:7 4:8 6:11 ");
    form.OnMouseDown(6, C::kColName, {.shift = false, .ctrl = true});
    EXPECT_EQ(chosen(), "2:7 2:8 3:7 3:8 4:7 4:8 ");
    EXPECT_EQ(form.CellSelectionRows(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(form.SelectedCellColumns(), (std::vector<int>{C::kColPower, C::kColScan}));

    form.OnGridKey(K::Down); // a plain key forgets them
    EXPECT_FALSE(form.HasCellSelection());
    form.OnGridShiftKey(K::Down);
    form.OnGridShiftKey(K::Down);
    form.OnGridShiftKey(K::Left);
    // Two Shift+Down and one Shift+Left extend the block from there to 9:10.
    EXPECT_EQ(chosen(), "7:10 7:11 8:10 8:11 9:10 9:11 "); // from 7:11, where Down went

    form.OnMouseDown(1, C::kColRx);
    // Dragging from a pressed cell chooses a block and opens no editor.
    form.OnMouseDrag(3, C::kColRx);
    EXPECT_EQ(form.ActiveEditor(), C::Editor::None);
    EXPECT_EQ(chosen(), "1:1 2:1 3:1 ");

    // Row 0 is the header, and a click there chooses every row of that column, kLastRow of them.
    form.OnMouseDown(0, C::kColName); // the header
    EXPECT_EQ(form.SelectedCellRows(C::kColName).size(), static_cast<std::size_t>(C::kLastRow));
    // Column 0 is the number column, and a click there forgets the chosen cells.
    form.OnMouseDown(3, 0); // the number column
    EXPECT_FALSE(form.HasCellSelection());
}

// A value typed into one of several chosen cells of a column goes into all of
// them by the typed cell's rules, as one step; the refused ones are counted.
TEST_F(TableOpsTest, TypingIntoChosenCellsOfAColumnStoresThemAllAsOneStep) {
    ProgramForm form(ctx);
    form.RefreshFromImage();
    form.SelectCellBlock(1, C::kColRx, 4, C::kColRx);
    form.currentRow = 2;
    form.currentCol = C::kColRx;
    form.BeginEdit();
    form.freqEdit.text = "120.0";
    // The block is chosen before editing, so the committed text goes into every cell of it.
    form.CommitEditor();
    // Channel 1 keeps its transmit band; 3 becomes a channel; 2 and 4 change.
    EXPECT_EQ(form.Cell(1, C::kColRx), "145.50000");
    for (int r : {2, 3, 4}) EXPECT_EQ(form.Cell(r, C::kColRx), "120.00000") << r;
    // TakeStatus returns the status once and then empties it.
    EXPECT_EQ(form.TakeStatus(), "3 channels changed, 1 cell refused (kept its value)");
    EXPECT_EQ(form.TakeStatus(), "");
    EXPECT_EQ(ctx.undo.UndoCount(), 1u);
    EXPECT_EQ(ctx.undo.UndoLabel(), "Typing into many cells");
    // One Undo brings back every cell, including channel 2's 435 and empty channel 3.
    ASSERT_TRUE(form.Undo());
    EXPECT_EQ(form.Cell(2, C::kColRx), "435.00000");
    EXPECT_TRUE(form.IsRowEmpty(3));

    // A list column: the chosen entry.
    form.SelectCellBlock(2, C::kColPower, 6, C::kColPower);
    form.currentRow = 6;
    form.currentCol = C::kColPower;
    form.BeginEdit();
    SelectText(form.listEdit, "High");
    // Unlike a frequency, a list value does not turn empty channel 5 into a channel.
    form.CommitEditor();
    for (int r : {2, 4, 6}) EXPECT_EQ(form.Cell(r, C::kColPower), "High") << r;
    EXPECT_TRUE(form.IsRowEmpty(5));
}

} // namespace
} // namespace vmr
