// The five-tone editor: the standard in use (layout::fiveTone::standard::kCopy,
// kept in step with its record of the ToneStandardTable) with its width and
// its group, repeat and delimiter digits; the timings, PTT IDs, own ID and
// decode response (layout::fiveTone::kSettings); one of the eight function
// entries and one of the sixteen contacts at a time. The tone-detector
// coefficients and the clean-up of digits a standard cannot send are the
// consistency pass's, not this editor's.
#pragma once

#include "app/FormState.h"
#include "image/RadioImage.h"

#include <array>
#include <string>

namespace vmr {

// Typing rules of the five-tone fields.
bool FiveToneDigitKeyAllowed(char c); // digits and backspace
bool FiveToneHexKeyAllowed(char c);   // hexadecimal digits and backspace
bool FiveToneToneKeyAllowed(char c);  // a tone: digits and the decimal point
bool FiveToneTextKeyAllowed(char c);  // names and messages: printable ASCII

// Tone limits in tenths of a hertz.
inline constexpr int kFiveToneMinTone = 2880;
inline constexpr int kFiveToneMaxTone = 31160;

// The shortest tone width in milliseconds standard k allows.
int FiveToneMinimumWidth(int standard);

class FiveToneForm : public EditorForm {
public:
    static constexpr int kFormId = 190;
    static constexpr int kStandards = 16;
    static constexpr int kUserDefined = 15;
    static constexpr int kTones = 16;
    static constexpr int kFunctions = 8;
    static constexpr int kContacts = 16;

    // The number boxes outside the tone fields.
    enum Number { PreCarrier, FirstExpand, EndExitDelay, ReplyDelay, Width, AutoReset, kNumbers };
    static const std::array<const char*, kNumbers> kNumberLabels;

    FiveToneForm(RadioImage& image, ToneStandardTable& table);
    // The validations and key rules hold the form's address.
    FiveToneForm(const FiveToneForm&) = delete;
    FiveToneForm& operator=(const FiveToneForm&) = delete;

    // Standard.
    ComboField standard;
    ComboField group;     // "A".."F"
    ComboField repeat;    // "A".."F"
    ComboField delimiter; // "None", "A".."F"
    std::array<TextField, kTones> tones;

    // Timings, width and auto reset (Number order).
    std::array<TextField, kNumbers> numbers;
    CheckField sideTone;
    CheckField beep;

    TextField selfId;
    ComboField decodeResponse;
    TextField beginId;
    TextField endId;

    // Function entry.
    ComboField functionGroup; // "1".."8"
    ComboField functionType;
    ComboField functionResponse;
    TextField functionId;
    TextField functionName; // part of the form, never shown

    // Contact.
    ComboField contactGroup; // "1".."16"
    TextField alias;
    ComboField codeType;
    TextField code;
    TextField message;

    FieldValidations validations;
    std::array<FieldValidations::Check, kNumbers> numberDone;
    std::array<FieldValidations::Check, kTones> toneDone;

    void RefreshFromImage() override;
    void CommitToImage() override;

    void OnStandardChanged();
    void OnGroupChanged();
    void OnRepeatChanged();
    void OnDelimiterChanged();
    void OnFunctionChanged(); // stores the entry shown, loads the one picked
    void OnContactChanged();  // stores the contact shown, loads the one picked
    void OnCodeTypeChanged();
    void OnAliasFocus();
    void OnAliasFinished();
    void OnCodeFocus();
    void OnCodeFinished();
    void OnSpin(int n, int delta); // n: a Number
    void OnToneSpin(int digit, int delta);

    // The standard, function entry and contact shown (0-based).
    int ShownStandard() const { return shownStandard_; }
    int ShownFunction() const { return shownFunction_; }
    int ShownContact() const { return shownContact_; }

    // The alias an emptied alias falls back to when none was remembered.
    static std::string DefaultAlias(int contact); // "2T-S05"
    static constexpr const char* kDefaultFirstCode = "12345";

private:
    enum Digit { GroupDigit, RepeatDigit, DelimiterDigit };
    bool CodeKeyAllowed(char c) const;
    void Exclude(Digit changed);
    void ShowStandard(int k);
    void StoreStandard(int k);
    void LoadFunction();
    void StoreFunction();
    void LoadContact();
    void StoreContact();
    void ApplyAliasRule();
    void UpdateMessageEnabled();

    RadioImage& image_;
    ToneStandardTable& table_;
    int shownStandard_ = 0;
    int shownFunction_ = 0;
    int shownContact_ = 0;
    std::string rememberedAlias_;
    std::string rememberedCode_;
};

} // namespace vmr
