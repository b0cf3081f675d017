// The DTMF editor's window: the "Code" page (settings and code table) and the
// "PTTID" page (the four PTT-ID entries) on tabs.
#pragma once

#include "app/qt/BaseFormView.h"
#include "app/qt/EditorRegistry.h"
#include "editors/signalling/DtmfForm.h"

#include <memory>

// Forward declarations are enough, because the classes below only hold pointers to these widgets.
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vmr {

class CCellGrid;
class CGridBinding;
class CSpinEdit;

// Settings and code-table page. The constructor sets every widget pointer below, and the page owns
// the grid binding.
class CDtmfCodePage : public CBoundPage<DtmfCodeForm> {
    Q_OBJECT
public:
    CDtmfCodePage(RadioImage& image, QWidget* parent = nullptr);
    // Declared here so that the destructor is compiled in the .cpp, where CGridBinding is
    // complete.
    ~CDtmfCodePage() override;

    QWidget* ShownEditor() const;

    QComboBox* holdTimeList;
    QComboBox* groupCodeList;
    QComboBox* delimiterList;
    QComboBox* speedList;
    QComboBox* firstDigitList;
    QComboBox* firstDigitDelayList;
    QCheckBox* sideToneCheck;
    QCheckBox* beepCheck;
    QLineEdit* selfIdEdit;
    QComboBox* decodeResponseList;
    CSpinEdit* autoResetSpin;
    QLineEdit* stunCodeEdit;
    QComboBox* stunTypeList;
    CCellGrid* grid;
    QComboBox* typeEditor;
    QLineEdit* numEditor;
    QLineEdit* aliasEditor;

private:
    std::unique_ptr<CGridBinding> gridBinding_;
};

// The arrays are indexed by entry, 0 to kEntries - 1, matching form_.entries.
class CDtmfPttIdPage : public CBoundPage<DtmfPttIdForm> {
    Q_OBJECT
public:
    CDtmfPttIdPage(RadioImage& image, QWidget* parent = nullptr);

    QComboBox* typeLists[DtmfPttIdForm::kEntries];
    QLineEdit* upEdits[DtmfPttIdForm::kEntries];
    QLineEdit* downEdits[DtmfPttIdForm::kEntries];
};

class CDtmfView : public CTabHostView {
    Q_OBJECT
public:
    static constexpr int kFormId = 32784;
    CDtmfView(RadioImage& image, QWidget* parent = nullptr);

    // Both set by the constructor; each page is shown on its own tab.
    CDtmfCodePage* codePage;
    CDtmfPttIdPage* pttIdPage;
};

void RegisterDtmfView(EditorRegistry& registry);

} // namespace vmr
