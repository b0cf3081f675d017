/*
 * Runs the cell grid on a QTableView: the data cells are model cells, the horizontal and vertical
 * headers are the fixed row and column, and the corner cell is a QLabel placed where the two
 * headers meet. Public methods take grid coordinates and subtract fixedRows_ and fixedCols_ to
 * reach model coordinates, and the signals add them back. CCellTable is the model until setModel
 * installs another one. SetRows, SetCols and SetColAlignment act only through OwnTable. Presses on
 * the data cells and on both headers set mouseRow_, mouseCol_ and mouseModifiers_ and emit
 * MouseDown.
 */
#include "app/qt/CellGrid.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vmr {

namespace {
// The twip conversions below scale by the logical DPI against this count of twips per inch.
constexpr int kTwipsPerInch = 1440;
// Alignment a column has until SetAlignment changes it, also for columns added later.
constexpr Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

// The grid's own table, shown while no other model is: texts and background
// colours of the data cells, the texts of the fixed row and column, and an
// alignment per column.
class CCellTable : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Flat table: a valid parent has no children, so only the root has rows.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // colTexts_ holds one entry per column, and SetColumnCount keeps every row in rows_ at
        // that same length.
        return parent.isValid() ? 0 : static_cast<int>(colTexts_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const Cell& cell = At(index.row(), index.column());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // An empty text comes back as no value, so the view draws nothing and TextMatrix reads
            // an empty string.
            return cell.text.isEmpty() ? QVariant() : QVariant(cell.text);
        case Qt::BackgroundRole:
            // An invalid colour means no background brush, so the view's default background shows.
            return cell.back.isValid() ? QVariant(QBrush(cell.back)) : QVariant();
        case Qt::TextAlignmentRole:
            // SetColumnCount grows alignments_ to at least the column count, so every shown column
            // has an entry.
            return static_cast<int>(alignments_[static_cast<std::size_t>(index.column())]);
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid()) return false;
        Cell& cell = At(index.row(), index.column());
        // The display and edit roles both write the text; any role other than background is
        // refused with false and no signal.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            cell.text = value.toString();
        else if (role == Qt::BackgroundRole)
            cell.back = value.isValid() ? qvariant_cast<QBrush>(value).color() : QColor();
        else
            return false;
        // Only this one cell and role are announced, so the view repaints just that cell.
        emit dataChanged(index, index, {role});
        return true;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only the display role has header texts; a section past the end gives no value rather
        // than failing.
        if (role != Qt::DisplayRole || section < 0) return {};
        const std::vector<QString>& texts = orientation == Qt::Horizontal ? colTexts_ : rowTexts_;
        return static_cast<std::size_t>(section) < texts.size()
                   ? QVariant(texts[static_cast<std::size_t>(section)])
                   : QVariant();
    }

    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override {
        // One path serves both orientations: Horizontal picks the column texts and Vertical the
        // row texts.
        std::vector<QString>& texts = orientation == Qt::Horizontal ? colTexts_ : rowTexts_;
        if (role != Qt::DisplayRole && role != Qt::EditRole) return false;
        if (section < 0 || static_cast<std::size_t>(section) >= texts.size()) return false;
        texts[static_cast<std::size_t>(section)] = value.toString();
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Not editable: editing is done by widgets laid over the cell, not by the view's
        // delegates.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // The resize runs between the begin and end calls the view needs. New rows get one empty cell
    // per current column, so going from 3 rows to 5 inserts rows 3 and 4. An equal count does
    // nothing.
    void SetRowCount(int n) {
        const int old = rowCount();
        if (n > old) {
            beginInsertRows({}, old, n - 1);
            rows_.resize(static_cast<std::size_t>(n), Row(colTexts_.size()));
            rowTexts_.resize(static_cast<std::size_t>(n));
            endInsertRows();
        } else if (n < old) {
            beginRemoveRows({}, n, old - 1);
            rows_.resize(static_cast<std::size_t>(n));
            rowTexts_.resize(static_cast<std::size_t>(n));
            endRemoveRows();
        }
    }

    // One set of resizes serves both directions; only the begin/end pair around it differs. An
    // unchanged count returns before any begin call.
    void SetColumnCount(int n) {
        const int old = columnCount();
        const auto size = static_cast<std::size_t>(n);
        if (n > old) {
            beginInsertColumns({}, old, n - 1);
        } else if (n < old) {
            beginRemoveColumns({}, n, old - 1);
        } else {
            return;
        }
        for (Row& row : rows_) row.resize(size);
        colTexts_.resize(size);
        // alignments_ grows but never shrinks, so a column removed and added again keeps its
        // alignment, as do columns set ahead by SetAlignment.
        if (alignments_.size() < size) alignments_.resize(size, kDefaultAlignment);
        if (n > old)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    void SetAlignment(int col, Qt::Alignment alignment) {
        if (col < 0) return;
        // Kept for a column still to come as well.
        if (alignments_.size() <= static_cast<std::size_t>(col))
            alignments_.resize(static_cast<std::size_t>(col) + 1, kDefaultAlignment);
        alignments_[static_cast<std::size_t>(col)] = alignment;
        // A column not yet present only stores the value, because there is no index to announce.
        if (col >= columnCount()) return;
        // With no rows there is no index range, so no signal is sent.
        if (rowCount() > 0)
            emit dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::TextAlignmentRole});
    }

private:
    // One data cell: its text, and its background colour, which is invalid while none is set.
    struct Cell {
        QString text;
        QColor back;
    };
    using Row = std::vector<Cell>;
    Cell& At(int r, int c) {
        return rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }
    const Cell& At(int r, int c) const {
        return rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }

    // rows_[r][c] is cell (r, c); rowTexts_ has one entry per row and is resized together with
    // rows_.
    std::vector<Row> rows_;
    std::vector<QString> colTexts_;
    std::vector<QString> rowTexts_;
    std::vector<Qt::Alignment> alignments_;
};

// The own table is shown from the start. With no edit triggers, typing or double-clicking never
// opens the view's own editor.
CCellGrid::CCellGrid(QWidget* parent)
    : QTableView(parent), table_(new CCellTable(this)), corner_(new QLabel(this)) {
    QTableView::setModel(table_);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setMouseTracking(true);
    // Both headers act as the fixed row and column: fixed-size sections that may shrink to 1
    // pixel, no clicking or highlighting, and their viewport mouse events pass through
    // eventFilter.
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setMinimumSectionSize(1);
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setDefaultAlignment(Qt::AlignCenter);
        h->viewport()->installEventFilter(this);
    }
    // Row height fits one line of the font plus 8 pixels, so a 16-pixel font gives 24-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setAutoFillBackground(true);
    // A button background and a panel frame make the corner label look like a header section.
    corner_->setBackgroundRole(QPalette::Button);
    corner_->setFrameShape(QFrame::StyledPanel);

    // Either scroll bar moving, whether by the user or by code, emits Scrolled.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scrolled(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scrolled(); });
}

CCellGrid::~CCellGrid() = default;

void CCellGrid::setModel(QAbstractItemModel* model) {
    // A null model brings the own table back, so model() is never null after construction.
    QTableView::setModel(model ? model : table_);
}

CCellTable* CCellGrid::OwnTable() const {
    // Returns null while another model is shown; the setters that use it then do nothing.
    return model() == table_ ? table_ : nullptr;
}

int CCellGrid::DataRows() const {
    return model()->rowCount();
}

int CCellGrid::DataCols() const {
    return model()->columnCount();
}

int CCellGrid::CurrentRow() const {
    const QModelIndex i = currentIndex();
    // Returns -1 when there is no current index, for example before the first click on a new grid.
    return i.isValid() ? i.row() : -1;
}

int CCellGrid::CurrentCol() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void CCellGrid::setCurrentCell(int row, int column) {
    // Takes model coordinates, not grid ones.
    setCurrentIndex(model()->index(row, column));
}

void CCellGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid()) return;
    // In row-highlight mode the new row is reselected as a whole, after the base class has moved
    // the selection.
    if (highlightRows_) SelectWholeRow(current.row());
    // Reports grid coordinates: with one fixed row and column, model cell (0,0) is reported as
    // (1,1). Losing the current cell sends nothing.
    emit CellChanged(current.row() + fixedRows_, current.column() + fixedCols_);
}

void CCellGrid::SetRows(int rows) {
    // The total includes the fixed row, so 10 rows with one fixed row make 9 model rows; a total
    // below the fixed count clamps to 0.
    if (CCellTable* t = OwnTable()) t->SetRowCount(std::max(0, rows - fixedRows_));
}

void CCellGrid::SetCols(int cols) {
    if (CCellTable* t = OwnTable()) t->SetColumnCount(std::max(0, cols - fixedCols_));
}

int CCellGrid::Rows() const {
    return DataRows() + fixedRows_;
}

int CCellGrid::Cols() const {
    return DataCols() + fixedCols_;
}

void CCellGrid::SetFixedRows(int n) {
    // The total is read before fixedRows_ changes, so it is kept: 10 rows with one fixed row are 9
    // data rows, and after SetFixedRows(0) they become 10 data rows.
    const int rows = Rows();
    // The fixed row is the header, so there is at most one; the header is visible exactly when it
    // exists.
    fixedRows_ = std::clamp(n, 0, 1);
    horizontalHeader()->setVisible(fixedRows_ == 1);
    SetRows(rows);
    PlaceCorner();
}

void CCellGrid::SetFixedCols(int n) {
    const int cols = Cols();
    fixedCols_ = std::clamp(n, 0, 1);
    verticalHeader()->setVisible(fixedCols_ == 1);
    SetCols(cols);
    PlaceCorner();
}

QString CCellGrid::TextMatrix(int row, int col) const {
    if (row < 0 || col < 0) return {};
    // With both fixed, cell (0,0) is the corner label.
    if (row < fixedRows_ && col < fixedCols_) return corner_->text();
    const int r = row - fixedRows_, c = col - fixedCols_;
    // A fixed row or column gives a negative r or c, which passes this check; cells beyond the
    // data read as empty.
    if (r >= DataRows() || c >= DataCols()) return {};
    if (row < fixedRows_) return model()->headerData(c, Qt::Horizontal).toString();
    if (col < fixedCols_) return model()->headerData(r, Qt::Vertical).toString();
    return model()->index(r, c).data().toString();
}

void CCellGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || col < 0) return;
    if (row < fixedRows_ && col < fixedCols_) {
        corner_->setText(text);
        return;
    }
    const int r = row - fixedRows_, c = col - fixedCols_;
    // Writes beyond the data are dropped; the grid never grows to fit them.
    if (r >= DataRows() || c >= DataCols()) return;
    if (row < fixedRows_)
        model()->setHeaderData(c, Qt::Horizontal, text);
    else if (col < fixedCols_)
        model()->setHeaderData(r, Qt::Vertical, text);
    else
        model()->setData(model()->index(r, c), text);
}

void CCellGrid::SetText(const QString& text) {
    // Row() and Col() fall back to the first data cell, so without a current cell this writes to
    // cell (fixedRows_, fixedCols_).
    SetTextMatrix(Row(), Col(), text);
}

int CCellGrid::TwipsToPxX(int twips) const {
    // Rounded to the nearest pixel: at 96 DPI, 1440 twips give 96 pixels, and 100 twips give 6.67,
    // which rounds to 7.
    return static_cast<int>(
        std::lround(static_cast<double>(twips) * logicalDpiX() / kTwipsPerInch));
}

int CCellGrid::TwipsToPxY(int twips) const {
    return static_cast<int>(
        std::lround(static_cast<double>(twips) * logicalDpiY() / kTwipsPerInch));
}

int CCellGrid::PxToTwipsX(int px) const {
    // At 96 DPI one pixel is 15 twips; because of rounding, a round trip through pixels can shift
    // a value by a few twips.
    return static_cast<int>(std::lround(static_cast<double>(px) * kTwipsPerInch / logicalDpiX()));
}

int CCellGrid::PxToTwipsY(int px) const {
    return static_cast<int>(std::lround(static_cast<double>(px) * kTwipsPerInch / logicalDpiY()));
}

void CCellGrid::SetColWidth(int col, int twips) {
    SetColWidthPx(col, TwipsToPxX(twips));
}

void CCellGrid::SetRowHeight(int row, int twips) {
    SetRowHeightPx(row, TwipsToPxY(twips));
}

void CCellGrid::SetColWidthPx(int col, int px) {
    // The fixed column is the vertical header, so its width is that header's width; columns beyond
    // the data are ignored.
    if (col < fixedCols_)
        verticalHeader()->setFixedWidth(px);
    else if (col - fixedCols_ < DataCols())
        setColumnWidth(col - fixedCols_, px);
    // A header may have changed size, so the corner label is resized to match.
    PlaceCorner();
}

void CCellGrid::SetRowHeightPx(int row, int px) {
    // The fixed row's height is the horizontal header's height.
    if (row < fixedRows_)
        horizontalHeader()->setFixedHeight(px);
    else if (row - fixedRows_ < DataRows())
        verticalHeader()->resizeSection(row - fixedRows_, px);
    PlaceCorner();
}

void CCellGrid::SetColAlignment(int col, Qt::Alignment alignment) {
    // The fixed column has no alignment in the model; its header keeps AlignCenter.
    if (col < fixedCols_) return;
    if (CCellTable* t = OwnTable()) t->SetAlignment(col - fixedCols_, alignment);
}

int CCellGrid::Row() const {
    // Without a current cell this still reports the first data row, never a fixed row.
    return std::max(CurrentRow(), 0) + fixedRows_;
}

int CCellGrid::Col() const {
    return std::max(CurrentCol(), 0) + fixedCols_;
}

void CCellGrid::SetRow(int row) {
    const int r = row - fixedRows_;
    // A fixed row, or a row beyond the data, leaves the current cell where it is; otherwise the
    // column is kept, or is 0 when there is none.
    if (r < 0 || r >= DataRows()) return;
    setCurrentCell(r, std::max(CurrentCol(), 0));
}

void CCellGrid::SetCol(int col) {
    const int c = col - fixedCols_;
    if (c < 0 || c >= DataCols()) return;
    setCurrentCell(std::max(CurrentRow(), 0), c);
}

// Fixed cells take the header's own position and size; data cells take the viewport position of
// their column and row. That position follows scrolling, so the rectangle can lie outside the
// viewport.
QRect CCellGrid::CellRect(int row, int col) const {
    const QHeaderView* h = horizontalHeader();
    const QHeaderView* v = verticalHeader();
    int x = 0, w = 0, y = 0, ht = 0;
    if (col < fixedCols_) {
        x = v->mapTo(this, QPoint(0, 0)).x();
        w = v->width();
    } else {
        const int c = col - fixedCols_;
        x = viewport()->mapTo(this, QPoint(columnViewportPosition(c), 0)).x();
        w = columnWidth(c);
    }
    if (row < fixedRows_) {
        y = h->mapTo(this, QPoint(0, 0)).y();
        ht = h->height();
    } else {
        const int r = row - fixedRows_;
        y = viewport()->mapTo(this, QPoint(0, rowViewportPosition(r))).y();
        ht = rowHeight(r);
    }
    return {x, y, w, ht};
}

int CCellGrid::CellLeft(int row, int col) const {
    // Measured from the grid widget's corner, after mapping, then converted to twips.
    return PxToTwipsX(CellRect(row, col).left());
}

int CCellGrid::CellTop(int row, int col) const {
    return PxToTwipsY(CellRect(row, col).top());
}

int CCellGrid::CellWidth(int row, int col) const {
    return PxToTwipsX(CellRect(row, col).width());
}

int CCellGrid::CellHeight(int row, int col) const {
    return PxToTwipsY(CellRect(row, col).height());
}

void CCellGrid::SetHighlightRows(bool on) {
    highlightRows_ = on;
    // The selection behaviour follows the mode, so clicks select rows or cells; the existing
    // selection is then redone to fit.
    setSelectionBehavior(on ? SelectRows : SelectItems);
    const int r = CurrentRow();
    if (r < 0) return;
    if (on) {
        SelectWholeRow(r);
    } else {
        const QModelIndex i = model()->index(r, std::max(CurrentCol(), 0));
        // Leaving the mode shrinks the selection to the current cell alone.
        selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
    }
}

void CCellGrid::SelectWholeRow(int r) {
    // Not selectRow: that makes the leftmost visible cell of the row current,
    // a move of the current cell that nobody asked for.
    if (r < 0 || r >= DataRows() || DataCols() == 0) return;
    // One range from column 0 to the last column replaces whatever was selected.
    selectionModel()->select(
        QItemSelection(model()->index(r, 0), model()->index(r, DataCols() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void CCellGrid::SelectWholeRows(const std::vector<int>& rows) {
    if (DataCols() == 0) return;
    QItemSelection selection;
    // The input is grid rows: {2,3,4,7} with one fixed row become model ranges 1..3 and 6..6.
    for (std::size_t i = 0; i < rows.size();) {
        // Runs of neighbouring rows as one range each.
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        const int first = rows[i] - fixedRows_;
        const int last = rows[j] - fixedRows_;
        // A run that reaches outside the data is skipped as a whole, not clipped.
        if (first >= 0 && last < DataRows())
            selection.select(model()->index(first, 0), model()->index(last, DataCols() - 1));
        i = j + 1;
    }
    // ClearAndSelect drops the earlier selection, so an empty list clears it.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> CCellGrid::WholeSelectedRows() const {
    std::vector<int> rows;
    // selectedRows lists only rows whose every column is selected, so a partly selected row is
    // left out.
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.push_back(i.row() + fixedRows_);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CCellGrid::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    // The viewport is repainted once on resume, so changes made while repainting was suspended
    // appear.
    if (on) viewport()->update();
}

void CCellGrid::SetCellBackColor(int row, int col, const QColor& color) {
    // An invalid colour is the normal background.
    const int r = row - fixedRows_, c = col - fixedCols_;
    if (r < 0 || c < 0 || r >= DataRows() || c >= DataCols()) return;
    // Out-of-range cells were rejected above; the colour travels as a brush, and an invalid colour
    // as no value.
    model()->setData(model()->index(r, c), color.isValid() ? QVariant(QBrush(color)) : QVariant(),
                     Qt::BackgroundRole);
}

QColor CCellGrid::CellBackColor(int row, int col) const {
    const int r = row - fixedRows_, c = col - fixedCols_;
    if (r < 0 || c < 0 || r >= DataRows() || c >= DataCols()) return {};
    const QVariant back = model()->index(r, c).data(Qt::BackgroundRole);
    if (!back.isValid()) return {};
    const QBrush brush = qvariant_cast<QBrush>(back);
    // A brush with no style reads as no colour, the same as no brush at all.
    return brush.style() != Qt::NoBrush ? brush.color() : QColor();
}

void CCellGrid::ShowCellEditor(QWidget* editor, int row, int col) {
    // Inside the viewport the editor is clipped to the cell area and not drawn over the headers;
    // setParent hides a widget, and the show below follows.
    if (editor->parentWidget() != viewport()) editor->setParent(viewport());
    const QRect r = CellRect(row, col);
    // CellRect is in grid coordinates, so its corner is mapped into the viewport.
    editor->setGeometry(QRect(viewport()->mapFrom(this, r.topLeft()), r.size()));
    editor->show();
    editor->raise();
    editor->setFocus();
}

void CCellGrid::keyPressEvent(QKeyEvent* event) {
    // The handler sees the key first; when it returns true the view never sees the key.
    if (keyHandler_ && keyHandler_(event)) return;
    QTableView::keyPressEvent(event);
}

void CCellGrid::TrackMouse(QPoint viewportPos) {
    const int r = rowAt(viewportPos.y());
    const int c = columnAt(viewportPos.x());
    // Gives -1 past the last row or column; otherwise grid coordinates, so model row 0 is row 1
    // with one fixed row.
    mouseRow_ = r < 0 ? -1 : r + fixedRows_;
    mouseCol_ = c < 0 ? -1 : c + fixedCols_;
}

void CCellGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    TrackMouse(pos);
    mouseModifiers_ = event->modifiers();
    // A drag starts only with the left button on a data cell. The base class still gets the press,
    // so the cell becomes current.
    dragging_ =
        event->button() == Qt::LeftButton && mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_;
    QTableView::mousePressEvent(event);
    // The position is mapped from the viewport into grid coordinates, the same frame CellRect
    // uses.
    emit MouseDown(event->button(), viewport()->mapTo(this, pos), mouseRow_, mouseCol_);
}

void CCellGrid::mouseMoveEvent(QMouseEvent* event) {
    // The previous cell is kept to tell whether the mouse moved onto a different cell.
    const int row = mouseRow_, col = mouseCol_;
    TrackMouse(event->position().toPoint());
    // The drag ends at the first move without the left button held.
    if (!(event->buttons() & Qt::LeftButton)) dragging_ = false;
    if (dragging_) {
        // The drag is the form's: the grid's own drag selection stays out.
        if ((mouseRow_ != row || mouseCol_ != col) && mouseRow_ >= fixedRows_ &&
            mouseCol_ >= fixedCols_)
            emit MouseDrag(mouseRow_, mouseCol_);
        // The base class is skipped while dragging, so the view adds no selection of its own.
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void CCellGrid::SelectCells(const std::vector<std::pair<int, int>>& cells) {
    QItemSelection selection;
    for (const auto& [row, col] : cells) {
        const QModelIndex i = model()->index(row - fixedRows_, col - fixedCols_);
        // Cells outside the data give invalid indexes and are left out.
        if (i.isValid()) selection.select(i, i);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::vector<std::pair<int, int>> CCellGrid::SelectedCells() const {
    std::vector<std::pair<int, int>> cells;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        cells.emplace_back(i.row() + fixedRows_, i.column() + fixedCols_);
    // Pairs sort by row, then by column.
    std::sort(cells.begin(), cells.end());
    return cells;
}

bool CCellGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only the two header viewports are handled here; presses and moves on them set the mouse cell
    // just as a data cell does.
    const bool onRows = watched == verticalHeader()->viewport();
    const bool onCols = watched == horizontalHeader()->viewport();
    if ((onRows || onCols) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        if (onRows) {
            const int r = verticalHeader()->logicalIndexAt(p.y());
            mouseRow_ = r < 0 ? -1 : r + fixedRows_;
            // The number column reports column 0 and the header row reports row 0, matching their
            // place as fixed cells.
            mouseCol_ = 0;
        } else {
            const int c = horizontalHeader()->logicalIndexAt(p.x());
            mouseRow_ = 0;
            mouseCol_ = c < 0 ? -1 : c + fixedCols_;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            mouseModifiers_ = me->modifiers();
            // A fixed cell never becomes current; a click on the number column
            // moves the current row there.
            if (onRows && mouseRow_ >= fixedRows_)
                setCurrentCell(mouseRow_ - fixedRows_, std::max(CurrentCol(), 0));
            // The press is consumed below, so the grid takes the focus itself.
            setFocus(Qt::MouseFocusReason);
            emit MouseDown(me->button(), static_cast<QWidget*>(watched)->mapTo(this, p), mouseRow_,
                           mouseCol_);
            // Returning true keeps the press from the header; moves still pass on to it.
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void CCellGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Resizing can change the header sizes, so the corner follows.
    PlaceCorner();
}

void CCellGrid::updateGeometries() {
    QTableView::updateGeometries();
    // Geometry updates move the headers, so the corner is placed again.
    PlaceCorner();
}

void CCellGrid::PlaceCorner() {
    if (!corner_) return;
    // The corner exists only where a fixed row meets a fixed column.
    const bool show = fixedRows_ == 1 && fixedCols_ == 1;
    corner_->setVisible(show);
    if (!show) return;
    const int f = frameWidth();
    // Sits inside the frame at the top left, as wide as the number column and as high as the
    // header row, and is raised above both headers.
    corner_->setGeometry(f, f, verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
}

} // namespace vmr
