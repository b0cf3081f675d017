/*
 * Builds the three pages of the basic settings window and the tab host over them. Each page
 * creates its widgets and binds each one to the matching field of its form through the page's
 * binder. Only then does it call RefreshFromImage, so every bound widget starts from the image.
 * The option page fills two columns from the form's label table, the TOT page a column of labelled
 * spins, and the key page a two-by-two grid of lists. The host adds the pages as the Option, TOT
 * and Key tabs, and its help context follows the current tab.
 */
#include "editors/settings/qt/BasicSettingView.h"

#include "app/Editors.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/SpinEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vmr {

using O = BasicOptionForm;

COptionPage::COptionPage(RadioImage& image, QWidget* parent)
    : CBoundPage<BasicOptionForm>(O::kFormId, parent, image) {
    setObjectName("optionPage");
    auto* column = new QVBoxLayout(this);
    const auto columns = AddTwoColumns(column);
    FieldColumn left(this, columns.first, binder_, runner_);
    FieldColumn right(this, columns.second, binder_, runner_);
    // One index l picks the label, the form's list and the widget slot together, so all three
    // arrays share one numbering.
    const auto addList = [&](FieldColumn& into, int l) {
        lists[static_cast<std::size_t>(l)] = into.List(O::kLabels[static_cast<std::size_t>(l)],
                                                       form_.lists[static_cast<std::size_t>(l)]);
    };
    // The left column takes lists 0 to kLeftColumnLists - 1 and ends with the scrambler edit.
    for (int l = 0; l < O::kLeftColumnLists; ++l) addList(left, l);
    scramblerEdit = left.Edit(O::kScramblerLabel, form_.scrambler, form_.scramblerDone);

    // The right column opens with the Beep list, followed directly by the volume spin.
    addList(right, O::Beep);
    volumeSpin = new CSpinEdit(this);
    volumeSpin->setObjectName(O::kVolumeLabel);
    right.Row(O::kVolumeLabel, volumeSpin);
    // The volume spin is bound by hand, and its steps go to OnVolumeSpin.
    binder_.Bind(
        volumeSpin, form_.volume, [this](int delta) { form_.OnVolumeSpin(delta); },
        form_.volumeDone);
    // The lists after the volume, the ones never shown last.
    for (int l = O::Beep + 1; l < O::kLists; ++l) addList(right, l);
    EndColumns(columns);
    // The refresh runs after every bind, so each widget is filled.
    RefreshFromImage();
}

using T = BasicTotForm;

CTotPage::CTotPage(RadioImage& image, QWidget* parent)
    : CBoundPage<BasicTotForm>(T::kFormId, parent, image) {
    setObjectName("totPage");
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    column->addLayout(grid);
    column->addStretch(1);
    for (int n = 0; n < T::kBoxes; ++n) {
        const char* label = T::kBoxLimits[static_cast<std::size_t>(n)].label;
        auto* spin = new CSpinEdit(this);
        spin->setObjectName(label);
        auto* l = new QLabel(tr(label), this);
        l->setBuddy(spin);
        grid->addWidget(l, n, 0);
        grid->addWidget(spin, n, 1);
        // n is captured by value, so each spin steps its own box, not the last one built.
        binder_.Bind(
            spin, form_.boxes[static_cast<std::size_t>(n)],
            [this, n](int delta) { form_.OnSpin(n, delta); },
            form_.boxDone[static_cast<std::size_t>(n)]);
        spins[static_cast<std::size_t>(n)] = spin;
    }
    // The empty third column takes the spare width, which keeps the labels and spins packed on the
    // left.
    grid->setColumnStretch(2, 1);
    RefreshFromImage();
}

CKeyPage::CKeyPage(RadioImage& image, QWidget* parent)
    : CBoundPage<BasicKeyForm>(BasicKeyForm::kFormId, parent, image) {
    setObjectName("keyPage");
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    column->addLayout(grid);
    column->addStretch(1);
    for (int k = 0; k < BasicKeyForm::kKeys; ++k) {
        const char* label = BasicKeyForm::kLabels[static_cast<std::size_t>(k)];
        auto* combo = new QComboBox(this);
        combo->setObjectName(label);
        auto* l = new QLabel(tr(label), this);
        l->setBuddy(combo);
        // P1 and P2 on the first row, P3 and P4 on the second.
        grid->addWidget(l, k / 2, (k % 2) * 2);
        // For k = 3 the label goes to row 1, column 2 and the list to row 1, column 3.
        grid->addWidget(combo, k / 2, (k % 2) * 2 + 1);
        binder_.Bind(combo, form_.keys[static_cast<std::size_t>(k)]);
        keys[static_cast<std::size_t>(k)] = combo;
    }
    // The stretch in column 4 keeps both pairs of label and list packed on the left.
    grid->setColumnStretch(4, 1);
    RefreshFromImage();
}

CBasicSettingView::CBasicSettingView(AppContext& ctx, QWidget* parent)
    : CTabHostView(InfoOf(EditorId::BasicSetting).formId, parent) {
    setObjectName("BasicSettingView");
    // The three pages share the application's one image, so an edit on any page changes the same
    // data.
    optionPage = new COptionPage(ctx.image);
    totPage = new CTotPage(ctx.image);
    keyPage = new CKeyPage(ctx.image);
    AddPage(tr("Option"), optionPage);
    AddPage(tr("TOT"), totPage);
    AddPage(tr("Key"), keyPage);
}

int CBasicSettingView::HelpContext() const {
    // The help context is chosen by the index of the current tab.
    return BasicSettingHelpContext(CurrentIndex());
}

void CBasicSettingView::keyPressEvent(QKeyEvent* event) {
    if (IsEnterOrEscape(event))
        event->accept();
    else
        CTabHostView::keyPressEvent(event);
}

void RegisterBasicSettingView(EditorRegistry& registry) {
    registry.RegisterView(EditorId::BasicSetting, [](AppContext& ctx, QWidget* parent) {
        return new CBasicSettingView(ctx, parent);
    });
}

} // namespace vmr
