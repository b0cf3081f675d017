/*
 * Maps the image's DTMF settings block, its code table and its PTT ID entries to form fields, and
 * back again. On refresh, DtmfCodeForm loads the settings and then the code table. It keeps the
 * group code and the delimiter apart, strips them from the Self ID and from ANI numbers, and fills
 * empty numbers and aliases from the row number. Its store first commits any open cell edit and
 * runs the validations. Digits are kept one DTMF code per byte: a byte of 16 or more ends the
 * text, and 0xFF pads the rest. DtmfPttIdForm reads and writes each entry's type and its up and
 * down digits.
 */
#include "editors/signalling/DtmfForm.h"

#include "app/ComboFunctions.h"
#include "image/OptionTables.h"
#include "image/layout/Record.h"

namespace vmr {

namespace dt = layout::dtmf;
namespace code = layout::dtmf::code;
namespace ptt = layout::dtmf::pttId;

namespace {

constexpr int kDefaultSpeed = 50;
// The delays are in milliseconds and are stored divided by 50, so 450 is stored as 9.
constexpr int kDefaultFirstDigitDelay = 450;
constexpr int kDefaultFirstDigit = 100;
constexpr int kDefaultDecodeResponse = 2; // "Reply"
constexpr int kDefaultStunType = 0;       // "Tx Inhibit"
constexpr char kDefaultGroupCode = '*';
constexpr char kDefaultDelimiter = 'D';

// Selects the entry that is exactly text; false when there is none.
bool SelectExact(ComboField& combo, std::string_view text) {
    // The entries are searched in order; the first exact, case-sensitive match wins.
    for (std::size_t i = 0; i < combo.items.size(); ++i) {
        if (combo.items[i] == text) {
            combo.current = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// Selects the list entry for a stored number, or the default when no entry
// is that number (a stored 2 is 100 ms, never the "1000" it begins).
void SelectNumber(ComboField& combo, int value, int def) {
    if (!SelectExact(combo, IntText(value))) SelectExact(combo, IntText(def));
}

char FirstChar(const ComboField& combo) {
    const std::string t = combo.CurrentText();
    // 0 stands for "no selection"; the callers test for it before comparing the two characters.
    return t.empty() ? 0 : t[0];
}

void SelectChar(ComboField& combo, char c) {
    SelectText(combo, std::string(1, c));
}

// With b left at 0 only a is removed: Without("12D4", 'D') gives "124".
std::string Without(std::string_view text, char a, char b = 0) {
    std::string out;
    for (char c : text)
        if (c != a && (b == 0 || c != b)) out += c;
    return out;
}

// The row number with leading zeros to width digits.
std::string Padded(int row, std::size_t width) {
    std::string t = IntText(row);
    // Padded(12, 6) gives "000012"; a number longer than width is left as it is.
    if (t.size() < width) t.insert(0, width - t.size(), '0');
    return t;
}

} // namespace

bool DtmfKeyAllowed(char c) {
    return KeyAllowed(DtmfKeySet, c);
}

std::string DecodeDtmfDigits(std::span<const std::uint8_t> field) {
    std::string out;
    for (std::uint8_t b : field) {
        // 0xFF padding, or any other byte of 16 or more, ends the text, so a full field has no
        // terminator.
        if (b >= 16) break;
        out += DtmfCodeToChar(b);
    }
    return out;
}

void EncodeDtmfDigits(std::span<std::uint8_t> field, std::string_view text) {
    // Every byte becomes 0xFF first, so a short text leaves padding behind it; a text longer than
    // the field is cut at the field's size.
    for (std::uint8_t& b : field) b = 0xFF;
    for (std::size_t i = 0; i < field.size() && i < text.size(); ++i)
        field[i] = DtmfCharToCode(text[i]);
}

// ---------------------------------------------------------------------------

DtmfCodeForm::DtmfCodeForm(RadioImage& image)
    : GridForm(Shape{{"No.", "Type", "Num", "Alias"}, {500, 800, 2400, 1500}, 16, 300}),
      image_(image) {
    // The hold-time list offers "0" to "10"; a stored value outside that range is left unselected
    // on load.
    for (int s = 0; s <= 10; ++s) holdTime.items.push_back(IntText(s));
    // The returned editor ids are kept, so EditorFor and CommitCell can tell the three editors
    // apart.
    typeEditor = AddEditor(typeEdit);
    numEditor = AddEditor(numEdit);
    aliasEditor = AddEditor(aliasEdit);
}

char DtmfCodeForm::GroupChar() const {
    return FirstChar(groupCode);
}

char DtmfCodeForm::DelimiterChar() const {
    return FirstChar(delimiter);
}

bool DtmfCodeForm::SelfIdKeyAllowed(char c) const {
    // The Self ID may not contain the group code or the delimiter, since ApplyExclusions strips
    // both of them from it.
    return DtmfKeyAllowed(c) && c != GroupChar() && c != DelimiterChar();
}

bool DtmfCodeForm::IsAniRow(int row) const {
    return EqualsNoCase(Cell(row, kType), "ANI");
}

bool DtmfCodeForm::NumKeyAllowed(char c) const {
    if (!DtmfKeyAllowed(c)) return false;
    // Only the delimiter is refused, and only while the number editor is open on an ANI row.
    return ShownEditor() != numEditor || !IsAniRow(EditRow()) || c != DelimiterChar();
}

void DtmfCodeForm::ApplyDefaults() {
    EnsureComboSelection(speed, kDefaultSpeed, true);
    EnsureComboSelection(firstDigitDelay, kDefaultFirstDigitDelay, true);
    EnsureComboSelection(firstDigit, kDefaultFirstDigit, true);
    EnsureComboSelection(decodeResponse, kDefaultDecodeResponse, false);
    EnsureComboSelection(stunType, kDefaultStunType, false);
    // When both are checked, side tone wins and beep is cleared.
    if (sideTone.checked) beep.checked = false;
}

void DtmfCodeForm::OnSideToneChanged() {
    if (sideTone.checked) beep.checked = false;
}

void DtmfCodeForm::OnBeepChanged() {
    if (beep.checked) sideTone.checked = false;
}

void DtmfCodeForm::OnGroupCodeChanged() {
    // A clash moves the delimiter: a group of '*' pushes a '*' delimiter to 'A', and any other
    // group pushes it to '*'.
    if (GroupChar() != 0 && GroupChar() == DelimiterChar())
        SelectChar(delimiter, DelimiterChar() == '*' ? 'A' : '*');
    ApplyExclusions();
}

void DtmfCodeForm::OnDelimiterChanged() {
    if (DelimiterChar() != 0 && GroupChar() == DelimiterChar())
        SelectChar(groupCode, GroupChar() == 'D' ? 'A' : 'D');
    ApplyExclusions();
}

// The delimiter leaves the numbers of "ANI" rows, and both characters leave
// the Self ID.
void DtmfCodeForm::ApplyExclusions() {
    const char group = GroupChar();
    const char delim = DelimiterChar();
    // Nothing is stripped while either list has no selection.
    if (group == 0 || delim == 0) return;
    for (int row = 1; row <= LastRow(); ++row) {
        if (!IsAniRow(row)) continue;
        SetCell(row, kNum, Without(Cell(row, kNum), delim));
        // An ANI number left empty by the stripping gets the row's default number.
        FillEmptyNum(row);
    }
    selfId.text = Without(selfId.text, group, delim);
}

void DtmfCodeForm::OnAutoResetSpin(int delta) {
    StepIntSpin(autoReset, kAutoResetRange, delta, true, "Off");
}

void DtmfCodeForm::FillEmptyNum(int row) {
    // Row 12 gets "000012".
    if (Cell(row, kNum).empty()) SetCell(row, kNum, Padded(row, 6));
}

void DtmfCodeForm::FillEmptyAlias(int row) {
    // Row 3 gets "DTMF03".
    if (Cell(row, kAlias).empty()) SetCell(row, kAlias, "DTMF" + Padded(row, 2));
}

int DtmfCodeForm::EditorFor(int row, int& col) const {
    // A row is typed first.
    if (Cell(row, kType).empty()) col = kType;
    // col is written back, so the caller learns that an untyped row edits its Type column.
    switch (col) {
    case kType:
        return typeEditor;
    case kNum:
        return numEditor;
    case kAlias:
        return aliasEditor;
    default:
        return kNoEditor;
    }
}

void DtmfCodeForm::CommitCell(int editor, int row, int) {
    const std::string text = EditorText(editor);
    // An empty alias commit leaves the old alias in place.
    if (editor == aliasEditor) {
        // Every text of the DTMF pages is upper case, a pasted one included.
        if (!text.empty()) SetCell(row, kAlias, ToUpper(text));
        return;
    }
    if (text.empty()) {
        // The first row is never emptied; the others are cleared as a whole.
        if (row > 1) ClearRow(row);
        return;
    }
    if (editor == typeEditor) {
        SetCell(row, kType, text);
        // A row that becomes ANI loses both the group code and the delimiter from its number.
        if (IsAniRow(row))
            SetCell(row, kNum, Without(Cell(row, kNum), GroupChar(), DelimiterChar()));
        FillEmptyNum(row);
    } else {
        SetCell(row, kNum, text);
    }
    // Every committed type or number also gives the row an alias when it has none.
    FillEmptyAlias(row);
}

void DtmfCodeForm::LoadSettings() {
    const layout::ConstRecord s(image_, dt::kSettings);
    SelectNumber(speed, s.Get(dt::kSpeed), kDefaultSpeed);
    // The stored unit is 50 ms: a stored 9 selects "450".
    SelectNumber(firstDigitDelay, s.Get(dt::kFirstDigitDelay) * 50, kDefaultFirstDigitDelay);
    SelectNumber(firstDigit, s.Get(dt::kFirstDigit) * 50, kDefaultFirstDigit);
    // Clearing the selection first means a stored hold time outside 0 to 10 leaves no entry
    // selected.
    holdTime.current = -1;
    SelectExact(holdTime, IntText(s.Get(dt::kHoldTime)));

    const char group = DtmfCodeToChar(s.Get(dt::kGroupCode));
    const char delim = DtmfCodeToChar(s.Get(dt::kDelimiter));
    SelectChar(groupCode, group);
    // A code with no list entry falls back to the default character.
    if (groupCode.current < 0) SelectChar(groupCode, kDefaultGroupCode);
    SelectChar(delimiter, delim);
    if (delimiter.current < 0) SelectChar(delimiter, kDefaultDelimiter);
    // The two never match: a damaged image gives way on the group code.
    if (GroupChar() == DelimiterChar()) SelectChar(groupCode, GroupChar() == 'D' ? 'A' : 'D');

    sideTone.checked = s.Flag(dt::kSideTone);
    beep.checked = s.Flag(dt::kBeep);

    // ApplyDefaults runs after these selections, so it works from the loaded values.
    SelectIndex(decodeResponse, s.Get(dt::kDecodeResponse));
    SelectIndex(stunType, s.Get(dt::kStunType));
    ApplyDefaults();

    selfId.text = DecodeDtmfDigits(s.Raw(dt::kSelfId));
    stunCode.text = DecodeDtmfDigits(s.Raw(dt::kStunCode));
    autoReset.text = IntText(s.Get(dt::kAutoReset));
}

void DtmfCodeForm::LoadCodeTable() {
    for (int row = 1; row <= LastRow(); ++row) {
        // Nothing of the data loaded before survives a refresh.
        ClearRow(row);
        // Row n of the grid is record n - 1 of the table.
        const layout::ConstRecord r(image_, code::kRegion, row - 1);
        const int type = r.Get(code::kType);
        // Any type other than 0 or 1 leaves the row blank.
        if (type != 0 && type != 1) continue;
        SetCell(row, kType, type == 0 ? "None" : "ANI");
        SetCell(row, kNum, DecodeDtmfDigits(r.Raw(code::kNum)));
        SetCell(row, kAlias, r.Text(code::kAlias));
    }
}

void DtmfCodeForm::RefreshFromImage() {
    // An edit still open in the grid is dropped, not stored.
    CancelEditor();
    LoadSettings();
    LoadCodeTable();
}

void DtmfCodeForm::StoreSettings() {
    // The same defaults as on load are applied before anything is written.
    ApplyDefaults();
    layout::Record s(image_, dt::kSettings);
    s.Set(dt::kSpeed, AtoI(speed.CurrentText()));
    // "450" is stored as 9.
    s.Set(dt::kFirstDigitDelay, AtoI(firstDigitDelay.CurrentText()) / 50);
    s.Set(dt::kFirstDigit, AtoI(firstDigit.CurrentText()) / 50);
    s.Set(dt::kHoldTime, AtoI(holdTime.CurrentText()));
    s.Set(dt::kGroupCode, DtmfCharToCode(GroupChar() != 0 ? GroupChar() : kDefaultGroupCode));
    s.Set(dt::kDelimiter,
          DtmfCharToCode(DelimiterChar() != 0 ? DelimiterChar() : kDefaultDelimiter));
    s.SetFlag(dt::kSideTone, sideTone.checked);
    s.SetFlag(dt::kBeep, beep.checked);
    EncodeDtmfDigits(s.MutableRaw(dt::kSelfId), selfId.text);
    s.Set(dt::kDecodeResponse, SelectedOr0(decodeResponse));
    EncodeDtmfDigits(s.MutableRaw(dt::kStunCode), stunCode.text);
    s.Set(dt::kStunEnd, 0xFF);
    s.Set(dt::kStunType, SelectedOr0(stunType));
    s.Set(dt::kAutoReset, AtoI(autoReset.text));
}

void DtmfCodeForm::StoreCodeTable() {
    // The whole table is set to 0xFF first, so every skipped row stays 0xFF.
    image_.Fill(code::kRegion.base, code::kRegion.Size(), 0xFF);
    for (int row = 1; row <= LastRow(); ++row) {
        layout::Record r(image_, code::kRegion, row - 1);
        const std::string& type = Cell(row, kType);
        // Only the exact texts "None" and "ANI" are stored; any other row is skipped.
        if (type != "None" && type != "ANI") continue;
        r.Set(code::kType, type == "None" ? 0 : 1);
        EncodeDtmfDigits(r.MutableRaw(code::kNum), Cell(row, kNum));
        r.SetText(code::kAlias, Cell(row, kAlias));
    }
}

void DtmfCodeForm::CommitToImage() {
    CommitEditor(); // an edit in progress is part of the grid
    // The validations run after the open edit is committed and before either store.
    validations.RunAll();
    StoreSettings();
    StoreCodeTable();
}

// ---------------------------------------------------------------------------

namespace {

// Entry n's type is stored in the n-th of these fields.
constexpr const layout::FieldDef* kPttTypes[] = {&dt::kPttIdType1, &dt::kPttIdType2,
                                                 &dt::kPttIdType3, &dt::kPttIdType4};

} // namespace

void DtmfPttIdForm::RefreshFromImage() {
    const layout::ConstRecord s(image_, dt::kSettings);
    for (int n = 0; n < kEntries; ++n) {
        Entry& e = entries[n];
        SelectIndex(e.type, s.Get(*kPttTypes[n]));
        // A stored type with no list entry falls back to index 0.
        EnsureComboSelection(e.type, 0, false);
        const layout::ConstRecord r(image_, ptt::kRegion, n);
        e.up.text = DecodeDtmfDigits(r.Raw(ptt::kUp));
        e.down.text = DecodeDtmfDigits(r.Raw(ptt::kDown));
    }
}

void DtmfPttIdForm::CommitToImage() {
    layout::Record s(image_, dt::kSettings);
    for (int n = 0; n < kEntries; ++n) {
        const Entry& e = entries[n];
        s.Set(*kPttTypes[n], SelectedOr0(e.type));
        // Entry n uses record n of the PTT ID region for its up and down digits.
        layout::Record r(image_, ptt::kRegion, n);
        EncodeDtmfDigits(r.MutableRaw(ptt::kUp), e.up.text);
        EncodeDtmfDigits(r.MutableRaw(ptt::kDown), e.down.text);
    }
}

} // namespace vmr
