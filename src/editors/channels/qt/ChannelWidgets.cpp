/*
 * Lays out the record fields that two dialogs share into a left and a right FieldColumn. Each
 * widget is bound to a member of ChannelFields. Fields that affect other fields get commit or
 * change handlers that call the form. Only the widgets that callers reach are returned; the rest
 * are created and bound but not handed back. The handlers capture f by reference, so f must
 * outlive the widgets.
 */
#include "editors/channels/qt/ChannelWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace vmr {

RecordFieldWidgets AddRecordFields(FieldColumn& left, FieldColumn& right, ChannelFields& f,
                                   const RecordFieldLabels& labels,
                                   FormBinder::Handler onOffsetDirection) {
    RecordFieldWidgets w{};
    // The CTCSS and DCS boxes are editable lists limited to the field's maximum length and
    // accepted characters; committing the text calls the form's handler.
    w.ctcss = left.EditList("CTCSS tone", f.ctcss, ChannelFields::kCtcssMaxLength,
                            ChannelFields::kCtcssAccepts, [&f] { f.OnCtcssCommit(); });
    w.dcs = left.EditList("DCS code", f.dcs, ChannelFields::kDcsMaxLength,
                          ChannelFields::kDcsAccepts, [&f] { f.OnDcsCommit(); });
    left.List("DCS polarity", f.dcsPolarity);
    w.decodeType = left.List(labels.decodeType, f.decodeType, [&f] { f.OnDecodeTypeChanged(); });
    w.optionSignaling =
        left.List("Option signaling", f.optionSignaling, [&f] { f.OnOptionSignalingChanged(); });
    w.signalDecode = left.List("Siganling decode", f.signalDecode);
    left.List("PTT ID", f.pttId);
    w.sqlMode = left.List("SQL mode", f.sqlMode);
    left.List("Tx stop", f.txStop);

    right.Check(labels.reverseBackup, f.reverseBackup);
    right.Check("Emphasis", f.emphasis);
    right.Check("Compander", f.compander);
    right.Check("Scrambler", f.scrambler);
    w.reverse = right.Check("Reverse", f.reverse, [&f] { f.OnReverseClicked(); });
    w.talkAround = right.Check("Talk around", f.talkAround, [&f] { f.OnTalkAroundClicked(); });
    right.Check("Beat shift", f.beatShift);
    right.Check("AM", f.am);
    right.List("Bandwidth", f.bandwidth);
    right.List("Scan", f.scan);
    w.power = right.List("Tx power", f.power);
    right.List(labels.busyLock, f.busyLock);
    right.List("Display type", f.displayType);
    w.step = right.List("Frequency step", f.step);
    // The caller's handler for the direction, empty by default; the channel edit dialog passes
    // none.
    w.offsetDirection = right.List("Offset direction", f.offsetDirection, onOffsetDirection);
    w.offset = right.Edit("Offset freq(MHz)", f.offset);
    return w;
}

} // namespace vmr
