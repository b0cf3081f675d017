// The record fields that the channel edit dialog and the VFO editor share: one
// set of controls over one 32-byte record (see ChannelRecord.h), with the list
// contents, the step list by band, the SQL mode list by decode type and option
// signalling, and the field dependencies both dialogs have.
#pragma once

#include "app/ComboFunctions.h"
#include "app/FormState.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/ChannelTexts.h"
#include "image/BandTable.h"
#include "image/OptionTables.h"

#include <string>
#include <string_view>

namespace vmr {

class ChannelFields {
public:
    ChannelFields();

    TextField rx{.maxLength = 9, .accepts = FreqKeyAllowed};
    TextField tx{.maxLength = 9, .accepts = FreqKeyAllowed};
    TextField name{.maxLength = 6, .accepts = NameKeyAllowed};
    ComboField ctcss; // editable, 5 characters of FreqKeySet
    ComboField dcs;   // editable, 3 characters of DcsKeySet
    ComboField dcsPolarity;
    ComboField decodeType;
    ComboField optionSignaling;
    ComboField signalDecode; // "1".."16"
    ComboField pttId;
    ComboField sqlMode;       // the modes the decode type and option signalling allow
    ComboField txStop;        // hidden
    CheckField reverseBackup; // hidden
    CheckField emphasis;
    CheckField compander;
    CheckField scrambler;
    CheckField reverse;
    CheckField talkAround;
    CheckField beatShift;
    CheckField am;
    ComboField bandwidth;
    ComboField scan;
    ComboField power;
    ComboField busyLock;
    ComboField displayType;
    ComboField step; // by band
    ComboField offsetDirection;
    TextField offset{.maxLength = 8, .accepts = FreqKeyAllowed};

    static constexpr int kCtcssMaxLength = 5;
    static constexpr int kDcsMaxLength = 3;
    static constexpr CharRule kCtcssAccepts = FreqKeyAllowed;
    static constexpr CharRule kDcsAccepts = DcsKeyAllowed;

    // Field dependencies.
    void OnDecodeTypeChanged();      // rebuilds the SQL mode list
    void OnOptionSignalingChanged(); // "Siganling decode" for "2 Tone" only; SQL mode list
    void OnReverseClicked();         // reverse on turns talk around off
    void OnTalkAroundClicked();      // talk around on turns reverse off
    void OnCtcssCommit();            // NormaliseCtcssText
    void OnDcsCommit();              // NormaliseDcsText

protected:
    // Rebuilds the step list for a receive frequency, keeping the shown step when
    // it is still offered, else "12.5".
    void RebuildStepList(const BandLimitCache& cache, int rxCount);
    // Rebuilds the SQL mode list for the shown decode type and option signalling,
    // keeping the shown mode when it is still offered, else "Carrier".
    void RebuildSqlModes();
    void UpdateSignalDecodeEnable();
    // "Tx power" "High", "Frequency step" "12.5", every other list its first entry.
    void ApplyDefaultSelections();

    // Selects the entry of a stored value. A value without a name (possible
    // only in data made elsewhere) gets no selection, or, while
    // keepUnnamedValues_ is set, an entry UnnamedValueText of its own.
    void SelectStored(ComboField& combo, const Names& names, int value) const;
    // The value the selected entry stands for: its position among names, the
    // value of an UnnamedValueText entry, or 0 without a selection.
    static int StoredValue(const ComboField& combo, const Names& names);

    // Set by an editor that must store back, unchanged, a list value it has no
    // name for.
    bool keepUnnamedValues_ = false;

    // Every field except the frequencies and the offset direction from the
    // record; the step list must already be built for the receive frequency.
    void LoadCommon(const ChannelRecordView& rec);
    // Every field but the frequencies, the offset direction, reverse, talk
    // around and the step: those share a byte whose direction bits differ
    // between the editors, so each caller writes them itself.
    void StoreCommon(ChannelRecord& rec) const;

    // Every field but the given ones disabled and cleared.
    void ClearAndDisable();
    void EnableAll();

    template <class F> void ForEachCombo(F&& f);
    template <class F> void ForEachCheck(F&& f);
};

} // namespace vmr
