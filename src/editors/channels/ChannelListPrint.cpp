/*
 * Builds the printable channel list from a ProgramForm refreshed from the image, then splits its
 * rows into pages and scales the column widths to the device. Row 0 of the form gives the headers
 * and rows 1 to kLastRow give the channels. Rows that IsRowEmpty reports as empty are dropped.
 */
#include "editors/channels/ChannelListPrint.h"

#include "editors/channels/ProgramForm.h"

#include <algorithm>
#include <cstdint>

namespace vmr {

ChannelList BuildChannelList(AppContext& ctx) {
    ProgramForm form(ctx);
    form.RefreshFromImage();
    ChannelList list;
    for (int c = 0; c < ProgramForm::kColumns; ++c) list.headers.push_back(form.Cell(0, c));
    list.columnTwips = form.Layout().columnTwips;
    for (int n = 1; n <= ProgramForm::kLastRow; ++n) {
        if (form.IsRowEmpty(n)) continue;
        std::vector<std::string> row;
        row.reserve(ProgramForm::kColumns);
        for (int c = 0; c < ProgramForm::kColumns; ++c) row.push_back(form.Cell(n, c));
        list.rows.push_back(std::move(row));
    }
    return list;
}

// Rows are cut into runs of perPage: 5 rows at 2 per page give {0,2}, {2,2} and {4,1}. A
// rowsPerPage of 0 or less counts as 1.
std::vector<ChannelListPage> SplitChannelPages(std::size_t rowCount, int rowsPerPage) {
    const std::size_t perPage = static_cast<std::size_t>(std::max(1, rowsPerPage));
    std::vector<ChannelListPage> pages;
    for (std::size_t first = 0; first < rowCount; first += perPage)
        pages.push_back({first, std::min(perPage, rowCount - first)});
    if (pages.empty()) pages.push_back({0, 0});
    return pages;
}

std::vector<int> ScaleColumnWidths(const std::vector<int>& twips, int width) {
    // The total and the running sum are kept in 64 bits so that sum * width cannot overflow.
    std::int64_t total = 0;
    for (int t : twips) total += std::max(0, t);
    std::vector<int> widths;
    widths.reserve(twips.size());
    if (total == 0 || width <= 0) {
        widths.assign(twips.size(), 0);
        return widths;
    }
    // Each column ends where the running sum of the widths, scaled, ends: the
    // rounding never adds up across columns.
    std::int64_t sum = 0;
    // Widths {1, 1, 1} over 10 units give edges 3, 6 and 10, so the widths are 3, 3 and 4.
    int edge = 0;
    for (int t : twips) {
        sum += std::max(0, t);
        const int next = static_cast<int>(sum * width / total);
        widths.push_back(next - edge);
        edge = next;
    }
    return widths;
}

} // namespace vmr
