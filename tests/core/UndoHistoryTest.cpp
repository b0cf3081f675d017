#include "app/UndoHistory.h"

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

} // namespace
} // namespace vmr
