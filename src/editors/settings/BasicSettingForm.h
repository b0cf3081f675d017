// The basic settings editor: the radio-wide options, the transmit time-out
// timer and the programmable keys (layout::basic), one form per tab. The
// scrambler companion word is derived by the consistency pass and never
// written here; every bit and byte of the block that no field names keeps its
// value.
#pragma once

#include "app/FormState.h"
#include "image/OptionTables.h"
#include "image/RadioImage.h"

#include <array>
#include <string>

namespace vmr {

// Typing rule of the number boxes: digits only.
bool BasicDigitKeyAllowed(char c);

// The help context of the tab at index 0..2 ("Option", "TOT", "Key"), or of
// the view when no tab is current.
int BasicSettingHelpContext(int tab);

class BasicOptionForm : public EditorForm {
public:
    static constexpr int kFormId = 151;

    // The lists, in screen order (left column, right column), then the ones
    // that are never shown.
    enum List {
        SqlLeft,
        SqlRight,
        AutoAm,
        AniDisplay,
        HyperChannel,
        SpanExitDelay,
        RightFunctionKey,
        AutoContact,
        Tbst,
        Beep,
        SelentMode,
        AutoPowerOff,
        KeyLock,
        PttLock,
        Brightness,
        AutoTransfer,
        ScanMode,
        ScanResume,
        SpanTransit,
        AmFunction,
        Ste,
        LeftPriority,
        RightPriority,
        BacklightColour,
        kLists
    };
    static constexpr int kFirstHidden = SpanTransit;
    // The screen position of the two boxes: the scrambler box follows Tbst in
    // the left column, the volume box follows Beep in the right one.
    static constexpr int kLeftColumnLists = Beep; // SqlLeft .. Tbst

    static const std::array<const char*, kLists> kLabels;
    static constexpr const char* kScramblerLabel = "Scarmbler(2600 - 4000Hz)";
    static constexpr const char* kVolumeLabel = "Volume";

    explicit BasicOptionForm(RadioImage& image);
    // The validations hold the form's address.
    BasicOptionForm(const BasicOptionForm&) = delete;
    BasicOptionForm& operator=(const BasicOptionForm&) = delete;

    std::array<ComboField, kLists> lists;
    TextField scrambler = EditBox(4, BasicDigitKeyAllowed);
    TextField volume = SpinBox(3, BasicDigitKeyAllowed, SpinSteps{1, {}});

    FieldValidations validations;
    FieldValidations::Check scramblerDone;
    FieldValidations::Check volumeDone;

    void RefreshFromImage() override;
    void CommitToImage() override;

    // The volume's spin button: one step either way, wrapping at 1 and 15.
    void OnVolumeSpin(int delta);

    ComboField& operator[](List l) { return lists[static_cast<std::size_t>(l)]; }

private:
    void RebuildPriorityLists();

    RadioImage& image_;
};

class BasicTotForm : public EditorForm {
public:
    static constexpr int kFormId = 147;

    enum Box { Tot, PreAlert, Rekey, Reset, kBoxes };
    struct BoxLimits {
        const char* label;
        int maximum; // the range is 0 ("Off") .. maximum
    };
    static const std::array<BoxLimits, kBoxes> kBoxLimits;

    explicit BasicTotForm(RadioImage& image);
    BasicTotForm(const BasicTotForm&) = delete;
    BasicTotForm& operator=(const BasicTotForm&) = delete;

    std::array<TextField, kBoxes> boxes;
    FieldValidations validations;
    std::array<FieldValidations::Check, kBoxes> boxDone;

    void RefreshFromImage() override;
    void CommitToImage() override;
    void OnSpin(int box, int delta);

private:
    RadioImage& image_;
};

class BasicKeyForm : public EditorForm {
public:
    static constexpr int kFormId = 146;
    static constexpr int kKeys = 4;
    static const std::array<const char*, kKeys> kLabels; // "P1" .. "P4"
    // The function a key falls back to: P1 "BAND", P2 "VFO/MR", P3 "TONE", P4 "LOW".
    static const std::array<int, kKeys> kDefaults;

    explicit BasicKeyForm(RadioImage& image);

    std::array<ComboField, kKeys> keys;

    void RefreshFromImage() override;
    void CommitToImage() override;

private:
    RadioImage& image_;
};

} // namespace vmr
