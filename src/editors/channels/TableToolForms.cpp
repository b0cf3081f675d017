/*
 * Links the channel table's tool commands to the TableOps operations. A fixed menu table is keyed
 * by TableTool, and ChoiceOf reads the grid's selection into a TableChoice. ToolRows and
 * TableToolEnabled decide what each tool works on and whether it is offered. The dialog forms for
 * bulk edit, rename, sort and find keep their fields as plain values. Each form's Apply wraps its
 * operation in RunTableStep, so it becomes one undo step. BulkEditForm::Summary runs the same
 * operation on a copy of the image, so the dialog can show its effect before anything is stored.
 */
#include "editors/channels/TableToolForms.h"

#include "image/Codecs.h"
#include "image/OptionTables.h"

#include <algorithm>

namespace vmr {

namespace {

using P = ProgramForm;

// The singular form is used only when n is exactly 1, so 0 takes the plural: "0 chosen channels",
// "1 chosen channel".
std::string Plural(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

} // namespace

// The entries follow the TableTool enum's order, FillDown to GoTo. TableToolOf and
// CProgramView::ToolAction index by the enum's value, so a reordered entry would give a tool
// another tool's text, keys or action.
const std::array<TableToolEntry, 9> kTableTools = {{
    {TableTool::FillDown, "Fill down", "Ctrl+D"},
    {TableTool::BulkEdit, "Bulk edit...", ""},
    {TableTool::Sort, "Sort...", ""},
    {TableTool::Compact, "Compact", ""},
    {TableTool::Renumber, "Renumber from...", ""},
    {TableTool::Rename, "Rename...", ""},
    {TableTool::Find, "Find...", "Ctrl+F"},
    {TableTool::FindNext, "Find next", "F3"},
    {TableTool::GoTo, "Go to channel...", "Ctrl+G"},
}};

// Only correct while kTableTools lists the tools in enum order.
const TableToolEntry& TableToolOf(TableTool tool) {
    return kTableTools[static_cast<std::size_t>(tool)];
}

// A cell selection takes precedence: each selected column brings its own rows, and the choice
// counts as chosen. Without one, the current column is paired with the selected rows, and chosen
// holds only when rows are really selected.
TableChoice ChoiceOf(const GridForm& table) {
    TableChoice choice;
    if (table.HasCellSelection()) {
        choice.rows = table.CellSelectionRows();
        for (int c : table.SelectedCellColumns())
            choice.cells.emplace_back(c, table.SelectedCellRows(c));
        choice.chosen = true;
        return choice;
    }
    choice.rows = table.SelectedRows();
    choice.chosen = table.HasRowSelection();
    choice.cells.emplace_back(table.currentCol, choice.rows);
    return choice;
}

// Only fill down can be disabled. It needs at least one column after the number column, up to the
// last column, with two or more rows. Cells on the number column alone, or a single row, disable
// it.
bool TableToolEnabled(TableTool tool, const TableChoice& choice) {
    if (tool != TableTool::FillDown) return true;
    return std::any_of(choice.cells.begin(), choice.cells.end(), [](const auto& column) {
        return column.first > P::kColNumber && column.first <= P::kLastColumn &&
               column.second.size() > 1;
    });
}

// The image is copied first, so a refusal in any column restores the whole choice, including the
// columns already filled, and that column's outcome is returned. Columns that fail the same test
// as TableToolEnabled are skipped. Refused cells are summed per column. Changed channels are
// counted once at the end against the copy, so a channel changed in two columns counts as one.
TableOutcome FillDownChoice(RadioImage& image, const BandLimitCache& cache, Bank bank,
                            const TableChoice& choice) {
    const RadioImage before = image;
    TableOutcome total;
    for (const auto& [column, rows] : choice.cells) {
        if (column <= P::kColNumber || column > P::kLastColumn || rows.size() < 2) continue;
        const TableOutcome out = FillDown(image, cache, bank, rows, column);
        if (!out.refusal.empty()) {
            image = before;
            return out;
        }
        total.refusedCells += out.refusedCells;
    }
    total.changedChannels = CountChangedChannels(before, image, bank, choice.rows);
    return total;
}

// A single chosen row, or only the current cell, gives the empty list, which the TableOps
// operations read as every row of the bank. For example, one selected row makes Sort work on the
// whole bank.
std::vector<int> ToolRows(const TableChoice& choice) {
    if (choice.chosen && choice.rows.size() > 1) return choice.rows;
    return {};
}

// Gives one Column per column from kColRx to kLastColumn, leaving out the number column. The
// editable flag follows ChannelColumnList alone, so the CTCSS and DCS overrides only supply
// entries. A fixed-list column starts on its first entry; an editable one starts with empty text.
BulkEditForm::BulkEditForm(AppContext& ctx, Bank bank, std::vector<int> rows)
    : TableToolScope(ctx, bank, std::move(rows)) {
    for (int c = P::kColRx; c <= P::kLastColumn; ++c) {
        Column col;
        col.column = c;
        col.header = P::kHeaders[static_cast<std::size_t>(c)];
        const Names* list = ChannelColumnList(c);
        if (c == P::kColCtcss) list = &CtcssToneList;
        if (c == P::kColDcs) list = &DcsCodeList;
        if (list) col.entries.assign(list->begin(), list->end());
        col.editable = ChannelColumnList(c) == nullptr;
        if (!col.editable && !col.entries.empty()) col.text = col.entries.front();
        columns.push_back(std::move(col));
    }
}

// Only checked columns are used, in column order; with nothing checked the list is empty.
std::vector<ColumnValue> BulkEditForm::Values() const {
    std::vector<ColumnValue> values;
    for (const Column& c : columns)
        if (c.use) values.push_back({c.column, c.text});
    return values;
}

// SetColumns runs on a copy of the image with the form's current values. The counts therefore
// match what Apply would do with the same values, while the document stays unchanged.
std::string BulkEditForm::Summary() const {
    RadioImage scratch = ctx_.image;
    const TableOutcome out = SetColumns(scratch, ctx_.bandLimits, bank_, rows_, Values());
    std::string text = Plural(static_cast<int>(rows_.size()), "chosen channel", "chosen channels") +
                       ": " + std::to_string(out.changedChannels) + " will change";
    if (out.refusedCells > 0)
        text += ", " + Plural(out.refusedCells, "cell refused", "cells refused");
    return text;
}

TableOutcome BulkEditForm::Apply() {
    // The values are taken before the step, so the step stores the form's values as they stand at
    // Apply.
    const std::vector<ColumnValue> values = Values();
    return RunTableStep(ctx_, "Bulk edit", [&](RadioImage& image) {
        return SetColumns(image, ctx_.bandLimits, bank_, rows_, values);
    });
}

RenameForm::RenameForm(AppContext& ctx, Bank bank, std::vector<int> rows)
    : TableToolScope(ctx, bank, std::move(rows)) {}

RenameOptions RenameForm::Options() const {
    // The start text goes through AtoI. An empty step means 1; any other step text goes through
    // AtoI as it is.
    return {pattern, AtoI(start), step.empty() ? 1 : AtoI(step)};
}

RenamePreview RenameForm::Preview() const {
    return PreviewRename(ctx_.image, ctx_.bandLimits, bank_, rows_, Options());
}

// A template error replaces the whole list with its single message line. Otherwise each channel
// gets one line: the number, the old name, an arrow and the new name, followed by notes about
// cutting and refused characters.
std::vector<std::string> RenameForm::PreviewLines() const {
    const RenamePreview preview = Preview();
    if (!preview.error.empty()) return {preview.error};
    std::vector<std::string> lines;
    for (const RenameLine& l : preview.lines) {
        std::string line = std::to_string(ChannelOf(bank_, l.row));
        // Right-aligns the channel number in 4 characters; numbers of 4 or more digits are left as
        // they are. For example, 12 becomes "  12".
        line.insert(0, line.size() < 4 ? 4 - line.size() : 0, ' ');
        std::string old = l.oldName;
        // The old name is padded to kNameLength so the arrows line up; a longer old name is not
        // cut.
        old.resize(std::max<std::size_t>(old.size(), kNameLength), ' ');
        line += "  " + old + "  ->  " + l.newName;
        if (l.cut) line += "   (cut to " + std::to_string(kNameLength) + " characters)";
        if (!l.refused.empty()) {
            std::string shown;
            // Refused characters are listed with spaces between them. Bytes below 0x20 or above
            // 0x7E are shown as \x and two hex digits, high nibble first, so byte 0x07 shows as
            // "\x07".
            for (char c : l.refused) {
                static constexpr char kHex[] = "0123456789ABCDEF";
                const auto u = static_cast<unsigned char>(c);
                if (!shown.empty()) shown += " ";
                if (u < 0x20 || u > 0x7E)
                    shown += std::string("\\x") + kHex[u >> 4] + kHex[u & 0xF];
                else
                    shown += c;
            }
            line += "   (no key for: " + shown + ")";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

TableOutcome RenameForm::Apply() {
    const RenameOptions options = Options();
    return RunTableStep(ctx_, "Rename", [&](RadioImage& image) {
        return RenameChannels(image, ctx_.bandLimits, bank_, rows_, options);
    });
}

SortForm::SortForm(AppContext& ctx, Bank bank, std::vector<int> rows)
    : TableToolScope(ctx, bank, std::move(rows)) {
    // Key index k stands for column kColRx + k, which is the mapping Apply uses.
    for (int c = P::kColRx; c <= P::kLastColumn; ++c)
        keys.emplace_back(P::kHeaders[static_cast<std::size_t>(c)]);
}

// An empty row list is how the whole bank is chosen. Otherwise the first and last chosen rows are
// shown as channel numbers.
std::string SortForm::Scope() const {
    if (rows_.empty()) return "The whole bank";
    return "Channels " + std::to_string(ChannelOf(bank_, rows_.front())) + " to " +
           std::to_string(ChannelOf(bank_, rows_.back())) + " (" + std::to_string(rows_.size()) +
           " chosen)";
}

TableOutcome SortForm::Apply() {
    // The key is clamped into the header list, so an out-of-range index sorts by the first or the
    // last column. Key 0 is kColRx.
    const int column = P::kColRx + std::clamp(key, 0, static_cast<int>(keys.size()) - 1);
    return RunTableStep(ctx_, "Sort", [&](RadioImage& image) {
        return SortChannels(image, ctx_.bandLimits, bank_, rows_, column, descending);
    });
}

int FindForm::Next(const RadioImage& image, Bank bank, int row) const {
    // by is clamped to 0..2, the three FindBy values, so any other index searches by Frequency or
    // by Tone.
    return FindNext(image, bank, static_cast<FindBy>(std::clamp(by, 0, 2)), query, row);
}

std::string FindForm::NotFoundText() const {
    return "No channel matches \"" + query + "\".";
}

} // namespace vmr
