/*
 * Builds the DTMF editor's Qt pages and the tabbed window that holds them, and registers that
 * window's factory with the editor registry. Each page creates its widgets, names each after its
 * untranslated label, places them in layouts and passes each widget with its form field to
 * binder_, which links the two; optional callbacks forward changes to the form's handlers. The
 * code page also sets up three cell editors over the grid's viewport through a CGridBinding.
 * CDtmfView builds both pages on the same image, adds them as tabs and then refreshes each page
 * from the image.
 */
#include "editors/signalling/qt/DtmfView.h"

#include "app/qt/CellGrid.h"
#include "app/qt/GridBinding.h"
#include "app/qt/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vmr {

namespace {

// Adds a new form layout to into, with labels right-aligned and fields kept at their size hint,
// and returns it so the caller can add rows to it.
QFormLayout* Column(QWidget* parent, QHBoxLayout* into) {
    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Fields keep their own width instead of stretching to the column, so the 110-pixel minimum
    // set on each one sets their common width.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    into->addLayout(form);
    (void)parent;
    return form;
}

} // namespace

CDtmfCodePage::CDtmfCodePage(RadioImage& image, QWidget* parent)
    : CBoundPage<DtmfCodeForm>(DtmfCodeForm::kFormId, parent, image) {
    auto* box = new QGroupBox(tr("DTMF"), this);
    auto* columns = new QHBoxLayout(box);
    QFormLayout* left = Column(box, columns);
    QFormLayout* right = Column(box, columns);
    // Makes a combo box in the group box, gives it the label as object name and the translated
    // label as row text, and binds it to field; onChanged defaults to an empty handler.
    auto list = [&](QFormLayout* col, const char* label, ComboField& field,
                    FormBinder::Handler onChanged = {}) {
        auto* w = new QComboBox(box);
        w->setObjectName(label);
        w->setMinimumWidth(110);
        col->addRow(tr(label), w);
        binder_.Bind(w, field, std::move(onChanged));
        return w;
    };
    // Same as list but for a line edit bound without a change handler.
    auto edit = [&](QFormLayout* col, const char* label, TextField& field) {
        auto* w = new QLineEdit(box);
        w->setObjectName(label);
        w->setMinimumWidth(110);
        col->addRow(tr(label), w);
        binder_.Bind(w, field);
        return w;
    };
    holdTimeList = list(left, "Hold time(s)", form_.holdTime);
    groupCodeList =
        list(left, "Group code", form_.groupCode, [this] { form_.OnGroupCodeChanged(); });
    delimiterList =
        list(left, "Delimiter", form_.delimiter, [this] { form_.OnDelimiterChanged(); });
    speedList = list(left, "DTMF speed(ms)", form_.speed);
    firstDigitList = list(left, "First digit(ms)", form_.firstDigit);
    firstDigitDelayList = list(left, "First digit delay(ms)", form_.firstDigitDelay);
    // The check boxes sit in rows with an empty label, so they line up under the fields rather
    // than the labels.
    sideToneCheck = new QCheckBox(tr("Side tone"), box);
    sideToneCheck->setObjectName("Side tone");
    left->addRow(QString(), sideToneCheck);
    binder_.Bind(sideToneCheck, form_.sideTone, [this] { form_.OnSideToneChanged(); });
    beepCheck = new QCheckBox(tr("Beep"), box);
    beepCheck->setObjectName("Beep");
    left->addRow(QString(), beepCheck);
    binder_.Bind(beepCheck, form_.beep, [this] { form_.OnBeepChanged(); });

    selfIdEdit = edit(right, "Self ID", form_.selfId);
    decodeResponseList = list(right, "Decode response", form_.decodeResponse);
    // Auto reset is a spin edit, not a list: its step handler passes each delta to the form, and
    // form_.autoResetDone is bound as its finish handler.
    autoResetSpin = new CSpinEdit(box);
    autoResetSpin->setObjectName("Auto reset time(s)");
    autoResetSpin->setMinimumWidth(110);
    right->addRow(tr("Auto reset time(s)"), autoResetSpin);
    binder_.Bind(
        autoResetSpin, form_.autoReset, [this](int delta) { form_.OnAutoResetSpin(delta); },
        form_.autoResetDone);
    stunCodeEdit = edit(right, "Stun code", form_.stunCode);
    stunTypeList = list(right, "Stun type", form_.stunType);

    // The three cell editors are children of the grid's viewport, so they are placed in the same
    // coordinates as the cells. BindEditor pairs each form editor index with its widget.
    grid = new CCellGrid(this);
    grid->setObjectName("DTMF code grid");
    gridBinding_ = std::make_unique<CGridBinding>(grid, form_, binder_);
    QWidget* over = grid->viewport();
    typeEditor = new QComboBox(over);
    typeEditor->setObjectName("Type editor");
    numEditor = new QLineEdit(over);
    numEditor->setObjectName("Num editor");
    aliasEditor = new QLineEdit(over);
    aliasEditor->setObjectName("Alias editor");
    gridBinding_->BindEditor(form_.typeEditor, typeEditor);
    gridBinding_->BindEditor(form_.numEditor, numEditor);
    gridBinding_->BindEditor(form_.aliasEditor, aliasEditor);

    // The settings above, the code table below across the whole width, so
    // that no column hides behind a scroll bar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(box);
    layout->addWidget(grid, 1);
    // Load runs only after every Bind call above has been made.
    binder_.Load();
}

// Defined here, not in the header, because std::unique_ptr needs CGridBinding as a complete type
// to delete it, and the header only declares it.
CDtmfCodePage::~CDtmfCodePage() = default;

// The cell editor that the grid binding currently shows.
QWidget* CDtmfCodePage::ShownEditor() const {
    return gridBinding_->ShownEditor();
}

// One group box per PTT-ID entry, each with its type list and up and down edits in one row. Object
// names carry a 1-based suffix: entry 0 gives "Type 1", "Up 1" and "Down 1".
CDtmfPttIdPage::CDtmfPttIdPage(RadioImage& image, QWidget* parent)
    : CBoundPage<DtmfPttIdForm>(DtmfPttIdForm::kFormId, parent, image) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    for (int n = 0; n < DtmfPttIdForm::kEntries; ++n) {
        DtmfPttIdForm::Entry& e = form_.entries[n];
        auto* box = new QGroupBox(tr("PTT ID %1").arg(n + 1), this);
        auto* row = new QHBoxLayout(box);
        const QString suffix = QString(" %1").arg(n + 1);
        typeLists[n] = new QComboBox(box);
        typeLists[n]->setObjectName("Type" + suffix);
        upEdits[n] = new QLineEdit(box);
        upEdits[n]->setObjectName("Up" + suffix);
        upEdits[n]->setMinimumWidth(160);
        downEdits[n] = new QLineEdit(box);
        downEdits[n]->setObjectName("Down" + suffix);
        downEdits[n]->setMinimumWidth(160);
        row->addWidget(new QLabel(tr("Type"), box));
        row->addWidget(typeLists[n]);
        row->addWidget(new QLabel(tr("Up"), box));
        row->addWidget(upEdits[n]);
        row->addWidget(new QLabel(tr("Down"), box));
        row->addWidget(downEdits[n]);
        binder_.Bind(typeLists[n], e.type);
        binder_.Bind(upEdits[n], e.up);
        binder_.Bind(downEdits[n], e.down);
        layout->addWidget(box);
    }
    // The stretch keeps the entry boxes packed at the top of the page.
    layout->addStretch();
}

// Both pages are built on the same image and are refreshed only after both have been added as
// tabs.
CDtmfView::CDtmfView(RadioImage& image, QWidget* parent) : CTabHostView(kFormId, parent) {
    codePage = new CDtmfCodePage(image);
    pttIdPage = new CDtmfPttIdPage(image);
    AddPage(tr("Code"), codePage);
    AddPage(tr("PTTID"), pttIdPage);
    codePage->RefreshFromImage();
    pttIdPage->RefreshFromImage();
}

// Every view this factory makes is built on the context's image, under EditorId::Dtmf.
void RegisterDtmfView(EditorRegistry& registry) {
    registry.RegisterView(EditorId::Dtmf, [](AppContext& ctx, QWidget* parent) {
        return new CDtmfView(ctx.image, parent);
    });
}

} // namespace vmr
