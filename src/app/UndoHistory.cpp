/*
 * Records edits as runs of changed bytes, found by comparing the before and after copies of the
 * fixed-size image and tone table arrays. Undo writes a step's before bytes back and moves it to
 * the redo stack; Redo writes its after bytes and moves it back. Steps come off the stack tops in
 * order, so each run is applied to the state it was recorded against. Applied notes the ranges of
 * the step last handled, for callers to refresh.
 */
#include "app/UndoHistory.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vmr {

namespace {

template <std::size_t N>
void Diff(const std::array<std::uint8_t, N>& before, const std::array<std::uint8_t, N>& after,
          auto& runs) {
    std::size_t i = 0;
    while (i < N) {
        // Equal stretches are skipped a block at a time.
        if (i + 64 <= N && std::memcmp(before.data() + i, after.data() + i, 64) == 0) {
            i += 64;
            continue;
        }
        if (before[i] == after[i]) {
            ++i;
            continue;
        }
        // A run is a maximal stretch of differing bytes. Changes at 5, 6 and 8 give two runs,
        // [5,7) and [8,9).
        const std::size_t start = i;
        while (i < N && before[i] != after[i]) ++i;
        runs.push_back({start,
                        std::vector<std::uint8_t>(before.begin() + start, before.begin() + i),
                        std::vector<std::uint8_t>(after.begin() + start, after.begin() + i)});
    }
}

template <std::size_t N, class Runs>
void Put(std::array<std::uint8_t, N>& bytes, const Runs& runs, bool after) {
    for (const auto& run : runs) {
        const std::vector<std::uint8_t>& v = after ? run.after : run.before;
        // The before and after copies of a run have equal lengths, both taken from the same
        // [start, i), so the copy stays inside the array.
        std::copy(v.begin(), v.end(), bytes.begin() + static_cast<std::ptrdiff_t>(run.offset));
    }
}

} // namespace

bool UndoHistory::Record(const RadioImage& before, const RadioImage& after, std::string label) {
    Step step;
    step.label = std::move(label);
    Diff(before.bytes, after.bytes, step.runs);
    if (step.runs.empty()) return false;
    // Called before the move, while step is still whole.
    Applied(step);
    undo_.push_back(std::move(step));
    while (undo_.size() > limit_) undo_.pop_front();
    // A new step makes the undone steps unreachable, so they are dropped.
    redo_.clear();
    // Only Record counts; Undo, Redo and Clear leave serial_ unchanged.
    ++serial_;
    return true;
}

bool UndoHistory::Record(const RadioImage& before, const ToneStandardTable& tonesBefore,
                         const RadioImage& after, const ToneStandardTable& tonesAfter,
                         std::string label) {
    Step step;
    step.label = std::move(label);
    Diff(before.bytes, after.bytes, step.runs);
    Diff(tonesBefore.bytes, tonesAfter.bytes, step.toneRuns);
    if (step.runs.empty() && step.toneRuns.empty()) return false;
    Applied(step);
    undo_.push_back(std::move(step));
    while (undo_.size() > limit_) undo_.pop_front();
    redo_.clear();
    ++serial_;
    return true;
}

void UndoHistory::Applied(const Step& step) {
    lastImage_.clear();
    for (const Run& run : step.runs)
        lastImage_.push_back({run.offset, run.offset + run.before.size()});
    lastTones_ = !step.toneRuns.empty();
}

std::string UndoHistory::UndoLabel() const {
    return undo_.empty() ? std::string() : undo_.back().label;
}

std::string UndoHistory::RedoLabel() const {
    return redo_.empty() ? std::string() : redo_.back().label;
}

bool UndoHistory::Undo(RadioImage& image) {
    ToneStandardTable tones;
    // With no tone runs, the local tones stays untouched, because Put over an empty run list
    // writes nothing.
    if (undo_.empty() || !undo_.back().toneRuns.empty()) {
        // A step over the tone table too needs it: refuse rather than lose half.
        return false;
    }
    return Undo(image, tones);
}

bool UndoHistory::Undo(RadioImage& image, ToneStandardTable& tones) {
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // The before bytes are written back; the runs are disjoint, so their order does not matter.
    Put(image.bytes, step.runs, false);
    Put(tones.bytes, step.toneRuns, false);
    Applied(step);
    redo_.push_back(std::move(step));
    return true;
}

bool UndoHistory::Redo(RadioImage& image) {
    ToneStandardTable tones;
    // Same rule as Undo: a step that also covers the tone table needs the two-table overload.
    if (redo_.empty() || !redo_.back().toneRuns.empty()) return false;
    return Redo(image, tones);
}

bool UndoHistory::Redo(RadioImage& image, ToneStandardTable& tones) {
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    Put(image.bytes, step.runs, true);
    Put(tones.bytes, step.toneRuns, true);
    Applied(step);
    undo_.push_back(std::move(step));
    return true;
}

// serial_ is kept, so Serial still grows across a Clear.
void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    lastImage_.clear();
    lastTones_ = false;
}

} // namespace vmr
