#include "app/UndoHistory.h"

#include <algorithm>
#include <utility>

namespace vmr {

bool UndoHistory::Record(const RadioImage& before, const RadioImage& after, std::string label) {
    Step step;
    step.label = std::move(label);
    std::size_t i = 0;
    while (i < kImageSize) {
        if (before[i] == after[i]) {
            ++i;
            continue;
        }
        Run run;
        run.offset = i;
        while (i < kImageSize && before[i] != after[i]) {
            run.before.push_back(before[i]);
            run.after.push_back(after[i]);
            ++i;
        }
        step.runs.push_back(std::move(run));
    }
    if (step.runs.empty()) return false;
    undo_.push_back(std::move(step));
    while (undo_.size() > limit_) undo_.pop_front();
    redo_.clear();
    return true;
}

std::string UndoHistory::UndoLabel() const {
    return undo_.empty() ? std::string() : undo_.back().label;
}

std::string UndoHistory::RedoLabel() const {
    return redo_.empty() ? std::string() : redo_.back().label;
}

bool UndoHistory::Undo(RadioImage& image) {
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    for (const Run& run : step.runs)
        std::copy(run.before.begin(), run.before.end(),
                  image.bytes.begin() + static_cast<std::ptrdiff_t>(run.offset));
    redo_.push_back(std::move(step));
    return true;
}

bool UndoHistory::Redo(RadioImage& image) {
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    for (const Run& run : step.runs)
        std::copy(run.after.begin(), run.after.end(),
                  image.bytes.begin() + static_cast<std::ptrdiff_t>(run.offset));
    undo_.push_back(std::move(step));
    return true;
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

} // namespace vmr
