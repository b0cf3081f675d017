// Binds a cell grid to a core GridForm (app/GridForm.h): the grid shows the
// form's cells through a model over the form (CGridModel), and follows its
// current cell, row highlight, chosen cells and enabled state; the
// form's shown editor lies over the cell it edits; the grid's keys, clicks and
// scrolling and the editors' Enter and focus loss go to the form's handlers.
//
// Every handler runs through the view's FormBinder, so the binder's one
// re-entrancy rule holds: while the grid is brought in step with the form its
// signals are silenced, and what the view's own moves raise is dropped.
#pragma once

#include "app/GridForm.h"
#include "app/qt/GridModel.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace vmr {

class CCellGrid;
class FormBinder;

class CGridBinding : public QObject {
    Q_OBJECT
public:
    // Lays the grid out from the form's shape and binds it; the editors are
    // bound one by one with BindEditor. The binding must go before the form
    // and the binder do (a view holds it in a member of its own, not as a
    // child object), so that no event of a window being torn down reaches a
    // form that is gone.
    CGridBinding(CCellGrid* grid, GridForm& form, FormBinder& binder, QObject* parent = nullptr);
    // The grid shows its own empty table again.
    ~CGridBinding() override;

    // The widget of form editor `editor`, a child of the grid's viewport.
    void BindEditor(int editor, QLineEdit* edit);
    void BindEditor(int editor, QComboBox* combo);

    // The editor widget shown over the grid, or nullptr.
    QWidget* ShownEditor() const;
    CCellGrid* Grid() const { return grid_; }
    CGridModel* Model() const { return model_; }

    // The background of a shaded cell.
    static QColor ShadeColor() { return CGridModel::ShadeColor(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpGrid();
    void AddEditorWidget(int editor, QWidget* w);
    // The grid in step with the form (runs after every load of the binder).
    void Sync();
    bool OnGridKey(QKeyEvent* event);

    QPointer<CCellGrid> grid_;
    GridForm& form_;
    CGridModel* model_;
    FormBinder& binder_;
    std::vector<QWidget*> editors_;
    // The editor as last placed over the grid.
    int placed_ = GridForm::kNoEditor;
    int placedRow_ = 0;
    int placedCol_ = 0;
    // The form's SelectionVersion as last shown.
    unsigned shownSelection_ = 0;
};

} // namespace vmr
