// The two-tone editor's window: the "System" page (one system at a time under
// its own row of tabs) and the "Contact" page (the contact grid). The rules are
// the forms' (editors/signalling/TwoToneForm.h); the pages only bind.
#pragma once

#include "app/AppContext.h"
#include "app/qt/BaseFormView.h"
#include "editors/signalling/TwoToneForm.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QVBoxLayout;

namespace vmr {

class CCellGrid;
class CGridBinding;
class CSpinEdit;
class EditorRegistry;

class CTwoToneSystemPage : public CBoundPage<TwoToneSystemForm> {
public:
    CTwoToneSystemPage(RadioImage& image, QWidget* parent = nullptr);

    QTabBar* systemTabs = nullptr;
    QLineEdit* aliasEdit = nullptr;
    std::array<CSpinEdit*, TwoToneSystemForm::kNumbers> numberEdits{};
    std::array<QComboBox*, TwoToneSystemForm::kDecodes> formatLists{};
    std::array<QComboBox*, TwoToneSystemForm::kDecodes> responseLists{};
    QCheckBox* sideToneCheck = nullptr;
    QCheckBox* idleReplyCheck = nullptr;
    QCheckBox* beepCheck = nullptr;

private:
    // The alias and number boxes, the decodes' lists, the check boxes.
    void AddFields(QVBoxLayout* column);
    void AddDecodes(QVBoxLayout* column);
    void AddChecks(QVBoxLayout* column);
};

class CTwoToneContactPage : public CBoundPage<TwoToneContactForm> {
public:
    CTwoToneContactPage(RadioImage& image, QWidget* parent = nullptr);
    ~CTwoToneContactPage() override;

    QWidget* ShownEditor() const;

    CCellGrid* grid = nullptr;
    QLineEdit* toneEdit = nullptr;
    QComboBox* formatList = nullptr;
    QComboBox* systemList = nullptr;
    QLineEdit* aliasEdit = nullptr;
    QLabel* rangeLabel = nullptr;

private:
    // Goes before the form and the binder.
    std::unique_ptr<CGridBinding> gridBinding_;
};

class CT2View : public CTabHostView {
public:
    CT2View(AppContext& ctx, QWidget* parent = nullptr);

    CTwoToneSystemPage* systemPage = nullptr;
    CTwoToneContactPage* contactPage = nullptr;
};

void RegisterTwoToneView(EditorRegistry& registry);

} // namespace vmr
