/*
 * Moves the record fields shared by the channel editors between the controls and a channel record.
 * The constructor fills each list once. LoadCommon then sets the selections from a record, and
 * StoreCommon writes them back; StoredValue and SelectStored turn selections into numbers and
 * back, including values that have no name. The SQL mode list depends on the decode type and
 * option signalling, so it is rebuilt after either changes. The caller rebuilds the step list for
 * the receive frequency before LoadCommon runs. ClearAndDisable and EnableAll switch the whole set
 * between an empty channel and one in use.
 */
#include "editors/channels/ChannelFields.h"

#include "app/FieldFunctions.h"
#include "image/Codecs.h"

namespace vmr {

namespace ch = layout::channel;

namespace {

// An editable combo box: the text is the value; the list entry equal to it, if
// any, is selected.
void SetEditableText(ComboField& combo, std::string text) {
    combo.text = std::move(text);
    SelectText(combo, combo.text);
}

} // namespace

ChannelFields::ChannelFields() {
    SetItems(ctcss, CtcssToneList);
    ctcss.editable = true;
    SetItems(dcs, DcsCodeList);
    dcs.editable = true;
    SetItems(dcsPolarity, DcsPolarityNames);
    SetItems(decodeType, DecodeTypeNames);
    SetItems(optionSignaling, OptionSignalingNames);
    signalDecode.items = SignalDecodeNames();
    SetItems(pttId, PttIdNames);
    // The SQL mode list starts with its first name only; LoadCommon and RebuildSqlModes replace it
    // with the modes allowed for the shown decode type and option signalling.
    SetItems(sqlMode, Names{SqlModeNames[0]});
    SetItems(txStop, OffOnNames);
    SetItems(bandwidth, BandwidthNames);
    SetItems(scan, ScanNames);
    SetItems(power, PowerNames);
    SetItems(busyLock, BusyLockNames);
    SetItems(displayType, DisplayTypeNames);
    SetItems(step, StepNames);
    SetItems(offsetDirection, OffsetDirectionNames);
}

// Visits every combo box, the editable and hidden ones included, so enabling, clearing and default
// selection reach txStop, step and offsetDirection too.
template <class F> void ChannelFields::ForEachCombo(F&& f) {
    for (ComboField* c : {&ctcss, &dcs, &dcsPolarity, &decodeType, &optionSignaling, &signalDecode,
                          &pttId, &sqlMode, &txStop, &bandwidth, &scan, &power, &busyLock,
                          &displayType, &step, &offsetDirection})
        f(*c);
}

template <class F> void ChannelFields::ForEachCheck(F&& f) {
    for (CheckField* c : {&reverseBackup, &emphasis, &compander, &scrambler, &reverse, &talkAround,
                          &beatShift, &am})
        f(*c);
}

void ChannelFields::OnDecodeTypeChanged() {
    RebuildSqlModes();
}

void ChannelFields::OnOptionSignalingChanged() {
    UpdateSignalDecodeEnable();
    RebuildSqlModes();
}

// Reverse and talk around exclude each other: turning one on clears the other, and turning one off
// leaves the other as it is.
void ChannelFields::OnReverseClicked() {
    if (reverse.checked) talkAround.checked = false;
}

void ChannelFields::OnTalkAroundClicked() {
    if (talkAround.checked) reverse.checked = false;
}

void ChannelFields::OnCtcssCommit() {
    SetEditableText(ctcss, NormaliseCtcssText(ctcss.text));
}

void ChannelFields::OnDcsCommit() {
    SetEditableText(dcs, NormaliseDcsText(dcs.text));
}

// The shown step is read before SetItems replaces the entries. A step the new band does not offer
// falls back to "12.5".
void ChannelFields::RebuildStepList(const BandLimitCache& cache, int rxCount) {
    const std::string shown = step.CurrentText();
    SetItems(step, StepNamesFor(cache, rxCount));
    SelectText(step, shown);
    if (step.current < 0) SelectText(step, "12.5");
}

void ChannelFields::SelectStored(ComboField& combo, const Names& names, int value) const {
    SetItems(combo, names);
    SelectIndex(combo, value);
    // Without keepUnnamedValues_, an unnamed value leaves the box without a selection, and
    // StoredValue then gives 0. With it, an extra entry is appended after the names and selected,
    // so the same number goes back on store.
    if (combo.current < 0 && keepUnnamedValues_) {
        combo.items.push_back(UnnamedValueText(value));
        combo.current = static_cast<int>(combo.items.size()) - 1;
    }
}

int ChannelFields::StoredValue(const ComboField& combo, const Names& names) {
    const int i = SelectedOr0(combo);
    // Entries below names.size() are the named values, so the position is the value; the third
    // name stands for 2.
    if (i < static_cast<int>(names.size())) return i;
    const std::string& text = combo.items[static_cast<std::size_t>(i)];
    // Only an appended entry reaches this point. Its text in parentheses, such as "(7)", is read
    // from the character after the opening parenthesis, giving 7. Any other text gives 0.
    if (text.size() > 2 && text.front() == '(' && text.back() == ')')
        return AtoI(std::string_view(text).substr(1));
    return 0;
}

void ChannelFields::RebuildSqlModes() {
    const std::string shown = sqlMode.CurrentText();
    // A negative option signalling selection counts as 0, so the list can be built before that box
    // has a selection.
    const auto allowed = AllowedSqlModes(StoredValue(decodeType, DecodeTypeNames),
                                         optionSignaling.current < 0 ? 0 : optionSignaling.current);
    sqlMode.items.assign(allowed.begin(), allowed.end());
    SelectText(sqlMode, shown);
    // A mode the new list no longer offers is replaced by the first entry.
    if (sqlMode.current < 0) sqlMode.current = 0;
}

void ChannelFields::UpdateSignalDecodeEnable() {
    // Signal decode is enabled only for the option signalling entry at index 1; any other index,
    // or no selection, disables it.
    signalDecode.enabled = optionSignaling.current == 1; // "2 Tone"
}

void ChannelFields::ApplyDefaultSelections() {
    ForEachCombo([this](ComboField& c) {
        // ctcss and dcs keep their typed text. Every other box gets a default: kDefaultPower for
        // power, "12.5" for a step without a selection, and 0 for the rest.
        if (&c == &ctcss || &c == &dcs) return; // editable: the text is the value
        if (&c == &power) {
            EnsureComboSelection(c, kDefaultPower, false);
        } else if (&c == &step) {
            if (c.current < 0) SelectText(c, "12.5");
        } else {
            EnsureComboSelection(c, 0, false);
        }
    });
}

void ChannelFields::LoadCommon(const ChannelRecordView& rec) {
    // A record whose offset field holds the no-frequency marker shows an empty offset box, which
    // StoreCommon turns back into the marker.
    offset.text = rec.IsNoFreq(ch::kOffsetFreq) ? std::string() : FormatFreqText(rec.OffsetFreq());
    SetEditableText(ctcss, CtcssToText(rec.Ctcss()));
    SetEditableText(dcs, DcsToText(rec.Dcs()));

    SelectIndex(dcsPolarity, rec.Get(ch::kDcsPolarity));
    SelectStored(decodeType, DecodeTypeNames, rec.Get(ch::kDecodeType));
    SelectIndex(optionSignaling, rec.Get(ch::kOptionSignaling));
    // Option signalling must have a selection before the SQL mode list is built below, because
    // that list is looked up with its index unclamped.
    if (optionSignaling.current < 0) optionSignaling.current = 0;
    // The record holds signal decode 0-based while the list shows "1".."16", so a stored 3 selects
    // "4"; StoreCommon subtracts the 1 again.
    SelectText(signalDecode, IntText(rec.Get(ch::kSignalDecode) + 1));
    if (signalDecode.current < 0) signalDecode.current = 0;
    SelectStored(pttId, PttIdNames, rec.Get(ch::kPttId));
    if (pttId.current < 0) pttId.current = 0;
    SelectIndex(txStop, rec.Get(ch::kTxStop));
    SelectStored(bandwidth, BandwidthNames, rec.Get(ch::kBandwidth));
    SelectStored(scan, ScanNames, rec.Get(ch::kScan));
    SelectIndex(power, rec.Get(ch::kPower));
    SelectStored(busyLock, BusyLockNames, rec.Get(ch::kBusyLock));
    SelectStored(displayType, DisplayTypeNames, rec.Get(ch::kDisplayType));
    SelectText(step, StepText(rec.Get(ch::kStep)));
    if (step.current < 0) SelectText(step, "12.5");

    reverseBackup.checked = rec.Flag(ch::kReverseBackup);
    emphasis.checked = rec.Flag(ch::kEmphasis);
    compander.checked = rec.Flag(ch::kCompander);
    scrambler.checked = rec.Flag(ch::kScrambler);
    reverse.checked = rec.Flag(ch::kReverse);
    talkAround.checked = rec.Flag(ch::kTalkAround);
    beatShift.checked = rec.Flag(ch::kBeatShift);
    am.checked = rec.Flag(ch::kAm);

    // Built only after decode type and option signalling are loaded, because the allowed modes
    // depend on both. The stored mode is then selected by its text, and a mode the list lacks
    // falls back to the first entry.
    const auto allowed =
        AllowedSqlModes(StoredValue(decodeType, DecodeTypeNames), optionSignaling.current);
    sqlMode.items.assign(allowed.begin(), allowed.end());
    SelectText(sqlMode, SqlModeText(rec.Get(ch::kSqlMode)));
    if (sqlMode.current < 0) sqlMode.current = 0;

    name.text = rec.Name();
}

void ChannelFields::StoreCommon(ChannelRecord& rec) const {
    // The tone boxes are normalised when they lose the focus; doing it once more
    // here keeps a box that never lost it from writing an unencodable word.
    rec.SetCtcss(CtcssFromText(NormaliseCtcssText(ctcss.text)));
    rec.SetDcs(AtoI(NormaliseDcsText(dcs.text)));
    // An empty offset box writes the no-frequency marker instead of a frequency.
    if (offset.text.empty()) {
        rec.SetNoFreq(ch::kOffsetFreq);
    } else {
        rec.SetOffsetFreq(ParseFreqText(offset.text));
    }

    rec.Set(ch::kPower, SelectedOr0(power));
    rec.SetFlag(ch::kBeatShift, beatShift.checked);
    rec.SetFlag(ch::kReverseBackup, reverseBackup.checked);
    rec.Set(ch::kDisplayType, StoredValue(displayType, DisplayTypeNames));
    rec.Set(ch::kScan, StoredValue(scan, ScanNames));

    rec.Set(ch::kBandwidth, StoredValue(bandwidth, BandwidthNames));
    rec.SetFlag(ch::kScrambler, scrambler.checked);
    rec.SetFlag(ch::kCompander, compander.checked);
    rec.SetFlag(ch::kEmphasis, emphasis.checked);
    // The SQL mode is stored by its name, not by its position, because the shown list holds only
    // the allowed modes and positions differ between lists.
    rec.Set(ch::kSqlMode, SqlModeIndexOf(sqlMode.CurrentText()));

    rec.Set(ch::kDcsPolarity, SelectedOr0(dcsPolarity));
    rec.Set(ch::kBusyLock, StoredValue(busyLock, BusyLockNames));
    rec.Set(ch::kTxStop, SelectedOr0(txStop));
    rec.Set(ch::kDecodeType, StoredValue(decodeType, DecodeTypeNames));

    rec.Set(ch::kOptionSignaling, SelectedOr0(optionSignaling));
    // The reserved field is written as 0 on every store, whatever the record held.
    rec.Set(ch::kReserved14, 0);
    rec.SetFlag(ch::kAm, am.checked);
    // "4" is stored as 3. A result below 0 is stored as 0, and the mask keeps the value within
    // four bits.
    int decode = AtoI(signalDecode.CurrentText()) - 1;
    if (decode < 0) decode = 0;
    rec.Set(ch::kSignalDecode, decode & 0x0F);
    rec.Set(ch::kPttId, StoredValue(pttId, PttIdNames));

    rec.SetName(name.text);
}

// rx is not in this list: its text and enabled state stay as they are, and the caller sets them.
void ChannelFields::ClearAndDisable() {
    for (TextField* t : {&tx, &name, &offset}) {
        t->text.clear();
        t->enabled = false;
    }
    ForEachCombo([](ComboField& c) {
        c.current = -1;
        c.text.clear();
        c.enabled = false;
    });
    ForEachCheck([](CheckField& c) {
        c.checked = false;
        c.enabled = false;
    });
}

void ChannelFields::EnableAll() {
    for (TextField* t : {&rx, &tx, &name, &offset}) t->enabled = true;
    ForEachCombo([](ComboField& c) { c.enabled = true; });
    ForEachCheck([](CheckField& c) { c.enabled = true; });
}

} // namespace vmr
