/*
 * Edits the five-tone signalling settings. Loading copies the standard in use from its copy record
 * into that standard's slot of the ToneStandardTable and shows it, then fills the timings and IDs
 * from the settings record and one function entry and one contact. shownStandard_, shownFunction_
 * and shownContact_ name the table record, entry and contact the fields hold, so each selector
 * change stores the shown item before loading the picked one. Validations run before anything is
 * stored, so only range-checked numbers reach the table and image. Exclude keeps the group, repeat
 * and delimiter letters distinct.
 */
#include "editors/signalling/FiveToneForm.h"

#include "app/ComboFunctions.h"
#include "app/FieldFunctions.h"
#include "image/Codecs.h"
#include "image/OptionTables.h"
#include "image/layout/Record.h"

#include <algorithm>
#include <cstring>

namespace vmr {

namespace {

namespace ft = layout::fiveTone;
namespace st = layout::fiveTone::standard;
namespace fc = layout::fiveTone::contact;
namespace ff = layout::fiveTone::function;

// A standard record whole, and the part of it before the tones.
constexpr layout::FieldDef kWholeStandard =
    layout::Bytes("standard record", 0, st::kCopy.recordSize, layout::Codec::Raw);
// Covers the bytes before the tones, so loading a built-in standard replaces its settings but
// leaves the tones its table record already holds.
constexpr layout::FieldDef kStandardHead =
    layout::Bytes("standard settings", 0, st::kTones0To15.offset, layout::Codec::Raw);

constexpr std::string_view kOff = "Off";
constexpr std::string_view kNone = "None";
// The code type index at which the contact's message box is enabled.
constexpr int kMessageType = 2;

// Indexed by standard; serves as both the minimum and the default width in the Width validation.
constexpr int kMinimumWidths[FiveToneForm::kStandards] = {70,  70, 70,  70, 70, 70, 100, 70,
                                                          100, 40, 100, 70, 70, 33, 40,  70};

const Names kLetters = {"A", "B", "C", "D", "E", "F"};
// "None" sits at index 0, so a letter's index is one higher than in kLetters; StoreStandard writes
// index i as code 9 + i, making "A" code 10.
const Names kDelimiterNames = {"None", "A", "B", "C", "D", "E", "F"};
const Names& kResponseNames = DecodeResponseNames;
const Names& kTypeNames = FiveToneFunctionTypeNames;
const Names& kCodeTypeNames = FiveToneCodeTypeNames;

constexpr int kMsMinimum = 0;
constexpr int kMsMaximum = 2550;
// Timings are kept in tens of milliseconds in the image, so this default is stored as 10.
constexpr int kMsDefault = 100;
constexpr int kMsStep = 10;
constexpr int kAutoResetMaximum = 255;
constexpr int kAutoResetDefault = 10;
constexpr int kWidthMaximum = 255;

// Labels "1".."count" for the function and contact pickers.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> items;
    for (int n = 1; n <= count; ++n) items.push_back(IntText(n));
    return items;
}

// A digit string: codes from the start of the field until one of 16 or more.
std::string DecodeDigits(std::span<const std::uint8_t> codes) {
    std::string text;
    for (const std::uint8_t b : codes) {
        if (b > 15) break;
        text.push_back(CodeToHexChar(b));
    }
    return text;
}

// The 0xFF fill makes the unused tail read as the end in DecodeDigits. Characters that map above
// 15 are skipped rather than ending the string, and characters beyond the field's width are
// dropped.
void EncodeDigits(std::span<std::uint8_t> codes, std::string_view text) {
    std::fill(codes.begin(), codes.end(), std::uint8_t{0xFF});
    std::size_t i = 0;
    for (const char c : text) {
        const std::uint8_t code = HexCharToCode(c);
        if (code > 15) continue;
        if (i == codes.size()) break;
        codes[i++] = code;
    }
}

// The letter a digit list shows, 0 for "None" or no selection.
char LetterOf(const ComboField& list) {
    const std::string text = list.CurrentText();
    return text.size() == 1 && text[0] >= 'A' && text[0] <= 'F' ? text[0] : 0;
}

// k is not checked here; RefreshFromImage replaces a k of kStandards or more with 0 and
// OnStandardChanged rejects out-of-range picks first.
std::uint8_t* TableRecord(ToneStandardTable& table, int k) {
    return table.bytes.data() + ToneStandardTable::RecordOffset(k);
}

} // namespace

bool FiveToneDigitKeyAllowed(char c) {
    return KeyAllowed(DcsKeySet, c);
}

bool FiveToneHexKeyAllowed(char c) {
    return KeyAllowed(HexKeySet, c);
}

bool FiveToneToneKeyAllowed(char c) {
    return KeyAllowed(FreqKeySet, c);
}

bool FiveToneTextKeyAllowed(char c) {
    return IsPrintableAscii(c) || c == '\b';
}

// Out of range falls back to the first entry; standard 13 gives 33.
int FiveToneMinimumWidth(int standard) {
    return standard >= 0 && standard < FiveToneForm::kStandards ? kMinimumWidths[standard]
                                                                : kMinimumWidths[0];
}

// Indexed by Number, so the order must match the enum.
const std::array<const char*, FiveToneForm::kNumbers> FiveToneForm::kNumberLabels = {
    "Pre-carreier time(ms)", "First expand(ms)", "End exit delay(ms)", "Reply delay(ms)", "Width",
    "Auto reset time(s)"};

FiveToneForm::FiveToneForm(RadioImage& image, ToneStandardTable& table)
    : image_(image), table_(table) {
    SetItems(standard, FiveToneStandardNames);
    SetItems(group, kLetters);
    SetItems(repeat, kLetters);
    SetItems(delimiter, kDelimiterNames);
    SetItems(decodeResponse, kResponseNames);
    SetItems(functionType, kTypeNames);
    SetItems(functionResponse, kResponseNames);
    SetItems(codeType, kCodeTypeNames);
    functionGroup.items = Numbered(kFunctions);
    contactGroup.items = Numbered(kContacts);
    // Starting at 0 makes the first load show function entry 0 and contact 0.
    functionGroup.current = 0;
    contactGroup.current = 0;
    standard.current = 0;

    const SpinSteps single{1, {}};
    for (int n = 0; n < kNumbers; ++n) {
        TextField& f = numbers[static_cast<std::size_t>(n)];
        // The four timings get four-character boxes stepping by kMsStep; Width and AutoReset get
        // three-character boxes stepping by 1.
        if (n <= ReplyDelay)
            f = SpinBox(4, FiveToneDigitKeyAllowed, SpinSteps{kMsStep, {{5000, 50}}});
        else
            f = SpinBox(3, FiveToneDigitKeyAllowed, single);
        numberDone[static_cast<std::size_t>(n)] = validations.Add([this, n] {
            TextField& box = numbers[static_cast<std::size_t>(n)];
            if (n == Width) {
                // Read when the check runs, not when it is added, so the minimum follows whichever
                // standard is shown.
                const int minimum = FiveToneMinimumWidth(shownStandard_);
                ValidateIntField(box, minimum, kWidthMaximum, minimum, 1, false);
            } else if (n == AutoReset) {
                ValidateIntField(box, 0, kAutoResetMaximum, kAutoResetDefault, 1, true, kOff);
            } else {
                ValidateIntField(box, kMsMinimum, kMsMaximum, kMsDefault, kMsStep, false);
            }
        });
    }
    for (int d = 0; d < kTones; ++d) {
        tones[static_cast<std::size_t>(d)] = SpinBox(6, FiveToneToneKeyAllowed, single);
        toneDone[static_cast<std::size_t>(d)] = validations.Add([this, d] {
            // Each tone box is checked as tenths of a hertz between the five-tone tone limits.
            ValidateTenthsField(tones[static_cast<std::size_t>(d)], kFiveToneMinTone,
                                kFiveToneMaxTone, 0, true, "");
        });
    }

    selfId = UpperCaseBox(8, FiveToneDigitKeyAllowed);
    beginId = UpperCaseBox(8, FiveToneHexKeyAllowed);
    endId = UpperCaseBox(8, FiveToneHexKeyAllowed);
    // The function ID and the contact code share CodeKeyAllowed, whose allowed digits change with
    // the tones and repeat letter shown.
    functionId = UpperCaseBox(8, [this](char c) { return CodeKeyAllowed(c); });
    functionName = UpperCaseBox(6, FiveToneTextKeyAllowed);
    // Hidden, but still loaded and stored with its entry.
    functionName.visible = false;
    alias = UpperCaseBox(6, FiveToneTextKeyAllowed);
    code = UpperCaseBox(8, [this](char c) { return CodeKeyAllowed(c); });
    message = UpperCaseBox(16, FiveToneTextKeyAllowed);
}

std::string FiveToneForm::DefaultAlias(int contact) {
    // Wrapped into 0..99, negatives included: contact 5 and contact 105 both give "2T-S05",
    // contact -1 gives "2T-S99".
    const int n = ((contact % 100) + 100) % 100;
    return "2T-S" + std::string(1, static_cast<char>('0' + n / 10)) +
           static_cast<char>('0' + n % 10);
}

// A contact code or function ID: a hexadecimal digit whose tone field holds a
// tone and that is not the repeat digit.
bool FiveToneForm::CodeKeyAllowed(char c) const {
    if (c == '\b') return true;
    const std::uint8_t d = HexCharToCode(c);
    if (d > 15 || (c >= 'a' && c <= 'f')) return false;
    // A digit whose tone box is empty cannot be typed.
    if (tones[d].text.empty()) return false;
    return LetterOf(repeat) != c;
}

// Group, Repeat and Delimiter never show the same letter: the list changed
// keeps its letter, and each other list colliding with a list before it (or a
// Group or Repeat list without a letter) is given the first letter none of the
// three shows, one list at a time.
void FiveToneForm::Exclude(Digit changed) {
    const std::array<ComboField*, 3> lists = {&group, &repeat, &delimiter};
    // The changed list comes first, then the other two in Group, Repeat, Delimiter order; changing
    // Repeat gives Repeat, Group, Delimiter.
    std::array<Digit, 3> order = {changed, GroupDigit, RepeatDigit};
    int n = 1;
    for (Digit d : {GroupDigit, RepeatDigit, DelimiterDigit})
        if (d != changed) order[static_cast<std::size_t>(n++)] = d;

    // Reads all three lists at each call, so a letter just given to an earlier list is already
    // excluded.
    const auto firstFree = [&] {
        for (char l = 'A'; l <= 'F'; ++l)
            if (LetterOf(group) != l && LetterOf(repeat) != l && LetterOf(delimiter) != l) return l;
        return 'A'; // three lists cannot hold six letters
    };
    std::string taken;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ComboField& list = *lists[static_cast<std::size_t>(order[i])];
        char letter = LetterOf(list);
        // Example with Group changed, Group "A", Repeat "A", Delimiter "B": Group keeps A, Repeat
        // clashes and takes C, the first letter none shows, and Delimiter keeps B. Only the
        // Delimiter may stay without a letter.
        const bool clash = letter != 0 && taken.find(letter) != std::string::npos;
        const bool missing = letter == 0 && order[i] != DelimiterDigit;
        if (clash || missing) {
            letter = firstFree();
            SelectText(list, std::string(1, letter));
        }
        if (letter != 0) taken.push_back(letter);
    }
}

void FiveToneForm::ShowStandard(int k) {
    // Set first because the Width check below reads it for the new standard's minimum.
    shownStandard_ = k;
    const std::uint8_t* rec = TableRecord(table_, k);
    numbers[Width].text = IntText(layout::GetField(rec, st::kWidth));
    // Group and repeat are stored as codes 10 and up, which CodeToHexChar turns into the letters
    // the lists hold.
    SelectText(group, std::string(1, CodeToHexChar(layout::GetField(rec, st::kGroup))));
    SelectText(repeat, std::string(1, CodeToHexChar(layout::GetField(rec, st::kRepeat))));
    const int delim = layout::GetField(rec, st::kDelimiter);
    if (delim == 0)
        SelectText(delimiter, kNone);
    else
        SelectText(delimiter, std::string(1, CodeToHexChar(delim)));
    // A decoded letter that leaves no selection falls back to "None".
    if (delimiter.current < 0) SelectText(delimiter, kNone);
    for (int d = 0; d < kTones; ++d) {
        const int w = layout::GetField(rec, st::Tone(d));
        TextField& f = tones[static_cast<std::size_t>(d)];
        // Stored tones outside the tone limits show as empty boxes.
        f.text = w >= kFiveToneMinTone && w <= kFiveToneMaxTone ? TenthsText(w) : std::string();
        // Only the user-defined standard's tones can be edited.
        f.enabled = k == kUserDefined;
    }
    numberDone[Width]();
    for (const auto& done : toneDone) done();
    // Group keeps its letter; Repeat and Delimiter give way on a clash.
    Exclude(GroupDigit);
}

void FiveToneForm::StoreStandard(int k) {
    numberDone[Width]();
    for (const auto& done : toneDone) done();
    // Exclude guarantees Group and Repeat a letter, so their indexes below are never negative: "C"
    // at index 2 is stored as code 12.
    Exclude(GroupDigit);
    std::uint8_t* rec = TableRecord(table_, k);
    layout::SetField(rec, st::kIndex, k);
    layout::SetField(rec, st::kWidth, AtoI(numbers[Width].text));
    layout::SetField(rec, st::kGroup, 10 + group.current);
    layout::SetField(rec, st::kRepeat, 10 + repeat.current);
    // "None" or no selection writes 0; "A" at index 1 writes 10.
    layout::SetField(rec, st::kDelimiter, delimiter.current <= 0 ? 0 : 9 + delimiter.current);
    // Built-in standards keep the tones already in their record.
    if (k != kUserDefined) return;
    for (int d = 0; d < kTones; ++d) {
        const long long t = TenthsOf(tones[static_cast<std::size_t>(d)].text);
        // Tones are stored as tenths of a hertz clamped to 0..0xFFFF.
        layout::SetField(rec, st::Tone(d), static_cast<int>(std::clamp<long long>(t, 0, 0xFFFF)));
    }
}

void FiveToneForm::LoadFunction() {
    // With nothing picked the first entry is shown.
    if (functionGroup.current < 0) functionGroup.current = 0;
    shownFunction_ = functionGroup.current;
    const layout::ConstRecord rec(image_, ff::kRegion, shownFunction_);
    SelectIndex(functionType, rec.Get(ff::kType));
    SelectIndex(functionResponse, rec.Get(ff::kResponse));
    functionId.text = DecodeDigits(rec.Raw(ff::kId));
    functionName.text = rec.Text(ff::kName);
}

void FiveToneForm::StoreFunction() {
    layout::Record rec(image_, ff::kRegion, shownFunction_);
    // No selection is written as 0xFF.
    rec.Set(ff::kType, functionType.current < 0 ? 0xFF : functionType.current);
    rec.Set(ff::kResponse, functionResponse.current < 0 ? 0xFF : functionResponse.current);
    // Writes to shownFunction_, not the picker's new index, so OnFunctionChanged saves the entry
    // that was on screen before loading the next.
    EncodeDigits(rec.MutableRaw(ff::kId), functionId.text);
    rec.SetText(ff::kName, functionName.text);
}

void FiveToneForm::LoadContact() {
    if (contactGroup.current < 0) contactGroup.current = 0;
    shownContact_ = contactGroup.current;
    const layout::ConstRecord rec(image_, fc::kRegion, shownContact_);
    alias.text = rec.Text(fc::kAlias);
    // The loaded alias and code are what emptied fields fall back to until the user focuses them
    // again.
    rememberedAlias_ = alias.text;
    SelectIndex(codeType, rec.Get(fc::kCodeType));
    code.text = DecodeDigits(rec.Raw(fc::kCode));
    rememberedCode_ = code.text;
    message.text = rec.Text(fc::kMessage);
    ApplyAliasRule();
    UpdateMessageEnabled();
}

void FiveToneForm::StoreContact() {
    // Runs first so the alias written is never empty.
    ApplyAliasRule();
    layout::Record rec(image_, fc::kRegion, shownContact_);
    rec.SetText(fc::kAlias, alias.text);
    EncodeDigits(rec.MutableRaw(fc::kCode), code.text);
    rec.Set(fc::kCodeType, SelectedOr0(codeType));
    rec.SetText(fc::kMessage, message.text);
}

void FiveToneForm::ApplyAliasRule() {
    if (!alias.text.empty()) return;
    // Contact index 0 falls back to "2T-S01".
    alias.text = rememberedAlias_.empty() ? DefaultAlias(shownContact_ + 1) : rememberedAlias_;
}

void FiveToneForm::UpdateMessageEnabled() {
    message.enabled = codeType.current == kMessageType;
}

void FiveToneForm::RefreshFromImage() {
    // The standard in use: its record in the table takes the copy's settings
    // (and, for the user's own standard, its tones).
    const layout::ConstRecord copy(image_, st::kCopy);
    int k = copy.Get(st::kIndex);
    // An index beyond the table shows the first standard.
    if (k >= kStandards) k = 0;
    // The user-defined standard takes the whole copy including tones; a built-in one takes only
    // the settings before the tones.
    const auto from = copy.Raw(k == kUserDefined ? kWholeStandard : kStandardHead);
    std::uint8_t* rec = TableRecord(table_, k);
    std::memcpy(rec, from.data(), from.size());
    layout::SetField(rec, st::kIndex, k);
    standard.current = k;
    ShowStandard(k);

    const layout::ConstRecord settings(image_, ft::kSettings);
    const layout::FieldDef timings[] = {ft::kPreCarrier, ft::kFirstExpand, ft::kEndExitDelay,
                                        ft::kReplyDelay};
    for (int n = PreCarrier; n <= ReplyDelay; ++n)
        numbers[static_cast<std::size_t>(n)].text = IntText(settings.Get(timings[n]) * 10);
    sideTone.checked = settings.Flag(ft::kSideTone);
    beep.checked = settings.Flag(ft::kBeep);
    selfId.text = DecodeDigits(settings.Raw(ft::kSelfId));
    SelectIndex(decodeResponse, settings.Get(ft::kDecodeResponse));
    numbers[AutoReset].text = IntText(settings.Get(ft::kAutoReset));
    LoadFunction();
    beginId.text = DecodeDigits(settings.Raw(ft::kBeginId));
    endId.text = DecodeDigits(settings.Raw(ft::kEndId));
    LoadContact();
    // Range-checks every loaded box; the image itself changes only on commit.
    validations.RunAll();
}

void FiveToneForm::CommitToImage() {
    validations.RunAll();
    // The shown fields go into the table first, so the copy below receives the edits.
    StoreStandard(shownStandard_);
    // standard.current normally equals shownStandard_, since OnStandardChanged keeps them in step;
    // an invalid pick falls back to the shown standard.
    if (standard.current < 0 || standard.current >= kStandards) standard.current = shownStandard_;
    layout::Record copy(image_, st::kCopy);
    // The whole record is copied, tones included, so the copy carries the user-defined tones.
    std::memcpy(copy.MutableRaw(kWholeStandard).data(), TableRecord(table_, standard.current),
                kWholeStandard.width);

    StoreFunction();

    layout::Record settings(image_, ft::kSettings);
    EncodeDigits(settings.MutableRaw(ft::kSelfId), selfId.text);
    // With no selection the stored decode response is left as it was.
    if (decodeResponse.current >= 0) settings.Set(ft::kDecodeResponse, decodeResponse.current);
    settings.Set(ft::kAutoReset, AtoI(numbers[AutoReset].text));
    EncodeDigits(settings.MutableRaw(ft::kBeginId), beginId.text);
    EncodeDigits(settings.MutableRaw(ft::kEndId), endId.text);
    const layout::FieldDef timings[] = {ft::kPreCarrier, ft::kFirstExpand, ft::kEndExitDelay,
                                        ft::kReplyDelay};
    for (int n = PreCarrier; n <= ReplyDelay; ++n)
        settings.Set(timings[n], AtoI(numbers[static_cast<std::size_t>(n)].text) / 10);
    settings.SetFlag(ft::kSideTone, sideTone.checked);
    settings.SetFlag(ft::kBeep, beep.checked);

    StoreContact();
}

void FiveToneForm::OnStandardChanged() {
    // An invalid pick is undone and the fields stay as they are.
    if (standard.current < 0 || standard.current >= kStandards) {
        standard.current = shownStandard_;
        return;
    }
    // The edits go into the old standard's table record, so switching back shows them again.
    StoreStandard(shownStandard_);
    ShowStandard(standard.current);
}

void FiveToneForm::OnGroupChanged() {
    Exclude(GroupDigit);
}

void FiveToneForm::OnRepeatChanged() {
    Exclude(RepeatDigit);
}

void FiveToneForm::OnDelimiterChanged() {
    Exclude(DelimiterDigit);
}

void FiveToneForm::OnFunctionChanged() {
    StoreFunction();
    LoadFunction();
}

void FiveToneForm::OnContactChanged() {
    StoreContact();
    LoadContact();
}

void FiveToneForm::OnCodeTypeChanged() {
    UpdateMessageEnabled();
}

void FiveToneForm::OnAliasFocus() {
    // Remembered so an alias left empty can be restored by ApplyAliasRule.
    rememberedAlias_ = alias.text;
}

void FiveToneForm::OnAliasFinished() {
    ApplyAliasRule();
}

void FiveToneForm::OnCodeFocus() {
    rememberedCode_ = code.text;
}

void FiveToneForm::OnCodeFinished() {
    // Only the first contact gets its code restored; others may be left empty. With nothing
    // remembered it gets kDefaultFirstCode.
    if (!code.text.empty() || shownContact_ != 0) return;
    code.text = rememberedCode_.empty() ? std::string(kDefaultFirstCode) : rememberedCode_;
}

void FiveToneForm::OnSpin(int n, int delta) {
    if (n < 0 || n >= kNumbers) return;
    TextField& f = numbers[static_cast<std::size_t>(n)];
    if (n == Width)
        StepIntSpin(f, {FiveToneMinimumWidth(shownStandard_), kWidthMaximum}, delta, false);
    else if (n == AutoReset)
        StepIntSpin(f, {0, kAutoResetMaximum}, delta, true, kOff);
    else
        StepIntSpin(f, {kMsMinimum, kMsMaximum}, delta, false);
}

void FiveToneForm::OnToneSpin(int digit, int delta) {
    // Tones of built-in standards are disabled and do not spin.
    if (digit < 0 || digit >= kTones || !tones[static_cast<std::size_t>(digit)].enabled) return;
    StepTenthsSpin(tones[static_cast<std::size_t>(digit)], {kFiveToneMinTone, kFiveToneMaxTone},
                   delta, false);
}

} // namespace vmr
