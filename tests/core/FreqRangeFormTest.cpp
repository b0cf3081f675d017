// The frequency range editor: normalising at opening and storing, the access
// code, the cell editor's commit rules and moves, the close rules, the band
// table and cache it stores, and the channels reset afterwards.
#include "ChannelFormFixture.h"

#include "codeplug/BandReset.h"
#include "editors/settings/FreqRangeForm.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vmr {
namespace {

namespace bt = layout::bandTable;
using F = FreqRangeForm;
using Row = std::array<std::string, 4>;

// Frequencies are integers in 10 Hz units, so MHz(145.007) is 14500700. Adding 0.5 before
// truncating rounds to the nearest unit, so MHz(29.7) is 2970000 even when the double product
// lands just below it.
constexpr int MHz(double mhz) {
    return static_cast<int>(mhz * 100000.0 + 0.5);
}

class FreqRangeFormTest : public ::testing::Test {
public:
    // Each test starts from the start-up state with the grid unlocked, so cells accept edits.
    // Tests that need a locked grid clear the flag after SetUp.
    void SetUp() override {
        testing::LoadStartUpState(ctx);
        ctx.AccessUnlocked = true;
    }

    // Band b's four limits in the image; 0 is stored as not set (00 00 00 00).
    void WriteBand(int b, int rl, int ru, int tl = 0, int tu = 0) {
        // Addresses band b's record in the band table; each Set writes one limit field of that
        // record.
        layout::Record rec(ctx.image, bt::kRegion, b);
        rec.Set(bt::kRxLower, rl);
        rec.Set(bt::kRxUpper, ru);
        rec.Set(bt::kTxLower, tl);
        rec.Set(bt::kTxUpper, tu);
    }
    std::array<int, 4> StoredBand(int b) const {
        const layout::ConstRecord rec(ctx.image, bt::kRegion, b);
        return {rec.Get(bt::kRxLower), rec.Get(bt::kRxUpper), rec.Get(bt::kTxLower),
                rec.Get(bt::kTxUpper)};
    }
    // Grid row 0 holds the headers and column 0 the band names; columns 1 to 4 hold Rx lower, Rx
    // upper, Tx lower and Tx upper, the order of F::kRxLower to F::kTxUpper.
    static Row RowOf(const F& f, int band) {
        const int r = F::RowOf(band);
        return {f.Cell(r, 1), f.Cell(r, 2), f.Cell(r, 3), f.Cell(r, 4)};
    }
    // Opens the editor on a cell, types text and leaves the editor.
    static void Type(F& f, int band, int col, const std::string& text) {
        f.OnMouseDown(F::RowOf(band), col);
        // ShownEditor returns 0 while the cell editor is open. A fatal failure here ends only this
        // helper, so the calling test goes on and fails on its own checks.
        ASSERT_EQ(f.ShownEditor(), 0) << "no editor on band " << band << " column " << col;
        f.cellEdit.text = text;
        // Applies the cell commit rules to the typed text and closes the editor.
        f.CommitEditor();
    }

    AppContext ctx;
};

TEST_F(FreqRangeFormTest, GridShowsBandNamesAndTheStoredLimits) {
    F f(ctx);
    f.Open();
    EXPECT_EQ(f.Cell(0, 0), "No.");
    EXPECT_EQ(f.Cell(0, 4), "Tx Upper");
    EXPECT_EQ(f.Cell(F::RowOf(k30M), 0), "30M");
    EXPECT_EQ(f.Cell(F::RowOf(k850M), 0), "850M");
    // The default codeplug's 150M limits; 60M below has no limits set, so all four of its cells
    // are empty.
    EXPECT_EQ(RowOf(f, k150M), (Row{"136.00000", "174.00000", "144.00000", "148.00000"}));
    EXPECT_EQ(RowOf(f, k60M), (Row{"", "", "", ""}));
}

// Opening and storing normalise every band whose Rx lower limit is set.
TEST_F(FreqRangeFormTest, OpeningNormalisesAndClosingRewritesTheTable) {
    struct Case {
        const char* what;
        int band;
        std::array<int, 4> stored;
        Row shown;
    };
    // These cases show each band's hard range: 134 to 180 for 150M, 400 to 512 for 450M, 26 to 33
    // for 30M. A bad Rx lower becomes the band minimum, and a missing or too-high Rx upper becomes
    // the band maximum. Tx limits are clamped into Rx. A band with no Rx lower is left as stored,
    // and the receive-only bands lose their Tx limits.
    const Case cases[] = {
        {"Rx lower below the band",
         k150M,
         {MHz(100), MHz(174), 0, 0},
         {"134.00000", "174.00000", "", ""}},
        {"Rx lower at the band maximum",
         k150M,
         {MHz(180), MHz(180), 0, 0},
         {"134.00000", "180.00000", "", ""}},
        {"Rx lower not below Rx upper",
         k450M,
         {MHz(450), MHz(440), 0, 0},
         {"400.00000", "440.00000", "", ""}},
        {"Rx upper above the band",
         k450M,
         {MHz(430), MHz(600), 0, 0},
         {"430.00000", "512.00000", "", ""}},
        {"Rx upper not set", k30M, {MHz(28), 0, 0, 0}, {"26.00000", "33.00000", "", ""}},
        {"Tx lower below Rx lower",
         k150M,
         {MHz(144), MHz(146), MHz(140), MHz(146)},
         {"144.00000", "146.00000", "144.00000", "146.00000"}},
        {"Tx upper above Rx upper",
         k150M,
         {MHz(144), MHz(146), MHz(144), MHz(150)},
         {"144.00000", "146.00000", "144.00000", "146.00000"}},
        {"empty band left alone",
         k350M,
         {0, MHz(390), MHz(330), 0},
         {"", "390.00000", "330.00000", ""}},
        {"air band transmit limits dropped",
         k108M,
         {MHz(118), MHz(130), MHz(118), MHz(130)},
         {"118.00000", "130.00000", "", ""}},
        {"850M transmit limits dropped",
         k850M,
         {MHz(851), MHz(869), MHz(851), MHz(869)},
         {"851.00000", "869.00000", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calls SetUp again so that each case starts from a fresh context; the fixture ran SetUp
        // only once, before the test body.
        SetUp();
        // While locked, CommitToImage stores the normalised grid, so the stored values equal the
        // shown cells parsed back.
        ctx.AccessUnlocked = false; // locked: a store stores the grid as shown
        WriteBand(c.band, c.stored[0], c.stored[1], c.stored[2], c.stored[3]);
        F f(ctx);
        f.Open();
        EXPECT_EQ(RowOf(f, c.band), c.shown);
        f.CommitToImage();
        std::array<int, 4> expected{};
        for (int i = 0; i < 4; ++i)
            expected[i] = c.shown[i].empty() ? 0 : ParseFreqText(c.shown[i]);
        EXPECT_EQ(StoredBand(c.band), expected);
    }
}

TEST_F(FreqRangeFormTest, UnsetLimitsAreStoredAsZeroBytes) {
    // Fills two of 60M's fields with 0xFF. After opening and storing, all bytes of the record are
    // zero, so limits that are not set are written as zero bytes and not kept as they were.
    layout::Record(ctx.image, bt::kRegion, k60M).Fill(bt::kRxLower, 0xFF);
    layout::Record(ctx.image, bt::kRegion, k60M).Fill(bt::kTxUpper, 0xFF);
    F f(ctx);
    f.Open();
    f.CommitToImage();
    const std::size_t at = bt::kRegion.RecordOffset(k60M);
    for (std::size_t i = 0; i < bt::kRegion.recordSize; ++i)
        EXPECT_EQ(ctx.image[at + i], 0x00) << i;
}

TEST_F(FreqRangeFormTest, AccessCodeUnlocksTheGridForTheRestOfTheRun) {
    ctx.AccessUnlocked = false;
    F f(ctx);
    f.Open();
    EXPECT_FALSE(f.enabled);
    EXPECT_FALSE(f.PromptShown());
    // On a locked grid, neither a click nor Enter opens an editor.
    f.OnMouseDown(F::RowOf(k150M), 1);
    f.OnGridKey(GridForm::Key::Enter);
    EXPECT_EQ(f.ShownEditor(), GridForm::kNoEditor);

    // F11 shows the access code prompt.
    f.OnF11();
    EXPECT_TRUE(f.PromptShown());
    // Near misses and the empty text are all refused: the match is exact, including case and
    // trailing spaces. A refusal leaves the typed text, the prompt and the lock as they were.
    for (const char* wrong : {"3517qwv", "3517QW", "3517QWV ", ""}) {
        f.password.text = wrong;
        EXPECT_FALSE(f.OnSubmitPassword()) << wrong;
        EXPECT_EQ(f.password.text, wrong);
        EXPECT_TRUE(f.PromptShown());
        EXPECT_FALSE(f.enabled);
        EXPECT_FALSE(ctx.AccessUnlocked);
    }
    f.password.text = "3517QWV";
    // The right code enables the grid, hides the prompt and sets ctx.AccessUnlocked, which
    // outlives this form.
    EXPECT_TRUE(f.OnSubmitPassword());
    EXPECT_TRUE(f.enabled);
    EXPECT_FALSE(f.PromptShown());
    EXPECT_TRUE(ctx.AccessUnlocked);

    // Shown again, a wrong code locks nothing.
    f.OnF11();
    EXPECT_TRUE(f.PromptShown());
    f.password.text = "nope";
    // Once unlocked, a wrong code does not lock the grid again.
    EXPECT_FALSE(f.OnSubmitPassword());
    EXPECT_TRUE(f.enabled);
    EXPECT_TRUE(ctx.AccessUnlocked);

    // The next opening in the same run starts unlocked.
    F again(ctx);
    // A new form reads ctx.AccessUnlocked at Open and skips the prompt.
    again.Open();
    EXPECT_TRUE(again.enabled);
    EXPECT_FALSE(again.PromptShown());
}

TEST_F(FreqRangeFormTest, CellCommitRules) {
    struct Case {
        const char* what;
        int band;
        std::array<int, 4> stored;
        int col;
        const char* typed;
        Row shown;
    };
    // The typed value is kept only when it fits. A bad lower becomes the band minimum (134) and a
    // bad upper becomes the band maximum (180). Typing into an empty band or an empty transmit
    // pair fills it with the whole band and ignores the text. A lone Tx limit is checked as if the
    // other were at the band edge. Clearing a Tx cell clears both Tx limits, clearing an Rx cell
    // clears the whole band, and the last band that can transmit cannot be cleared.
    const Case cases[] = {
        {"an empty band starts with the whole band",
         k150M,
         {0, 0, 0, 0},
         F::kRxLower,
         "145",
         {"134.00000", "180.00000", "", ""}},
        {"lower snapped to the 6.25 kHz grid",
         k150M,
         {MHz(136), MHz(174), 0, 0},
         F::kRxLower,
         "145.0070",
         {"145.00625", "174.00000", "", ""}},
        {"lower snapped to the 5 kHz grid",
         k150M,
         {MHz(136), MHz(174), 0, 0},
         F::kRxLower,
         "145.0120",
         {"145.01000", "174.00000", "", ""}},
        {"lower not below the upper",
         k150M,
         {MHz(136), MHz(174), 0, 0},
         F::kRxLower,
         "175",
         {"134.00000", "174.00000", "", ""}},
        {"lower below the band",
         k150M,
         {MHz(136), MHz(174), 0, 0},
         F::kRxLower,
         "120",
         {"134.00000", "174.00000", "", ""}},
        {"upper equal to the lower",
         k150M,
         {MHz(136), MHz(174), 0, 0},
         F::kRxUpper,
         "136",
         {"136.00000", "180.00000", "", ""}},
        {"upper below the lower",
         k150M,
         {MHz(136), MHz(174), 0, 0},
         F::kRxUpper,
         "135",
         {"136.00000", "180.00000", "", ""}},
        {"upper above the band",
         k150M,
         {MHz(136), MHz(174), 0, 0},
         F::kRxUpper,
         "999999999",
         {"136.00000", "180.00000", "", ""}},
        {"upper within",
         k150M,
         {MHz(136), MHz(174), 0, 0},
         F::kRxUpper,
         "150",
         {"136.00000", "150.00000", "", ""}},
        {"an empty transmit pair starts with the whole band",
         k150M,
         {MHz(136), MHz(174), 0, 0},
         F::kTxUpper,
         "146",
         {"136.00000", "174.00000", "134.00000", "180.00000"}},
        {"a lone transmit lower counts the upper as the band maximum",
         k150M,
         {MHz(136), MHz(174), MHz(144), 0},
         F::kTxLower,
         "146",
         {"136.00000", "174.00000", "146.00000", ""}},
        {"a lone transmit upper counts the lower as the band minimum",
         k150M,
         {MHz(136), MHz(174), 0, MHz(148)},
         F::kTxUpper,
         "146",
         {"136.00000", "174.00000", "", "146.00000"}},
        {"clearing a transmit cell clears the pair",
         k150M,
         {MHz(136), MHz(174), MHz(144), MHz(148)},
         F::kTxUpper,
         "",
         {"136.00000", "174.00000", "", ""}},
        {"clearing a receive cell clears the band",
         k30M,
         {MHz(28), MHz(29.7), MHz(28), MHz(29.7)},
         F::kRxUpper,
         "",
         {"", "", "", ""}},
        {"the last transmit-capable band cannot be cleared",
         k450M,
         {MHz(400), MHz(480), 0, 0},
         F::kRxLower,
         "",
         {"400.00000", "480.00000", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        WriteBand(c.band, c.stored[0], c.stored[1], c.stored[2], c.stored[3]);
        // Clears 150M so that 450M is the only band left that can transmit.
        if (c.band == k450M) WriteBand(k150M, 0, 0); // 250M is empty by default
        F f(ctx);
        f.Open();
        Type(f, c.band, c.col, c.typed);
        EXPECT_EQ(RowOf(f, c.band), c.shown);
        // Every commit closes the editor, whether the typed value was kept or replaced.
        EXPECT_EQ(f.ShownEditor(), GridForm::kNoEditor);
    }
}

TEST_F(FreqRangeFormTest, AnEmptyBandIsStartedInItsRxLowerCell) {
    F f(ctx);
    f.Open();
    // Clicking any cell of an empty band opens the editor on its Rx lower cell and moves the
    // current column there.
    f.OnMouseDown(F::RowOf(k60M), F::kTxUpper);
    EXPECT_EQ(f.ShownEditor(), 0);
    EXPECT_EQ(f.EditCol(), F::kRxLower);
    EXPECT_EQ(f.currentCol, F::kRxLower);
}

// The receive-only bands never get transmit limits, by any path.
TEST_F(FreqRangeFormTest, ReceiveOnlyTransmitCellsOpenNoEditor) {
    F f(ctx);
    f.Open();
    // 108M and 850M are receive-only. A click, Enter on the current cell, and Right from Rx upper
    // followed by Enter all leave the editor closed.
    for (int band : {k108M, k850M}) {
        SCOPED_TRACE(band);
        const int row = F::RowOf(band);
        for (int col : {F::kTxLower, F::kTxUpper}) {
            f.OnMouseDown(row, col);
            EXPECT_EQ(f.ShownEditor(), GridForm::kNoEditor);
            f.currentRow = row;
            f.currentCol = col;
            f.OnGridKey(GridForm::Key::Enter);
            EXPECT_EQ(f.ShownEditor(), GridForm::kNoEditor);
        }
        // Arrow keys onto the cell, then Enter.
        f.currentRow = row;
        f.currentCol = F::kRxUpper;
        f.OnGridKey(GridForm::Key::Right);
        f.OnGridKey(GridForm::Key::Enter);
        EXPECT_EQ(f.ShownEditor(), GridForm::kNoEditor);
    }
    // After the store, both receive-only bands still have 0 as their transmit limits.
    f.CommitToImage();
    for (int band : {k108M, k850M}) {
        EXPECT_EQ(StoredBand(band)[2], 0);
        EXPECT_EQ(StoredBand(band)[3], 0);
    }
}

TEST_F(FreqRangeFormTest, MovesAfterEnterAndArrowKeys) {
    struct Case {
        int row, col;
        int toRow, toCol;
    };
    // Enter in the editor: Rx lower one right, Rx upper to the next row's first
    // column (not on the last row), the Tx columns stay.
    const Case enter[] = {{1, 1, 1, 2}, {1, 2, 2, 1}, {9, 2, 9, 2}, {1, 3, 1, 3}, {5, 4, 5, 4}};
    for (const Case& c : enter) {
        F f(ctx);
        f.Open();
        f.OnMouseDown(c.row, c.col);
        ASSERT_EQ(f.ShownEditor(), 0);
        f.OnEditorEnter();
        EXPECT_EQ(f.ShownEditor(), GridForm::kNoEditor);
        EXPECT_EQ(f.currentRow, c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(f.currentCol, c.toCol) << c.row << "," << c.col;
    }
    // Left from column 1 wraps to the previous row's column 4 but stays put on row 1; Right from
    // column 4 wraps to the next row but stays put on the last row.
    const struct {
        GridForm::Key key;
        Case move;
    } arrows[] = {{GridForm::Key::Left, {2, 1, 1, 4}},
                  {GridForm::Key::Left, {1, 1, 1, 1}},
                  {GridForm::Key::Right, {1, 4, 2, 1}},
                  {GridForm::Key::Right, {9, 4, 9, 4}}};
    for (const auto& a : arrows) {
        F f(ctx);
        f.Open();
        f.currentRow = a.move.row;
        f.currentCol = a.move.col;
        f.OnGridKey(a.key);
        EXPECT_EQ(f.currentRow, a.move.toRow);
        EXPECT_EQ(f.currentCol, a.move.toCol);
    }
}

TEST_F(FreqRangeFormTest, CloseRulesRefuseAnInvalidBandSetAndStoreNothing) {
    struct Case {
        const char* what;
        void (*prepare)(FreqRangeFormTest&);
        bool valid;
    };
    // The default band set is valid. Setting 60M beside 50M, setting 250M beside 450M, or leaving
    // no band that can transmit makes the set invalid, while 250M as the only transmit band is
    // valid.
    const Case cases[] = {
        {"default", [](FreqRangeFormTest&) {}, true},
        {"50M and 60M", [](FreqRangeFormTest& t) { t.WriteBand(k60M, MHz(70), MHz(80)); }, false},
        {"250M and 450M", [](FreqRangeFormTest& t) { t.WriteBand(k250M, MHz(222), MHz(225)); },
         false},
        {"no transmit-capable band",
         [](FreqRangeFormTest& t) {
             t.WriteBand(k150M, 0, 0);
             t.WriteBand(k450M, 0, 0);
         },
         false},
        {"250M alone",
         [](FreqRangeFormTest& t) {
             t.WriteBand(k150M, 0, 0);
             t.WriteBand(k450M, 0, 0);
             t.WriteBand(k250M, MHz(222), MHz(225));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.prepare(*this);
        WriteBand(k30M, MHz(20), MHz(29.7)); // changed by the store, if any
        const RadioImage before = ctx.image;
        const BandLimitCache cacheBefore = ctx.bandLimits;
        F f(ctx);
        f.Open();
        EXPECT_EQ(f.BandSetValid(), c.valid);
        Type(f, k30M, F::kRxLower, "27"); // an edit: the close rules apply
        // Close returns whether it stored. On refusal, neither the image nor the band limit cache
        // changes.
        EXPECT_EQ(f.Close(), c.valid);
        if (c.valid) {
            EXPECT_EQ(StoredBand(k30M)[0], MHz(27));
        } else {
            EXPECT_TRUE(ctx.image == before);
            EXPECT_TRUE(ctx.bandLimits == cacheBefore);
        }
    }
}

TEST_F(FreqRangeFormTest, ClosingCommitsTheOpenEditorFirst) {
    WriteBand(k60M, MHz(70), MHz(80)); // 50M and 60M: invalid
    F f(ctx);
    f.Open();
    // The editor is left open. Close commits it first and only then checks the rules, so clearing
    // 60M here makes the set valid.
    f.OnMouseDown(F::RowOf(k60M), F::kRxLower);
    f.cellEdit.text = ""; // clearing 60M makes the set valid
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(StoredBand(k60M), (std::array<int, 4>{0, 0, 0, 0}));

    F g(ctx);
    g.Open();
    // Without that first commit, Rx upper would still be stored as 174.
    g.OnMouseDown(F::RowOf(k150M), F::kRxUpper);
    g.cellEdit.text = "150";
    EXPECT_TRUE(g.Close());
    EXPECT_EQ(StoredBand(k150M)[1], MHz(150));
}

TEST_F(FreqRangeFormTest, StoringSetsTheCache) {
    WriteBand(k150M, MHz(100), MHz(174)); // normalised to 134.000 first
    F f(ctx);
    f.Open();
    f.CommitToImage();
    const BandLimitCache& c = ctx.bandLimits;
    // The cache gets the normalised value, 134, not the 100 written into the image.
    EXPECT_EQ(c.RxLower[k150M], MHz(134));
    EXPECT_EQ(c.RxUpper[k150M], MHz(174));
    // A band with no limits has 0 in the cache and is disabled.
    EXPECT_EQ(c.RxLower[k60M], 0);
    EXPECT_TRUE(c.Enabled[k30M]);
    EXPECT_FALSE(c.Enabled[k60M]);
    EXPECT_TRUE(c.Enabled[k850M]);
    // The two transmit ranges come from 150M and 450M here. Below, with 450M cleared and 250M set,
    // the second range comes from 250M.
    EXPECT_EQ(c.PairEnabled, (std::array<bool, 2>{true, true}));
    EXPECT_EQ(c.PairLower, (std::array<int, 2>{MHz(134), MHz(400)}));
    EXPECT_EQ(c.PairUpper, (std::array<int, 2>{MHz(174), MHz(480)}));

    // 250M, when set, gives the second transmit range.
    WriteBand(k450M, 0, 0);
    WriteBand(k250M, MHz(222), MHz(225));
    F g(ctx);
    g.Open();
    g.CommitToImage();
    EXPECT_EQ(ctx.bandLimits.PairLower[1], MHz(222));
    EXPECT_EQ(ctx.bandLimits.PairUpper[1], MHz(225));
    EXPECT_TRUE(ctx.bandLimits.PairEnabled[1]);
}

// The channel reset after the dialog: only channels that the new limits put
// outside every band.
TEST_F(FreqRangeFormTest, NarrowingABandEmptiesOnlyTheChannelsItLeavesOutside) {
    const int at445 = 5, at435 = 6, damaged = 7, emptyOne = 8, bankB = 801;
    // Channel numbers for the cases; 801 is the channel named bankB, the one outside bank A.
    FillDefaultRecord(ctx.image, RecordOffset(at445), MHz(445), ctx.bandLimits);
    FillDefaultRecord(ctx.image, RecordOffset(at435), MHz(435), ctx.bandLimits);
    // At 600 MHz this channel is outside every band both before and after the edit, so it is not
    // reset; only channels that the new limits newly leave outside are reset.
    FillDefaultRecord(ctx.image, RecordOffset(damaged), MHz(600), ctx.bandLimits);
    FillDefaultRecord(ctx.image, RecordOffset(bankB), MHz(445), ctx.bandLimits);
    // An already empty record, with every byte 0xFF, stays as it was.
    ctx.image.Fill(RecordOffset(emptyOne), kRecordSize, 0xFF);
    const RadioImage before = ctx.image;
    const BandLimitCache cacheBefore = ctx.bandLimits;

    F f(ctx);
    f.Open();
    Type(f, k450M, F::kRxLower, "430");
    Type(f, k450M, F::kRxUpper, "440");
    // Counted before the store; only channel 5, on 445 MHz, is counted.
    EXPECT_EQ(f.ChannelsEmptiedByStore(), 1);
    ASSERT_TRUE(f.Close()); // the store empties it
    // Running the reset again with the old and new caches finds nothing, because Close already
    // reset the channel.
    EXPECT_EQ(ResetChannelsLeftOutsideBands(ctx.image, cacheBefore, ctx.bandLimits), 0);

    EXPECT_TRUE(IsChannelEmpty(ctx.image, at445));
    for (int n : {at435, damaged, emptyOne, bankB})
        for (std::size_t i = 0; i < kRecordSize; ++i)
            EXPECT_EQ(ctx.image[RecordOffset(n) + i], before[RecordOffset(n) + i]) << n;
}

TEST_F(FreqRangeFormTest, OpeningAndClosingALockedGridResetsNoChannel) {
    ctx.AccessUnlocked = false;
    testing::FillVariedChannels(ctx.image, ctx.bandLimits);
    RefreshBandLimits(ctx.bandLimits, ctx.image); // as after Open
    const BandLimitCache cacheBefore = ctx.bandLimits;
    const RadioImage before = ctx.image;
    F f(ctx);
    f.Open();
    // A locked grid still closes, without storing changed limits or resetting any channel.
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(ResetChannelsLeftOutsideBands(ctx.image, cacheBefore, ctx.bandLimits), 0);
    EXPECT_TRUE(ctx.image == before) << testing::DiffOffsets(ctx.image, before);
}

TEST_F(FreqRangeFormTest, OpeningAndClosingOnAnImageReadFromTheRadioChangesNothing) {
    WriteBand(k250M, MHz(222), MHz(225), MHz(223), MHz(224));
    WriteBand(k450M, 0, 0);
    // Round-trips the image through a write to the radio and a read back, so the test runs on what
    // the radio returns.
    ctx.image = testing::WriteAndReadBack(ctx.image);
    const RadioImage before = ctx.image;
    F f(ctx);
    f.Open();
    ASSERT_TRUE(f.Close());
    EXPECT_TRUE(ctx.image == before) << testing::DiffOffsets(ctx.image, before);
}

TEST_F(FreqRangeFormTest, ADecimalCommaIsTheDecimalPoint) {
    EXPECT_TRUE(LimitKeyAllowed(','));
    F f(ctx);
    f.Open();
    Type(f, k150M, F::kRxLower, "145,0070");
    // The expected value uses the same helpers, so "145,0070" must read exactly as 145.0070 would.
    EXPECT_EQ(RowOf(f, k150M)[0], FormatFreqText(SnapToStepGrid(MHz(145.007))));
}

// Without an edit the dialog changes nothing, whatever the normalising at
// opening would make of the stored limits (450M wider than its hard range,
// a channel on 515.00000), locked or not.
TEST_F(FreqRangeFormTest, AnUneditedGridStoresNothingAndResetsNoChannel) {
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        SetUp();
        ctx.AccessUnlocked = unlocked;
        // Limits up to 520 lie past 450M's hard maximum of 512, so normalising at Open would
        // change them and leave the 515 MHz channel outside.
        WriteBand(k450M, MHz(400), MHz(520), MHz(400), MHz(520));
        RefreshBandLimits(ctx.bandLimits, ctx.image);
        FillDefaultRecord(ctx.image, RecordOffset(4), MHz(515), ctx.bandLimits);
        const RadioImage before = ctx.image;
        const BandLimitCache cacheBefore = ctx.bandLimits;
        F f(ctx);
        f.Open();
        // An unedited grid is not checked against the close rules, stores nothing, and leaves no
        // undo step.
        EXPECT_FALSE(f.Edited());
        EXPECT_EQ(f.CheckClose(), F::CloseCheck::Unedited);
        EXPECT_TRUE(f.Close());
        EXPECT_TRUE(ctx.image == before) << testing::DiffOffsets(ctx.image, before);
        EXPECT_TRUE(ctx.bandLimits == cacheBefore);
        EXPECT_FALSE(ctx.undo.CanUndo());
    }
}

// An erased band table (as a new radio gives) breaks the close rules; they
// apply only to an edited grid.
TEST_F(FreqRangeFormTest, CloseRulesApplyOnlyToAnEditedGrid) {
    ctx.image.Fill(0xFF30, 0x90, 0xFF);
    RefreshBandLimits(ctx.bandLimits, ctx.image);
    const RadioImage before = ctx.image;
    F f(ctx);
    f.Open();
    // Before any edit, CheckClose reports Unedited even though the bytes break the rules.
    EXPECT_EQ(f.CheckClose(), F::CloseCheck::Unedited);
    Type(f, k30M, F::kRxLower, "27");
    // After an edit, the same bytes make the band set invalid, and Close refuses.
    EXPECT_EQ(f.CheckClose(), F::CloseCheck::Invalid);
    EXPECT_FALSE(f.Close());
    EXPECT_TRUE(ctx.image == before);
    // Fixed: a band that can transmit.
    Type(f, k150M, F::kRxLower, "140");
    EXPECT_EQ(f.CheckClose(), F::CloseCheck::Valid);
}

// An edit that leaves channels outside every band: they are counted before
// the store, and the store with its reset is one undo step.
TEST_F(FreqRangeFormTest, EmptiedChannelsAreCountedAndTheStoreIsOneUndoStep) {
    // Narrowing 450M to 430–440 leaves 445 and 446 outside every band, while 435 stays inside.
    FillDefaultRecord(ctx.image, RecordOffset(5), MHz(445), ctx.bandLimits);
    FillDefaultRecord(ctx.image, RecordOffset(6), MHz(446), ctx.bandLimits);
    FillDefaultRecord(ctx.image, RecordOffset(7), MHz(435), ctx.bandLimits);
    const RadioImage before = ctx.image;
    F f(ctx);
    f.Open();
    Type(f, k450M, F::kRxLower, "430");
    Type(f, k450M, F::kRxUpper, "440");
    EXPECT_EQ(f.ChannelsEmptiedByStore(), 2);
    EXPECT_TRUE(ctx.image == before); // counting changes nothing
    ASSERT_TRUE(f.Close());
    EXPECT_TRUE(IsChannelEmpty(ctx.image, 5));
    EXPECT_TRUE(IsChannelEmpty(ctx.image, 6));
    EXPECT_FALSE(IsChannelEmpty(ctx.image, 7));
    ASSERT_TRUE(ctx.undo.CanUndo());
    // A single Undo restores the image from before both the band store and the channel reset.
    ctx.undo.Undo(ctx.image);
    EXPECT_TRUE(ctx.image == before) << testing::DiffOffsets(ctx.image, before);
}

} // namespace
} // namespace vmr
