// Widget helpers of the editor framework: editable combo boxes whose edit part
// takes only a field's characters, focus events as handlers, a runner that
// runs form handlers one at a time, and the two-column label/field layout of
// the editors' dialogs.
#pragma once

#include "app/FormState.h"
#include "app/qt/FormBinder.h"

#include <QObject>

#include <functional>
#include <utility>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace vmr {

// The edit part of an editable combo box takes at most maxLength characters,
// each passing accepts (a rule that reads other fields of a form must not
// outlive the form: give such a combo box a field of its own instead).
void LimitComboText(QComboBox* combo, int maxLength, KeyRule accepts);

// Calls onFocus when widget gains the focus and onBlur when it loses it (a
// drop-down list opening excepted), for as long as context exists.
void WatchFocus(QWidget* widget, QObject* context, std::function<void()> onFocus,
                std::function<void()> onBlur);

// Runs a dialog's form handlers for the widgets the binder does not watch
// itself (focus watchers, spin buttons): through the binder's Run, so the
// binder's one re-entrancy rule holds for them too.
class FormRunner : public QObject {
public:
    explicit FormRunner(FormBinder& binder) : binder_(binder) {}
    void Run(const FormBinder::Handler& handler);
    bool Busy() const { return binder_.Busy(); }

private:
    FormBinder& binder_;
};

// One column of "label  field" rows (check boxes span both cells), binding each
// field to its widget as it is added; the handlers run through the runner.
class FieldColumn {
public:
    FieldColumn(QWidget* parent, QGridLayout* grid, FormBinder& binder, FormRunner& runner);

    // An edit box; onFinished is its leave-the-box handler (see FormBinder).
    QLineEdit* Edit(const char* label, TextField& field, FormBinder::Handler onFinished = {});
    QComboBox* List(const char* label, ComboField& field, FormBinder::Handler onChanged = {});
    // An editable combo committed when it loses the focus.
    QComboBox* EditList(const char* label, ComboField& field, int maxLength, KeyRule accepts,
                        FormBinder::Handler onBlur);
    QCheckBox* Check(const char* label, CheckField& field, FormBinder::Handler onToggled = {});
    // A row of its own for a widget bound elsewhere.
    void Row(const char* label, QWidget* widget);

private:
    QWidget* parent_;
    QGridLayout* grid_;
    int row_ = 0;
    FormBinder& binder_;
    FormRunner& runner_;
};

// Two columns of label/field rows side by side in into, each laid out on its
// own so that hidden rows of one leave no gaps in the other.
std::pair<QGridLayout*, QGridLayout*> AddTwoColumns(QBoxLayout* into);
// Ends both columns with a stretch so that their rows stay at the top.
void EndColumns(std::pair<QGridLayout*, QGridLayout*> columns);

} // namespace vmr
