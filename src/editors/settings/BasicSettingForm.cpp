/*
 * Moves the basic settings block to and from three tab forms. BasicOptionForm is table-driven:
 * kListDefs pairs each list, in List order, with its stored field and a Kind, and that Kind
 * decides how a stored value maps to a list entry in both RefreshFromImage and CommitToImage.
 * BasicTotForm holds four number boxes, each with a validation that clamps it and shows 0 as
 * "Off". BasicKeyForm maps each programmable key to an index in KeyFunctionNames and falls back to
 * a per-key default. Each form runs its validations before writing, so only checked values reach
 * the image.
 */
#include "editors/settings/BasicSettingForm.h"

#include "app/ComboFunctions.h"
#include "app/Editors.h"
#include "app/FieldFunctions.h"
#include "codeplug/ChannelRecord.h"
#include "image/Codecs.h"
#include "image/layout/Record.h"

#include <algorithm>

namespace vmr {

namespace {

namespace b = layout::basic;

constexpr std::string_view kOff = "Off";

// Auto power off: the stored byte is hours x 10.
constexpr const auto& kPowerOffCodes = kAutoPowerOffCodes;

// Kind decides how a list's stored value maps to an entry.
enum class Kind {
    Index,     // the stored value is the entry's index
    PowerOff,  // hours x 10
    PriorityA, // a channel number of bank A, 0 = off
    PriorityB, // a record number of bank B, 0 = off
};

struct ListDef {
    Kind kind;
    layout::FieldDef field;
};

// kListDefs is indexed by the List value, so its order must match the List enum; a row out of
// place would read and write another list's field.
constexpr std::array<ListDef, BasicOptionForm::kLists> kListDefs = {{
    {Kind::Index, b::kSqlLeft},
    {Kind::Index, b::kSqlRight},
    {Kind::Index, b::kAutoAm},
    {Kind::Index, b::kAniDisplay},
    {Kind::Index, b::kHyperChannel},
    {Kind::Index, b::kSpanExitDelay},
    {Kind::Index, b::kRightFunctionKey},
    {Kind::Index, b::kAutoContact},
    {Kind::Index, b::kTbst},
    {Kind::Index, b::kBeep},
    {Kind::Index, b::kSelentMode},
    {Kind::PowerOff, b::kAutoPowerOff},
    {Kind::Index, b::kKeyLock},
    {Kind::Index, b::kPttLock},
    {Kind::Index, b::kBacklightBrightness},
    {Kind::Index, b::kAutoTransfer},
    {Kind::Index, b::kScanMode},
    {Kind::Index, b::kScanResume},
    {Kind::Index, b::kSpanTransit},
    {Kind::Index, b::kAmFunction},
    {Kind::Index, b::kSte},
    {Kind::PriorityA, b::kLeftPriority},
    {Kind::PriorityB, b::kRightPriority},
    {Kind::Index, b::kBacklightColour},
}};

// Holds 51 entries for the stored values 0 to 50; the entry's index is the stored value, since the
// list is of Kind::Index.
std::vector<std::string> SpanExitDelayNames() {
    std::vector<std::string> names;
    for (int i = 0; i <= 50; ++i) names.push_back(TenthsText(i));
    return names;
}

// The default case covers SpanExitDelay, LeftPriority and RightPriority, whose items are built
// elsewhere.
Names FixedEntries(BasicOptionForm::List l) {
    using F = BasicOptionForm;
    switch (l) {
    case F::SqlLeft:
    case F::SqlRight:
        return SqlLevelNames;
    case F::AutoAm:
        return OffAutoNames;
    case F::AniDisplay:
    case F::Beep:
    case F::AutoTransfer:
    case F::SpanTransit:
    case F::AmFunction:
        return OffOnNames;
    case F::HyperChannel:
    case F::KeyLock:
        return ManualAutoNames;
    case F::RightFunctionKey:
        return RightFunctionKeyNames;
    case F::AutoContact:
        return AutoContactNames;
    case F::Tbst:
        return TbstNames;
    case F::SelentMode:
        return SelentModeNames;
    case F::AutoPowerOff:
        return AutoPowerOffNames;
    case F::PttLock:
        return PttLockNames;
    case F::Brightness:
        return BrightnessNames;
    case F::ScanMode:
        return ScanModeNames;
    case F::ScanResume:
        return ScanResumeNames;
    case F::Ste:
        return SteNames;
    case F::BacklightColour:
        return BacklightColourNames;
    default:
        return {};
    }
}

// "Off", then the numbers 1..800 of the bank's records in use.
std::vector<std::string> PriorityEntries(const RadioImage& image, int firstChannel) {
    // n counts records within the bank, and firstChannel + n - 1 is the record's absolute number.
    // For bank B, n = 1 is record kChannelsPerBank + 1.
    std::vector<std::string> items = {std::string(kOff)};
    for (int n = 1; n <= kChannelsPerBank; ++n)
        if (!IsChannelEmpty(image, firstChannel + n - 1)) items.push_back(IntText(n));
    return items;
}

// These are the volume's and the scrambler's bounds and default values, passed to
// ValidateIntField.
constexpr SpinRange kVolumeRange{1, 15};
constexpr int kVolumeDefault = 15;
constexpr int kScramblerMin = 2600;
constexpr int kScramblerMax = 4000;
constexpr int kScramblerDefault = 3300;

} // namespace

bool BasicDigitKeyAllowed(char c) {
    return (c >= '0' && c <= '9') || c == '\b';
}

// An index outside 0 to 2, such as the "no current tab" case, falls through to the editor's own
// command id.
int BasicSettingHelpContext(int tab) {
    // The numbers the help file knows these tabs by.
    switch (tab) {
    case 0:
        return 151;
    case 1:
        return 146;
    case 2:
        return 175;
    default:
        return InfoOf(EditorId::BasicSetting).commandId;
    }
}

// ---------------------------------------------------------------------------
// Option tab

const std::array<const char*, BasicOptionForm::kLists> BasicOptionForm::kLabels = {
    "SQL(Left)",
    "SQL(Right)",
    "Auto AM",
    "ANI Display",
    "Hyper Channel",
    "Span Transit Exit Delay",
    "Right Function Key",
    "Auto contact",
    "TBST Frequency(Hz)",
    "Beep",
    "Selent mode",
    "Auto power off(h)",
    "Key lock",
    "PTT lock",
    "Backlight Brightness",
    "Auto transfer",
    "Scan mode",
    "Scan resume mode",
    "Span Transit",
    "AM Function",
    "STE",
    "Left Priority Ch",
    "Right Priority Ch",
    "Backlight Color",
};

// SpanExitDelay gets generated entries and every other list gets a fixed name table. The lists
// from kFirstHidden on are hidden, but they are still read and stored, so their bytes are written
// back.
BasicOptionForm::BasicOptionForm(RadioImage& image) : image_(image) {
    for (int l = 0; l < kLists; ++l) {
        ComboField& list = lists[static_cast<std::size_t>(l)];
        if (l == SpanExitDelay)
            list.items = SpanExitDelayNames();
        else
            SetItems(list, FixedEntries(static_cast<List>(l)));
        list.visible = l < kFirstHidden;
    }
    // The priority lists start from the image as it is when the form is built.
    RebuildPriorityLists();
    // The validations are added after the fields exist. Their lambdas capture this, which is why
    // the form cannot be copied.
    scramblerDone = validations.Add([this] {
        ValidateIntField(scrambler, kScramblerMin, kScramblerMax, kScramblerDefault, 1, false);
    });
    volumeDone = validations.Add([this] {
        ValidateIntField(volume, kVolumeRange.minimum, kVolumeRange.maximum, kVolumeDefault, 1,
                         false);
    });
}

void BasicOptionForm::RebuildPriorityLists() {
    // Rebuilt at every refresh, so a word naming a channel put in use since is
    // shown and stored back, not dropped to "Off" by a list the user never sees.
    auto& left = (*this)[LeftPriority];
    auto& right = (*this)[RightPriority];
    SetItemsKeepingValue(left, PriorityEntries(image_, 1), left.CurrentText());
    SetItemsKeepingValue(right, PriorityEntries(image_, kChannelsPerBank + 1), right.CurrentText());
}

void BasicOptionForm::RefreshFromImage() {
    // Rebuilding comes first, so that SelectText below can find a channel number that was put in
    // use after the last refresh.
    RebuildPriorityLists();
    const layout::ConstRecord rec(image_, b::kRegion);
    for (int l = 0; l < kLists; ++l) {
        const ListDef& def = kListDefs[static_cast<std::size_t>(l)];
        ComboField& list = lists[static_cast<std::size_t>(l)];
        const int stored = rec.Get(def.field);
        switch (def.kind) {
        case Kind::Index:
            SelectIndex(list, stored);
            break;
        case Kind::PowerOff: {
            // A stored code that is missing from kPowerOffCodes gives an index one past the table.
            // That index has no entry, so the fallback below applies.
            const auto* code =
                std::find(std::begin(kPowerOffCodes), std::end(kPowerOffCodes), stored);
            SelectIndex(list, static_cast<int>(code - std::begin(kPowerOffCodes)));
            break;
        }
        case Kind::PriorityA:
        case Kind::PriorityB:
            // For example, a stored 12 selects "12". A stored 0 gives the text "0", which has no
            // entry, so the fallback below selects index 0, which is "Off".
            SelectText(list, IntText(stored));
            break;
        }
        // A value without an entry shows the first one (and is stored so).
        EnsureComboSelection(list, 0, false);
    }
    // The two boxes are read raw; the RunAll below brings them into their ranges.
    scrambler.text = IntText(rec.Get(b::kScramblerFreq));
    volume.text = IntText(rec.Get(b::kVolume));
    validations.RunAll();
}

void BasicOptionForm::CommitToImage() {
    // Every list gets a selection first, so each switch branch below reads a selected entry.
    for (ComboField& list : lists) EnsureComboSelection(list, 0, false);
    validations.RunAll();
    layout::Record rec(image_, b::kRegion);
    for (int l = 0; l < kLists; ++l) {
        const ListDef& def = kListDefs[static_cast<std::size_t>(l)];
        const ComboField& list = lists[static_cast<std::size_t>(l)];
        switch (def.kind) {
        case Kind::Index:
            rec.Set(def.field, SelectedOr0(list));
            break;
        case Kind::PowerOff:
            // The entry text is read as tenths, which matches the hours x 10 rule for the stored
            // byte.
            rec.Set(def.field, static_cast<int>(TenthsOf(list.CurrentText())));
            break;
        case Kind::PriorityA:
        case Kind::PriorityB:
            rec.Set(def.field, AtoI(list.CurrentText()));
            break;
        }
    }
    rec.Set(b::kScramblerFreq, AtoI(scrambler.text));
    rec.Set(b::kVolume, AtoI(volume.text));
}

void BasicOptionForm::OnVolumeSpin(int delta) {
    // A zero delta does nothing. A larger delta while the button is held still moves one step,
    // because only its sign is used.
    if (delta == 0) return;
    StepIntSpin(volume, kVolumeRange, delta > 0 ? 1 : -1, false);
}

// ---------------------------------------------------------------------------
// TOT tab

namespace {

// The order follows the Box enum, because boxes[n] is stored to kTotFields[n].
constexpr layout::FieldDef kTotFields[] = {b::kTot, b::kTotPreAlert, b::kTotRekey, b::kTotReset};

// The box's number clamped into 0..maximum; text that is no number ("Off")
// counts as 0.
void ClampTotBox(TextField& box, int maximum) {
    // For example, "45" with a maximum of 30 becomes "30", and "0" becomes "Off".
    const int v = std::clamp(AtoI(box.text), 0, maximum);
    box.text = v == 0 ? std::string(kOff) : IntText(v);
}

} // namespace

const std::array<BasicTotForm::BoxLimits, BasicTotForm::kBoxes> BasicTotForm::kBoxLimits = {{
    {"TOT (min)", 30},
    {"TOT pre-alert (s)", 15},
    {"TOT rekey (s)", 30},
    {"TOT reset (s)", 30},
}};

BasicTotForm::BasicTotForm(RadioImage& image) : image_(image) {
    for (int n = 0; n < kBoxes; ++n) {
        boxes[static_cast<std::size_t>(n)] = SpinBox(2, BasicDigitKeyAllowed);
        // Each box gets its own check, which captures its index and clamps it to its limit.
        boxDone[static_cast<std::size_t>(n)] = validations.Add([this, n] {
            ClampTotBox(boxes[static_cast<std::size_t>(n)],
                        kBoxLimits[static_cast<std::size_t>(n)].maximum);
        });
    }
}

void BasicTotForm::RefreshFromImage() {
    const layout::ConstRecord rec(image_, b::kRegion);
    for (int n = 0; n < kBoxes; ++n)
        boxes[static_cast<std::size_t>(n)].text = IntText(rec.Get(kTotFields[n]));
    // After a refresh, a stored 0 shows as "Off" and any value above the limit shows as the limit.
    validations.RunAll();
}

void BasicTotForm::CommitToImage() {
    // The boxes are clamped before writing, so each stored value lies between 0 and the box's
    // maximum.
    validations.RunAll();
    layout::Record rec(image_, b::kRegion);
    for (int n = 0; n < kBoxes; ++n)
        rec.Set(kTotFields[n], AtoI(boxes[static_cast<std::size_t>(n)].text));
}

void BasicTotForm::OnSpin(int box, int delta) {
    // A box index outside Tot..Reset is ignored.
    if (box < 0 || box >= kBoxes) return;
    StepIntSpin(boxes[static_cast<std::size_t>(box)],
                {0, kBoxLimits[static_cast<std::size_t>(box)].maximum}, delta, true, kOff);
}

// ---------------------------------------------------------------------------
// Key tab

namespace {
constexpr layout::FieldDef kKeyFields[] = {b::kKeyP1, b::kKeyP2, b::kKeyP3, b::kKeyP4};
} // namespace

const std::array<const char*, BasicKeyForm::kKeys> BasicKeyForm::kLabels = {"P1", "P2", "P3", "P4"};
// These are indices into KeyFunctionNames, in the order P1 to P4.
const std::array<int, BasicKeyForm::kKeys> BasicKeyForm::kDefaults = {11, 12, 7, 6};

BasicKeyForm::BasicKeyForm(RadioImage& image) : image_(image) {
    for (ComboField& k : keys) SetItems(k, KeyFunctionNames);
}

void BasicKeyForm::RefreshFromImage() {
    const layout::ConstRecord rec(image_, b::kRegion);
    for (int k = 0; k < kKeys; ++k) {
        const int stored = rec.Get(kKeyFields[k]);
        // A stored value past the end of the list falls back to the key's default. For example, P3
        // storing 200 shows index 7.
        SelectIndex(keys[static_cast<std::size_t>(k)],
                    stored < static_cast<int>(KeyFunctionNames.size())
                        ? stored
                        : kDefaults[static_cast<std::size_t>(k)]);
    }
}

void BasicKeyForm::CommitToImage() {
    layout::Record rec(image_, b::kRegion);
    for (int k = 0; k < kKeys; ++k) {
        const int i = IndexOf(KeyFunctionNames, keys[static_cast<std::size_t>(k)].CurrentText());
        // IndexOf gives a negative value when the text is not a function name, and then the key's
        // default is stored.
        rec.Set(kKeyFields[k], i >= 0 ? i : kDefaults[static_cast<std::size_t>(k)]);
    }
}

} // namespace vmr
