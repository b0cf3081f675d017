/*
 * Exercises BandLimitCache and the lookups over it. The cache holds receive limits and enable
 * flags for each band, plus limits and flags for two transmit pair ranges. StartUp gives fixed
 * values. RefreshBandLimits reloads limits and pair ranges from the band table in the image but
 * keeps the flags, while RecomputeBandEnables sets the flags and keeps the limits. BandOf,
 * SameBand, TxClassOf and the First... helpers read the cache only.
 */
#include "image/BandTable.h"
#include "image/Codecs.h"

#include <gtest/gtest.h>

namespace vmr {
namespace {

namespace bt = layout::bandTable;

// Writes band b's receive limits into its band-table record. Frequencies are in 10 Hz units, so
// 13600000 is 136 MHz.
void SetBand(RadioImage& img, int b, int rxLo, int rxHi) {
    layout::Record band(img, bt::kRegion, b);
    band.Set(bt::kRxLower, rxLo);
    band.Set(bt::kRxUpper, rxHi);
}

// Zeroes 144 bytes at the band table, so any band that SetBand does not touch reads 0 - 0.
RadioImage ClearedTable() {
    RadioImage img;
    img.Fill(addr::kBandTable, 144, 0x00);
    return img;
}

TEST(BandLimitCache, StartUpValues) {
    const BandLimitCache c = BandLimitCache::StartUp();
    EXPECT_EQ(c.RxLower[0], 2600000);
    EXPECT_EQ(c.RxUpper[8], 95000000);
    EXPECT_TRUE(c.Enabled[0]);
    for (int b = 1; b < kBandCount; ++b) EXPECT_FALSE(c.Enabled[b]);
    EXPECT_EQ(c.PairLower[0], 13400000);
    EXPECT_EQ(c.PairUpper[1], 51200000);
    // Start-up enables band 0 only and neither pair range.
    EXPECT_FALSE(c.PairEnabled[0] || c.PairEnabled[1]);
}

TEST(BandLimitCache, RefreshReadsLimitsAndTransmitRanges) {
    RadioImage img = ClearedTable();
    SetBand(img, k150M, 13600000, 17400000);
    SetBand(img, k450M, 40000000, 48000000);
    // 850M's first 8 bytes become 0xFF. The refresh treats them as unset and stores its lower
    // limit as 0.
    img.Fill(bt::kRegion.RecordOffset(k850M), 8, 0xFF); // FF limits are unset too
    BandLimitCache c = BandLimitCache::StartUp();
    RefreshBandLimits(c, img);
    EXPECT_EQ(c.RxLower[k150M], 13600000);
    EXPECT_EQ(c.RxUpper[k450M], 48000000);
    EXPECT_EQ(c.RxLower[k30M], 0); // cleared record: 0 - 0, a band that holds nothing
    EXPECT_EQ(BandOf(c, 0), -1);
    EXPECT_EQ(c.RxLower[k850M], 0);
    EXPECT_EQ(c.PairLower[0], 13600000);
    // Pair range 1 follows 250M when that band has limits, else 450M. With 250M cleared it takes
    // 450M's 40000000.
    EXPECT_EQ(c.PairLower[1], 40000000);                     // 250M unset: range 1 follows 450M
    EXPECT_EQ(c.Enabled, BandLimitCache::StartUp().Enabled); // refresh leaves the flags

    SetBand(img, k250M, 22000000, 26000000);
    RefreshBandLimits(c, img);
    EXPECT_EQ(c.PairLower[1], 22000000); // 250M wins over 450M
}

// With both 250M and 450M cleared, range 1 keeps whatever values the cache already held, here 123
// and 456.
TEST(BandLimitCache, RangeOneKeepsItsValuesWhenBothBandsAreCleared) {
    RadioImage img = ClearedTable();
    BandLimitCache c = BandLimitCache::StartUp();
    c.PairLower[1] = 123;
    c.PairUpper[1] = 456;
    RefreshBandLimits(c, img);
    EXPECT_EQ(c.PairLower[1], 123);
    EXPECT_EQ(c.PairUpper[1], 456);
}

TEST(BandLimitCache, RecomputeEnables) {
    RadioImage img = ClearedTable();
    SetBand(img, k150M, 13600000, 17400000);
    SetBand(img, k250M, 21000000, 26000000); // below its hard minimum: disabled
    SetBand(img, k450M, 40000000, 48000000);
    BandLimitCache c = BandLimitCache::StartUp();
    RecomputeBandEnables(c, img);
    EXPECT_FALSE(c.Enabled[k30M]);
    EXPECT_TRUE(c.Enabled[k150M]);
    EXPECT_FALSE(c.Enabled[k250M]);
    EXPECT_TRUE(c.Enabled[k450M]);
    EXPECT_TRUE(c.PairEnabled[0]);
    EXPECT_TRUE(c.PairEnabled[1]);
    EXPECT_EQ(c.RxLower, BandLimitCache::StartUp().RxLower); // limits not reloaded
}

TEST(BandLookups, Cases) {
    BandLimitCache c = BandLimitCache::StartUp();
    c.RxUpper[k108M] = 14000000;           // overlaps 150M
    EXPECT_EQ(BandOf(c, 13500000), k108M); // the lower band index wins
    EXPECT_EQ(BandOf(c, 14500000), k150M);
    EXPECT_EQ(BandOf(c, 100), -1);
    // With the pair flag, BandOf gives the pair range index: 145 MHz is in range 0, 435 MHz in
    // range 1, and 220 MHz in neither.
    EXPECT_EQ(BandOf(c, 14500000, true), 0);
    EXPECT_EQ(BandOf(c, 43500000, true), 1);
    EXPECT_EQ(BandOf(c, 22000000, true), -1);
    EXPECT_TRUE(SameBand(c, 100, 200)); // both outside every band
    EXPECT_FALSE(SameBand(c, 14500000, 43500000));
    // Both 0 and -1 count as an unset limit; 1 does not.
    EXPECT_TRUE(IsUnsetLimit(0));
    EXPECT_TRUE(IsUnsetLimit(-1));
    EXPECT_FALSE(IsUnsetLimit(1));
    EXPECT_EQ(TxClassOf(c, 14500000), k150M);
    EXPECT_EQ(TxClassOf(c, 43500000), k450M);
    EXPECT_EQ(TxClassOf(c, 2700000), -1);
    // Band 0 is enabled at start-up, yet FirstEnabledTxBand gives -1, so it counts only transmit
    // bands. Once both are enabled, the lower index, 150M, is returned before 450M.
    EXPECT_EQ(FirstEnabledTxBand(c), -1);
    c.Enabled[k450M] = true;
    EXPECT_EQ(FirstEnabledTxBand(c), k450M);
    c.Enabled[k150M] = true;
    EXPECT_EQ(FirstEnabledTxBand(c), k150M);
    // FirstConfiguredBand passes over band 0 once its lower limit is 0. With the pair flag, range
    // 0 is passed over once its upper limit is -1.
    EXPECT_EQ(FirstConfiguredBand(c), 0);
    c.RxLower[0] = 0;
    EXPECT_EQ(FirstConfiguredBand(c), 1);
    c.PairUpper[0] = -1;
    EXPECT_EQ(FirstConfiguredBand(c, true), 1);
}

// A band cleared in the range table is 0 - 0; a frequency of 0 (a typed "0"
// or ".") still lies in no band, receive or transmit.
TEST(BandLookups, ZeroIsInNoBandEvenAClearedOne) {
    BandLimitCache c = BandLimitCache::StartUp();
    c.RxLower[k60M] = 0;
    c.RxUpper[k60M] = 0;
    c.PairLower[1] = 0;
    c.PairUpper[1] = 0;
    EXPECT_EQ(BandOf(c, 0), -1);
    EXPECT_EQ(BandOf(c, 0, true), -1);
    EXPECT_EQ(TxClassOf(c, 0), -1);
}

} // namespace
} // namespace vmr
