/*
 * Implements the channel record accessors declared in ChannelRecord.h, plus helpers that build,
 * reconcile and read records. The getters and setters map each value onto its layout::channel
 * field, and an overlarge frequency is written as "no frequency". FillDefaultRecord builds a fresh
 * record from a receive frequency and the band table, and FillEmptyRecord reuses it without one.
 * DeriveOffsetDirection and ConstrainSqlMode repair fields after others change, and
 * AllowedSqlModes applies the same rule as ConstrainSqlMode. MapBit and SetMapBit address the
 * per-bank bit maps.
 */
#include "codeplug/ChannelRecord.h"

#include "image/Codecs.h"
#include "image/OptionTables.h"
#include "image/layout/Record.h"

namespace vmr {

namespace ch = layout::channel;

int ChannelRecordView::RxFreq() const {
    return Get(ch::kRxFreq);
}
int ChannelRecordView::TxFreq() const {
    return Get(ch::kTxFreq);
}
int ChannelRecordView::OffsetFreq() const {
    return IsNoFreq(ch::kOffsetFreq) ? 0 : Get(ch::kOffsetFreq);
}
int ChannelRecordView::Ctcss() const {
    return Get(ch::kCtcss);
}
int ChannelRecordView::Dcs() const {
    return Get(ch::kDcs);
}

std::string ChannelRecordView::Name() const {
    return Text(ch::kName);
}

// Eight BCD digits hold at most 999.99999 MHz. A larger count (shown from a
// damaged record) is written as no frequency rather than as the different
// frequency its low eight digits would make.
void ChannelRecord::SetFreqOrNone(const layout::FieldDef& field, int count) {
    if (count > kMaxFreqCount)
        SetNoFreq(field);
    else
        Set(field, count);
}

void ChannelRecord::SetRxFreq(int count) {
    SetFreqOrNone(ch::kRxFreq, count);
}
void ChannelRecord::SetTxFreq(int count) {
    SetFreqOrNone(ch::kTxFreq, count);
}
void ChannelRecord::SetNoRx() {
    SetNoFreq(ch::kRxFreq);
}
void ChannelRecord::SetNoTx() {
    SetNoFreq(ch::kTxFreq);
}
void ChannelRecord::SetOffsetFreq(int count) {
    SetFreqOrNone(ch::kOffsetFreq, count);
}
void ChannelRecord::SetCtcss(int tenths) {
    Set(ch::kCtcss, tenths);
}
void ChannelRecord::SetDcs(int code) {
    Set(ch::kDcs, code);
}
void ChannelRecord::SetName(std::string_view name) {
    SetText(ch::kName, name);
}

bool IsChannelEmpty(const RadioImage& image, int n) {
    return ChannelRecordView(image, RecordOffset(n)).IsEmpty();
}

void FillDefaultRecord(RadioImage& image, std::size_t offset, int rx, const BandLimitCache& cache) {
    // All 32 bytes start as 0xFF, so any byte not written below, such as the name, stays 0xFF.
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
    for (const layout::FieldDef& f : ch::kFields)
        if (f.width == 1) rec.Set(f, 0);
    rec.Set(ch::kPower, 3);
    rec.SetFlag(ch::kEmphasis, true);
    rec.Set(ch::kStep, 6);
    // With no frequency the band is -1, so the AM bit stays clear and the offset falls to
    // kOffset060.
    const int band = rx == 0 ? -1 : BandOf(cache, rx, false);
    if (band == k108M) rec.SetFlag(ch::kAm, true);
    rec.SetOffsetFreq(band == k450M || band == k850M ? kOffset760 : kOffset060);
}

void FillEmptyRecord(RadioImage& image, std::size_t offset, const BandLimitCache& cache) {
    FillDefaultRecord(image, offset, 0, cache);
    // Overwrites the kOffset060 that FillDefaultRecord chose for band -1.
    ChannelRecord(image, offset).SetOffsetFreq(kOffset760);
}

void DeriveOffsetDirection(ChannelRecord& rec) {
    const int rx = rec.RxFreq();
    const int tx = rec.TxFreq();
    const int off = rec.OffsetFreq();
    const int d = rec.Get(ch::kOffsetDirection);
    // Frequencies count 10 Hz steps: rx 14500000, tx 14440000, offset 60000 and stored direction 1
    // give 1. The same values with direction 2 give 3. Any direction becomes 0 when rx equals tx.
    int result = 3;
    if (rx == tx)
        result = 0;
    else if (d == 1 && tx == rx - off)
        result = 1;
    else if (d == 2 && tx == rx + off)
        result = 2;
    rec.Set(ch::kOffsetDirection, result);
}

void ConstrainSqlMode(ChannelRecord& rec) {
    const int s = rec.Get(ch::kSqlMode);
    const int t = rec.Get(ch::kDecodeType);
    const int o = rec.Get(ch::kOptionSignaling);
    bool drop = false;
    // Mode 1 needs a tone decode type (2 or above), mode 2 needs option signalling, and modes 3
    // and 4 need both. Other modes are left as they are.
    if (s == 1) drop = t < 2;
    if (s == 2) drop = o == 0;
    if (s == 3 || s == 4) drop = o == 0 || t < 2;
    if (drop) rec.Set(ch::kSqlMode, 0);
}

std::vector<std::string_view> AllowedSqlModes(int decodeType, int optionSignaling) {
    const bool tone = decodeType >= 2;
    const bool signalling = optionSignaling != 0;
    // Index 0 is always offered, index 1 needs a tone, index 2 needs signalling, and both together
    // offer the whole table.
    if (!tone && !signalling) return {SqlModeNames[0]};
    if (!tone) return {SqlModeNames[0], SqlModeNames[2]};
    if (!signalling) return {SqlModeNames[0], SqlModeNames[1]};
    return {SqlModeNames.begin(), SqlModeNames.end()};
}

TxFromOffset ComputeTxFromOffset(const BandLimitCache& cache, int rx, int offset, int direction) {
    int tx = rx;
    if (direction == 1) tx = rx - offset;
    if (direction == 2) tx = rx + offset;
    // Directions 0 and 3 leave tx at rx. Those always pass the band check and return their
    // direction unchanged.
    if (!SameBand(cache, rx, tx)) return {rx, 0};
    return {tx, direction};
}

std::string StorableName(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Only kept characters count towards the limit, and non-printable ones are skipped.
        if (out.size() == kNameLength) break;
        if (IsPrintableAscii(c)) out.push_back(c);
    }
    return out;
}

bool MapBit(const RadioImage& image, std::size_t map, int n) {
    // n counts from 1: channel 9 is bit 0 of byte 1.
    return (image[map + static_cast<std::size_t>((n - 1) / 8)] >> ((n - 1) % 8)) & 1;
}

void SetMapBit(RadioImage& image, std::size_t map, int n) {
    image[map + static_cast<std::size_t>((n - 1) / 8)] |=
        static_cast<std::uint8_t>(1u << ((n - 1) % 8));
}

} // namespace vmr
