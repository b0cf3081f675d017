#include "codeplug/Consistency.h"

#include "codeplug/ChannelRecord.h"
#include "image/Codecs.h"
#include "image/layout/Record.h"

#include <algorithm>
#include <array>

namespace vmr {

namespace {

using layout::ConstRecord;
using layout::FieldDef;
using layout::Record;
namespace ch = layout::channel;
namespace ws = layout::workState;
namespace slots = layout::slotFrequencies;
namespace five = layout::fiveTone;

// The receive frequency of the channel-layout record at offset lies in a band.
bool InBand(const RadioImage& image, const BandLimitCache& cache, std::size_t record) {
    return BandOf(cache, ConstRecord(image, record).Get(ch::kRxFreq), false) != -1;
}

// Writes a frequency into field rx and copies its bytes to field tx.
void WritePair(Record rec, const FieldDef& rx, const FieldDef& tx, int count) {
    rec.Set(rx, count);
    std::ranges::copy(rec.Raw(rx), rec.MutableRaw(tx).begin());
}
// The receive and transmit frequencies of a channel-layout record.
void WritePair(RadioImage& image, std::size_t record, int count) {
    WritePair(Record(image, record), ch::kRxFreq, ch::kTxFreq, count);
}

void EnsureFirstChannel(RadioImage& image, const BandLimitCache& cache, std::size_t record) {
    if (!ConstRecord(image, record).IsNoFreq(ch::kRxFreq)) return;
    FillDefaultRecord(image, record, 0, cache);
    int f = cache.Enabled[k150M] ? cache.RxLower[k150M] : cache.RxLower[k450M];
    // A band table without usable 450M limits (unset, or damaged beyond what a
    // record can hold) has no frequency to offer; writing it would leave the
    // channel empty, so the lowest 450M frequency of the radio is used.
    if (f <= 0 || f > kMaxFreqCount) f = HardBandRanges[k450M].minimum;
    ChannelRecord rec(image, record);
    rec.SetRxFreq(f);
    rec.SetTxFreq(f);
}

// The word a tone detector is set with, for a tone in tenths of a hertz; the
// words are stored as 16 bits.
int CoefficientWord(int tone) {
    return static_cast<std::uint16_t>(ToneCoefficient(tone));
}

void ComputeCoefficients(RadioImage& image) {
    namespace co = layout::coefficients;
    namespace tt = layout::twoTone;
    constexpr FieldDef kTones[] = {tt::kToneA, tt::kToneB, tt::kToneC, tt::kToneD};
    constexpr FieldDef kWords[] = {co::kToneA, co::kToneB, co::kToneC, co::kToneD};
    for (int i = 0; i < tt::kSystems.count; ++i) {
        const ConstRecord system(image, tt::kSystems, i);
        Record words(image, co::kTwoTone, i);
        for (std::size_t j = 0; j < std::size(kTones); ++j)
            words.Set(kWords[j], CoefficientWord(system.Get(kTones[j])));
    }
    const ConstRecord standard(image, five::standard::kCopy);
    for (int d = 0; d < five::standard::kTones; ++d)
        Record(image, co::kFiveTone, d)
            .Set(co::kDigit, CoefficientWord(standard.Get(five::standard::Tone(d))));
}

void ComputeScramblerWord(RadioImage& image) {
    namespace b = layout::basic;
    Record basic(image, b::kRegion);
    int s = basic.Get(b::kScramblerFreq);
    if (s < 2600 || s > 4000) s = 3300;
    const double w = DecimalDiv(2.0 * s, 0.7324) + 0.5;
    basic.Set(b::kScramblerWord, static_cast<std::uint16_t>(static_cast<int>(w)));
}

// The alarm's EMI code names a row of the DTMF code table; a row without a
// number is no code.
void CheckDtmfReference(RadioImage& image) {
    namespace codes = layout::dtmf::code;
    Record alarm(image, layout::alarm::kRegion);
    const int c = alarm.Get(layout::alarm::kEmiCode);
    if (c >= 1 && c <= codes::kRegion.count &&
        ConstRecord(image, codes::kRegion, c - 1).Raw(codes::kNum)[0] == 0xFF)
        alarm.Set(layout::alarm::kEmiCode, 0);
}

void CheckPriorityWords(RadioImage& image) {
    namespace b = layout::basic;
    Record basic(image, b::kRegion);
    const int left = basic.Get(b::kLeftPriority);
    if (left >= 1 && left <= kChannelsPerBank &&
        ChannelRecordView(image, ch::kBankA.RecordOffset(left - 1)).IsEmpty())
        basic.Set(b::kLeftPriority, 0);
    const int right = basic.Get(b::kRightPriority);
    if (right >= 1 && right <= kChannelsPerBank &&
        ChannelRecordView(image, ch::kBankB.RecordOffset(right - 1)).IsEmpty())
        basic.Set(b::kRightPriority, 0);
}

void WriteSlotFrequencies(RadioImage& image, const BandLimitCache& cache) {
    const auto& lo = cache.RxLower;
    const auto& en = cache.Enabled;
    // Without a configured band (or transmit band) there is no sensible value:
    // such slots keep what they hold.
    const int fb = FirstConfiguredBand(cache, false);
    const int gb = FirstEnabledTxBand(cache);
    // Slot k's first pair takes the lower limit of its band, its second pair
    // that of the UHF transmit range.
    const auto write = [&](int slot, bool second, bool have, int value, int fallbackBand) {
        const Record rec(image, slots::kRegion, slot);
        const FieldDef& rx = second ? slots::kRx2 : slots::kRx1;
        const FieldDef& tx = second ? slots::kTx2 : slots::kTx1;
        if (have) {
            WritePair(rec, rx, tx, value);
        } else if (fallbackBand >= 0) {
            WritePair(rec, rx, tx, lo[fallbackBand]);
        }
    };
    const bool uhf = en[k450M] || en[k250M];
    const int uhfLower = en[k450M] ? lo[k450M] : lo[k250M];
    write(0, false, en[k30M], lo[k30M], fb);
    write(1, false, en[k50M] || en[k60M], en[k50M] ? lo[k50M] : lo[k60M], fb);
    write(2, false, en[k150M], lo[k150M], fb);
    write(3, false, en[k350M], lo[k350M], fb);
    write(4, false, uhf, uhfLower, fb);
    write(5, false, en[k850M], lo[k850M], fb);
    for (int k = 0; k < slots::kRegion.count; ++k) write(k, true, uhf, uhfLower, gb);
}

} // namespace

const int kSeedFrequencies[12] = {3000000,  45000000, 5000000,  45000000, 15000000, 45000000,
                                  35000000, 45000000, 45000000, 45000000, 85000000, 45000000};

void EnsureFirstChannels(RadioImage& image, const BandLimitCache& cache) {
    EnsureFirstChannel(image, cache, RecordOffset(1));
    EnsureFirstChannel(image, cache, RecordOffset(801));
}

void CleanFiveToneCodes(RadioImage& image) {
    const ConstRecord standard(image, five::standard::kCopy);
    std::string removed;
    for (int i = 10; i < five::standard::kTones; ++i)
        if (standard.Get(five::standard::Tone(i)) == 0) removed.push_back(CodeToHexChar(i));
    if (const char repeat = CodeToHexChar(standard.Raw(five::standard::kRepeat)[0]); repeat != 0)
        removed.push_back(repeat);

    const auto clean = [&](Record rec, const FieldDef& field) {
        const auto digits = rec.MutableRaw(field);
        std::vector<std::uint8_t> kept;
        for (const std::uint8_t b : digits) {
            if (b > 15) continue; // 0xFF filler or not a digit
            if (removed.find(CodeToHexChar(b)) != std::string::npos) continue;
            kept.push_back(b);
        }
        for (std::size_t i = 0; i < digits.size(); ++i)
            digits[i] = i < kept.size() ? kept[i] : 0xFF;
    };
    const Record settings(image, five::kSettings);
    clean(settings, five::kBeginId);
    clean(settings, five::kEndId);
    for (int j = 0; j < five::contact::kRegion.count; ++j)
        clean(Record(image, five::contact::kRegion, j), five::contact::kCode);
    clean(settings, five::kSelfId);
    for (int j = 0; j < five::function::kRegion.count; ++j)
        clean(Record(image, five::function::kRegion, j), five::function::kId);
}

void RebuildBankMaps(RadioImage& image, const BandLimitCache& cache) {
    const struct {
        BankMaps maps;
        int first;
    } banks[] = {{kBankAMaps, 1}, {kBankBMaps, 801}};
    for (const auto& bank : banks) {
        image.Fill(bank.maps.presence, kBankMapBytes, 0);
        image.Fill(bank.maps.scan, kBankMapBytes, 0);
        image.Fill(bank.maps.priority, kBankMapBytes, 0);
        for (int i = 1; i <= kChannelsPerBank; ++i) {
            const std::size_t rec = RecordOffset(bank.first + i - 1);
            if (!InBand(image, cache, rec)) continue;
            SetMapBit(image, bank.maps.presence, i);
            const int scan = ChannelRecordView(image, rec).Get(ch::kScan);
            if (scan == 0 || scan == 2) SetMapBit(image, bank.maps.scan, i);
            if (scan == 2) SetMapBit(image, bank.maps.priority, i);
        }
    }
}

void RepairVfoRecords(RadioImage& image, const BandLimitCache& cache) {
    namespace vfo = layout::vfo;
    constexpr int kBands = vfo::kBandRecords; // records 0..8 are bands, then the pairs
    for (int i = 0; i < vfo::kRegion.count; ++i) {
        const std::size_t r = vfo::kRegion.RecordOffset(i);
        const bool enabled = i < kBands ? cache.Enabled[i] : cache.PairEnabled[i - kBands];
        const int lo = i < kBands ? cache.RxLower[i] : cache.PairLower[i - kBands];
        const int hi = i < kBands ? cache.RxUpper[i] : cache.PairUpper[i - kBands];
        const int d = ConstRecord(image, r).Get(ch::kRxFreq);
        // The 150M VFO may also tune the air band, which has no VFO of its own.
        const bool airBand = i == k150M && cache.Enabled[k108M] && BandOf(cache, d, false) == k108M;
        if (enabled) {
            if ((d < lo || d > hi) && !airBand) WritePair(image, r, lo);
        } else {
            WritePair(image, r,
                      i < kBands ? HardBandRanges[i].minimum : (i == kBands ? 13400000 : 40000000));
        }
    }
}

void NormaliseWorkState(RadioImage& image, const BandLimitCache& cache, std::size_t p) {
    // A slot is in use when its first receive frequency lies in a band.
    const auto slotInBand = [&](int k) {
        return InBand(image, cache, slots::kRegion.Address(slots::kRx1, k));
    };
    Record rec(image, p);
    int a = 0xFF;
    for (int k = 0; k < slots::kRegion.count; ++k)
        if (slotInBand(k)) {
            a = k;
            break;
        }
    // A memory reference: 1..256 a channel, 257..810 a scan edge (counted on
    // in 32-byte records past the scan-edge region, as the radio does).
    for (const FieldDef& ref : {ws::kFirstReference, ws::kSecondReference}) {
        const int v = rec.Get(ref);
        bool keep = false;
        if (v >= 1 && v <= 256)
            keep = InBand(image, cache, RecordOffset(v));
        else if (v >= 257 && v <= 810)
            keep = InBand(image, cache, layout::scanEdges::kRegion.RecordOffset((v - 257) % 256));
        if (!keep) rec.Set(ref, 1);
    }
    int e = 0xFF;
    for (int b = 0; b < kBandCount; ++b)
        if (cache.Enabled[b]) {
            e = b;
            break;
        }
    for (const FieldDef& band : {ws::kFirstBand, ws::kSecondBand}) {
        const int b = rec.Get(band);
        if (b >= kBandCount || !cache.Enabled[b]) rec.Set(band, e);
    }
    rec.Set(ws::kReserved08, 0xFF);
    for (const FieldDef& pair : {ws::kLowPair, ws::kHighPair})
        if (rec.Get(pair) == 3) rec.Set(pair, 0);
    const int slot = rec.Get(ws::kSlot);
    if (slot >= slots::kRegion.count || !slotInBand(slot)) rec.Set(ws::kSlot, a);
    for (const FieldDef& setting : ws::kSmallSettings)
        if (rec.Get(setting) >= 16) rec.Set(setting, 0);
}

void NormaliseWorkStates(RadioImage& image, const BandLimitCache& cache) {
    // A memory reference may name a record inside the work-state area itself,
    // whose first bytes the same round may change after the reference was
    // tested; rounds repeat until none changes a byte. Every change moves a byte
    // to a value later rounds keep, so a few rounds settle; the bound only
    // guards against looping.
    constexpr int kMaxRounds = 64;
    constexpr std::size_t kSize = ws::kCopySize;
    const auto snapshot = [&image] {
        std::array<std::uint8_t, kSize + ws::kCopies.Size()> bytes{};
        std::copy_n(image.data() + ws::kRegion.base, kSize, bytes.begin());
        std::copy_n(image.data() + ws::kCopies.base, ws::kCopies.Size(), bytes.begin() + kSize);
        return bytes;
    };
    for (int round = 0; round < kMaxRounds; ++round) {
        const auto before = snapshot();
        NormaliseWorkState(image, cache, ws::kRegion.base);
        for (int k = 0; k < ws::kCopies.count; ++k)
            NormaliseWorkState(image, cache, ws::kCopies.RecordOffset(k));
        if (snapshot() == before) return;
    }
}

void FinaliseImage(RadioImage& image, const BandLimitCache& cache) {
    EnsureFirstChannels(image, cache);
    CleanFiveToneCodes(image);
    ComputeCoefficients(image);
    ComputeScramblerWord(image);
    CheckDtmfReference(image);
    RebuildBankMaps(image, cache);
    RepairVfoRecords(image, cache);
    std::copy_n(image.data() + layout::vfo::kRegion.base, layout::vfo::kCopy.Size(),
                image.data() + layout::vfo::kCopy.base);
    CheckPriorityWords(image);
    WriteSlotFrequencies(image, cache);
    NormaliseWorkStates(image, cache);
}

void SeedDefaultSlots(RadioImage& image, const BandLimitCache& cache) {
    static_assert(std::size(kSeedFrequencies) == slots::kHalves.count);
    for (int i = 0; i < slots::kHalves.count; ++i)
        FillDefaultRecord(image, slots::kHalves.RecordOffset(i), kSeedFrequencies[i], cache);
    // Each copy is the work-state record (and what follows it) with the bands
    // of its slot's two frequencies; no band is 0xFF.
    for (int j = 0; j < ws::kCopies.count; ++j) {
        const std::size_t r = ws::kCopies.RecordOffset(j);
        std::copy_n(image.data() + ws::kRegion.base, ws::kCopySize, image.data() + r);
        Record copy(image, r);
        copy.Set(ws::kFirstBand, BandOf(cache, kSeedFrequencies[2 * j], false) & 0xFF);
        copy.Set(ws::kSecondBand, BandOf(cache, kSeedFrequencies[2 * j + 1], false) & 0xFF);
    }
}

} // namespace vmr
