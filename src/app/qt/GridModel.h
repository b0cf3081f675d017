// A grid form (app/GridForm.h) as a table model: the form's data cells are the
// model's cells, its header row and number column the model's header data.
// The texts are read from the form whenever the view asks for them; nothing
// is copied. After the form has changed, Update tells the views which cells
// changed, one range of cells per run of rows changed alike.
#pragma once

#include "app/GridForm.h"

#include <QAbstractTableModel>
#include <QColor>

namespace vmr {

class CGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CGridModel(GridForm& form, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Takes the form's changed cells (GridForm::TakeChangedCells) and reports
    // them to the views: dataChanged for data cells, headerDataChanged for the
    // header row and the number column.
    void Update();

    // The background of a shaded cell.
    static QColor ShadeColor() { return QColor(236, 233, 219); }

private:
    GridForm& form_;
};

} // namespace vmr
