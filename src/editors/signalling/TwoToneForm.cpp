/*
 * Edits the two-tone signalling over two pages. The system page shows one system record at a time,
 * chosen by currentTab. Its tabs commit the shown system before loading the next, and
 * RebuildFormats keeps the four decode-format lists from sharing a format. The contact page is a
 * grid whose row n maps to contact record n - 1. A row exists only while its First cell holds a
 * tone, and commit writes empty rows as cleared records. Tones and durations are held as tenths,
 * converted by TenthsText and TenthsOf.
 */
#include "editors/signalling/TwoToneForm.h"

#include "app/ComboFunctions.h"
#include "app/FieldFunctions.h"
#include "image/Codecs.h"
#include "image/OptionTables.h"
#include "image/layout/Record.h"

#include <algorithm>

namespace vmr {

namespace {

namespace tt = layout::twoTone;
namespace tc = layout::twoTone::contact;

constexpr std::string_view kOff = "Off";

// Parallel to TwoToneFormatNames: name i has code i.
constexpr const auto& kFormatCodes = kTwoToneFormatCodes;
const Names& kResponseNames = DecodeResponseNames;
// The response index a decode with no selected response is given.
constexpr int kRemind = 1;

// Indexed by Number, so the order must match the enum and kNumberLimits.
constexpr layout::FieldDef kNumberFields[] = {
    tt::kToneA,         tt::kToneB,          tt::kToneC,     tt::kToneD,
    tt::kFirstDuration, tt::kSecondDuration, tt::kInterval,  tt::kLongDuration,
    tt::kPreCarrier,    tt::kReplyWait,      tt::kAutoReset,
};
constexpr layout::FieldDef kFormatFields[] = {tt::kDecode1, tt::kDecode2, tt::kDecode3,
                                              tt::kDecode4};
constexpr layout::FieldDef kResponseFields[] = {tt::kResponse1, tt::kResponse2, tt::kResponse3,
                                                tt::kResponse4};

// The last two decimal digits: 7 gives "07", 123 gives "23".
std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

// A fresh list of every format name, "Off" among them.
std::vector<std::string> AllFormats() {
    return {TwoToneFormatNames.begin(), TwoToneFormatNames.end()};
}

} // namespace

int TwoToneFormatCode(std::string_view text) {
    const int i = IndexOf(TwoToneFormatNames, text);
    // An unknown name writes code 0.
    return i < 0 ? 0 : kFormatCodes[i];
}

std::string TwoToneFormatText(int code) {
    for (std::size_t i = 0; i < std::size(kFormatCodes); ++i)
        if (kFormatCodes[i] == code) return std::string(TwoToneFormatNames[i]);
    // A code no format has reads as "Off".
    return std::string(kOff);
}

// The decimal point or comma allows tenths.
bool TwoToneNumberKeyAllowed(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '\b';
}

bool TwoToneDigitKeyAllowed(char c) {
    return (c >= '0' && c <= '9') || c == '\b';
}

bool TwoToneAliasKeyAllowed(char c) {
    return IsPrintableAscii(c) || c == '\b';
}

std::string ClampedToneText(std::string_view text) {
    const long long t = TenthsOf(text); // bounded, never overflows
    // A tone of zero, which is no tone, becomes empty text; any other is clamped into the tone
    // limits.
    if (t == 0) return {};
    return TenthsText(std::clamp<long long>(t, kTwoToneMinTone, kTwoToneMaxTone));
}

// ---------------------------------------------------------------------------
// System page

const std::array<TwoToneSystemForm::NumberLimits, TwoToneSystemForm::kNumbers>
    TwoToneSystemForm::kNumberLimits = {{
        {"A tone", kTwoToneMinTone, kTwoToneMaxTone, 3217, false},
        {"B tone", kTwoToneMinTone, kTwoToneMaxTone, 9281, false},
        {"C tone", kTwoToneMinTone, kTwoToneMaxTone, 6265, false},
        {"D tone", kTwoToneMinTone, kTwoToneMaxTone, 20438, false},
        {"First toen duration (s)", 0, 40, 10, false},
        {"Second tone duration(s)", 0, 40, 30, false},
        {"Interval(s)", 0, 20, 10, false},
        {"Long duration(s)", 5, 100, 50, false},
        {"Pre-carrier time(s)", 0, 50, 5, false},
        {"Reply wait (s)", 0, 50, 0, true},
        {"Auto reset time (s)", 0, 255, 10, true},
    }};

TwoToneSystemForm::TwoToneSystemForm(RadioImage& image) : image_(image) {
    // One tab per system, labelled "1".."kSystems".
    for (int s = 1; s <= kSystems; ++s) tabs.push_back(IntText(s));
    for (int n = 0; n < kNumbers; ++n) {
        const NumberLimits& limits = kNumberLimits[static_cast<std::size_t>(n)];
        TextField& field = numbers[static_cast<std::size_t>(n)];
        // Tones get six characters, the long duration four, the rest three.
        const int length = n <= ToneD ? 6 : n == LongDuration ? 4 : 3;
        // The auto reset is a whole number, so no decimal point is allowed.
        field = SpinBox(length, n == AutoReset ? TwoToneDigitKeyAllowed : TwoToneNumberKeyAllowed);
        // limits is captured by value, so the check does not refer back to the table row.
        numberDone[static_cast<std::size_t>(n)] = validations.Add([this, n, limits] {
            TextField& f = numbers[static_cast<std::size_t>(n)];
            if (n == AutoReset)
                ValidateIntField(f, limits.minimum, limits.maximum, limits.def, 1, limits.offLabel,
                                 kOff);
            else
                ValidateTenthsField(f, limits.minimum, limits.maximum, limits.def, limits.offLabel,
                                    kOff);
        });
    }
    for (ComboField& r : responses) SetItems(r, kResponseNames);
    for (ComboField& f : formats) f.items = AllFormats();
    // Hidden, but still loaded and stored with the system.
    beep.visible = false;
}

std::string TwoToneSystemForm::DefaultAlias(int system) {
    // System 3 gives "2T-S03".
    return "2T-S" + TwoDigits(system);
}

void TwoToneSystemForm::RebuildFormats() {
    std::array<std::string, kDecodes> chosen;
    // Every choice is read before any list is rebuilt, so each list is compared against the
    // choices as they stood.
    for (int k = 0; k < kDecodes; ++k) chosen[k] = formats[k].CurrentText();
    for (int k = 0; k < kDecodes; ++k) {
        std::vector<std::string> items = AllFormats();
        // Decode 1 never offers "Off".
        if (k == 0) std::erase(items, std::string(kOff));
        for (int other = 0; other < kDecodes; ++other)
            if (other != k && chosen[other] != kOff && !chosen[other].empty())
                std::erase(items, chosen[other]);
        SetItemsKeepingValue(formats[k], std::move(items), chosen[k]);
    }
}

void TwoToneSystemForm::ApplyDefaults() {
    // Clamps every number box before the lists are settled.
    validations.RunAll();
    for (ComboField& r : responses) EnsureComboSelection(r, kRemind, false);
    // A list left without a choice takes its first entry. That entry is never
    // another decode's choice (decode 1 lists only free formats, the others
    // start with "Off"), so one rebuild settles the lists.
    bool defaulted = false;
    for (ComboField& f : formats) {
        // Taken before EnsureComboSelection so it records whether any list lacked a choice; each
        // list still gets its selection.
        defaulted = defaulted || f.current < 0;
        EnsureComboSelection(f, 0, false);
    }
    if (defaulted) RebuildFormats();
}

void TwoToneSystemForm::RefreshFromImage() {
    const layout::ConstRecord rec(image_, tt::kSystems, currentTab);
    alias.text = rec.Text(tt::kAlias);
    rememberedAlias_ = alias.text;
    for (int n = 0; n < kNumbers; ++n) {
        const int v = rec.Get(kNumberFields[n]);
        // The auto reset is whole seconds; the other boxes are tenths.
        numbers[static_cast<std::size_t>(n)].text = n == AutoReset ? IntText(v) : TenthsText(v);
    }
    sideTone.checked = rec.Flag(tt::kSideTone);
    beep.checked = rec.Flag(tt::kBeep);
    idleReply.checked = rec.Flag(tt::kIdleReply);
    for (int k = 0; k < kDecodes; ++k) {
        std::vector<std::string> items = AllFormats();
        // Decode 1's list lacks "Off"; if it ends up with no selection, ApplyDefaults gives it its
        // first entry.
        if (k == 0) std::erase(items, std::string(kOff));
        SetItemsKeepingValue(formats[k], std::move(items),
                             TwoToneFormatText(rec.Get(kFormatFields[k])));
        SelectIndex(responses[k], rec.Get(kResponseFields[k]));
    }
    // Removes each decode's choice from the other lists before defaults are applied.
    RebuildFormats();
    ApplyDefaults();
}

void TwoToneSystemForm::CommitToImage() {
    // Runs first so only range-checked numbers and a selection in every list reach the record.
    ApplyDefaults();
    layout::Record rec(image_, tt::kSystems, currentTab);
    rec.SetText(tt::kAlias, alias.text);
    for (int n = 0; n < kNumbers; ++n) {
        const std::string& text = numbers[static_cast<std::size_t>(n)].text;
        rec.Set(kNumberFields[n], static_cast<int>(n == AutoReset ? AtoI(text) : TenthsOf(text)));
    }
    rec.SetFlag(tt::kSideTone, sideTone.checked);
    rec.SetFlag(tt::kBeep, beep.checked);
    rec.SetFlag(tt::kIdleReply, idleReply.checked);
    for (int k = 0; k < kDecodes; ++k) {
        rec.Set(kFormatFields[k], TwoToneFormatCode(formats[k].CurrentText()));
        rec.Set(kResponseFields[k], SelectedOr0(responses[k]));
    }
}

void TwoToneSystemForm::OnTabChanging() {
    // Called before currentTab moves, so the shown system is saved into its own record.
    CommitToImage();
}

void TwoToneSystemForm::OnTabChanged(int p) {
    // An out-of-range tab is ignored and the shown system stays.
    if (p < 0 || p >= kSystems) return;
    currentTab = p;
    RefreshFromImage();
}

void TwoToneSystemForm::OnFormatChanged() {
    RebuildFormats();
}

void TwoToneSystemForm::OnAliasFocus() {
    rememberedAlias_ = alias.text;
}

void TwoToneSystemForm::OnAliasFinished() {
    if (!alias.text.empty()) return;
    // System index 0 falls back to "2T-S01".
    alias.text = rememberedAlias_.empty() ? DefaultAlias(currentTab + 1) : rememberedAlias_;
}

void TwoToneSystemForm::OnSpin(int n, int delta) {
    if (n < 0 || n >= kNumbers) return;
    const NumberLimits& limits = kNumberLimits[static_cast<std::size_t>(n)];
    TextField& f = numbers[static_cast<std::size_t>(n)];
    // The spin range comes from the same table row the validation uses.
    const SpinRange range{limits.minimum, limits.maximum};
    if (n == AutoReset)
        StepIntSpin(f, range, delta, limits.offLabel, kOff);
    else
        StepTenthsSpin(f, range, delta, limits.offLabel, kOff);
}

// ---------------------------------------------------------------------------
// Contact page

namespace {

GridForm::Shape ContactShape() {
    return {{"No.", "First", "Second", "Format", "System", "Alias"},
            {500, 1000, 1000, 1000, 1000, 1000},
            TwoToneContactForm::kContacts,
            300};
}

// The tone word that marks no tone; also the upper clamp of ToneWord.
constexpr int kNoTone = 0xFFFF;

// A system number outside 1..16 would send the radio to no system: it is 1.
int ValidSystem(int n) {
    return n >= 1 && n <= TwoToneSystemForm::kSystems ? n : 1;
}

int ToneWord(const std::string& text) {
    // Tenths clamped to 0..0xFFFF, so any text fits the tone word.
    return static_cast<int>(std::clamp<long long>(TenthsOf(text), 0, kNoTone));
}

} // namespace

TwoToneContactForm::TwoToneContactForm(RadioImage& image)
    : GridForm(ContactShape()), image_(image) {
    SetItems(formatList, TwoToneModeNames);
    std::vector<std::string> systems;
    for (int s = 1; s <= TwoToneSystemForm::kSystems; ++s) systems.push_back(IntText(s));
    systemList.items = std::move(systems);
    // One tone editor serves both the First and Second columns.
    toneEditor = AddEditor(toneEdit);
    formatEditor = AddEditor(formatList);
    systemEditor = AddEditor(systemList);
    aliasEditor = AddEditor(aliasEdit);
}

bool TwoToneContactForm::IsSingle(int row) const {
    // The second mode name marks a single-tone row, stored as format 1.
    return Cell(row, Format) == TwoToneModeNames[1];
}

void TwoToneContactForm::UpdateShading(int row) {
    // Second is shaded on single-tone rows, where EditorFor gives it no editor.
    SetShaded(row, Second, IsSingle(row));
}

int TwoToneContactForm::EditorFor(int row, int& col) const {
    // A row without a first tone can only be started by entering that tone, whatever column was
    // clicked.
    if (Cell(row, First).empty()) col = First;
    switch (col) {
    case First:
        return toneEditor;
    case Second:
        return IsSingle(row) ? kNoEditor : toneEditor;
    case Format:
        return formatEditor;
    case System:
        return systemEditor;
    case Alias:
        return aliasEditor;
    default:
        return kNoEditor;
    }
}

void TwoToneContactForm::CommitCell(int editor, int row, int col) {
    const bool hasFirst = !Cell(row, First).empty();
    if (editor == toneEditor) {
        // The clamped text is written back into the editor as well as the cell.
        const std::string text = ClampedToneText(toneEdit.text);
        toneEdit.text = text;
        if (col == Second) {
            // A second tone is kept only on a row with a first tone; empty input clears it.
            SetCell(row, Second, hasFirst ? text : std::string());
        } else if (!text.empty()) {
            if (hasFirst) {
                SetCell(row, First, text);
            } else {
                // A new row takes the same tone as its second, the first mode, system "1" and an
                // alias from its row number: row 3 gets "2T-03".
                SetCell(row, First, text);
                SetCell(row, Second, text);
                SetCell(row, Format, std::string(TwoToneModeNames[0]));
                SetCell(row, System, systemList.items.front());
                SetCell(row, Alias, "2T-" + TwoDigits(row));
            }
        } else if (row != 1) {
            // Emptying the first tone clears the whole row, except row 1, which keeps its cells.
            ClearRow(row);
        }
    } else if (editor == formatEditor || editor == systemEditor) {
        const std::string chosen = EditorText(editor);
        // On a row without a first tone these cells stay empty; an empty choice leaves the cell as
        // it was.
        if (!hasFirst)
            SetCell(row, col, std::string());
        else if (!chosen.empty())
            SetCell(row, col, chosen);
    } else if (editor == aliasEditor) {
        // Empty input is ignored, so the old alias stays.
        if (!aliasEdit.text.empty()) SetCell(row, Alias, aliasEdit.text);
    }
    // A format change may switch the Second column's shading.
    UpdateShading(row);
}

void TwoToneContactForm::RefreshFromImage() {
    // An open editor is dropped so it cannot write into the reloaded grid.
    CancelEditor();
    for (int n = 1; n <= kContacts; ++n) {
        const layout::ConstRecord rec(image_, tc::kRegion, n - 1);
        const int first = rec.Get(tc::kFirst);
        // Both 0 and kNoTone mean the contact is unused.
        if (first == kNoTone || first == 0) {
            ClearRow(n);
        } else {
            const int second = rec.Get(tc::kSecond);
            SetCell(n, First, TenthsText(first));
            SetCell(n, Second,
                    second == kNoTone || second == 0 ? std::string() : TenthsText(second));
            // Format 1 reads as single-tone; any other value as the first mode.
            SetCell(n, Format, std::string(TwoToneModeNames[rec.Get(tc::kFormat) == 1 ? 1 : 0]));
            SetCell(n, System, IntText(ValidSystem(rec.Get(tc::kSystem))));
            SetCell(n, Alias, rec.Text(tc::kAlias));
        }
        UpdateShading(n);
    }
}

void TwoToneContactForm::CommitToImage() {
    // A pending cell edit is committed first so it reaches the image.
    CommitEditor();
    for (int n = 1; n <= kContacts; ++n) {
        layout::Record rec(image_, tc::kRegion, n - 1);
        const std::span<std::uint8_t> all =
            rec.MutableRaw(layout::Bytes("contact", 0, tc::kRegion.recordSize, layout::Codec::Raw));
        // The whole record is filled with 0xFF before the fields are set, so bytes no field covers
        // read as 0xFF.
        std::fill(all.begin(), all.end(), std::uint8_t{0xFF});
        if (Cell(n, First).empty()) {
            // An empty row keeps only format 0 and system 1 over the 0xFF fill.
            rec.Set(tc::kFormat, 0);
            rec.Set(tc::kSystem, 1);
            continue;
        }
        rec.Set(tc::kFirst, ToneWord(Cell(n, First)));
        // An empty second tone is stored as kNoTone.
        rec.Set(tc::kSecond, Cell(n, Second).empty() ? kNoTone : ToneWord(Cell(n, Second)));
        rec.Set(tc::kFormat, IsSingle(n) ? 1 : 0);
        rec.Set(tc::kSystem, ValidSystem(AtoI(Cell(n, System))));
        rec.SetText(tc::kAlias, Cell(n, Alias));
    }
}

} // namespace vmr
