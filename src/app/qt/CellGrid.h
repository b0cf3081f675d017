// The cell grid of the table editors: a spreadsheet-like grid with one fixed
// (header) row and one fixed (number) column, addressed by row and column as
// a whole, so that row 0 and column 0 are the fixed cells. Cells are edited by
// editor widgets that the editor lays over the current cell (ShowCellEditor).
// Sizes and positions can be given in twips (1440 per inch) or in pixels.
//
// The grid is a view of a table model: the model's cells are the data cells,
// its header data the fixed row and column (the corner cell is the grid's
// own). A table editor shows its form through a model over the form
// (CGridModel, set by CGridBinding); until then the grid shows a small table
// of its own, which SetRows, SetCols, SetTextMatrix, SetCellBackColor and
// SetColAlignment fill. Over another model the model decides the shape, the
// texts, the colours and the alignment, and the setters leave it alone.
#pragma once

#include <QColor>
#include <QTableView>

#include <functional>
#include <utility>
#include <vector>

class QLabel;

namespace vmr {

class CCellTable;

class CCellGrid : public QTableView {
    Q_OBJECT
public:
    explicit CCellGrid(QWidget* parent = nullptr);
    ~CCellGrid() override;

    // Shows model (nullptr: the grid's own table again).
    void setModel(QAbstractItemModel* model) override;

    // Counts include the fixed row and column.
    void SetRows(int rows);
    void SetCols(int cols);
    int Rows() const;
    int Cols() const;
    // 0 or 1 of each.
    void SetFixedRows(int n);
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    void SetText(const QString& text); // the current cell

    void SetColWidth(int col, int twips);
    void SetRowHeight(int row, int twips);
    void SetColWidthPx(int col, int px);
    void SetRowHeightPx(int row, int px);
    void SetColAlignment(int col, Qt::Alignment alignment);

    // The current cell, never a fixed one.
    int Row() const;
    int Col() const;
    void SetRow(int row);
    void SetCol(int col);
    // Makes the data cell (row, column) current, counted from 0 without the
    // fixed row and column (as a QTableWidget counts).
    void setCurrentCell(int row, int column);

    // A cell's position relative to the grid widget.
    QRect CellRect(int row, int col) const; // pixels
    int CellLeft(int row, int col) const;   // twips
    int CellTop(int row, int col) const;
    int CellWidth(int row, int col) const;
    int CellHeight(int row, int col) const;

    // The row and column under the mouse at the last mouse event (-1 outside).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    // The keyboard modifiers held at the last mouse press.
    Qt::KeyboardModifiers MouseModifiers() const { return mouseModifiers_; }

    // Row-highlight mode: the whole current row is shown selected.
    void SetHighlightRows(bool on);
    bool HighlightRows() const { return highlightRows_; }
    // Shows the rows (grid rows, 1..) as a whole selected, in row-highlight mode.
    void SelectWholeRows(const std::vector<int>& rows);
    // The rows shown selected as a whole, in order.
    std::vector<int> WholeSelectedRows() const;
    // Shows the cells (grid rows and columns, 1..) selected, the others not.
    void SelectCells(const std::vector<std::pair<int, int>>& cells);
    // The cells shown selected, by row then column.
    std::vector<std::pair<int, int>> SelectedCells() const;

    // Suspends (false) and resumes (true) repainting.
    void SetRedraw(bool on);

    void SetCellBackColor(int row, int col, const QColor& color);
    QColor CellBackColor(int row, int col) const;

    // Runs before the grid's own key handling; return true to consume the key.
    void SetKeyHandler(std::function<bool(QKeyEvent*)> handler) {
        keyHandler_ = std::move(handler);
    }

    // Lays editor over the cell (row, col), shows it and gives it the focus.
    void ShowCellEditor(QWidget* editor, int row, int col);

    int TwipsToPxX(int twips) const;
    int TwipsToPxY(int twips) const;
    int PxToTwipsX(int px) const;
    int PxToTwipsY(int px) const;

signals:
    // A mouse button went down in the grid, on the cell (row, col); col is 0
    // on the number column and row 0 on the header row.
    void MouseDown(Qt::MouseButton button, QPoint pos, int row, int col);
    // The mouse moved onto another data cell (row, col) with the left button
    // held since a press on a data cell.
    void MouseDrag(int row, int col);
    // The current cell has changed.
    void CellChanged(int row, int col);
    // The grid has scrolled.
    void Scrolled();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    // No keyboard search: a typed character never moves the current cell.
    void keyboardSearch(const QString&) override {}

private:
    // The grid's own table while it is shown, else nullptr.
    CCellTable* OwnTable() const;
    int DataRows() const;
    int DataCols() const;
    // The current cell's model row and column, -1 without one.
    int CurrentRow() const;
    int CurrentCol() const;
    void TrackMouse(QPoint viewportPos);
    void PlaceCorner();
    // Selects row r (model row) as a whole, leaving the current cell alone.
    void SelectWholeRow(int r);

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    bool dragging_ = false;
    Qt::KeyboardModifiers mouseModifiers_;
    bool highlightRows_ = false;
    CCellTable* table_;
    QLabel* corner_;
    std::function<bool(QKeyEvent*)> keyHandler_;
};

} // namespace vmr
