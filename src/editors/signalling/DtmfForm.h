// The DTMF editor, two pages: the settings with the sixteen-row code table
// (DtmfCodeForm) and the four PTT-ID entries (DtmfPttIdForm), over
// layout::dtmf.
#pragma once

#include "app/FieldFunctions.h"
#include "app/FormState.h"
#include "app/GridForm.h"
#include "image/Codecs.h"
#include "image/OptionTables.h"
#include "image/RadioImage.h"

#include <cstdint>
#include <span>
#include <string>

namespace vmr {

// Characters of a DTMF digit field ('\b' keeps the editing keys working).
constexpr std::string_view DtmfKeySet = "0123456789ABCD*#\b";
bool DtmfKeyAllowed(char c);

// A digit string: the characters of the codes from the start of the field up
// to the first code of 16 or more. Writing fills the field with 0xFF first and
// then puts one code per character (at most the field's width).
std::string DecodeDtmfDigits(std::span<const std::uint8_t> field);
void EncodeDtmfDigits(std::span<std::uint8_t> field, std::string_view text);

// The "Code" page: the DTMF settings and the code table.
class DtmfCodeForm : public GridForm {
public:
    static constexpr int kFormId = 205;
    enum Column { kType = 1, kNum = 2, kAlias = 3 };

    explicit DtmfCodeForm(RadioImage& image);
    // The key rules and the grid hold the form's own address.
    DtmfCodeForm(const DtmfCodeForm&) = delete;
    DtmfCodeForm& operator=(const DtmfCodeForm&) = delete;

    ComboField holdTime;
    ComboField groupCode = DropList({"A", "B", "C", "D", "*", "#"});
    ComboField delimiter = DropList({"A", "B", "C", "D", "*", "#"});
    ComboField speed = DropList({"50", "75", "100"});
    ComboField firstDigit = DropList({"0", "100", "500", "1000"});
    ComboField firstDigitDelay = DropList({"50", "250", "450", "750", "1000"});
    CheckField sideTone;
    CheckField beep{.visible = false}; // kept in the image, never shown
    TextField selfId = UpperCaseBox(8, [this](char c) { return SelfIdKeyAllowed(c); });
    ComboField decodeResponse = DropListOf(DecodeResponseNames);
    TextField autoReset = SpinBox(3, [](char c) { return (c >= '0' && c <= '9') || c == '\b'; });
    TextField stunCode = UpperCaseBox(15, DtmfKeyAllowed);
    ComboField stunType = DropListOf(StunTypeNames);

    FieldValidations validations;
    const FieldValidations::Check autoResetDone =
        validations.Add([this] { ValidateIntField(autoReset, 0, 255, 10, 1, true, "Continuous"); });
    static constexpr SpinRange kAutoResetRange{0, 255};

    // The cell editors floating over the grid.
    ComboField typeEdit = DropList({"", "None", "ANI"});
    TextField numEdit = UpperCaseBox(16, [this](char c) { return NumKeyAllowed(c); });
    TextField aliasEdit = UpperCaseBox(6, IsPrintableAscii);
    int typeEditor;
    int numEditor;
    int aliasEditor;

    void RefreshFromImage() override;
    void CommitToImage() override;

    void OnSideToneChanged();
    void OnBeepChanged();
    void OnGroupCodeChanged();
    void OnDelimiterChanged();
    void OnAutoResetSpin(int delta);

    // The group code and delimiter characters the lists show, 0 for none.
    char GroupChar() const;
    char DelimiterChar() const;

protected:
    int EditorFor(int row, int& col) const override;
    void CommitCell(int editor, int row, int col) override;

private:
    bool SelfIdKeyAllowed(char c) const;
    bool NumKeyAllowed(char c) const;
    bool IsAniRow(int row) const;
    void ApplyDefaults();
    void ApplyExclusions();
    void FillEmptyNum(int row);
    void FillEmptyAlias(int row);
    void LoadSettings();
    void LoadCodeTable();
    void StoreSettings();
    void StoreCodeTable();

    RadioImage& image_;
};

// The "PTTID" page: an "Up" and a "Down" code for each of four entries and the
// type that picks which of them the radio sends.
class DtmfPttIdForm : public EditorForm {
public:
    static constexpr int kFormId = 215;
    static constexpr int kEntries = 4;

    struct Entry {
        ComboField type = DropListOf(PttIdTypeNames);
        TextField up = UpperCaseBox(16, DtmfKeyAllowed);
        TextField down = UpperCaseBox(16, DtmfKeyAllowed);
    };

    explicit DtmfPttIdForm(RadioImage& image) : image_(image) {}

    Entry entries[kEntries];

    void RefreshFromImage() override;
    void CommitToImage() override;

private:
    RadioImage& image_;
};

} // namespace vmr
