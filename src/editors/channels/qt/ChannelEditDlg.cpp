/*
 * Builds the Qt dialog for ChannelEditForm with two columns of fields. The left column holds the
 * number box with its spin, then the receive, transmit and name rows, then the shared record
 * fields that continue into the right column. Every widget event reaches the form through runner_.
 * The form is opened and the binder loaded only after all widgets are bound, so the first load
 * fills every field.
 */
#include "editors/channels/qt/ChannelEditDlg.h"

#include "app/qt/SpinEdit.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace vmr {

CChannelEditDlg::CChannelEditDlg(AppContext& ctx, int channel, QWidget* parent)
    : CFormDialog<ChannelEditForm>(parent, ctx, channel) {
    setWindowTitle(tr("Channel edit"));
    setObjectName("dialog143");
    auto* outer = new QVBoxLayout(this);
    const auto columns = AddTwoColumns(outer);
    ChannelEditForm& f = form_;

    FieldColumn left(this, columns.first, binder_, runner_);
    numberSpin = new CSpinEdit(this);
    numberSpin->setObjectName("Channel number");
    left.Row("Channel number", numberSpin);
    binder_.Bind(numberSpin, f.channelNumber, {});
    // Each spin step reaches the form as a signed delta through runner_, not as a new value of the
    // box.
    connect(numberSpin, &CSpinEdit::Stepped, &runner_,
            [this](int delta) { runner_.Run([this, delta] { form_.OnSpin(delta); }); });
    // The number box commits when it loses the focus; Enter there does nothing.
    WatchFocus(numberSpin, &runner_, {},
               [this] { runner_.Run([this] { form_.OnChannelNumberCommit(); }); });
    // The transmit box commits when it loses the focus, not on Enter.
    const FrequencyRowWidgets rows = AddFrequencyRows(left, f, runner_);
    rxEdit = rows.rx;
    txEdit = rows.tx;
    nameEdit = rows.name;

    FieldColumn right(this, columns.second, binder_, runner_);
    // The first "Reverse" is the hidden reverse backup flag.
    const RecordFieldWidgets w =
        AddRecordFields(left, right, f, {"Decode type", "Reverse", "Busy lock"});
    EndColumns(columns);
    ctcssCombo = w.ctcss;
    dcsCombo = w.dcs;
    decodeTypeCombo = w.decodeType;
    optionSignalingCombo = w.optionSignaling;
    signalDecodeCombo = w.signalDecode;
    sqlModeCombo = w.sqlMode;
    powerCombo = w.power;
    reverseCheck = w.reverse;
    talkAroundCheck = w.talkAround;

    // The form must be opened before binder_.Load, so the load shows the record of the requested
    // channel.
    form_.Open();
    binder_.Load();
    rxEdit->setFocus();
}

void RunChannelEditDialog(AppContext& ctx, int channel, QWidget* parent) {
    // Runs modally and is destroyed on return; the channel shown is stored when the dialog closes.
    CChannelEditDlg dialog(ctx, channel, parent);
    dialog.exec();
}

} // namespace vmr
