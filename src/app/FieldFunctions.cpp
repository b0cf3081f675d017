/*
 * Implements the number-box and spin-button rules shared by the editors on plain TextField and
 * ComboField values. Text is read with AtoI or TenthsOf, checked or stepped as a whole number, and
 * written back with IntText or TenthsText, or as the caller's label.
 */
#include "app/FieldFunctions.h"

#include "image/Codecs.h"

#include <cmath>
#include <string>

namespace vmr {

namespace {

long long Clamp64(double v) {
    // A NaN compares unequal to itself and gives 0; magnitudes beyond 1e15 are held at 1e15 so the
    // cast cannot overflow; the rest are truncated toward zero.
    if (!(v == v)) return 0;
    if (v > 1e15) return 1000000000000000LL;
    if (v < -1e15) return -1000000000000000LL;
    return static_cast<long long>(std::trunc(v));
}

} // namespace

std::string IntText(long long v) {
    return std::to_string(v);
}

std::string TenthsText(long long tenths) {
    const bool neg = tenths < 0;
    // The magnitude is taken in unsigned arithmetic, so the most negative value has one too; -5
    // tenths gives "-0.5" and 125 gives "12.5".
    const unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(tenths)
                                     : static_cast<unsigned long long>(tenths);
    std::string s = neg ? "-" : "";
    s += std::to_string(a / 10);
    s += '.';
    s += static_cast<char>('0' + a % 10);
    return s;
}

long long TenthsOf(std::string_view text) {
    // A decimal comma, as many desktops type it, is a decimal point.
    std::string s(text);
    // Only the first comma is turned into a point.
    if (const auto comma = s.find(','); comma != std::string::npos) s[comma] = '.';
    return Clamp64(DecimalMul(ParseLeadingNumber(s), 10.0));
}

void EnsureComboSelection(ComboField& combo, int value, bool byText) {
    // A valid selection wins over value.
    if (combo.current >= 0 && combo.current < static_cast<int>(combo.items.size())) return;
    combo.current = -1;
    if (!byText) {
        if (value >= 0 && value < static_cast<int>(combo.items.size())) combo.current = value;
        return;
    }
    // With byText, value 12 selects the first entry beginning with "12", which may be "125" when
    // that comes first.
    const std::string prefix = IntText(value);
    for (std::size_t i = 0; i < combo.items.size(); ++i) {
        if (combo.items[i].starts_with(prefix)) {
            combo.current = static_cast<int>(i);
            return;
        }
    }
}

namespace {

void ShowValue(TextField& edit, long long v, bool useLabel, std::string_view label, bool tenths) {
    if (v == 0 && useLabel)
        edit.text = std::string(label);
    else
        edit.text = tenths ? TenthsText(v) : IntText(v);
}

} // namespace

void ValidateIntField(TextField& edit, int minimum, int maximum, int def, int step, bool useLabel,
                      std::string_view label) {
    long long v = def;
    if (!edit.text.empty()) {
        v = AtoI(edit.text);
        // The remainder is subtracted, which rounds toward zero: with step 5, 17 becomes 15 and
        // -17 becomes -15.
        if (step > 1) v -= v % step;
        // The range is checked after the rounding, so a rounded value inside it is kept.
        if (v < minimum || v > maximum) v = def;
    }
    ShowValue(edit, v, useLabel, label, false);
}

void ValidateTenthsField(TextField& edit, int minimum, int maximum, int def, bool useLabel,
                         std::string_view label) {
    long long v = def;
    if (!edit.text.empty()) {
        v = TenthsOf(edit.text);
        if (v < minimum || v > maximum) v = def;
    }
    ShowValue(edit, v, useLabel, label, true);
}

int SpinStep(long long cur, int delta, SpinRange range, bool align) {
    const long long a = delta < 0 ? -static_cast<long long>(delta) : delta;
    long long v = cur + delta;
    // With align, cur 17 and delta 5 give 22, cut down to 20; delta -5 gives 12, raised to 15; a
    // delta of 1 never needs aligning.
    if (align && a != 1 && a != 0 && v % a != 0) {
        if (delta > 0)
            v -= v % a;
        else if (v < 0)
            v = 0;
        else
            v = v + a - v % a;
    }
    // Leaving the range wraps: passing maximum going up restarts at minimum, passing minimum going
    // down restarts at maximum.
    if (v < range.minimum || v > range.maximum) v = delta > 0 ? range.minimum : range.maximum;
    return static_cast<int>(v);
}

void StepIntSpin(TextField& buddy, SpinRange range, int delta, bool useLabel,
                 std::string_view label, bool align) {
    const int v = SpinStep(AtoI(buddy.text), delta, range, align);
    if (v == range.minimum && useLabel)
        buddy.text = std::string(label);
    else
        buddy.text = IntText(v);
}

void StepTenthsSpin(TextField& buddy, SpinRange range, int delta, bool useLabel,
                    std::string_view label) {
    // align keeps its default here, so held steps on a tenths box land on multiples of the step in
    // tenths.
    const int v = SpinStep(TenthsOf(buddy.text), delta, range);
    if (v == range.minimum && useLabel)
        buddy.text = std::string(label);
    else
        buddy.text = TenthsText(v);
}

int SpinAcceleration(long long heldMs, const SpinSteps& steps) {
    return steps.StepAfter(heldMs);
}

} // namespace vmr
