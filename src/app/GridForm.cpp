/*
 * Keeps a table editor's working grid of texts, with row 0 holding the column titles and column 0
 * the row numbers. It turns the view's keys, clicks, drags and scrolls into moves of the current
 * cell, choices of rows or cells, and the opening and closing of one cell editor at a time. Each
 * change of a cell's text or shading widens a range of changed rows and a span of changed columns
 * per row, which the view takes and clears with TakeChangedRows or TakeChangedCells. Opening an
 * editor first commits the one shown, and the derived editor's EditorFor, FillEditor, CommitCell
 * and MoveAfterEnter decide which editor opens, what it shows, where its text goes and where Enter
 * moves. Row and cell choices each keep a count beside their flags and bump one shared version
 * number on every real change.
 */
#include "app/GridForm.h"

#include <algorithm>
#include <utility>

namespace vmr {

// Every data row starts marked changed over all its columns (changed_ is 1..LastRow), so the first
// take reports the whole table. For example, 3 headers and 10 data rows give rows_ 11, cols_ 3 and
// 33 cells.
GridForm::GridForm(Shape shape)
    : shape_(std::move(shape)), rows_(shape_.dataRows + 1),
      cols_(static_cast<int>(shape_.headers.size())),
      cells_(static_cast<std::size_t>(rows_ * cols_)),
      shaded_(static_cast<std::size_t>(rows_ * cols_), false), changed_{1, rows_ - 1},
      changedCols_(static_cast<std::size_t>(rows_), {0, cols_ - 1}),
      selected_(static_cast<std::size_t>(rows_), 0),
      cellSelected_(static_cast<std::size_t>(rows_ * cols_), 0) {
    // Row 0 gets the titles, and column 0 of each data row gets its number as text, "1" for row 1
    // and so on. ClearRow and the cell editors never touch column 0.
    for (int c = 0; c < cols_; ++c) cells_[static_cast<std::size_t>(c)] = shape_.headers[c];
    for (int r = 1; r < rows_; ++r) cells_[static_cast<std::size_t>(r * cols_)] = std::to_string(r);
}

// Only the field's address is kept, so the field must live as long as the form, as a member of the
// derived form does. The returned index is what EditorFor hands back.
int GridForm::AddEditor(TextField& field) {
    field.visible = false;
    editors_.push_back({&field, nullptr});
    return EditorCount() - 1;
}

int GridForm::AddEditor(ComboField& field) {
    field.visible = false;
    editors_.push_back({nullptr, &field});
    return EditorCount() - 1;
}

// Writing the same text again marks nothing, so rewriting unchanged rows adds no redraw work.
void GridForm::SetCell(int row, int col, std::string text) {
    std::string& cell = cells_[static_cast<std::size_t>(row * cols_ + col)];
    if (cell == text) return;
    cell = std::move(text);
    MarkChanged(row, col);
}

void GridForm::SetShaded(int row, int col, bool shaded) {
    const std::size_t i = static_cast<std::size_t>(row * cols_ + col);
    if (shaded_[i] == shaded) return;
    shaded_[i] = shaded;
    MarkChanged(row, col);
}

void GridForm::ClearRow(int row) {
    for (int c = 1; c < cols_; ++c) SetCell(row, c, std::string());
}

// Marking column 0 puts the row into changed_, and then its span is widened to every column.
void GridForm::MarkChanged(int row) {
    MarkChanged(row, 0);
    changedCols_[static_cast<std::size_t>(row)] = {0, cols_ - 1};
}

// Example after a take: marking (5,2) and then (3,4) gives rows 3..5, with span 2..2 on row 5 and
// 4..4 on row 3. Row 4 lies in the range but keeps an empty span, so TakeChangedCells leaves it
// out. The empty state {1,0} is replaced rather than widened, since widening would keep its first
// row 1.
void GridForm::MarkChanged(int row, int col) {
    auto& [first, last] = changedCols_[static_cast<std::size_t>(row)];
    first = std::min(first, col);
    last = std::max(last, col);
    if (changed_.Empty()) {
        changed_ = {row, row};
        return;
    }
    if (row < changed_.first) changed_.first = row;
    if (row > changed_.last) changed_.last = row;
}

// Only the taken rows' spans are reset, to {cols_, -1}, so that the next MarkChanged's min and max
// start from the marked column itself.
GridForm::RowRange GridForm::TakeChangedRows() {
    const RowRange r = changed_;
    for (int row = r.first; row <= r.last; ++row)
        changedCols_[static_cast<std::size_t>(row)] = {cols_, -1};
    changed_ = {1, 0};
    return r;
}

// The spans are read before TakeChangedRows resets them, and rows whose span is empty are left
// out.
std::vector<GridForm::CellSpan> GridForm::TakeChangedCells() {
    std::vector<CellSpan> spans;
    for (int row = changed_.first; row <= changed_.last; ++row) {
        const auto [first, last] = changedCols_[static_cast<std::size_t>(row)];
        if (first <= last) spans.push_back({row, first, last});
    }
    TakeChangedRows();
    return spans;
}

std::string GridForm::EditorText(int editor) const {
    const CellEditor& e = EditorAt(editor);
    if (e.text) return e.text->text;
    return e.combo->editable ? e.combo->text : e.combo->CurrentText();
}

// A drop list shows the item equal to the cell text, or no selection (current -1 and empty text)
// when none matches. An editable combo keeps the cell text in its edit part either way.
void GridForm::FillEditor(int editor, int row, int col) {
    const CellEditor& e = EditorAt(editor);
    const std::string& text = Cell(row, col);
    if (e.text) {
        e.text->text = text;
        return;
    }
    ComboField& combo = *e.combo;
    combo.current = -1;
    for (std::size_t i = 0; i < combo.items.size(); ++i) {
        if (combo.items[i] == text) {
            combo.current = static_cast<int>(i);
            break;
        }
    }
    combo.text = combo.editable ? text : combo.CurrentText();
}

// EditorFor may move col, for example to the first column of an empty row. The moved column
// becomes the current cell, and a column outside 1..LastColumn opens nothing.
void GridForm::BeginEdit() {
    CommitEditor();
    if (!enabled || currentRow < 1 || currentRow > LastRow()) return;
    int col = currentCol;
    const int editor = EditorFor(currentRow, col);
    if (editor == kNoEditor || col < 1 || col > LastColumn()) return;
    currentCol = col;
    editRow_ = currentRow;
    editCol_ = col;
    FillEditor(editor, editRow_, editCol_);
    const CellEditor& e = EditorAt(editor);
    if (e.text)
        e.text->visible = true;
    else
        e.combo->visible = true;
    active_ = editor;
}

void GridForm::HideEditors() {
    for (const CellEditor& e : editors_) {
        if (e.text) e.text->visible = false;
        if (e.combo) e.combo->visible = false;
    }
}

void GridForm::CommitEditor() {
    const int was = active_;
    if (was == kNoEditor || holdEditor) return;
    active_ = kNoEditor; // hidden first: committing never re-enters
    CommitCell(was, editRow_, editCol_);
    HideEditors();
}

// Unlike CommitEditor, this ignores holdEditor and writes nothing into the grid.
void GridForm::CancelEditor() {
    active_ = kNoEditor;
    HideEditors();
}

// Whether the text was empty is read before the commit, so MoveAfterEnter judges the text as it
// was typed.
void GridForm::OnEditorEnter() {
    const int was = active_;
    if (was == kNoEditor) return;
    const bool emptyText = EditorText(was).empty();
    CommitEditor();
    MoveAfterEnter(was, emptyText);
}

// The default ignores both arguments. From the last column the current cell stays put and does not
// wrap to the next row.
void GridForm::MoveAfterEnter(int, bool) {
    if (currentCol < LastColumn()) ++currentCol;
}

// With no row chosen this returns the current row alone, so a command always gets at least one
// row. Chosen rows come in ascending order.
std::vector<int> GridForm::SelectedRows() const {
    std::vector<int> rows;
    if (selectedCount_ == 0) {
        rows.push_back(currentRow);
        return rows;
    }
    for (int r = 1; r < rows_; ++r)
        if (RowSelected(r)) rows.push_back(r);
    return rows;
}

// Keeps selectedCount_ in step with the flags, and bumps the version only on a real change.
void GridForm::SetSelected(int row, bool on) {
    char& s = selected_[static_cast<std::size_t>(row)];
    if ((s != 0) == on) return;
    s = on ? 1 : 0;
    selectedCount_ += on ? 1 : -1;
    ++selectionVersion_;
}

void GridForm::ClearRowSelection() {
    if (selectedCount_ == 0) return;
    for (int r = 1; r < rows_; ++r) SetSelected(r, false);
}

// Example: SelectRows(7, 3) chooses rows 3..7. The ends are clamped into 1..LastRow, and the
// highlight stays off when clamping leaves no row, as with both ends 0.
void GridForm::SelectRows(int first, int last) {
    if (first > last) std::swap(first, last);
    first = std::max(first, 1);
    last = std::min(last, LastRow());
    ClearRowSelection();
    for (int r = first; r <= last; ++r) SetSelected(r, true);
    rowHighlight = selectedCount_ > 0;
}

// A disabled grid takes every key and changes nothing. Enter keeps the chosen rows and cells and
// opens the editor. Every other key forgets them and, after the move, makes the new current cell
// the anchor for later Shift choices.
bool GridForm::OnGridKey(Key key) {
    if (!enabled) return true;
    if (key != Key::Enter) {
        // The current row, and the current cell, are the choice again.
        ClearRowSelection();
        ClearCellSelection();
    }
    const bool used = MoveByKey(key);
    if (key != Key::Enter) {
        anchor_ = currentRow;
        cellAnchorRow_ = currentRow;
        cellAnchorCol_ = currentCol;
    }
    return used;
}

bool GridForm::OnGridShiftKey(Key key) {
    if (!SelectsCells()) return false;
    if (!enabled) return true;
    CommitEditor();
    ClearRowSelection();
    rowHighlight = false;
    // The first Shift+arrow after a plain move anchors the block at the cell it starts from. Later
    // ones keep that anchor, so the block grows or shrinks around it.
    if (!HasCellSelection()) {
        cellAnchorRow_ = currentRow;
        cellAnchorCol_ = currentCol;
    }
    // Within the grid, without the wrap across row ends of the plain keys.
    switch (key) {
    case Key::Up:
        currentRow = std::max(currentRow - 1, 1);
        break;
    case Key::Down:
        currentRow = std::min(currentRow + 1, LastRow());
        break;
    case Key::Left:
        currentCol = std::max(currentCol - 1, 1);
        break;
    case Key::Right:
        currentCol = std::min(currentCol + 1, LastColumn());
        break;
    // Enter returns false here, after the shown editor has already been committed and the row
    // choice cleared.
    case Key::Enter:
        return false;
    }
    SelectCellBlock(cellAnchorRow_, cellAnchorCol_, currentRow, currentCol);
    return true;
}

// Right from the last column wraps to column 1 of the next row, and Left from column 1 to the last
// column of the row above. At the first or last data cell they stay put but still report the key
// as used.
bool GridForm::MoveByKey(Key key) {
    switch (key) {
    case Key::Enter:
        BeginEdit();
        return true;
    case Key::Right:
        if (currentCol >= LastColumn()) {
            if (currentRow < LastRow()) {
                ++currentRow;
                currentCol = 1;
            }
        } else {
            ++currentCol;
        }
        return true;
    case Key::Left:
        if (currentCol <= 1) {
            if (currentRow > 1) {
                --currentRow;
                currentCol = LastColumn();
            }
        } else {
            --currentCol;
        }
        return true;
    case Key::Up:
        if (currentRow > 1) --currentRow;
        return true;
    case Key::Down:
        if (currentRow < LastRow()) ++currentRow;
        return true;
    }
    return false;
}

void GridForm::OnMouseDown(int row, int col, ClickKeys keys) {
    if (!enabled || col < 0 || col > LastColumn()) return;
    // A header click on a data column chooses that whole column only where SelectsCells. Any other
    // header click falls through to the row check below and is ignored.
    if (row == 0 && col >= 1 && SelectsCells()) {
        // A column's header chooses the whole column.
        CommitEditor();
        ClearRowSelection();
        rowHighlight = false;
        currentCol = col;
        cellAnchorRow_ = 1;
        cellAnchorCol_ = col;
        SelectCellBlock(1, col, LastRow(), col);
        return;
    }
    if (row < 1 || row > LastRow()) return;
    if (col == 0) {
        ClearCellSelection();
        CommitEditor();
        rowHighlight = HighlightsRows();
        currentRow = row;
        if (!rowHighlight) return;
        // Ctrl toggles the row and moves the anchor. Shift chooses from the anchor without moving
        // it: after a click on row 5, Shift+clicks on rows 9 and then 2 choose 5..9 and then 2..5.
        if (keys.ctrl) {
            SetSelected(row, !RowSelected(row));
            anchor_ = row;
        } else if (keys.shift) {
            SelectRows(anchor_, row);
        } else {
            ClearRowSelection();
            SetSelected(row, true);
            anchor_ = row;
        }
        return;
    }
    ClearRowSelection();
    anchor_ = row;
    rowHighlight = false;
    if (SelectsCells() && (keys.shift || keys.ctrl)) {
        // Cells are chosen; no editor opens.
        CommitEditor();
        if (keys.shift) {
            SelectCellBlock(cellAnchorRow_, cellAnchorCol_, row, col);
        } else {
            // With nothing chosen, the current cell is chosen first. The first Ctrl+click
            // therefore leaves two cells chosen, or none when it lands on the current cell itself.
            if (!HasCellSelection()) SetCellSelected(currentRow, currentCol, true);
            SetCellSelected(row, col, !CellSelected(row, col));
            cellAnchorRow_ = row;
            cellAnchorCol_ = col;
        }
        currentRow = row;
        currentCol = col;
        return;
    }
    // Without SelectsCells, a Shift or Ctrl click also lands here and simply opens the editor.
    ClearCellSelection();
    cellAnchorRow_ = row;
    cellAnchorCol_ = col;
    currentRow = row;
    currentCol = col;
    BeginEdit();
}

void GridForm::OnMouseDrag(int row, int col) {
    if (!enabled || !SelectsCells() || row < 1 || row > LastRow() || col < 1 || col > LastColumn())
        return;
    // Moves within one cell are ignored, so the editor is committed and the block rebuilt only
    // when the mouse enters another data cell.
    if (row == currentRow && col == currentCol) return;
    CommitEditor();
    currentRow = row;
    currentCol = col;
    SelectCellBlock(cellAnchorRow_, cellAnchorCol_, row, col);
}

void GridForm::SetCellSelected(int row, int col, bool on) {
    char& s = cellSelected_[static_cast<std::size_t>(row * cols_ + col)];
    if ((s != 0) == on) return;
    s = on ? 1 : 0;
    cellCount_ += on ? 1 : -1;
    ++selectionVersion_;
}

void GridForm::ClearCellSelection() {
    if (cellCount_ == 0) return;
    std::fill(cellSelected_.begin(), cellSelected_.end(), 0);
    cellCount_ = 0;
    ++selectionVersion_;
}

// Corners may come in any order and are clamped into the data cells. For example, (5,3) to (2,1)
// chooses rows 2..5 by columns 1..3, twelve cells.
void GridForm::SelectCellBlock(int row1, int col1, int row2, int col2) {
    ClearCellSelection();
    const int top = std::clamp(std::min(row1, row2), 1, LastRow());
    const int bottom = std::clamp(std::max(row1, row2), 1, LastRow());
    const int left = std::clamp(std::min(col1, col2), 1, LastColumn());
    const int right = std::clamp(std::max(col1, col2), 1, LastColumn());
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) SetCellSelected(r, c, true);
}

std::vector<int> GridForm::SelectedCellRows(int col) const {
    std::vector<int> rows;
    if (col < 1 || col > LastColumn()) return rows;
    for (int r = 1; r < rows_; ++r)
        if (CellSelected(r, col)) rows.push_back(r);
    return rows;
}

std::vector<int> GridForm::SelectedCellColumns() const {
    std::vector<int> cols;
    for (int c = 1; c < cols_; ++c)
        if (!SelectedCellRows(c).empty()) cols.push_back(c);
    return cols;
}

// Stops at the first chosen cell of each row, so each row appears once.
std::vector<int> GridForm::CellSelectionRows() const {
    std::vector<int> rows;
    for (int r = 1; r < rows_; ++r)
        for (int c = 1; c < cols_; ++c)
            if (CellSelected(r, c)) {
                rows.push_back(r);
                break;
            }
    return rows;
}

// A row or column outside the data cells leaves that coordinate as it was. Unless the mouse is
// over the number column of a grid that highlights rows, the row choice is dropped and the anchor
// moves to the current row, where a later Shift+click on the number column starts.
void GridForm::OnCurrentCellChanged(int row, int col, int colUnderMouse) {
    if (row >= 1 && row <= LastRow()) currentRow = row;
    if (col >= 1 && col <= LastColumn()) currentCol = col;
    rowHighlight = HighlightsRows() && colUnderMouse == 0;
    if (!rowHighlight) {
        ClearRowSelection();
        anchor_ = currentRow;
    }
}

// The commit goes through CommitEditor, so a set holdEditor keeps the editor shown here too.
void GridForm::OnScroll() {
    CommitEditor();
}

} // namespace vmr
