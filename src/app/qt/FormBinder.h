// Binds widgets to the plain fields of a core form (app/FormState.h).
//
// Load() shows the fields in the widgets (texts, list entries and selection,
// checks, enabled and visible flags) without raising change signals; Store()
// copies what the user has entered back into the fields. A user event on a
// bound widget stores all fields, runs the form's handler and loads all fields,
// so whatever the handler changes appears at once.
//
// Write-through: a binder given an edit scope (SetEditScope) runs every user
// event that ends an edit inside it: a box typed into and left or Entered, a
// list choice, a check, a spin step, a button, a grid's event. The view's
// scope makes the event, with the form's commit after it, one step of the
// document.
#pragma once

#include "app/FormState.h"

#include <QObject>
#include <QPointer>
#include <QValidator>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace vmr {

class CSpinEdit;

// The typing rules of an edit box: letters typed or pasted become upper case
// when the field asks for it, characters failing the field's key test are
// dropped, and no more than maxLength characters are taken. The rules are read
// from the field at each keystroke, so a rule that depends on another field is
// applied as it stands. Texts the form loads pass unchecked. A gate lives as
// long as the longer-lived of its box and its binder: a box that loses the
// focus while its window is torn down still validates its text after the
// binder has gone, with the plain rules the binder left it (Detach).
class TextGate {
public:
    // The rules of field, read as they are at each keystroke.
    explicit TextGate(const TextField& field) : field_(&field) {}
    // Fixed rules, for a box without a field of its own.
    TextGate(KeyRule rule, int maxLength, bool upperCase = false)
        : rule_(std::move(rule)), maxLength_(maxLength), upperCase_(upperCase) {}
    QValidator::State Validate(QString& input, int& pos);
    void Loaded(const QString& text) { prev_ = text; }
    // The field is going away: its length limit, its upper-casing and a plain
    // key rule stay; a rule that reads other fields is dropped.
    void Detach();
    bool loading = false;

private:
    const TextField* field_ = nullptr;
    KeyRule rule_;
    int maxLength_ = 0;
    bool upperCase_ = false;
    QString prev_;
};

class FormBinder : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using StepHandler = std::function<void(int delta)>;

    explicit FormBinder(QObject* parent = nullptr) : QObject(parent) {}
    ~FormBinder() override;

    // An edit box; onFinished runs when it loses the focus or Enter is pressed
    // after typing, and at a commit while the box holds typed text it has not
    // yet finished (FinishEditing). Either way the edit has ended. Characters that fail
    // field.accepts are dropped as they are typed or pasted; with field.upperCase, letters become
    // upper case.
    void Bind(QLineEdit* edit, TextField& field, Handler onFinished = {});
    // A list or combo box; onChanged runs when the user picks an entry. An
    // editable one completes nothing: what is typed is what the field gets.
    void Bind(QComboBox* combo, ComboField& field, Handler onChanged = {});
    // A check box; onToggled runs when the user changes it.
    void Bind(QCheckBox* check, CheckField& field, Handler onToggled = {});
    // An edit box with a spin button; onStep gets each step's signed size, as
    // field.spinSteps gives it for a click and while the button is held.
    void Bind(CSpinEdit* spin, TextField& field, StepHandler onStep, Handler onFinished = {});
    // A push button that runs a handler of the form.
    void BindButton(QAbstractButton* button, Handler onClicked);
    // A label that is shown and hidden with its field's widget.
    void AttachLabel(QWidget* fieldWidget, QWidget* label);

    void Load();
    void Store();

    // The one re-entrancy rule of every view. A user event's handler runs
    // through Run: the widgets are stored, the handler runs, the widgets are
    // loaded. A handler asked for while a run is under way is dropped: the
    // widget signals that a load or a handler raises (a focus change as a box
    // is hidden, a grid's current cell moved by the view) are the program's own
    // doing, not the user's.
    void Run(const Handler& handler);
    // The same for a user event on source (the widget it came from, or nullptr).
    void Run(const Handler& handler, QWidget* source);
    // Runs each user event that goes through Run: scope gets the widget it
    // came from (nullptr when unknown) and the event to run; empty: none.
    using EditScope = std::function<void(QWidget* source, const std::function<void()>& event)>;
    void SetEditScope(EditScope scope) { editScope_ = std::move(scope); }
    // An image operation (refresh, commit) asked for by the main window is
    // never dropped. Outside a run it runs as Run does; inside one the fields
    // are the truth (the widgets are being loaded from them), so it works on
    // the fields at once and the widgets are loaded again when the run ends.
    void RunImageOperation(const Handler& operation);
    // Whether a run is under way.
    bool Busy() const { return busy_; }
    // Runs hook after every Load for as long as context exists, e.g. to bring
    // a cell grid in step with its form.
    void AddAfterLoad(QObject* context, Handler hook) {
        afterLoad_.push_back({QPointer<QObject>(context), std::move(hook)});
    }

    // Finishes the box being edited before a commit: an edit box typed into
    // since its finished handler last ran (or since the form last loaded it)
    // has the handler run now, so its text is validated before it is stored.
    void FinishEditing();
    // Whether a box holds typed text whose edit has not yet ended.
    bool HasUnfinishedText() const;
    // The text of the label shown for widget ("" when it has none): the one
    // attached to it, a label whose buddy it is, or a check box's own text.
    QString LabelOf(const QWidget* widget) const;

signals:
    // A user event went through the binder: a handler ran (typed is false),
    // or text was typed into a bound box (typed is true; the text reaches
    // the form only when the box is finished or committed).
    void UserEvent(bool typed);

private:
    // Run's body, shared with the image operations that are no user event.
    void Execute(const Handler& handler);
    struct Binding {
        QWidget* widget;
        std::function<void()> load;
        std::function<void()> store;
        Handler finish = {};  // the finished handler of an edit box
        bool edit = false;    // an edit box: typing in it ends when it is left
        bool pending = false; // typed into since it last finished or loaded
    };
    void Dispatch(const Handler& handler, QWidget* source = nullptr);
    void BindFinish(QLineEdit* edit, QWidget* finishedSender, Handler onFinished);
    void ApplyFlags(QWidget* w, bool enabled, bool visible);
    std::shared_ptr<TextGate> NewGate(const TextField& field);

    std::vector<Binding> bindings_;
    std::vector<std::shared_ptr<TextGate>> gates_;
    std::vector<std::pair<QWidget*, QWidget*>> labels_;
    std::vector<std::pair<QPointer<QObject>, Handler>> afterLoad_;
    bool loading_ = false;
    bool busy_ = false;
    bool reload_ = false;
    EditScope editScope_;
};

} // namespace vmr
