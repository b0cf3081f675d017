// The channel table's tools beside its row commands: fill down, bulk edit, sort,
// compact, renumber, rename, find and go to. The operations are TableOps'; these
// are the commands' names and keys and the fields of their dialogs, each
// applying its operation as one undo step.
#pragma once

#include "editors/channels/TableOps.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vmr {

enum class TableTool { FillDown, BulkEdit, Sort, Compact, Renumber, Rename, Find, FindNext, GoTo };

struct TableToolEntry {
    TableTool tool;
    std::string_view text; // the menu entry
    std::string_view keys; // its keys as a portable key text ("" when none)
};
// In menu order.
extern const std::array<TableToolEntry, 9> kTableTools;
const TableToolEntry& TableToolOf(TableTool tool);

// What the table has chosen for its tools: cells (each column with its rows),
// or rows on the number column with the column of the current cell, or only
// the current cell.
struct TableChoice {
    std::vector<int> rows;                               // in order
    std::vector<std::pair<int, std::vector<int>>> cells; // column, its rows
    bool chosen = false; // rows or cells were chosen (not only the current cell)
};
TableChoice ChoiceOf(const GridForm& table);

// Whether a tool applies: fill down needs a column with two chosen rows; the
// others always do (find next finds with the last search, or asks).
bool TableToolEnabled(TableTool tool, const TableChoice& choice);

// Fill down over the choice: in each column, the first chosen cell into the rest.
TableOutcome FillDownChoice(RadioImage& image, const BandLimitCache& cache, Bank bank,
                            const TableChoice& choice);

// The rows a whole-table tool works on: the chosen rows when more than one is
// chosen, else every row of the bank (an empty list).
std::vector<int> ToolRows(const TableChoice& choice);

// What a tool's dialog works on: the document, the bank and the chosen rows.
class TableToolScope {
protected:
    TableToolScope(AppContext& ctx, Bank bank, std::vector<int> rows)
        : ctx_(ctx), bank_(bank), rows_(std::move(rows)) {}
    AppContext& ctx_;
    Bank bank_;
    std::vector<int> rows_;
};

// "Bulk edit": a check and a value for each column but the number; only
// checked columns change. The summary says how many channels will change.
class BulkEditForm : TableToolScope {
public:
    struct Column {
        int column = 0;
        std::string_view header;
        bool use = false;
        std::string text;
        std::vector<std::string> entries; // the column's list, if it has one
        bool editable = true;             // false: one of the entries only
    };

    BulkEditForm(AppContext& ctx, Bank bank, std::vector<int> rows);

    std::vector<Column> columns;
    // "4 chosen channels: 3 will change, 1 cell refused" for the values as they are.
    std::string Summary() const;
    TableOutcome Apply();

private:
    std::vector<ColumnValue> Values() const;
};

// "Rename": a template with a counter; the preview lists every chosen channel.
class RenameForm : TableToolScope {
public:
    RenameForm(AppContext& ctx, Bank bank, std::vector<int> rows);

    std::string pattern = "{name}";
    std::string start = "1";
    std::string step = "1";

    RenamePreview Preview() const;
    // One line per channel: "  12  OLD    -> NEW", with what was cut or refused.
    std::vector<std::string> PreviewLines() const;
    TableOutcome Apply();

private:
    RenameOptions Options() const;
};

// "Sort": by a column, ascending or descending, over the chosen rows or the bank.
class SortForm : TableToolScope {
public:
    SortForm(AppContext& ctx, Bank bank, std::vector<int> rows);

    std::vector<std::string> keys; // the column headers but the number
    int key = 0;                   // "Rx Freq"
    bool descending = false;
    std::string Scope() const; // "Channels 2 to 40 (12 chosen)" or "The whole bank"
    TableOutcome Apply();
};

// "Find": what to look for and how; the next match after a row.
struct FindForm {
    static constexpr std::array<std::string_view, 3> kByNames = {"Frequency", "Name", "Tone"};
    int by = 0;
    std::string query;
    // The next matching row after row, 0 when none.
    int Next(const RadioImage& image, Bank bank, int row) const;
    std::string NotFoundText() const;
};

} // namespace vmr
