// The basic settings editor's window: the "Option", "TOT" and "Key" tabs over
// the forms of editors/settings/BasicSettingForm.h; the pages only bind.
#pragma once

#include "app/AppContext.h"
#include "app/qt/BaseFormView.h"
#include "app/qt/FormWidgets.h"
#include "editors/settings/BasicSettingForm.h"

#include <array>

// Forward declarations are enough here, because the pages hold only pointers to these widgets.
class QComboBox;
class QLineEdit;

namespace vmr {

class CSpinEdit;
class EditorRegistry;

class COptionPage : public CBoundPage<BasicOptionForm> {
public:
    COptionPage(RadioImage& image, QWidget* parent = nullptr);

    // One list per option, indexed like form_.lists and the form's label table; each slot stays
    // null until the constructor fills it.
    std::array<QComboBox*, BasicOptionForm::kLists> lists{};
    QLineEdit* scramblerEdit = nullptr;
    CSpinEdit* volumeSpin = nullptr;

private:
    // runner_ is built from the binder_ of the base class, which is constructed before any member.
    FormRunner runner_{binder_};
};

class CTotPage : public CBoundPage<BasicTotForm> {
public:
    CTotPage(RadioImage& image, QWidget* parent = nullptr);

    // One spin per TOT box, indexed like the form's boxes and its box limits.
    std::array<CSpinEdit*, BasicTotForm::kBoxes> spins{};
};

class CKeyPage : public CBoundPage<BasicKeyForm> {
public:
    CKeyPage(RadioImage& image, QWidget* parent = nullptr);

    // One list per key, indexed like the form's keys and key labels.
    std::array<QComboBox*, BasicKeyForm::kKeys> keys{};
};

class CBasicSettingView : public CTabHostView {
public:
    CBasicSettingView(AppContext& ctx, QWidget* parent = nullptr);

    // The help context follows the tab that is currently shown.
    int HelpContext() const override;

    // Each page pointer is set once, by the constructor.
    COptionPage* optionPage = nullptr;
    CTotPage* totPage = nullptr;
    CKeyPage* keyPage = nullptr;

protected:
    // Enter and Escape are taken here and never passed to the tab host.
    void keyPressEvent(QKeyEvent* event) override;
};

void RegisterBasicSettingView(EditorRegistry& registry);

} // namespace vmr
