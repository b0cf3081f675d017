// What the document tells the open views after a change of the image or the
// tone table: the ranges of the image that changed, whether the tone table
// did, whether all of it was replaced (New, Open, Read), and who made the
// change (the form that made it refreshes nothing; nullptr: the program).
#pragma once

#include "app/UndoHistory.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace vmr {

struct DocumentChange {
    std::vector<ByteRange> ranges; // of the image
    bool tones = false;
    bool replaced = false;
    const void* origin = nullptr;

    // Whether the change reaches [begin, end) of the image.
    bool Touches(std::size_t begin, std::size_t end) const {
        if (replaced) return true;
        for (const ByteRange& r : ranges)
            if (r.begin < end && begin < r.end) return true;
        return false;
    }
    bool Empty() const { return !replaced && !tones && ranges.empty(); }
};

// The listeners of a document's changes, each under the id Add gave it.
class DocumentListeners {
public:
    using Listener = std::function<void(const DocumentChange&)>;

    int Add(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void Notify(const DocumentChange& change) const {
        // A listener may add or remove listeners: the list is copied first.
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) listener(change);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

} // namespace vmr
