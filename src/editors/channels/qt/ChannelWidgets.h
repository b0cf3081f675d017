// The rows of record fields that the channel edit dialog and the VFO dialog
// both show, on the framework's dialog pieces (app/qt/FormWidgets.h,
// app/qt/FormDialog.h).
#pragma once

#include "app/FormState.h"
#include "app/qt/FormBinder.h"
#include "app/qt/FormDialog.h"
#include "app/qt/FormWidgets.h"
#include "editors/channels/ChannelFields.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vmr {

// The labels in which the two dialogs differ.
struct RecordFieldLabels {
    const char* decodeType;
    const char* reverseBackup;
    const char* busyLock;
};

// The widgets of the record field rows that callers and tests reach.
struct RecordFieldWidgets {
    QComboBox* ctcss;
    QComboBox* dcs;
    QComboBox* decodeType;
    QComboBox* optionSignaling;
    QComboBox* signalDecode;
    QComboBox* sqlMode;
    QComboBox* power;
    QComboBox* step;
    QComboBox* offsetDirection;
    QCheckBox* reverse;
    QCheckBox* talkAround;
    QLineEdit* offset;
};

// The receive, transmit and name rows of a channel-like record (the channel
// edit dialog and the scan channel view): the receive box commits when it is
// left or Enter is pressed, the transmit box when it is left (it remembers its
// text when it takes the focus).
struct FrequencyRowWidgets {
    QLineEdit* rx;
    QLineEdit* tx;
    QLineEdit* name;
};
template <class Form>
FrequencyRowWidgets AddFrequencyRows(FieldColumn& column, Form& form, FormRunner& runner) {
    FrequencyRowWidgets w{};
    w.rx = column.Edit("Rx frequency(MHz)", form.rx, [&form] { form.OnRxCommit(); });
    w.tx = column.Edit("Tx frequency(MHz)", form.tx);
    WatchFocus(
        w.tx, &runner, [&form, &runner] { runner.Run([&form] { form.OnTxFocus(); }); },
        [&form, &runner] { runner.Run([&form] { form.OnTxCommit(); }); });
    w.name = column.Edit("Name", form.name);
    return w;
}

// The rows the channel and VFO dialogs share, in screen order: "CTCSS tone"
// to "Tx stop" in the left column (after the caller's frequency and name rows)
// and the whole right column, with the field dependencies as handlers.
RecordFieldWidgets AddRecordFields(FieldColumn& left, FieldColumn& right, ChannelFields& f,
                                   const RecordFieldLabels& labels,
                                   FormBinder::Handler onOffsetDirection = {});

} // namespace vmr
