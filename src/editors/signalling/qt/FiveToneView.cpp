/*
 * Builds the five-tone editor's window and registers its factory. The constructor lays out four
 * group boxes in two columns: the standard with its sixteen tones, the settings, one function
 * entry and one contact. Each widget is bound to its FiveToneForm field through binder_, and
 * changes, spin steps, finished edits and focus are forwarded to the form's handlers, some through
 * runner_. Once all boxes are built, the constructor loads the values with RefreshFromImage.
 */
#include "editors/signalling/qt/FiveToneView.h"

#include "app/Editors.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vmr {

using F = FiveToneForm;

namespace {

// The tone digit labels, indexed by digit value: index 10 is "A" and index 15 is "F". They serve
// as label texts and in the tone edits' object names.
const char* const kDigitLabels[F::kTones] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                             "8", "9", "A", "B", "C", "D", "E", "F"};

} // namespace

CT5View::CT5View(RadioImage& image, ToneStandardTable& tones, QWidget* parent)
    : CBoundView<FiveToneForm>(F::kFormId, parent, image, tones) {
    setObjectName("T5View");
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    columns->addLayout(left);
    columns->addLayout(right);
    // In this order, which is also the order of the Tab key.
    AddStandard(left);
    AddSetting(right);
    AddFunction(right);
    AddContact(left);
    left->addStretch(1);
    right->addStretch(1);
    RefreshFromImage();
}

// Makes an unplaced spin edit named label and binds it to field. onStep receives each spin delta
// and onFinished runs when editing ends.
CSpinEdit* CT5View::Spin(QWidget* box, const char* label, TextField& field,
                         FormBinder::StepHandler onStep, FormBinder::Handler onFinished) {
    auto* edit = new CSpinEdit(box);
    edit->setObjectName(QString::fromLatin1(label));
    binder_.Bind(edit, field, std::move(onStep), std::move(onFinished));
    return edit;
}

void CT5View::AddStandard(QVBoxLayout* left) {
    // The standard, its digits and its tones.
    auto* standardBox = new QGroupBox(tr("Standard"), this);
    left->addWidget(standardBox);
    auto* standardColumn = new QVBoxLayout(standardBox);
    auto* standardGrid = new QGridLayout();
    standardColumn->addLayout(standardGrid);
    // FieldColumn adds label and widget rows to the grid, binding them through binder_ and
    // runner_.
    FieldColumn standardRows(standardBox, standardGrid, binder_, runner_);
    standardList =
        standardRows.List("Standard", form_.standard, [this] { form_.OnStandardChanged(); });
    // Width is the only number in the standard box; the other numbers go in the setting box.
    numberEdits[F::Width] = Spin(
        standardBox, F::kNumberLabels[F::Width], form_.numbers[F::Width],
        [this](int delta) { form_.OnSpin(F::Width, delta); }, form_.numberDone[F::Width]);
    standardRows.Row(F::kNumberLabels[F::Width], numberEdits[F::Width]);
    groupList = standardRows.List("Group", form_.group, [this] { form_.OnGroupChanged(); });
    repeatList = standardRows.List("Repeat", form_.repeat, [this] { form_.OnRepeatChanged(); });
    delimiterList =
        standardRows.List("Delimiter", form_.delimiter, [this] { form_.OnDelimiterChanged(); });

    auto* toneGrid = new QGridLayout();
    standardColumn->addLayout(toneGrid);
    // The sixteen tones form two columns of eight: the row is d % 8 and the label column is d / 8
    // * 2, with the edit next to it. For example, d = 11 ("B") gives row 3, label in column 2 and
    // edit in column 3.
    for (int d = 0; d < F::kTones; ++d) {
        const auto i = static_cast<std::size_t>(d);
        CSpinEdit* edit = Spin(
            standardBox, kDigitLabels[d], form_.tones[i],
            [this, d](int delta) { form_.OnToneSpin(d, delta); }, form_.toneDone[i]);
        // Replaces the bare digit name set by Spin with a prefixed one, for example "toneA".
        edit->setObjectName(QStringLiteral("tone%1").arg(QString::fromLatin1(kDigitLabels[d])));
        auto* label = new QLabel(QString::fromLatin1(kDigitLabels[d]), standardBox);
        label->setBuddy(edit);
        // setBuddy lets the label's mnemonic move focus to the edit; binder_ is also given the
        // label together with its edit.
        binder_.AttachLabel(edit, label);
        const int row = d % 8;
        const int col = d / 8 * 2;
        toneGrid->addWidget(label, row, col);
        toneGrid->addWidget(edit, row, col + 1);
        toneEdits[i] = edit;
    }
}

void CT5View::AddSetting(QVBoxLayout* right) {
    // Timings, IDs and decoding.
    auto* settingBox = new QGroupBox(tr("Setting"), this);
    right->addWidget(settingBox);
    auto* settingGrid = new QGridLayout(settingBox);
    FieldColumn settingRows(settingBox, settingGrid, binder_, runner_);
    // The five setting numbers, in this order. Each lambda captures n by value, so each spin
    // reports its own number to OnSpin.
    for (int n : {F::PreCarrier, F::FirstExpand, F::EndExitDelay, F::ReplyDelay, F::AutoReset}) {
        const auto i = static_cast<std::size_t>(n);
        numberEdits[i] = Spin(
            settingBox, F::kNumberLabels[i], form_.numbers[i],
            [this, n](int delta) { form_.OnSpin(n, delta); }, form_.numberDone[i]);
        settingRows.Row(F::kNumberLabels[i], numberEdits[i]);
    }
    selfIdEdit = settingRows.Edit("Self ID", form_.selfId);
    decodeResponseList = settingRows.List("Decode response", form_.decodeResponse);
    beginIdEdit = settingRows.Edit("Begin ID", form_.beginId);
    endIdEdit = settingRows.Edit("End ID", form_.endId);
    sideToneCheck = settingRows.Check("Side tone", form_.sideTone);
    beepCheck = settingRows.Check("Beep", form_.beep);
}

void CT5View::AddFunction(QVBoxLayout* right) {
    // One function entry.
    auto* functionBox = new QGroupBox(tr("Infomation"), this);
    right->addWidget(functionBox);
    auto* functionGrid = new QGridLayout(functionBox);
    FieldColumn functionRows(functionBox, functionGrid, binder_, runner_);
    functionGroupList =
        functionRows.List("Group", form_.functionGroup, [this] { form_.OnFunctionChanged(); });
    // A distinct object name, because the standard and contact boxes also have lists labelled
    // "Group".
    functionGroupList->setObjectName("Function group");
    functionTypeList = functionRows.List("Type", form_.functionType);
    functionResponseList = functionRows.List("Response", form_.functionResponse);
    functionIdEdit = functionRows.Edit("ID", form_.functionId);
    functionNameEdit = functionRows.Edit("Name", form_.functionName);
}

void CT5View::AddContact(QVBoxLayout* left) {
    // One contact.
    auto* contactBox = new QGroupBox(tr("Contact"), this);
    left->addWidget(contactBox);
    auto* contactGrid = new QGridLayout(contactBox);
    FieldColumn contactRows(contactBox, contactGrid, binder_, runner_);
    contactGroupList =
        contactRows.List("Group", form_.contactGroup, [this] { form_.OnContactChanged(); });
    contactGroupList->setObjectName("Contact group");
    aliasEdit = contactRows.Edit("Alias", form_.alias, [this] { form_.OnAliasFinished(); });
    codeTypeList =
        contactRows.List("Code type", form_.codeType, [this] { form_.OnCodeTypeChanged(); });
    codeEdit = contactRows.Edit("Code", form_.code, [this] { form_.OnCodeFinished(); });
    messageEdit = contactRows.Edit("Message", form_.message);
    // When the alias or code edit gains focus, the form's focus handler runs through runner_. The
    // empty last argument passes no second handler.
    WatchFocus(aliasEdit, &binder_, [this] { runner_.Run([this] { form_.OnAliasFocus(); }); }, {});
    WatchFocus(codeEdit, &binder_, [this] { runner_.Run([this] { form_.OnCodeFocus(); }); }, {});
}

// Every view this factory makes uses the context's image and tone standard table, under
// EditorId::FiveTone.
void RegisterFiveToneView(EditorRegistry& registry) {
    registry.RegisterView(EditorId::FiveTone, [](AppContext& ctx, QWidget* parent) {
        return new CT5View(ctx.image, ctx.tones, parent);
    });
}

} // namespace vmr
