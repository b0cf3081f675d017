// The editor framework, core half: every editor keeps its fields as plain state
// in a form class that reads them from and writes them to the RadioImage.
//
// How an editor is written (the Model editor is the smallest complete example:
// src/editors/settings/ModelForm.{h,cpp} and qt/ModelView.{h,cpp}):
//
//  1. Core form (no Qt), e.g. src/editors/xxx/XxxForm.h:
//
//       class XxxForm : public EditorForm {
//       public:
//           explicit XxxForm(AppContext& ctx) : ctx_(ctx) {}
//           TextField name = EditBox(8, NameKeyAllowed);
//           ComboField power = DropList({"Low", "High"});
//           ComboField group = DropList({"*", "#"});
//           CheckField busyLock;
//           FieldValidations validations;
//           TextField volume = EditBox(3, DigitKeyAllowed);
//           const FieldValidations::Check volumeDone = validations.Add(
//               [this] { ValidateIntField(volume, 1, 15, 15, 1, false); });
//           TextField selfId = EditBox(8, [this](char c) { return c != GroupChar(); });
//           TextField tot = SpinBox(2, DigitKeyAllowed, SpinSteps{10, {{5000, 50}}});
//           void RefreshFromImage() override; // image -> fields
//           void CommitToImage() override;    // fields -> image
//           void OnPowerChanged();            // event handlers change fields only
//       private:
//           AppContext& ctx_;
//       };
//
//     Tests drive it without a window: set fields, call the handlers and
//     CommitToImage, then look at the image bytes.
//
//     - Validation when a box is left: register it in the form's
//       FieldValidations (as volumeDone above); the view binds it as the box's
//       finished handler, and CommitToImage starts with validations.RunAll(),
//       so a commit never stores a number the box would not have kept.
//     - Key rules: a plain function (DigitKeyAllowed) or a lambda that reads
//       other fields of the form (selfId above). The typing gate asks the rule
//       at each keystroke; the fields it reads are as last stored, so bind the
//       fields it depends on with a handler (a handler stores every field).
//     - Upper case: a TextField with upperCase set has letters typed or pasted
//       into it turned to upper case before its key rule sees them; text the
//       form loads is shown as it is.
//     - Spin steps: a spin box's field carries its SpinSteps (the step of a
//       click and the larger steps while the button is held); the default is
//       1, then 5 after 2 s, then 20 after 5 s.
//     - Lists loaded from the image (channels in use, code table rows) are
//       rebuilt in every RefreshFromImage, never once in the constructor, with
//       SetItemsKeepingValue (app/ComboFunctions.h): a stored value naming a
//       row created since the last refresh is then shown and stored back.
//
//  2. Qt view, e.g. src/editors/xxx/qt/XxxView.{h,cpp}: a CBoundView<XxxForm>
//     (app/qt/BaseFormView.h) that owns the form, lays out the widgets and binds
//     each one to its field with the FormBinder (app/qt/FormBinder.h):
//
//       binder().Bind(ui.name, form_.name);
//       binder().Bind(ui.power, form_.power, [this] { form_.OnPowerChanged(); });
//       binder().Bind(ui.volume, form_.volume, form_.volumeDone);
//
//     The binder copies widgets -> fields before a handler or a commit and
//     fields -> widgets after a handler or a refresh. A commit first finishes
//     the box being edited: a box typed into whose finished handler has not
//     run since has it run, so Save, Write or Print never store raw text. The
//     view holds no rule. Dialogs over one form derive from CFormDialog
//     (app/qt/FormDialog.h) and lay out their rows with FieldColumn
//     (app/qt/FormWidgets.h).
//
//  3. Registration: a function `void RegisterXxx(EditorRegistry&)` beside the
//     view registers a factory for its EditorId (app/qt/EditorRegistry.h); the
//     program calls it from RegisterEditors (app/qt/EditorCatalogue.cpp). The
//     main window then opens the view from the tree, the menu and the tool bar.
//     A view that handles a main-window command itself (Read, Print, ...)
//     overrides CBaseFormView::HandleCommand; one with help topics of its own
//     overrides HelpContext.
//
// Editors split over tabs use CTabHostView and one CBoundPage per tab, each
// page with its own EditorForm.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vmr {

// A key test for typed characters; nullptr accepts everything.
using CharRule = bool (*)(char);

// The key rule of an edit box: a plain CharRule, or a function that may look
// at other fields of its form (a DTMF digit that is not the chosen delimiter).
// Empty, it accepts everything.
class KeyRule {
public:
    KeyRule() = default;
    KeyRule(std::nullptr_t) {}
    KeyRule(CharRule rule) : plain_(rule) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, KeyRule> &&
                                                std::is_invocable_r_v<bool, F&, char>>>
    KeyRule(F rule) {
        if constexpr (std::is_convertible_v<F, CharRule>)
            plain_ = rule;
        else
            dynamic_ = std::move(rule);
    }

    bool operator()(char c) const { return plain_ ? plain_(c) : !dynamic_ || dynamic_(c); }
    explicit operator bool() const { return plain_ != nullptr || static_cast<bool>(dynamic_); }
    // A plain rule depends on nothing but the character.
    bool IsPlain() const { return !dynamic_; }

private:
    CharRule plain_ = nullptr;
    std::function<bool(char)> dynamic_;
};

// The steps of a spin button: single for a click or a press shorter than the
// first stage, and the larger step of each stage once the button has been held
// for afterMs milliseconds (stages in ascending time).
struct SpinSteps {
    struct Stage {
        long long afterMs;
        int step;
    };
    int single = 1;
    std::vector<Stage> held = {{2000, 5}, {5000, 20}};

    int StepAfter(long long heldMs) const {
        int step = single;
        for (const Stage& s : held)
            if (heldMs >= s.afterMs) step = s.step;
        return step;
    }
};

// An edit box.
struct TextField {
    std::string text;
    int maxLength = 0; // 0: no limit
    KeyRule accepts = nullptr;
    bool readOnly = false;
    bool enabled = true;
    bool visible = true;
    bool upperCase = false; // letters typed or pasted become upper case
    // A paste keeps only its text before the first character the key rule
    // refuses (instead of dropping the refused ones and joining the rest).
    bool stopAtRefused = false;
    SpinSteps spinSteps = {}; // for a box with a spin button
};

// A list box or combo box. current is the selected index, -1 for none. An
// editable combo box also has the text of its edit part.
struct ComboField {
    std::vector<std::string> items;
    int current = -1;
    bool editable = false;
    std::string text;
    bool enabled = true;
    bool visible = true;

    // The selected entry's text, or empty text without a selection.
    std::string CurrentText() const {
        return current >= 0 && current < static_cast<int>(items.size()) ? items[current]
                                                                        : std::string();
    }
};

// A check box.
struct CheckField {
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

// The range of a spin button bound to an edit box.
struct SpinRange {
    int minimum = 0;
    int maximum = 100;
};

// Field makers, for members of a form.
inline TextField EditBox(int maxLength = 0, KeyRule accepts = nullptr) {
    TextField f;
    f.maxLength = maxLength;
    f.accepts = std::move(accepts);
    return f;
}
inline TextField UpperCaseBox(int maxLength = 0, KeyRule accepts = nullptr) {
    TextField f = EditBox(maxLength, std::move(accepts));
    f.upperCase = true;
    return f;
}
inline TextField SpinBox(int maxLength, KeyRule accepts, SpinSteps steps = {}) {
    TextField f = EditBox(maxLength, std::move(accepts));
    f.spinSteps = std::move(steps);
    return f;
}
inline TextField ReadOnlyBox(int maxLength = 0) {
    TextField f;
    f.maxLength = maxLength;
    f.readOnly = true;
    return f;
}
inline ComboField DropList(std::vector<std::string> items) {
    ComboField f;
    f.items = std::move(items);
    return f;
}
// A drop-down list of a fixed table's texts.
inline ComboField DropListOf(const std::vector<std::string_view>& items) {
    return DropList(std::vector<std::string>(items.begin(), items.end()));
}
inline ComboField EditCombo(std::vector<std::string> items) {
    ComboField f;
    f.items = std::move(items);
    f.editable = true;
    return f;
}

// The leave-the-box validations of a form's fields, registered once: the view
// binds each as its box's finished handler, and the form's CommitToImage runs
// them all again before it stores anything.
class FieldValidations {
public:
    using Check = std::function<void()>;
    // Registers check; returns it, for the view to bind.
    Check Add(Check check) {
        checks_.push_back(check);
        return check;
    }
    void RunAll() const {
        for (const Check& c : checks_) c();
    }

private:
    std::vector<Check> checks_;
};

// The two image operations every editor form has.
class EditorForm {
public:
    virtual ~EditorForm() = default;
    virtual void RefreshFromImage() = 0;
    virtual void CommitToImage() = 0;
};

} // namespace vmr
