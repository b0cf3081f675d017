/*
 * Keeps the program's working copy of the band limits (BandLimitCache) and answers which band
 * holds a frequency. StartUp gives the initial values, RefreshBandLimits reloads the receive
 * limits and the two transmit ranges from the image's band table, and RecomputeBandEnables sets
 * the enable flags separately from the stored lower limits. The queries read only the cache, so
 * they reflect the image as of the last refresh. Frequencies are counts of 10 Hz, so 2600000 is
 * 26.00000 MHz.
 */
#include "image/BandTable.h"

#include "image/Codecs.h"

namespace vmr {

namespace bt = layout::bandTable;

const std::array<BandRange, kBandCount> HardBandRanges = {{
    {2600000, 3300000, true},
    {4700000, 5400000, true},
    {6600000, 8800000, true},
    {10800000, 13399500, false},
    {13400000, 18000000, true},
    {22000000, 26000000, true},
    {32000000, 39999500, true},
    {40000000, 51200000, true},
    {75000000, 95000000, false},
}};

bool IsLimitSet(const layout::ConstRecord& band, const layout::FieldDef& limit) {
    // Byte 3 of the limit field is the one tested as its most significant byte.
    const std::uint8_t top = band.Raw(limit)[3];
    return top != 0x00 && top != 0xFF;
}

BandLimitCache BandLimitCache::StartUp() {
    BandLimitCache c;
    for (int b = 0; b < kBandCount; ++b) {
        // At start-up every band's receive limits are its hard range.
        c.RxLower[b] = HardBandRanges[b].minimum;
        c.RxUpper[b] = HardBandRanges[b].maximum;
        c.Enabled[b] = false;
    }
    c.Enabled[k30M] = true;
    // The two transmit ranges start as the hard ranges of 150M (13400000..18000000) and 450M
    // (40000000..51200000).
    c.PairLower = {13400000, 40000000};
    c.PairUpper = {18000000, 51200000};
    c.PairEnabled = {false, false};
    return c;
}

void RefreshBandLimits(BandLimitCache& cache, const RadioImage& image) {
    for (int b = 0; b < kBandCount; ++b) {
        const layout::ConstRecord r(image, bt::kRegion, b);
        // A limit that is not set is stored as 0, which IsUnsetLimit treats as unset.
        cache.RxLower[b] = IsLimitSet(r, bt::kRxLower) ? r.Get(bt::kRxLower) : 0;
        cache.RxUpper[b] = IsLimitSet(r, bt::kRxUpper) ? r.Get(bt::kRxUpper) : 0;
    }
    // A transmit range is overwritten only when the matching band's lower limit is set; otherwise
    // it keeps its previous value, which after StartUp is the hard range.
    if (cache.RxLower[k150M] != 0) {
        cache.PairLower[0] = cache.RxLower[k150M];
        cache.PairUpper[0] = cache.RxUpper[k150M];
    }
    // The second transmit range comes from 250M when that band has a lower limit, and from 450M
    // only when it does not.
    if (cache.RxLower[k250M] != 0) {
        cache.PairLower[1] = cache.RxLower[k250M];
        cache.PairUpper[1] = cache.RxUpper[k250M];
    } else if (cache.RxLower[k450M] != 0) {
        cache.PairLower[1] = cache.RxLower[k450M];
        cache.PairUpper[1] = cache.RxUpper[k450M];
    }
}

void RecomputeBandEnables(BandLimitCache& cache, const RadioImage& image) {
    for (int b = 0; b < kBandCount; ++b) {
        // The raw lower limit is compared with no IsLimitSet check. For example, a 30M lower limit
        // of 2700000 lies within 2600000..3300000, so 30M is enabled.
        const int lower = layout::ConstRecord(image, bt::kRegion, b).Get(bt::kRxLower);
        cache.Enabled[b] = lower >= HardBandRanges[b].minimum && lower <= HardBandRanges[b].maximum;
    }
    cache.PairEnabled[0] = cache.Enabled[k150M];
    // The second transmit range is enabled when either band that can feed it is enabled.
    cache.PairEnabled[1] = cache.Enabled[k450M] || cache.Enabled[k250M];
}

int BandOf(const BandLimitCache& cache, int v, bool transmitTable) {
    // No band holds 0, not even one cleared to 0 - 0: a frequency of 0 reads
    // back as an empty record.
    if (v <= 0) return -1;
    if (transmitTable) {
        // For the transmit table the result is a range index, 0 or 1, not a Band value.
        for (int t = 0; t < 2; ++t)
            if (cache.PairLower[t] <= v && v <= cache.PairUpper[t]) return t;
        return -1;
    }
    // Bands are tested in index order and the first one holding v wins.
    for (int b = 0; b < kBandCount; ++b)
        if (cache.RxLower[b] <= v && v <= cache.RxUpper[b]) return b;
    return -1;
}

bool SameBand(const BandLimitCache& cache, int a, int b) {
    // Two frequencies outside every band both give -1, so they count as the same band.
    return BandOf(cache, a, false) == BandOf(cache, b, false);
}

bool IsUnsetLimit(int limit) {
    return limit == 0 || limit == -1;
}

int FirstConfiguredBand(const BandLimitCache& cache, bool transmitTable) {
    if (transmitTable) {
        for (int t = 0; t < 2; ++t)
            if (!IsUnsetLimit(cache.PairLower[t]) && !IsUnsetLimit(cache.PairUpper[t])) return t;
        return -1;
    }
    for (int b = 0; b < kBandCount; ++b)
        if (!IsUnsetLimit(cache.RxLower[b]) && !IsUnsetLimit(cache.RxUpper[b])) return b;
    return -1;
}

// Unlike BandOf with transmitTable set, this returns a Band index (k150M or k450M), tested against
// the receive limits.
int TxClassOf(const BandLimitCache& cache, int v) {
    if (cache.RxLower[k150M] <= v && v <= cache.RxUpper[k150M]) return k150M;
    if (cache.RxLower[k450M] <= v && v <= cache.RxUpper[k450M]) return k450M;
    return -1;
}

int FirstEnabledTxBand(const BandLimitCache& cache) {
    // 150M is preferred over 450M when both are enabled.
    if (cache.Enabled[k150M]) return k150M;
    if (cache.Enabled[k450M]) return k450M;
    return -1;
}

} // namespace vmr
