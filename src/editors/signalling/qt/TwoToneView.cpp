/*
 * Builds the two-tone editor's window: a System page and a Contact page, each a CBoundPage that
 * binds its widgets to its own form (form_) through binder_, hosted as tabs by CT2View. The System
 * page lays out a tab bar, a grid of alias and number boxes, a grid of decode lists and a row of
 * check boxes, binding each widget as it is created. The Contact page puts a CCellGrid over four
 * cell editors that CGridBinding shows in the grid. Each page builds and binds all its widgets
 * before calling RefreshFromImage, so the first load reaches every widget.
 */
#include "editors/signalling/qt/TwoToneView.h"

#include "app/Editors.h"
#include "app/qt/CellGrid.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/FormWidgets.h"
#include "app/qt/GridBinding.h"
#include "app/qt/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace vmr {

using S = TwoToneSystemForm;

CTwoToneSystemPage::CTwoToneSystemPage(RadioImage& image, QWidget* parent)
    : CBoundPage<TwoToneSystemForm>(S::kFormId, parent, image) {
    // The widgets' object names, set here and below, are how the page and its parts can be found
    // by name.
    setObjectName("systemPage");
    auto* column = new QVBoxLayout(this);
    systemTabs = new QTabBar(this);
    systemTabs->setObjectName("systemTabs");
    systemTabs->setExpanding(false);
    systemTabs->setStyleSheet("QTabBar::tab { min-width: 35px; }");
    // One tab per entry of form_.tabs, in that order, so a tab's index is the index the form's tab
    // handlers receive.
    for (const std::string& t : form_.tabs) systemTabs->addTab(QString::fromStdString(t));
    column->addWidget(systemTabs);
    AddFields(column);
    AddDecodes(column);
    AddChecks(column);
    column->addStretch(1);

    // binder_ is the connection's context object, so the lambda stops being called once binder_ is
    // destroyed.
    connect(systemTabs, &QTabBar::currentChanged, &binder_, [this](int index) {
        binder_.Run([this, index] {
            // The form is told the current tab is being left before it gets the new index; both
            // calls go through binder_.Run like every other form call on this page.
            form_.OnTabChanging();
            form_.OnTabChanged(index);
        });
    });
    binder_.AddAfterLoad(systemTabs, [this] {
        // Without the blocker, setting the index from the form would emit currentChanged and call
        // OnTabChanging and OnTabChanged during a load.
        const QSignalBlocker quiet(systemTabs);
        systemTabs->setCurrentIndex(form_.currentTab);
    });
    RefreshFromImage();
}

void CTwoToneSystemPage::AddFields(QVBoxLayout* column) {
    auto* fields = new QGridLayout();
    column->addLayout(fields);
    int row = 0;
    aliasEdit = new QLineEdit(this);
    aliasEdit->setObjectName("Alias");
    fields->addWidget(new QLabel(tr("Alias"), this), row, 0);
    fields->addWidget(aliasEdit, row++, 1);
    // The alias box is bound to form_.alias, and OnAliasFinished is the callback given with that
    // binding.
    binder_.Bind(aliasEdit, form_.alias, [this] { form_.OnAliasFinished(); });
    WatchFocus(aliasEdit, &binder_, [this] { binder_.Run([this] { form_.OnAliasFocus(); }); }, {});

    for (int n = 0; n < S::kNumbers; ++n) {
        auto* spin = new CSpinEdit(this);
        const char* label = S::kNumberLimits[static_cast<std::size_t>(n)].label;
        spin->setObjectName(label);
        // Numbers before S::FirstDuration go down the left pair of columns and the rest down the
        // right pair, both starting at the current row. The alias took row 0, so row is 1 here: n
        // = 0 goes to row 1, column 0, and n = S::FirstDuration also goes to row 1, at column 2,
        // with its box in column 3.
        const int r = n < S::FirstDuration ? row + n : row + n - S::FirstDuration;
        const int c = n < S::FirstDuration ? 0 : 2;
        fields->addWidget(new QLabel(tr(label), this), r, c);
        fields->addWidget(spin, r, c + 1);
        // Each spin box is bound to its entry of form_.numbers, with form_.numberDone for that
        // entry; a spin step calls OnSpin with the box's index and the step's delta.
        binder_.Bind(
            spin, form_.numbers[static_cast<std::size_t>(n)],
            [this, n](int delta) { form_.OnSpin(n, delta); },
            form_.numberDone[static_cast<std::size_t>(n)]);
        numberEdits[static_cast<std::size_t>(n)] = spin;
    }

    // Both columns of number boxes share the width.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
}

void CTwoToneSystemPage::AddDecodes(QVBoxLayout* column) {
    auto* decodes = new QGridLayout();
    column->addLayout(decodes);
    // Row 0 holds the column headings, so decode k goes in row k + 1 with its name in column 0.
    decodes->addWidget(new QLabel(tr("Format"), this), 0, 1);
    decodes->addWidget(new QLabel(tr("Response"), this), 0, 2);
    for (int k = 0; k < S::kDecodes; ++k) {
        const QString name = QStringLiteral("Decode %1").arg(k + 1);
        decodes->addWidget(new QLabel(name, this), k + 1, 0);
        auto* format = new QComboBox(this);
        format->setObjectName(name + " Format");
        auto* response = new QComboBox(this);
        response->setObjectName(name + " Response");
        decodes->addWidget(format, k + 1, 1);
        decodes->addWidget(response, k + 1, 2);
        // A change of format calls OnFormatChanged; the response list is bound with no callback.
        binder_.Bind(format, form_.formats[static_cast<std::size_t>(k)],
                     [this] { form_.OnFormatChanged(); });
        binder_.Bind(response, form_.responses[static_cast<std::size_t>(k)]);
        formatLists[static_cast<std::size_t>(k)] = format;
        responseLists[static_cast<std::size_t>(k)] = response;
    }
}

void CTwoToneSystemPage::AddChecks(QVBoxLayout* column) {
    auto* checks = new QHBoxLayout();
    column->addLayout(checks);
    sideToneCheck = new QCheckBox(tr("Side tone"), this);
    idleReplyCheck = new QCheckBox(tr("Idle reply"), this);
    beepCheck = new QCheckBox(tr("Beep"), this);
    // The three boxes sit left to right, and the stretch after them keeps them packed to the left.
    for (QCheckBox* c : {sideToneCheck, idleReplyCheck, beepCheck}) checks->addWidget(c);
    checks->addStretch(1);
    binder_.Bind(sideToneCheck, form_.sideTone);
    binder_.Bind(idleReplyCheck, form_.idleReply);
    binder_.Bind(beepCheck, form_.beep);
}

CTwoToneContactPage::CTwoToneContactPage(RadioImage& image, QWidget* parent)
    : CBoundPage<TwoToneContactForm>(TwoToneContactForm::kFormId, parent, image) {
    setObjectName("contactPage");
    auto* column = new QVBoxLayout(this);
    // The grid takes all spare height (stretch 1), and the red range label stays under it.
    grid = new CCellGrid(this);
    grid->setObjectName("contactGrid");
    column->addWidget(grid, 1);
    rangeLabel = new QLabel(tr(TwoToneContactForm::kRangeLabel), this);
    rangeLabel->setStyleSheet("color: red;");
    column->addWidget(rangeLabel);
    // Focus given to the page goes to the grid.
    setFocusProxy(grid);

    // gridBinding_ must exist before the editors are bound to it below.
    gridBinding_ = std::make_unique<CGridBinding>(grid, form_, binder_);
    // The editors are children of the grid's viewport, so they are placed over the grid's cells
    // rather than in the page's layout.
    QWidget* over = grid->viewport();
    toneEdit = new QLineEdit(over);
    toneEdit->setObjectName("toneEdit");
    formatList = new QComboBox(over);
    formatList->setObjectName("formatList");
    systemList = new QComboBox(over);
    systemList->setObjectName("systemList");
    aliasEdit = new QLineEdit(over);
    aliasEdit->setObjectName("aliasEdit");
    gridBinding_->BindEditor(form_.toneEditor, toneEdit);
    gridBinding_->BindEditor(form_.formatEditor, formatList);
    gridBinding_->BindEditor(form_.systemEditor, systemList);
    gridBinding_->BindEditor(form_.aliasEditor, aliasEdit);
    RefreshFromImage();
}

// The destructor is defined here, where CGridBinding is a complete type; the unique_ptr member
// needs that, since the header only declares the class.
CTwoToneContactPage::~CTwoToneContactPage() = default;

// Delegates to the grid binding, which tracks which cell editor is shown.
QWidget* CTwoToneContactPage::ShownEditor() const {
    return gridBinding_->ShownEditor();
}

CT2View::CT2View(AppContext& ctx, QWidget* parent)
    : CTabHostView(InfoOf(EditorId::TwoTone).formId, parent) {
    setObjectName("T2View");
    // Both pages edit the same ctx.image; the order of the AddPage calls puts System first and
    // Contact second.
    systemPage = new CTwoToneSystemPage(ctx.image);
    contactPage = new CTwoToneContactPage(ctx.image);
    AddPage(tr("System"), systemPage);
    AddPage(tr("Contact"), contactPage);
}

void RegisterTwoToneView(EditorRegistry& registry) {
    // The registered factory builds a new CT2View for the given context and parent on each call.
    registry.RegisterView(EditorId::TwoTone, [](AppContext& ctx, QWidget* parent) {
        return new CT2View(ctx, parent);
    });
}

} // namespace vmr
