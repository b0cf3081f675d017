// The printed channel list: the channels in use of bank A as a table with the
// channel table's columns, split into pages. The rows are taken from a
// ProgramForm loaded from the image, so the list shows every channel exactly
// as the table does.
#pragma once

#include "app/AppContext.h"

#include <string>
#include <vector>

namespace vmr {

struct ChannelList {
    // The channel table's header texts and column widths (twips), column 0
    // (the channel number) included.
    std::vector<std::string> headers;
    std::vector<int> columnTwips;
    // One row per channel in use, in channel order: its cell texts, the
    // channel number first.
    std::vector<std::vector<std::string>> rows;
};

// The rows [first, first + count) of ChannelList::rows printed on one page.
struct ChannelListPage {
    std::size_t first = 0;
    std::size_t count = 0;
    bool operator==(const ChannelListPage&) const = default;
};

// Loads the table from the image as the channel table does (channel 1 is
// never empty, the band enable flags are recomputed) and keeps the rows that
// are not empty.
ChannelList BuildChannelList(AppContext& ctx);

// Splits rowCount rows into pages of at most rowsPerPage rows (at least one
// row per page). No rows still give one page: the header row alone.
std::vector<ChannelListPage> SplitChannelPages(std::size_t rowCount, int rowsPerPage);

// The columns' widths (twips) scaled to width device units: proportional,
// adding up to width exactly. Widths of 0 or less count as 0.
std::vector<int> ScaleColumnWidths(const std::vector<int>& twips, int width);

} // namespace vmr
