#include "codeplug/ChannelRecord.h"

#include "image/Codecs.h"
#include "image/OptionTables.h"
#include "image/layout/Record.h"

namespace vmr {

namespace ch = layout::channel;

namespace {

constexpr const layout::FieldDef& DefOf(Field f) {
    return kFieldDefs[static_cast<int>(f)];
}

// Eight BCD digits hold at most 999.99999 MHz. A larger count (shown from a
// damaged record) is written as no frequency rather than as the different
// frequency its low eight digits would make.
void EncodeFreqOrNone(std::uint8_t* record, const layout::FieldDef& field, int count) {
    if (count > kMaxFreqCount) {
        for (std::size_t i = 0; i < field.width; ++i) record[field.offset + i] = 0xFF;
        return;
    }
    layout::SetField(record, field, count);
}

} // namespace

int ChannelRecordView::Get(Field f) const {
    return layout::GetField(p_, DefOf(f));
}

int ChannelRecordView::RxFreq() const {
    return layout::GetField(p_, ch::kRxFreq);
}
int ChannelRecordView::TxFreq() const {
    return layout::GetField(p_, ch::kTxFreq);
}
int ChannelRecordView::OffsetFreq() const {
    return p_[ch::kOffsetFreq.offset + 3] == 0xFF ? 0 : layout::GetField(p_, ch::kOffsetFreq);
}
int ChannelRecordView::Ctcss() const {
    return layout::GetField(p_, ch::kCtcss);
}
int ChannelRecordView::Dcs() const {
    return layout::GetField(p_, ch::kDcs);
}

std::string ChannelRecordView::Name() const {
    return ReadPaddedText(p_ + ch::kName.offset, ch::kName.width);
}

void ChannelRecord::Set(Field f, int value) {
    layout::SetField(w_, DefOf(f), value);
}

void ChannelRecord::SetRxFreq(int count) {
    EncodeFreqOrNone(w_, ch::kRxFreq, count);
}
void ChannelRecord::SetTxFreq(int count) {
    EncodeFreqOrNone(w_, ch::kTxFreq, count);
}
void ChannelRecord::SetNoRx() {
    for (std::size_t i = 0; i < ch::kRxFreq.width; ++i) w_[ch::kRxFreq.offset + i] = 0xFF;
}
void ChannelRecord::SetNoTx() {
    for (std::size_t i = 0; i < ch::kTxFreq.width; ++i) w_[ch::kTxFreq.offset + i] = 0xFF;
}
void ChannelRecord::SetOffsetFreq(int count) {
    EncodeFreqOrNone(w_, ch::kOffsetFreq, count);
}
void ChannelRecord::SetCtcss(int tenths) {
    layout::SetField(w_, ch::kCtcss, tenths);
}
void ChannelRecord::SetDcs(int code) {
    layout::SetField(w_, ch::kDcs, code);
}
void ChannelRecord::SetName(std::string_view name) {
    WritePaddedText(w_ + ch::kName.offset, ch::kName.width, name);
}

bool IsChannelEmpty(const RadioImage& image, int n) {
    return ChannelRecordView(image, RecordOffset(n)).IsEmpty();
}

void FillDefaultRecord(RadioImage& image, std::size_t offset, int rx, const BandLimitCache& cache) {
    image.Fill(offset, kRecordSize, 0xFF);
    ChannelRecord rec(image, offset);
    if (rx != 0) {
        rec.SetRxFreq(rx);
        rec.SetTxFreq(rx);
    }
    rec.SetCtcss(1000); // 100.0 Hz
    rec.SetDcs(23);
    // Every bit field starts at 0 but the power ("High"), emphasis (on) and
    // frequency step ("12.5"); the AM bit follows the band.
    for (int f = 0; f < static_cast<int>(Field::Count); ++f) rec.Set(static_cast<Field>(f), 0);
    rec.Set(Field::Power, 3);
    rec.SetFlag(Field::Emphasis, true);
    rec.Set(Field::Step, 6);
    const int band = rx == 0 ? -1 : BandOf(cache, rx, false);
    if (band == k108M) rec.SetFlag(Field::Am, true);
    rec.SetOffsetFreq(band == k450M || band == k850M ? kOffset760 : kOffset060);
}

void FillEmptyRecord(RadioImage& image, std::size_t offset, const BandLimitCache& cache) {
    FillDefaultRecord(image, offset, 0, cache);
    ChannelRecord(image, offset).SetOffsetFreq(kOffset760);
}

void DeriveOffsetDirection(ChannelRecord& rec) {
    const int rx = rec.RxFreq();
    const int tx = rec.TxFreq();
    const int off = rec.OffsetFreq();
    const int d = rec.Get(Field::OffsetDirection);
    int result = 3;
    if (rx == tx)
        result = 0;
    else if (d == 1 && tx == rx - off)
        result = 1;
    else if (d == 2 && tx == rx + off)
        result = 2;
    rec.Set(Field::OffsetDirection, result);
}

void ConstrainSqlMode(ChannelRecord& rec) {
    const int s = rec.Get(Field::SqlMode);
    const int t = rec.Get(Field::DecodeType);
    const int o = rec.Get(Field::OptionSignaling);
    bool drop = false;
    if (s == 1) drop = t < 2;
    if (s == 2) drop = o == 0;
    if (s == 3 || s == 4) drop = o == 0 || t < 2;
    if (drop) rec.Set(Field::SqlMode, 0);
}

std::vector<std::string_view> AllowedSqlModes(int decodeType, int optionSignaling) {
    const bool tone = decodeType >= 2;
    const bool signalling = optionSignaling != 0;
    if (!tone && !signalling) return {SqlModeNames[0]};
    if (!tone) return {SqlModeNames[0], SqlModeNames[2]};
    if (!signalling) return {SqlModeNames[0], SqlModeNames[1]};
    return {SqlModeNames.begin(), SqlModeNames.end()};
}

TxFromOffset ComputeTxFromOffset(const BandLimitCache& cache, int rx, int offset, int direction) {
    int tx = rx;
    if (direction == 1) tx = rx - offset;
    if (direction == 2) tx = rx + offset;
    if (!SameBand(cache, rx, tx)) return {rx, 0};
    return {tx, direction};
}

std::string StorableName(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (out.size() == kNameLength) break;
        if (IsPrintableAscii(c)) out.push_back(c);
    }
    return out;
}

bool MapBit(const RadioImage& image, std::size_t map, int n) {
    return (image[map + static_cast<std::size_t>((n - 1) / 8)] >> ((n - 1) % 8)) & 1;
}

void SetMapBit(RadioImage& image, std::size_t map, int n) {
    image[map + static_cast<std::size_t>((n - 1) / 8)] |=
        static_cast<std::uint8_t>(1u << ((n - 1) % 8));
}

} // namespace vmr
