/*
 * Each Bind call appends a Binding that holds a load and a store closure over the widget and its
 * form field, and connects the widget's signals so that user events reach Dispatch and then Run.
 * Run stores every field, runs the handler and loads every field. busy_ drops any handler asked
 * for meanwhile, while loading_ and per-widget signal blockers keep Load from raising events. Edit
 * boxes share a TextGate with their validator; the gate filters typing against the field's rules
 * and, through shared ownership, can outlive the binder.
 */
#include "app/qt/FormBinder.h"

#include "app/qt/SpinEdit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace vmr {

namespace {

QString ToQ(const std::string& s) {
    return QString::fromStdString(s);
}

// Shows the field's text; a box whose text the form has changed holds no
// typed text to finish any more.
void LoadText(QLineEdit* edit, TextGate& gate, const TextField& f, bool& pending) {
    const QString text = ToQ(f.text);
    if (edit->text() != text) {
        // What the form puts into a box is shown as it is: the key rule and
        // the length limit apply to what the user types.
        gate.loading = true;
        edit->setText(text);
        gate.loading = false;
        pending = false;
    }
    gate.Loaded(text);
    edit->setReadOnly(f.readOnly);
}

// The QValidator face of a gate; it keeps the gate alive for as long as the
// box it validates.
class GateValidator : public QValidator {
public:
    GateValidator(std::shared_ptr<TextGate> gate, QObject* parent)
        : QValidator(parent), gate_(std::move(gate)) {}
    State validate(QString& input, int& pos) const override { return gate_->Validate(input, pos); }

private:
    std::shared_ptr<TextGate> gate_;
};

} // namespace

void TextGate::Detach() {
    // A second call does nothing. Once field_ is null, Validate reads the copied rules, and the
    // stop-at-refused step no longer applies because it needs the field.
    if (!field_) return;
    rule_ = field_->accepts.IsPlain() ? field_->accepts : KeyRule();
    maxLength_ = field_->maxLength;
    upperCase_ = field_->upperCase;
    field_ = nullptr;
}

QValidator::State TextGate::Validate(QString& input, int& pos) {
    // Text put in by LoadText passes unchanged and becomes the base for the next keystroke's
    // comparison.
    if (loading) {
        prev_ = input;
        return QValidator::Acceptable;
    }
    const KeyRule& rule = field_ ? field_->accepts : rule_;
    const int maxLength = field_ ? field_->maxLength : maxLength_;
    // What was just typed or pasted: the part between the text's unchanged
    // start and end.
    qsizetype start = 0;
    // Example: prev_ "AB", input "AXB": start stops at 1 and end comes back from 3 to 2, so only
    // "X" at [1,2) counts as typed.
    const qsizetype common = std::min(input.size(), prev_.size());
    while (start < common && input[start] == prev_[start]) ++start;
    qsizetype end = input.size();
    while (end > start && input.size() - end < prev_.size() - start &&
           input[end - 1] == prev_[prev_.size() - (input.size() - end) - 1])
        --end;
    if (field_ ? field_->upperCase : upperCase_) {
        // Text the form loaded keeps its case.
        for (qsizetype i = start; i < end; ++i) input[i] = input[i].toUpper();
    }
    // With stopAtRefused, the inserted part is cut at its first refused character and the cursor
    // moves back by the cut length, but never before that character.
    if (rule && field_ && field_->stopAtRefused) {
        // Only the inserted text before its first refused character is kept.
        for (qsizetype i = start; i < end; ++i) {
            const QChar c = input[i];
            if (c.unicode() < 0x80 && rule(static_cast<char>(c.unicode()))) continue;
            input.remove(i, end - i);
            if (pos > i) pos = static_cast<int>(std::max<qsizetype>(i, pos - (end - i)));
            break;
        }
    }
    // Every character failing the rule is then dropped, and so is any non-ASCII one, across the
    // whole text. Each drop before the cursor moves it left: "A-B" with pos 3 and '-' refused
    // gives "AB" with pos 2.
    if (rule) {
        QString kept;
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            if (c.unicode() < 0x80 && rule(static_cast<char>(c.unicode())))
                kept += c;
            else if (i < pos)
                --newPos;
        }
        input = kept;
        pos = newPos;
    }
    // A limited box takes no more characters than fit; the ones just typed or
    // pasted in front of the cursor are the ones dropped.
    if (maxLength > 0 && input.size() > maxLength) {
        // Example: maxLength 4, prev_ "AB", "XYZ" pasted at the end gives "ABXYZ" with pos 5.
        // inserted 3, room 2 and drop 1 remove the character before the cursor, leaving "ABXY"
        // with pos 4.
        const qsizetype inserted = input.size() - prev_.size();
        const qsizetype room = std::max<qsizetype>(0, maxLength - prev_.size());
        const qsizetype drop = std::min<qsizetype>(inserted - room, pos);
        if (inserted > 0 && drop > 0) {
            input.remove(pos - drop, drop);
            pos -= static_cast<int>(drop);
        }
    }
    // What is kept becomes the base for the next edit's comparison.
    prev_ = input;
    return QValidator::Acceptable;
}

void FormBinder::ApplyFlags(QWidget* w, bool enabled, bool visible) {
    w->setEnabled(enabled);
    // Visibility changes only when it differs from the flag; every label attached to w follows the
    // same flags.
    if (w->isHidden() == visible) w->setVisible(visible);
    for (auto& [field, label] : labels_) {
        if (field != w) continue;
        label->setEnabled(enabled);
        if (label->isHidden() == visible) label->setVisible(visible);
    }
}

FormBinder::~FormBinder() {
    // The fields die with the form, after the binder; the boxes may outlive both.
    for (const std::shared_ptr<TextGate>& gate : gates_) gate->Detach();
}

std::shared_ptr<TextGate> FormBinder::NewGate(const TextField& field) {
    // The binder keeps a share so that its destructor can detach the gate; the validator or spin
    // rule holds the other share.
    gates_.push_back(std::make_shared<TextGate>(field));
    return gates_.back();
}

void FormBinder::Dispatch(const Handler& handler, QWidget* source) {
    // Signals raised while widgets are being loaded are the program's own and are dropped.
    if (loading_) return;
    Run(handler, source);
}

void FormBinder::BindFinish(QLineEdit* edit, QWidget* finishedSender, Handler onFinished) {
    // The binding just pushed by the caller. The lambdas capture its index, not a reference,
    // because later push_backs may move the vector's elements.
    const std::size_t n = bindings_.size() - 1;
    bindings_[n].finish = onFinished;
    bindings_[n].edit = true;
    connect(edit, &QLineEdit::textEdited, this, [this, n] { bindings_[n].pending = true; });
    auto finished = [this, n, onFinished, finishedSender] {
        if (loading_) return;
        // A box without a handler of its own ends an edit only when typed into.
        if (!onFinished && !bindings_[n].pending) return;
        bindings_[n].pending = false;
        Dispatch(onFinished, finishedSender);
    };
    // A spin edit reports the end of an edit with its own signal; a plain box uses its line
    // edit's.
    if (auto* spin = qobject_cast<CSpinEdit*>(finishedSender))
        connect(spin, &CSpinEdit::editingFinished, this, finished);
    else
        connect(edit, &QLineEdit::editingFinished, this, finished);
}

void FormBinder::Bind(QLineEdit* edit, TextField& field, Handler onFinished) {
    const std::shared_ptr<TextGate> shared = NewGate(field);
    TextGate* gate = shared.get();
    // The validator is parented to the box and dies with it, holding its share of the gate until
    // then.
    edit->setValidator(new GateValidator(shared, edit));
    const std::size_t n = bindings_.size();
    bindings_.push_back({edit,
                         [this, n, edit, gate, &field] {
                             LoadText(edit, *gate, field, bindings_[n].pending);
                             ApplyFlags(edit, field.enabled, field.visible);
                         },
                         [edit, &field] { field.text = edit->text().toStdString(); }});
    connect(edit, &QLineEdit::textEdited, this, [this] { emit UserEvent(true); });
    BindFinish(edit, edit, std::move(onFinished));
}

void FormBinder::Bind(QComboBox* combo, ComboField& field, Handler onChanged) {
    combo->setEditable(field.editable);
    // Qt gives every editable combo box an inline completer, which would turn
    // "25" into the first list entry starting so. A tone or code is typed in
    // full and normalised by the form instead.
    if (field.editable) combo->setCompleter(nullptr);
    bindings_.push_back({combo,
                         [this, combo, &field] {
                             // The entries are rebuilt only when they differ from the field's
                             // list, so an unchanged list keeps its entries. A current index past
                             // the list's end selects nothing: with 3 items, current 5 becomes -1.
                             bool same = combo->count() == static_cast<int>(field.items.size());
                             for (int i = 0; same && i < combo->count(); ++i)
                                 same = combo->itemText(i) == ToQ(field.items[i]);
                             if (!same) {
                                 combo->clear();
                                 for (const std::string& s : field.items) combo->addItem(ToQ(s));
                             }
                             const int n = static_cast<int>(field.items.size());
                             combo->setCurrentIndex(field.current < n ? field.current : -1);
                             if (field.editable) combo->setEditText(ToQ(field.text));
                             ApplyFlags(combo, field.enabled, field.visible);
                         },
                         [combo, &field] {
                             field.current = combo->currentIndex();
                             if (field.editable) field.text = combo->currentText().toStdString();
                         }});
    connect(combo, &QComboBox::activated, this,
            [this, onChanged, combo] { Dispatch(onChanged, combo); });
    if (field.editable && combo->lineEdit()) {
        // Text typed into the list's box is an edit that ends when the box is
        // left or Entered.
        const std::size_t n = bindings_.size() - 1;
        bindings_[n].edit = true;
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, n] {
            bindings_[n].pending = true;
            emit UserEvent(true);
        });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, n, combo] {
            if (loading_ || !bindings_[n].pending) return;
            bindings_[n].pending = false;
            // An empty handler still stores the typed text into the field and reloads the form.
            Dispatch({}, combo);
        });
    }
}

void FormBinder::Bind(QCheckBox* check, CheckField& field, Handler onToggled) {
    bindings_.push_back({check,
                         [this, check, &field] {
                             check->setChecked(field.checked);
                             ApplyFlags(check, field.enabled, field.visible);
                         },
                         [check, &field] { field.checked = check->isChecked(); }});
    // toggled also fires when the state is set in code, but Load blocks signals and Dispatch drops
    // events while loading. Without a handler, clicked is enough to store the change.
    if (onToggled)
        connect(check, &QCheckBox::toggled, this,
                [this, onToggled, check] { Dispatch(onToggled, check); });
    else
        connect(check, &QCheckBox::clicked, this, [this, check] { Dispatch({}, check); });
}

void FormBinder::Bind(CSpinEdit* spin, TextField& field, StepHandler onStep, Handler onFinished) {
    QLineEdit* edit = spin->Edit();
    const std::shared_ptr<TextGate> shared = NewGate(field);
    TextGate* gate = shared.get();
    spin->SetTextRule([shared](QString& input, int& pos) { return shared->Validate(input, pos); });
    spin->SetSteps(field.spinSteps);
    // Room for one digit more than the field's limit, before the loaded text (for example "Off")
    // may widen it.
    if (field.maxLength > 0) spin->SetWidestText(QString(field.maxLength + 1, QLatin1Char('0')));
    const std::size_t n = bindings_.size();
    bindings_.push_back({spin,
                         [this, n, spin, edit, gate, &field] {
                             LoadText(edit, *gate, field, bindings_[n].pending);
                             spin->SetWidestText(edit->text()); // "Off", "Continuous"
                             spin->setReadOnly(field.readOnly);
                             spin->SetSteps(field.spinSteps);
                             ApplyFlags(spin, field.enabled, field.visible);
                         },
                         [edit, &field] { field.text = edit->text().toStdString(); }});
    connect(edit, &QLineEdit::textEdited, this, [this] { emit UserEvent(true); });
    connect(spin, &CSpinEdit::Stepped, this, [this, onStep, spin](int delta) {
        // The step runs inside Dispatch before this lambda returns, so the captured delta is still
        // live.
        if (onStep) Dispatch([&] { onStep(delta); }, spin);
    });
    BindFinish(edit, spin, std::move(onFinished));
}

void FormBinder::BindButton(QAbstractButton* button, Handler onClicked) {
    connect(button, &QAbstractButton::clicked, this,
            [this, onClicked, button] { Dispatch(onClicked, button); });
}

void FormBinder::AttachLabel(QWidget* fieldWidget, QWidget* label) {
    labels_.emplace_back(fieldWidget, label);
}

void FormBinder::Load() {
    // Nothing that loading raises is a user event.
    const bool wasBusy = std::exchange(busy_, true);
    loading_ = true;
    for (const Binding& b : bindings_) {
        const QSignalBlocker block(b.widget);
        b.load();
    }
    loading_ = false;
    for (const auto& [context, hook] : afterLoad_)
        if (context) hook();
    busy_ = wasBusy;
}

void FormBinder::Store() {
    for (const Binding& b : bindings_) b.store();
}

void FormBinder::Run(const Handler& handler) {
    Run(handler, nullptr);
}

void FormBinder::Run(const Handler& handler, QWidget* source) {
    // Nested runs return here without emitting UserEvent.
    if (busy_) return;
    if (editScope_)
        editScope_(source, [&] { Execute(handler); });
    else
        Execute(handler);
    emit UserEvent(false);
}

void FormBinder::Execute(const Handler& handler) {
    busy_ = true;
    Store();
    if (handler) handler();
    Load();
    // An image operation run during this Execute asks for one more load, since it changed fields
    // after they were loaded.
    while (reload_) {
        reload_ = false;
        Load();
    }
    busy_ = false;
}

void FormBinder::RunImageOperation(const Handler& operation) {
    if (!busy_) {
        Execute(operation);
        return;
    }
    // Inside a run the widgets are not stored: the fields already hold the truth, and Execute
    // loads them again afterwards.
    operation();
    reload_ = true;
}

void FormBinder::FinishEditing() {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        // Only edit boxes typed into since they last finished or loaded are finished. The flag is
        // cleared before the handler runs, so the same text is not finished twice.
        if (!bindings_[i].pending || !bindings_[i].edit) continue;
        bindings_[i].pending = false;
        // The handler is copied first, so what runs is not a reference into bindings_ while the
        // run loads and stores.
        const Handler finish = bindings_[i].finish;
        Dispatch(finish, bindings_[i].widget);
    }
}

bool FormBinder::HasUnfinishedText() const {
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [](const Binding& b) { return b.pending && b.edit; });
}

namespace {
// Example: " &Tone: " loses the ampersand, its outer spaces and the colon, leaving "Tone".
QString PlainLabel(QString text) {
    text.remove('&');
    text = text.trimmed();
    if (text.endsWith(':')) text.chop(1);
    return text.trimmed();
}
} // namespace

QString FormBinder::LabelOf(const QWidget* widget) const {
    // The attached label is tried first, then a sibling QLabel whose buddy is the widget, then a
    // check box's own text. An attached widget that is not a QLabel falls through to the next
    // lookups.
    if (!widget) return {};
    for (const auto& [field, label] : labels_)
        if (field == widget)
            if (const auto* l = qobject_cast<const QLabel*>(label)) return PlainLabel(l->text());
    if (const QWidget* parent = widget->parentWidget())
        for (const QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == widget) return PlainLabel(l->text());
    if (const auto* check = qobject_cast<const QCheckBox*>(widget))
        return PlainLabel(check->text());
    return {};
}

} // namespace vmr
