// The two-tone editor: sixteen two-tone systems (layout::twoTone::kSystems),
// one shown at a time under a row of tabs "1".."16", and the table of sixteen
// two-tone contacts (layout::twoTone::contact). The tone-detector coefficients
// derived from the systems' tones are the consistency pass's, not this
// editor's.
#pragma once

#include "app/FormState.h"
#include "app/GridForm.h"
#include "image/RadioImage.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vmr {

// A decode format's byte: 16 x first tone + second tone (A = 1 .. D = 4, 0 for
// the long formats), 0 for "Off". A text not in the list gives 0; a code not
// in the list gives "Off".
int TwoToneFormatCode(std::string_view text);
std::string TwoToneFormatText(int code);

// Typing rules: tones and tenths take digits and the decimal point, whole
// seconds digits only, aliases any printable ASCII character.
bool TwoToneNumberKeyAllowed(char c);
bool TwoToneDigitKeyAllowed(char c);
bool TwoToneAliasKeyAllowed(char c);

// Tone limits in tenths of a hertz.
inline constexpr int kTwoToneMinTone = 2880;
inline constexpr int kTwoToneMaxTone = 31160;

// The text of a typed tone: empty for 0, else clamped to the tone range, with
// one decimal. Never overflows, whatever the text holds.
std::string ClampedToneText(std::string_view text);

class TwoToneSystemForm : public EditorForm {
public:
    static constexpr int kFormId = 141;
    static constexpr int kSystems = 16;

    // The number boxes, in the order of the page.
    enum Number {
        ToneA,
        ToneB,
        ToneC,
        ToneD,
        FirstDuration,
        SecondDuration,
        Interval,
        LongDuration,
        PreCarrier,
        ReplyWait,
        AutoReset,
        kNumbers
    };
    struct NumberLimits {
        const char* label;
        int minimum; // tenths, or whole seconds for AutoReset
        int maximum;
        int def;
        bool offLabel; // 0 is shown as "Off"
    };
    static const std::array<NumberLimits, kNumbers> kNumberLimits;
    static constexpr int kDecodes = 4;

    explicit TwoToneSystemForm(RadioImage& image);
    // The validations hold the form's address.
    TwoToneSystemForm(const TwoToneSystemForm&) = delete;
    TwoToneSystemForm& operator=(const TwoToneSystemForm&) = delete;

    std::vector<std::string> tabs; // "1".."16"
    int currentTab = 0;            // the system shown, 0-based

    TextField alias = UpperCaseBox(6, TwoToneAliasKeyAllowed);
    std::array<TextField, kNumbers> numbers;
    std::array<ComboField, kDecodes> formats;
    std::array<ComboField, kDecodes> responses;
    CheckField sideTone;
    CheckField idleReply;
    CheckField beep; // not shown; its bit keeps the loaded value

    FieldValidations validations;
    std::array<FieldValidations::Check, kNumbers> numberDone;

    void RefreshFromImage() override; // the system of the current tab
    void CommitToImage() override;    // into the system of the current tab

    void OnTabChanging();          // stores the system being left
    void OnTabChanged(int p);      // loads the system of tab p
    void OnFormatChanged();        // the lists exclude each other's choices
    void OnAliasFocus();           // remembers the alias
    void OnAliasFinished();        // an emptied alias gets the remembered one back
    void OnSpin(int n, int delta); // n: a Number

    // The alias an emptied box falls back to when none was remembered.
    static std::string DefaultAlias(int system); // "2T-S05"

private:
    void RebuildFormats();
    void ApplyDefaults();

    RadioImage& image_;
    std::string rememberedAlias_;
};

class TwoToneContactForm : public GridForm {
public:
    static constexpr int kFormId = 142;
    static constexpr int kContacts = 16;
    enum Column { No, First, Second, Format, System, Alias };

    explicit TwoToneContactForm(RadioImage& image);
    // The grid holds the addresses of the editors' fields.
    TwoToneContactForm(const TwoToneContactForm&) = delete;
    TwoToneContactForm& operator=(const TwoToneContactForm&) = delete;

    // The editors that float over the grid.
    TextField toneEdit = EditBox(6, TwoToneNumberKeyAllowed);
    ComboField formatList;
    ComboField systemList;
    TextField aliasEdit = UpperCaseBox(6, TwoToneAliasKeyAllowed);
    int toneEditor = kNoEditor;
    int formatEditor = kNoEditor;
    int systemEditor = kNoEditor;
    int aliasEditor = kNoEditor;

    static constexpr const char* kRangeLabel = "Tone range: 288 - 3116Hz";

    void RefreshFromImage() override;
    void CommitToImage() override;

protected:
    int EditorFor(int row, int& col) const override;
    void CommitCell(int editor, int row, int col) override;

private:
    bool IsSingle(int row) const;
    void UpdateShading(int row);

    RadioImage& image_;
};

} // namespace vmr
