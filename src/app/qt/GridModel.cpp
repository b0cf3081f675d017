/*
 * Shows a grid form as a Qt table model in which the form's row 0 and column 0 become header data,
 * so model index (r, c) stands for form cell (r + 1, c + 1). Every text, shade and alignment is
 * read from the form at the moment the view asks. Update drains the form's record of changed spans
 * and merges runs of neighbouring rows with equal column ranges into single change signals.
 */
#include "app/qt/GridModel.h"

#include <QBrush>

#include <algorithm>

namespace vmr {

CGridModel::CGridModel(GridForm& form, QObject* parent)
    : QAbstractTableModel(parent), form_(form) {}

int CGridModel::rowCount(const QModelIndex& parent) const {
    // The form's row 0 is the header row, so a form of 5 rows gives 4 model rows; a valid parent
    // asks for children, which a flat table never has.
    return parent.isValid() ? 0 : form_.Rows() - 1;
}

int CGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : form_.Columns() - 1;
}

QVariant CGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Steps past the header row and number column: model cell (0, 0) reads form cell (1, 1).
    const int row = index.row() + 1, col = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(form_.Cell(row, col));
    case Qt::BackgroundRole:
        return form_.Shaded(row, col) ? QVariant(QBrush(ShadeColor())) : QVariant();
    case Qt::TextAlignmentRole:
        // Every table centres every column.
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant CGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical section 2 reads form cell (3, 0); a section past the form's last row or column
    // yields no header.
    if (role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Horizontal)
        return section + 1 < form_.Columns() ? QString::fromStdString(form_.Cell(0, section + 1))
                                             : QVariant();
    return section + 1 < form_.Rows() ? QString::fromStdString(form_.Cell(section + 1, 0))
                                      : QVariant();
}

Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const {
    // Cells are edited by the form's editors laid over them, never in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CGridModel::Update() {
    // Taking the spans empties the form's record, so each change is reported once.
    const std::vector<GridForm::CellSpan> spans = form_.TakeChangedCells();
    const int lastCol = form_.Columns() - 1;
    for (std::size_t i = 0; i < spans.size();) {
        const GridForm::CellSpan& s = spans[i];
        if (s.row == 0) {
            // The header row.
            const int first = std::max(s.firstCol, 1), last = s.lastCol;
            if (first <= last) emit headerDataChanged(Qt::Horizontal, first - 1, last - 1);
            ++i;
            continue;
        }
        // Rows next to each other with the same columns changed: one range.
        std::size_t j = i;
        // Only spans next to each other in the list merge: rows 3, 4 and 5 changed in columns 1 to
        // 2 give one range, a following row 6 changed in columns 0 to 2 starts another.
        while (j + 1 < spans.size() && spans[j + 1].row == spans[j].row + 1 &&
               spans[j + 1].firstCol == s.firstCol && spans[j + 1].lastCol == s.lastCol)
            ++j;
        const int firstRow = s.row, lastRow = spans[j].row;
        // A span starting at column 0 touched the number column, whose names are vertical header
        // sections.
        if (s.firstCol == 0) emit headerDataChanged(Qt::Vertical, firstRow - 1, lastRow - 1);
        // Clamped to the last data column so that no index outside the model is built.
        const int first = std::max(s.firstCol, 1), last = std::min(s.lastCol, lastCol);
        if (first <= last)
            emit dataChanged(index(firstRow - 1, first - 1), index(lastRow - 1, last - 1),
                             {Qt::DisplayRole, Qt::BackgroundRole});
        i = j + 1;
    }
}

} // namespace vmr
