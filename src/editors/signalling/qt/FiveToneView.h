// The five-tone editor's window: the standard with its digits and tones, the
// timings and IDs, one function entry and one contact at a time. The rules are
// the form's (editors/signalling/FiveToneForm.h); the view only binds.
#pragma once

#include "app/qt/BaseFormView.h"
#include "app/qt/FormWidgets.h"
#include "editors/signalling/FiveToneForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace vmr {

class CSpinEdit;
class EditorRegistry;

class CT5View : public CBoundView<FiveToneForm> {
public:
    CT5View(RadioImage& image, ToneStandardTable& tones, QWidget* parent = nullptr);

    QComboBox* standardList = nullptr;
    QComboBox* groupList = nullptr;
    QComboBox* repeatList = nullptr;
    QComboBox* delimiterList = nullptr;
    std::array<CSpinEdit*, FiveToneForm::kTones> toneEdits{};
    std::array<CSpinEdit*, FiveToneForm::kNumbers> numberEdits{};
    QCheckBox* sideToneCheck = nullptr;
    QCheckBox* beepCheck = nullptr;
    QLineEdit* selfIdEdit = nullptr;
    QComboBox* decodeResponseList = nullptr;
    QLineEdit* beginIdEdit = nullptr;
    QLineEdit* endIdEdit = nullptr;
    QComboBox* functionGroupList = nullptr;
    QComboBox* functionTypeList = nullptr;
    QComboBox* functionResponseList = nullptr;
    QLineEdit* functionIdEdit = nullptr;
    QLineEdit* functionNameEdit = nullptr;
    QComboBox* contactGroupList = nullptr;
    QLineEdit* aliasEdit = nullptr;
    QComboBox* codeTypeList = nullptr;
    QLineEdit* codeEdit = nullptr;
    QLineEdit* messageEdit = nullptr;

private:
    // A number box bound to field, named label.
    CSpinEdit* Spin(QWidget* box, const char* label, TextField& field,
                    FormBinder::StepHandler onStep, FormBinder::Handler onFinished);
    // The group boxes: the standard with its tones, the timings and IDs, one
    // function entry, one contact.
    void AddStandard(QVBoxLayout* left);
    void AddSetting(QVBoxLayout* right);
    void AddFunction(QVBoxLayout* right);
    void AddContact(QVBoxLayout* left);

    FormRunner runner_{binder_};
};

void RegisterFiveToneView(EditorRegistry& registry);

} // namespace vmr
