#include "codeplug/ChannelTexts.h"

#include "codeplug/ChannelRecord.h"
#include "image/Codecs.h"

#include <utility>

namespace vmr {

namespace ch = layout::channel;

using C = ChannelRow;

bool FreqKeyAllowed(char c) {
    return KeyAllowed(FreqKeySet, c);
}

bool DcsKeyAllowed(char c) {
    return KeyAllowed(DcsKeySet, c);
}

std::string UnnamedValueText(int value) {
    return "(" + std::to_string(value) + ")";
}

Names StepNamesFor(const BandLimitCache& cache, int rx) {
    if (BandOf(cache, rx, false) != k850M) return StepNames;
    Names out;
    for (std::string_view s : StepNames)
        if (s != "2.5" && s != "6.25" && s != "7.5" && s != "8.33") out.push_back(s);
    return out;
}

const Names* ChannelColumnList(int col) {
    switch (col) {
    case C::kColDecodeType:
        return &DecodeTypeNames;
    case C::kColDcsPolarity:
        return &DcsPolarityNames;
    case C::kColPower:
        return &PowerNames;
    case C::kColScan:
        return &ScanNames;
    case C::kColBandwidth:
        return &BandwidthNames;
    case C::kColSignaling:
        return &OptionSignalingNames;
    default:
        return nullptr;
    }
}

namespace {

std::string NameOrUnnamed(const Names& names, int value) {
    if (value >= 0 && value < static_cast<int>(names.size()))
        return std::string(names[static_cast<std::size_t>(value)]);
    return UnnamedValueText(value);
}

// The stored value for a list cell: the text's position in its table, 0 when it
// has none. A value without a name is shown as UnnamedValueText and kept.
int ValueOf(const Names& names, const std::string& text, int stored) {
    const int i = IndexOf(names, text);
    if (i >= 0) return i;
    return text == UnnamedValueText(stored) ? stored : 0;
}

} // namespace

RowTexts ChannelRowTexts(const RadioImage& image, std::size_t at) {
    RowTexts cells;
    const ChannelRecordView rec(image, at);
    if (rec.IsEmpty()) return cells;
    const auto set = [&cells](int col, std::string text) {
        cells[static_cast<std::size_t>(col)] = std::move(text);
    };
    set(C::kColRx, FormatFreqText(rec.RxFreq()));
    set(C::kColTx, rec.HasTx() ? FormatFreqText(rec.TxFreq()) : std::string());
    set(C::kColDecodeType,
        std::string(DecodeTypeNames[static_cast<std::size_t>(rec.Get(ch::kDecodeType) & 3)]));
    set(C::kColCtcss, CtcssToText(rec.Ctcss()));
    set(C::kColDcs, DcsToText(rec.Dcs()));
    set(C::kColDcsPolarity, NameOrUnnamed(DcsPolarityNames, rec.Get(ch::kDcsPolarity)));
    set(C::kColPower, NameOrUnnamed(PowerNames, rec.Get(ch::kPower)));
    set(C::kColScan, NameOrUnnamed(ScanNames, rec.Get(ch::kScan)));
    set(C::kColBandwidth, NameOrUnnamed(BandwidthNames, rec.Get(ch::kBandwidth)));
    set(C::kColSignaling, NameOrUnnamed(OptionSignalingNames, rec.Get(ch::kOptionSignaling)));
    set(C::kColName, rec.Name());
    return cells;
}

void StoreRowTexts(RadioImage& image, const BandLimitCache& cache, std::size_t at,
                   const RowTexts& cells) {
    const auto cell = [&cells](int col) -> const std::string& {
        return cells[static_cast<std::size_t>(col)];
    };
    const int rx = ParseFreqText(cell(C::kColRx));
    // A frequency no record can hold (shown from damaged bytes) is stored as an
    // empty row is, at once, so that the next commit finds nothing to change.
    if (cell(C::kColRx).empty() || rx > kMaxFreqCount) {
        FillEmptyRecord(image, at, cache);
        return;
    }
    ChannelRecord rec(image, at);
    rec.SetRxFreq(rx);
    // Likewise a transmit frequency: stored as an empty cell is.
    const int tx = ParseFreqText(cell(C::kColTx));
    rec.SetTxFreq(tx > kMaxFreqCount ? 0 : tx);
    DeriveOffsetDirection(rec);

    // The grid shows decode types 0..3; bit 2 of the field is carried through.
    const int decode = IndexOf(DecodeTypeNames, cell(C::kColDecodeType));
    rec.Set(ch::kDecodeType, (rec.Get(ch::kDecodeType) & 4) | (decode < 0 ? 0 : decode));
    // The cells hold normalised texts unless the image held a word no tone or
    // code encodes; such a word is replaced by the default, not re-encoded.
    rec.SetCtcss(CtcssFromText(NormaliseCtcssText(cell(C::kColCtcss))));
    rec.SetDcs(AtoI(NormaliseDcsText(cell(C::kColDcs))));
    rec.Set(ch::kDcsPolarity,
            ValueOf(DcsPolarityNames, cell(C::kColDcsPolarity), rec.Get(ch::kDcsPolarity)));
    rec.Set(ch::kPower, ValueOf(PowerNames, cell(C::kColPower), rec.Get(ch::kPower)));
    rec.Set(ch::kScan, ValueOf(ScanNames, cell(C::kColScan), rec.Get(ch::kScan)));
    rec.Set(ch::kBandwidth,
            ValueOf(BandwidthNames, cell(C::kColBandwidth), rec.Get(ch::kBandwidth)));
    rec.Set(ch::kOptionSignaling,
            ValueOf(OptionSignalingNames, cell(C::kColSignaling), rec.Get(ch::kOptionSignaling)));
    rec.SetName(cell(C::kColName));
    rec.Set(ch::kTxStop, 0);
    ConstrainSqlMode(rec);
}

} // namespace vmr
