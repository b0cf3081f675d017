// The undo and redo history of the document: every change of the image and of
// the five-tone standard table. A step keeps only the bytes it changed (before
// and after), so that undoing it puts back exactly those bytes and leaves every
// other change alone.
#pragma once

#include "image/RadioImage.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace vmr {

// A run of bytes [begin, end).
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const ByteRange&) const = default;
};

class UndoHistory {
public:
    static constexpr std::size_t kDefaultLimit = 200;

    explicit UndoHistory(std::size_t limit = kDefaultLimit) : limit_(limit == 0 ? 1 : limit) {}

    // Records the step that turned before into after, under a label such as
    // "Paste". Returns false, recording nothing, when the two are equal. A new
    // step drops the steps that could be redone; past the limit the oldest goes.
    bool Record(const RadioImage& before, const RadioImage& after, std::string label);
    // The same over the image and the tone table together.
    bool Record(const RadioImage& before, const ToneStandardTable& tonesBefore,
                const RadioImage& after, const ToneStandardTable& tonesAfter, std::string label);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The label of the step Undo or Redo would take back or do again ("" when none).
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    // Counts every step ever recorded, so a caller can tell whether one was.
    std::uint64_t Serial() const { return serial_; }

    // Puts back the bytes the last step changed; false when there is none.
    bool Undo(RadioImage& image);
    bool Undo(RadioImage& image, ToneStandardTable& tones);
    // Does the last undone step again; false when there is none.
    bool Redo(RadioImage& image);
    bool Redo(RadioImage& image, ToneStandardTable& tones);

    // The image ranges and whether the tone table changed, of the step last
    // recorded, undone or done again.
    const std::vector<ByteRange>& LastImageRanges() const { return lastImage_; }
    bool LastChangedTones() const { return lastTones_; }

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
        std::vector<Run> runs;     // of the image
        std::vector<Run> toneRuns; // of the tone table
    };
    void Applied(const Step& step);

    std::size_t limit_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::vector<ByteRange> lastImage_;
    bool lastTones_ = false;
    std::uint64_t serial_ = 0;
};

} // namespace vmr
