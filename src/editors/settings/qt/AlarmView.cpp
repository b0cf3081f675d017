/*
 * Builds the alarm editor's window: one group box whose right-aligned form rows hold drop-down
 * lists and spin edits. Each widget is bound to the matching AlarmForm field through the view's
 * binder. A spin's steps go to a per-field AlarmForm method and its completion check goes to the
 * binder with it. Enter and Escape are swallowed before they reach the base view. Registration
 * builds the window over the shared image for the alarm editor id.
 */
#include "editors/settings/qt/AlarmView.h"

#include "app/qt/SpinEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vmr {

CAlarmView::CAlarmView(RadioImage& image, QWidget* parent)
    : CBoundView<AlarmForm>(AlarmForm::kFormId, parent, image) {
    auto* box = new QGroupBox(tr("Alarm"), this);
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    // Each list's object name is the untranslated label, while its row shows the translated one.
    auto addList = [&](const char* label, ComboField& field) {
        auto* list = new QComboBox(box);
        list->setObjectName(label);
        list->setMinimumWidth(170);
        form->addRow(tr(label), list);
        binder_.Bind(list, field);
        return list;
    };
    // step is a pointer to an AlarmForm member. It is called on this view's form_ with the spin's
    // delta, so each spin steps only its own field.
    auto addSpin = [&](const char* label, TextField& field, void (AlarmForm::*step)(int),
                       const FieldValidations::Check& done) {
        auto* spin = new CSpinEdit(box);
        spin->setObjectName(label);
        spin->setMinimumWidth(170);
        form->addRow(tr(label), spin);
        binder_.Bind(
            spin, field, [this, step](int delta) { (form_.*step)(delta); }, done);
        return spin;
    };
    // The order of these calls is the order of the rows, so the remote EMI list comes after the
    // three spins.
    alarmTypeList = addList("Alarm type", form_.alarmType);
    emiCodeTypeList = addList("EMI code type", form_.emiCodeType);
    emiCodeList = addList("EMI code", form_.emiCode);
    txTimeSpin = addSpin("Tx time (s)", form_.txTime, &AlarmForm::OnTxSpin, form_.txTimeDone);
    rxTimeSpin = addSpin("Rx time (s)", form_.rxTime, &AlarmForm::OnRxSpin, form_.rxTimeDone);
    cycleSpin = addSpin("Cycle", form_.cycle, &AlarmForm::OnCycleSpin, form_.cycleDone);
    remoteEmiList = addList("Remote EMI alarm", form_.remoteEmi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(box);
    layout->addStretch();
}

void CAlarmView::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape are accepted here and never passed on, so neither key can close or trigger
    // anything through the base view.
    if (IsEnterOrEscape(event)) {
        event->accept();
        return;
    }
    CBoundView<AlarmForm>::keyPressEvent(event);
}

void RegisterAlarmView(EditorRegistry& registry) {
    registry.RegisterView(EditorId::Alarm, [](AppContext& ctx, QWidget* parent) {
        return new CAlarmView(ctx.image, parent);
    });
}

} // namespace vmr
