// The form logic of a table editor: a grid of texts with one header row and
// one number column, a current data cell, and cell editors (edit boxes and
// lists) of which at most one is shown over the cell it edits.
//
// The grid texts are the editor's working copy: RefreshFromImage fills them,
// CommitToImage writes them back. A table editor derives from GridForm, adds
// its editors as fields (AddEditor) and gives the rules of its columns:
//
//   EditorFor   which editor a cell opens (and the cell it really opens on:
//               an empty row may always start in its first column);
//   FillEditor  what the editor shows when it opens (default: the cell text);
//   CommitCell  how the editor's text goes into the row when it closes;
//   MoveAfterEnter where the current cell goes after Enter in an editor.
//
// The Qt side (app/qt/GridBinding.h) shows the cells, lays the shown editor
// over its cell and passes the grid's keys, clicks and scrolling on here.
#pragma once

#include "app/FormState.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vmr {

class GridForm : public EditorForm {
public:
    // The grid's layout: the column titles (column 0 included) and widths in
    // twips, the number of data rows and the row height in twips.
    struct Shape {
        std::vector<std::string> headers;
        std::vector<int> columnTwips;
        int dataRows = 0;
        int rowTwips = 300;
    };

    // A cell editor: exactly one of text and combo is set.
    struct CellEditor {
        TextField* text = nullptr;
        ComboField* combo = nullptr;
    };

    enum class Key { Enter, Left, Right, Up, Down };

    // Rows whose texts changed since the last call (first > last when none).
    struct RowRange {
        int first;
        int last;
        bool Empty() const { return first > last; }
    };

    // The keys held with a click (both false when value-initialised).
    struct ClickKeys {
        bool shift;
        bool ctrl;
    };

    static constexpr int kNoEditor = -1;

    explicit GridForm(Shape shape);

    const Shape& Layout() const { return shape_; }
    int Rows() const { return rows_; } // the header row included
    int Columns() const { return cols_; }
    int LastRow() const { return rows_ - 1; }
    int LastColumn() const { return cols_ - 1; }

    const std::string& Cell(int row, int col) const {
        return cells_[static_cast<std::size_t>(row * cols_ + col)];
    }
    bool Shaded(int row, int col) const {
        return shaded_[static_cast<std::size_t>(row * cols_ + col)];
    }

    // The current cell (a data cell: row 1.., column 1..), the row highlight
    // (on while the user works with the number column) and whether the grid
    // takes clicks and keys at all.
    int currentRow = 1;
    int currentCol = 1;
    bool rowHighlight = false;
    bool enabled = true;
    // While set, CommitEditor leaves the shown editor as it is: a commit made
    // only to see whether the data changed must not close what the user is
    // typing into.
    bool holdEditor = false;

    // The shown editor (kNoEditor when none) and the cell it edits.
    int ShownEditor() const { return active_; }
    int EditRow() const { return editRow_; }
    int EditCol() const { return editCol_; }
    int EditorCount() const { return static_cast<int>(editors_.size()); }
    const CellEditor& EditorAt(int i) const { return editors_[static_cast<std::size_t>(i)]; }

    // Opens the editor of the current cell (after committing a shown one).
    void BeginEdit();
    // The shown editor lost the focus: its text goes into the grid by the
    // rules of its column and it is hidden. Nothing happens without one.
    void CommitEditor();
    // Hides the shown editor without committing it.
    void CancelEditor();
    // Enter in the shown editor: commit, then move on.
    void OnEditorEnter();

    // A key in the grid; false when the grid should handle it itself.
    virtual bool OnGridKey(Key key);
    // A left button press on a cell (row 0 is the header row, column 0 the
    // number column). On the number column a click chooses its row alone,
    // Shift+click the rows from the last one clicked, Ctrl+click adds or takes
    // away its row.
    virtual void OnMouseDown(int row, int col, ClickKeys keys = {});
    // The grid's current cell changed; colUnderMouse decides the highlight.
    void OnCurrentCellChanged(int row, int col, int colUnderMouse);
    // The grid scrolled: the shown editor is committed and hidden.
    void OnScroll();

    // The rows whose cells changed since the last take (of either kind),
    // then forgets them.
    RowRange TakeChangedRows();
    // The cells whose text or shading changed since the last take, as one span
    // of columns per changed row (column 0 is the number column, row 0 the
    // header row), rows in order; then forgets them.
    struct CellSpan {
        int row;
        int firstCol;
        int lastCol;
    };
    std::vector<CellSpan> TakeChangedCells();

    // The rows chosen on the number column, in order; the current row when none
    // is chosen. Choosing a data cell or moving with the keys forgets them.
    std::vector<int> SelectedRows() const;
    bool RowSelected(int row) const { return selected_[static_cast<std::size_t>(row)] != 0; }
    bool HasRowSelection() const { return selectedCount_ > 0; }
    // Chooses the rows first..last alone (with the row highlight on).
    void SelectRows(int first, int last);
    void ClearRowSelection();
    // Cells chosen for an edit of many, in grids that take them (SelectsCells):
    // Shift+click, Shift+arrows or a drag choose the block from the anchor
    // cell (the last cell clicked or moved to), Ctrl+click adds or takes away
    // a cell, a click on a column's header chooses the whole column. A plain
    // click on a cell, a plain arrow key or a click on the number column
    // forgets them.
    bool CellSelected(int row, int col) const {
        return cellSelected_[static_cast<std::size_t>(row * cols_ + col)] != 0;
    }
    bool HasCellSelection() const { return cellCount_ > 0; }
    // The rows of the chosen cells in column col, in order.
    std::vector<int> SelectedCellRows(int col) const;
    // The columns holding chosen cells, and the rows holding any, in order.
    std::vector<int> SelectedCellColumns() const;
    std::vector<int> CellSelectionRows() const;
    // Chooses the block between two cells alone.
    void SelectCellBlock(int row1, int col1, int row2, int col2);
    void ClearCellSelection();
    // The mouse moved onto (row, col) with the button held since a press on a
    // cell: the block from the pressed cell is chosen.
    void OnMouseDrag(int row, int col);
    // Shift with an arrow key: the block grows or shrinks; false when the grid
    // does not choose cells.
    bool OnGridShiftKey(Key key);

    // Counts every change of the chosen rows or cells, so that a view redraws
    // them only then.
    unsigned SelectionVersion() const { return selectionVersion_; }

protected:
    // Adds an editor; returns its index. Editors start hidden.
    int AddEditor(TextField& field);
    int AddEditor(ComboField& field);

    // The editor that opens on (row, col), kNoEditor for none; may move col
    // to the cell where editing really starts.
    virtual int EditorFor(int row, int& col) const = 0;
    // Shows the cell's text in the editor that opens on it.
    virtual void FillEditor(int editor, int row, int col);
    // The editor's text goes into the grid.
    virtual void CommitCell(int editor, int row, int col) = 0;
    // The current cell after Enter committed an editor whose text was empty or
    // not (default: one column to the right, if there is one).
    virtual void MoveAfterEnter(int editor, bool emptyText);
    // Whether a click on the number column highlights the row.
    virtual bool HighlightsRows() const { return true; }
    // Whether cells can be chosen for an edit of many (see CellSelected).
    virtual bool SelectsCells() const { return false; }

    void SetCell(int row, int col, std::string text);
    void SetShaded(int row, int col, bool shaded);
    // Empties the data cells of a row.
    void ClearRow(int row);
    // The whole row, or one cell of it, as changed.
    void MarkChanged(int row);
    void MarkChanged(int row, int col);
    // The shown editor's text (the edit text of an editable list, the chosen
    // entry of a drop list).
    std::string EditorText(int editor) const;

private:
    void HideEditors();
    void SetSelected(int row, bool on);
    void SetCellSelected(int row, int col, bool on);
    bool MoveByKey(Key key);

    Shape shape_;
    int rows_;
    int cols_;
    std::vector<std::string> cells_;
    std::vector<bool> shaded_;
    std::vector<CellEditor> editors_;
    int active_ = kNoEditor;
    int editRow_ = 0;
    int editCol_ = 0;
    RowRange changed_;
    // The span of changed columns of each row (first > last when none).
    std::vector<std::pair<int, int>> changedCols_;
    std::vector<char> selected_;
    int selectedCount_ = 0;
    int anchor_ = 1;
    std::vector<char> cellSelected_;
    int cellCount_ = 0;
    int cellAnchorRow_ = 1;
    int cellAnchorCol_ = 1;
    unsigned selectionVersion_ = 0;
};

} // namespace vmr
