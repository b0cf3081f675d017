#include "app/qt/FormWidgets.h"

#include <algorithm>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace vmr {

namespace {

// The binder's typing gate as the validator of a combo box's edit part: the
// characters that fail the rule are dropped as they are typed or pasted.
class GateValidator : public QValidator {
public:
    GateValidator(KeyRule rule, QObject* parent) : QValidator(parent), gate_(std::move(rule), 0) {}
    State validate(QString& input, int& pos) const override { return gate_.Validate(input, pos); }

private:
    mutable TextGate gate_;
};

class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject* parent, QObject* context, std::function<void()> onFocus,
                 std::function<void()> onBlur)
        : QObject(parent), context_(context), onFocus_(std::move(onFocus)),
          onBlur_(std::move(onBlur)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Widgets lose the focus while their window is torn down; by then the
        // handlers' owner may be gone.
        if (!context_) return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::FocusIn && onFocus_) onFocus_();
        if (event->type() == QEvent::FocusOut && onBlur_ &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            onBlur_();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QObject> context_;
    std::function<void()> onFocus_;
    std::function<void()> onBlur_;
};

} // namespace

void LimitComboText(QComboBox* combo, int maxLength, KeyRule accepts) {
    QLineEdit* edit = combo->lineEdit();
    if (!edit) return;
    if (maxLength > 0) edit->setMaxLength(maxLength);
    if (accepts) edit->setValidator(new GateValidator(std::move(accepts), edit));
}

void WatchFocus(QWidget* widget, QObject* context, std::function<void()> onFocus,
                std::function<void()> onBlur) {
    auto* watcher = new FocusWatcher(widget, context, std::move(onFocus), std::move(onBlur));
    // An editable combo box passes its focus on to its edit part: watching the
    // box alone is enough.
    widget->installEventFilter(watcher);
}

void FormRunner::Run(const FormBinder::Handler& handler) {
    binder_.Run(handler);
}

FieldColumn::FieldColumn(QWidget* parent, QGridLayout* grid, FormBinder& binder, FormRunner& runner)
    : parent_(parent), grid_(grid), binder_(binder), runner_(runner) {}

void FieldColumn::Row(const char* label, QWidget* widget) {
    auto* l = new QLabel(QString::fromLatin1(label), parent_);
    l->setBuddy(widget);
    grid_->addWidget(l, row_, 0);
    grid_->addWidget(widget, row_, 1);
    binder_.AttachLabel(widget, l);
    ++row_;
}

QLineEdit* FieldColumn::Edit(const char* label, TextField& field, FormBinder::Handler onFinished) {
    auto* edit = new QLineEdit(parent_);
    edit->setObjectName(QString::fromLatin1(label));
    // Wide enough for the longest text the field takes, at least a few letters.
    if (field.maxLength > 0)
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(
                                  QString(std::max(field.maxLength, 4), QLatin1Char('M'))) +
                              12);
    Row(label, edit);
    // The binder runs onFinished through the runner, and at a commit too.
    binder_.Bind(edit, field, std::move(onFinished));
    return edit;
}

QComboBox* FieldColumn::List(const char* label, ComboField& field, FormBinder::Handler onChanged) {
    auto* combo = new QComboBox(parent_);
    combo->setObjectName(QString::fromLatin1(label));
    combo->setMaxVisibleItems(16);
    Row(label, combo);
    binder_.Bind(combo, field);
    if (onChanged)
        QObject::connect(combo, &QComboBox::activated, &runner_,
                         [&runner = runner_, onChanged] { runner.Run(onChanged); });
    return combo;
}

QComboBox* FieldColumn::EditList(const char* label, ComboField& field, int maxLength,
                                 KeyRule accepts, FormBinder::Handler onBlur) {
    QComboBox* combo = List(label, field);
    combo->setInsertPolicy(QComboBox::NoInsert);
    LimitComboText(combo, maxLength, std::move(accepts));
    FormRunner& runner = runner_; // this column is gone once the window is built
    WatchFocus(combo, &runner, {}, [&runner, onBlur] { runner.Run(onBlur); });
    return combo;
}

QCheckBox* FieldColumn::Check(const char* label, CheckField& field, FormBinder::Handler onToggled) {
    auto* check = new QCheckBox(QString::fromLatin1(label), parent_);
    check->setObjectName(QString::fromLatin1(label));
    grid_->addWidget(check, row_, 0, 1, 2);
    ++row_;
    binder_.Bind(check, field);
    if (onToggled)
        QObject::connect(check, &QCheckBox::toggled, &runner_,
                         [&runner = runner_, onToggled] { runner.Run(onToggled); });
    return check;
}

std::pair<QGridLayout*, QGridLayout*> AddTwoColumns(QBoxLayout* into) {
    auto* columns = new QHBoxLayout();
    columns->setSpacing(24);
    auto* left = new QGridLayout();
    auto* right = new QGridLayout();
    for (QGridLayout* g : {left, right}) {
        g->setHorizontalSpacing(10);
        g->setVerticalSpacing(6);
        columns->addLayout(g);
    }
    // A maximised editor keeps its fields at their own width: the room left
    // over goes to the right of the columns.
    columns->addStretch(1);
    into->addLayout(columns);
    return {left, right};
}

void EndColumns(std::pair<QGridLayout*, QGridLayout*> columns) {
    for (QGridLayout* g : {columns.first, columns.second}) g->setRowStretch(g->rowCount(), 1);
}

} // namespace vmr
