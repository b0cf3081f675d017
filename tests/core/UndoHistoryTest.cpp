#include "app/UndoHistory.h"
#include "app/Document.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

#include <gtest/gtest.h>

namespace vmr {
namespace {

RadioImage With(RadioImage image, std::size_t offset, std::uint8_t value) {
    image[offset] = value;
    return image;
}

TEST(UndoHistory, UndoAndRedoPutBackOnlyTheBytesOfTheStep) {
    UndoHistory history;
    RadioImage a;
    RadioImage b = With(With(a, 0x0100, 1), 0x0101, 2); // one run of two bytes
    b[0xFFFF] = 9;                                      // and the last byte
    ASSERT_TRUE(history.Record(a, b, "Paste"));
    EXPECT_FALSE(history.Record(b, b, "nothing")); // no change, no step
    EXPECT_EQ(history.UndoLabel(), "Paste");

    RadioImage image = b;
    image[0x2000] = 7; // a change of another editor stays through undo and redo
    ASSERT_TRUE(history.Undo(image));
    EXPECT_EQ(image, With(a, 0x2000, 7));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.RedoLabel(), "Paste");
    ASSERT_TRUE(history.Redo(image));
    EXPECT_EQ(image, With(b, 0x2000, 7));
    EXPECT_FALSE(history.Redo(image));
}

TEST(UndoHistory, ANewStepDropsRedoAndTheLimitDropsTheOldest) {
    UndoHistory history(100);
    RadioImage image;
    for (int i = 1; i <= 150; ++i) {
        RadioImage next = With(image, 0x1000, static_cast<std::uint8_t>(i));
        history.Record(image, next, "Edit");
        image = next;
    }
    EXPECT_EQ(history.UndoCount(), 100u);
    while (history.Undo(image)) {
    }
    EXPECT_EQ(image[0x1000], 50); // the 50 oldest steps are gone
    history.Redo(image);
    history.Record(image, With(image, 0x1001, 1), "Type");
    EXPECT_FALSE(history.CanRedo());
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
}

TEST(UndoHistory, AStepOverTheToneTableTakesBackBothTables) {
    UndoHistory history;
    RadioImage image;
    ToneStandardTable tones;
    ToneStandardTable edited = tones;
    edited[0x0102] = 5;
    ASSERT_TRUE(history.Record(image, tones, image, edited, "5Tone"));
    EXPECT_TRUE(history.LastChangedTones());
    EXPECT_TRUE(history.LastImageRanges().empty());
    ToneStandardTable now = edited;
    EXPECT_FALSE(history.Undo(image)) << "an image-only undo would lose half the step";
    ASSERT_TRUE(history.Undo(image, now));
    EXPECT_EQ(now, tones);
    ASSERT_TRUE(history.Redo(image, now));
    EXPECT_EQ(now, edited);
}

// The document: every change is one step, the listeners hear the changed
// ranges and who made the change, undo and redo are told as changes of the
// program, the band limits follow the band table, and new data start a new
// history.
TEST(Document, ChangesAreStepsTheListenersHearOf) {
    AppContext ctx;
    std::vector<DocumentChange> heard;
    const int id = ctx.listeners.Add([&](const DocumentChange& c) { heard.push_back(c); });
    int form = 0; // stands for the form making the change

    EXPECT_FALSE(ChangeDocument(ctx, "Nothing", &form, [] {}));
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(ChangeDocument(ctx, "Basic setting: TOT", &form, [&] {
        ctx.image[0x1000] = 1;
        ctx.image[0x1001] = 2;
        ctx.tones[0x0100] = 3;
    }));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].origin, &form);
    EXPECT_EQ(heard[0].ranges, (std::vector<ByteRange>{{0x1000, 0x1002}}));
    EXPECT_TRUE(heard[0].tones);
    EXPECT_TRUE(heard[0].Touches(0x1001, 0x1010));
    EXPECT_FALSE(heard[0].Touches(0x1002, 0x1010));
    EXPECT_EQ(ctx.undo.UndoLabel(), "Basic setting: TOT");

    ASSERT_TRUE(UndoChange(ctx));
    EXPECT_EQ(ctx.image[0x1000], 0);
    EXPECT_EQ(ctx.tones[0x0100], 0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].origin, nullptr);
    EXPECT_EQ(heard[1].ranges, heard[0].ranges);
    ASSERT_TRUE(RedoChange(ctx));
    EXPECT_EQ(ctx.tones[0x0100], 3);

    // A band limit set, undone: the cache follows the band table each time.
    const RadioImage before = ctx.image;
    RadioImage limits = ctx.image;
    DeriveBandLimits(ctx);
    const BandLimitCache derived = ctx.bandLimits;
    layout::Record(ctx.image, layout::bandTable::kRegion, 2)
        .Set(layout::bandTable::kRxLower, 1440000);
    DeriveBandLimits(ctx);
    const BandLimitCache changed = ctx.bandLimits;
    ASSERT_NE(changed, derived);
    limits = ctx.image;
    ctx.image = before;
    ctx.bandLimits = derived;
    ASSERT_TRUE(ChangeDocument(ctx, "Frequency range", nullptr, [&] {
        ctx.image = limits;
        DeriveBandLimits(ctx);
    }));
    ASSERT_TRUE(UndoChange(ctx));
    EXPECT_EQ(ctx.bandLimits, derived);
    ASSERT_TRUE(RedoChange(ctx));
    EXPECT_EQ(ctx.bandLimits, changed);

    heard.clear();
    DocumentReplaced(ctx);
    EXPECT_FALSE(ctx.undo.CanUndo());
    EXPECT_FALSE(ctx.undo.CanRedo());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].replaced);
    EXPECT_TRUE(heard[0].Touches(0, 1));

    ctx.listeners.Remove(id);
    ChangeDocument(ctx, "Unheard", nullptr, [&] { ctx.image[0x2000] = 9; });
    EXPECT_EQ(heard.size(), 1u);
}

} // namespace
} // namespace vmr
