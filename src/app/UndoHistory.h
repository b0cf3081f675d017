// The undo and redo history of the changes an editor makes to the image. A step
// keeps only the bytes it changed (before and after), so that undoing it puts
// back exactly those bytes and leaves every other change alone.
#pragma once

#include "image/RadioImage.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace vmr {

class UndoHistory {
public:
    static constexpr std::size_t kDefaultLimit = 200;

    explicit UndoHistory(std::size_t limit = kDefaultLimit) : limit_(limit == 0 ? 1 : limit) {}

    // Records the step that turned before into after, under a label such as
    // "Paste". Returns false, recording nothing, when the two are equal. A new
    // step drops the steps that could be redone; past the limit the oldest goes.
    bool Record(const RadioImage& before, const RadioImage& after, std::string label);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The label of the step Undo or Redo would take back or do again ("" when none).
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }

    // Puts back the bytes the last step changed; false when there is none.
    bool Undo(RadioImage& image);
    // Does the last undone step again; false when there is none.
    bool Redo(RadioImage& image);

    // Forgets every step (new data were loaded).
    void Clear();

private:
    struct Run {
        std::size_t offset = 0;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
    };
    struct Step {
        std::string label;
        std::vector<Run> runs;
    };

    std::size_t limit_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
};

} // namespace vmr
