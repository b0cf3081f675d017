/*
 * Tests the spin and validation helpers that field editors share: SpinStep and its acceleration,
 * the spin wrappers that show a label for the minimum, text validation of whole numbers and
 * tenths, and repair of a missing combo selection. Each case passes a range, and sometimes a
 * label, and checks the value or text that comes back.
 */
#include "app/FieldFunctions.h"

#include <gtest/gtest.h>

namespace vmr {
namespace {

// A step of one wraps from max to min and back, and a current value already outside the range
// wraps the same way: in 0..15, 99 up gives 0 and -4 down gives 15.
TEST(SpinStep, SingleStepsWrapAtBothEnds) {
    struct Case {
        long long cur;
        int delta;
        int min, max;
        int expected;
    } cases[] = {
        {0, +1, 0, 30, 1},  {0, -1, 0, 30, 30}, // "Off" steps up to 1, down wraps to 30
        {15, +1, 0, 15, 0}, {30, +1, 1, 30, 1}, {1, -1, 1, 30, 30},
        {7, -1, 0, 15, 6},  {99, +1, 0, 15, 0}, {-4, -1, 0, 15, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinStep(c.cur, c.delta, {c.min, c.max}), c.expected)
            << c.cur << " by " << c.delta;
}

// A step of 5 or 20 first goes to the next multiple of itself in its direction: 17 up gives 20,
// not 22, while with alignment off 17 down gives 12.
TEST(SpinStep, AcceleratedStepsLandOnMultiplesWithoutOvershooting) {
    EXPECT_EQ(SpinStep(17, +5, {0, 100}), 20);
    EXPECT_EQ(SpinStep(17, -5, {0, 100}), 15);
    EXPECT_EQ(SpinStep(20, +5, {0, 100}), 25);
    EXPECT_EQ(SpinStep(3, -5, {0, 100}), 0); // -2 is negative: lands on 0
    EXPECT_EQ(SpinStep(98, +5, {0, 100}), 100);
    EXPECT_EQ(SpinStep(99, +20, {0, 100}), 100);
    EXPECT_EQ(SpinStep(17, -5, {0, 100}, false), 12); // without alignment
}

// A step past max lands on max first (28 to 30), and only from max does it wrap to min. In 1..30,
// 2 down by 5 aligns to 0, which is below the minimum, so it wraps to 30.
TEST(SpinStep, AcceleratedStepPastTheEndWraps) {
    EXPECT_EQ(SpinStep(28, +5, {0, 30}), 30);
    EXPECT_EQ(SpinStep(30, +5, {0, 30}), 0);
    EXPECT_EQ(SpinStep(2, -5, {1, 30}), 30); // lands on 0, below the minimum
}

// The label stands for the minimum in both directions: "Off" is 0, so stepping down from it wraps
// to 30.
TEST(StepSpin, LabelStandsForTheMinimum) {
    TextField buddy;
    buddy.text = "Off";
    StepIntSpin(buddy, {0, 30}, +1, true, "Off");
    EXPECT_EQ(buddy.text, "1");
    StepIntSpin(buddy, {0, 30}, -1, true, "Off");
    EXPECT_EQ(buddy.text, "Off");
    StepIntSpin(buddy, {0, 30}, -1, true, "Off");
    EXPECT_EQ(buddy.text, "30");

    TextField tenths;
    tenths.text = "2.5";
    // Tenths are whole units of 0.1: 2.5 is 25, +1 gives 26, and +5 aligns to 30, the maximum,
    // "3.0"; one more step wraps to 0, shown as the label.
    StepTenthsSpin(tenths, {0, 30}, +1, false);
    EXPECT_EQ(tenths.text, "2.6");
    StepTenthsSpin(tenths, {0, 30}, +5, false);
    EXPECT_EQ(tenths.text, "3.0");
    StepTenthsSpin(tenths, {0, 30}, +1, true, "Off");
    EXPECT_EQ(tenths.text, "Off");
}

// With range 0..200 and default 10, empty, out-of-range and overflowing text gives 10, a step of 5
// rounds 23 down to 20, and "7x" keeps its leading digit 7.
TEST(ValidateIntField, EmptyStepRangeAndLabel) {
    struct Case {
        const char* text;
        int step;
        bool useLabel;
        const char* expected;
    } cases[] = {
        {"23", 5, false, "20"},  {"", 5, false, "10"},
        {"abc", 1, true, "Off"}, {"0", 1, false, "0"},
        {"250", 1, false, "10"}, {"-3", 1, false, "10"},
        {"7x", 1, false, "7"},   {"99999999999999", 1, false, "10"},
    };
    for (const Case& c : cases) {
        TextField f;
        f.text = c.text;
        ValidateIntField(f, 0, 200, 10, c.step, c.useLabel, "Off");
        EXPECT_EQ(f.text, c.expected) << '"' << c.text << '"';
    }
}

// 0.29 drops its second decimal to give 0.2, a comma counts as the decimal point, 1.1 stays 1.1,
// and 30.1 is 301, past 300, so it gives the default 10, shown "1.0".
TEST(ValidateTenthsField, ReadsExactTenths) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"12.5", "12.5"}, {"0.29", "0.2"}, {"", "1.0"},    {"4", "4.0"},
        {"0", "Off"},     {"30.1", "1.0"}, {"1.1", "1.1"}, {"12,5", "12.5"},
    };
    for (const Case& c : cases) {
        TextField f;
        f.text = c.text;
        ValidateTenthsField(f, 0, 300, 10, true, "Off");
        EXPECT_EQ(f.text, c.expected) << '"' << c.text << '"';
    }
}

// With false the value is an index into the list; with true it selects the item whose number
// equals it, so 123 matches "123.0". An index out of range, or a number with no item, leaves -1.
TEST(EnsureComboSelection, RepairsOnlyAMissingSelection) {
    ComboField combo = DropList({"67.0", "100.0", "123.0"});
    combo.current = 2;
    EnsureComboSelection(combo, 0, false);
    EXPECT_EQ(combo.current, 2); // an existing selection stays, default or not

    combo.current = -1;
    EnsureComboSelection(combo, 1, false);
    EXPECT_EQ(combo.current, 1);

    combo.current = -1;
    EnsureComboSelection(combo, 123, true);
    EXPECT_EQ(combo.current, 2);

    combo.current = -1;
    EnsureComboSelection(combo, 7, false);
    EXPECT_EQ(combo.current, -1);
    EnsureComboSelection(combo, 55, true);
    EXPECT_EQ(combo.current, -1);
}

// With the default steps, a hold under 2 s steps by 1, from 2 s by 5 and from 5 s by 20.
TEST(SpinAcceleration, FollowsTheHeldTime) {
    EXPECT_EQ(SpinAcceleration(0), 1);
    EXPECT_EQ(SpinAcceleration(1999), 1);
    EXPECT_EQ(SpinAcceleration(2000), 5);
    EXPECT_EQ(SpinAcceleration(5000), 20);
}

TEST(SpinAcceleration, FollowsTheFieldsOwnSteps) {
    // Millisecond boxes: 10 a click and while held, 50 once held for 5 s.
    const SpinSteps millis{10, {{5000, 50}}};
    const SpinSteps single{1, {}};
    struct Case {
        const SpinSteps& steps;
        long long heldMs;
        int expected;
    } cases[] = {
        {millis, 0, 10},    {millis, 2000, 10},  {millis, 4999, 10},
        {millis, 5000, 50}, {millis, 60000, 50}, {single, 9000, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinAcceleration(c.heldMs, c.steps), c.expected) << c.heldMs;

    // A held step lands on a multiple of itself without overshooting.
    EXPECT_EQ(SpinStep(30, +SpinAcceleration(5000, millis), {0, 2550}), 50);
    EXPECT_EQ(SpinStep(2550, +SpinAcceleration(0, millis), {0, 2550}), 0);
}

} // namespace
} // namespace vmr
