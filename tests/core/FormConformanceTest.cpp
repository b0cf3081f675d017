// Properties every editor form keeps, checked for all of them at once: a
// refresh followed by a commit with no edit leaves the data as they are (on the
// default codeplug at once, on damaged data after the first round), and a
// commit writes nowhere but in the regions of the image its form declares.
//
// A new editor is covered by adding one line to FormCases() in FormCases.h,
// which the forms' fuzz target runs too.
#include "ChannelFormFixture.h"
#include "FormCases.h"

#include "image/layout/Layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vmr {
namespace {

using forms::Declared;
using forms::FormCase;
using forms::Hex;
using layout::RegionDef;

// Seed 0 is the default codeplug as the program has it after start-up; every
// other seed puts random bytes over the form's regions, and odd seeds over the
// band table too.
constexpr unsigned kSeeds[] = {0, 1, 2, 3, 4, 5, 6};

class FormConformance : public ::testing::TestWithParam<std::tuple<FormCase, unsigned>> {
protected:
    void SetUp() override {
        testing::LoadStartUpState(ctx);
        ASSERT_FALSE(HasFatalFailure());
        const unsigned seed = Seed();
        if (seed == 0) return;
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> byte(0, 255);
        const auto scramble = [&](const RegionDef& r) {
            for (std::size_t i = r.base; i < r.End(); ++i)
                ctx.image[i] = static_cast<std::uint8_t>(byte(rng));
        };
        for (const RegionDef& r : Form().regions) scramble(r);
        if (seed % 2 == 1) scramble(layout::bandTable::kRegion);
        RefreshBandLimits(ctx.bandLimits, ctx.image);
        RecomputeBandEnables(ctx.bandLimits, ctx.image);
    }

    const FormCase& Form() const { return std::get<0>(GetParam()); }
    unsigned Seed() const { return std::get<1>(GetParam()); }

    // Runs one round and fails for every byte it changed outside the form's
    // regions, and for any change to the tone standards.
    void RoundWithinRegions() {
        const RadioImage before = ctx.image;
        const ToneStandardTable tonesBefore = ctx.tones;
        Form().round(ctx);
        for (const std::string& problem :
             forms::WritesOutsideRegions(Form(), before, tonesBefore, ctx.image, ctx.tones))
            ADD_FAILURE() << problem;
    }

    AppContext ctx;
};

// The channel that the byte at address belongs to, 0 outside the banks.
int ChannelAt(std::size_t address) {
    const RegionDef& a = layout::channel::kBankA;
    if (address < a.base || address >= layout::channel::kBankB.End()) return 0;
    return static_cast<int>((address - a.base) / a.recordSize) + 1;
}

TEST_P(FormConformance, RefreshThenCommitWithNoEditChangesNothingOnceSettled) {
    const RadioImage loaded = ctx.image;
    Form().round(ctx);
    if (Seed() == 0) {
        // On the default codeplug the first round changes nothing but what
        // carries no meaning yet: the filler bytes of empty channels, which the
        // channel editors store as their reset record (the channels stay
        // empty), and the slot and work-state records, seeded with fixed
        // frequencies until the first pass takes them from the band limits.
        const std::vector<RegionDef> seeded = {layout::slotFrequencies::kRegion,
                                               layout::workState::kCopies};
        int reported = 0;
        for (std::size_t a = 0; a < kImageSize && reported < 8; ++a) {
            if (ctx.image[a] == loaded[a] || Declared(seeded, a)) continue;
            const int n = ChannelAt(a);
            if (n != 0 && IsChannelEmpty(loaded, n) && IsChannelEmpty(ctx.image, n)) continue;
            ADD_FAILURE() << Form().name << " changed the default codeplug at" << Hex(a);
            ++reported;
        }
    }
    const RadioImage settled = ctx.image;
    Form().round(ctx);
    EXPECT_TRUE(ctx.image == settled)
        << "a second round changed" << testing::DiffOffsets(ctx.image, settled);
}

TEST_P(FormConformance, CommitWritesOnlyInsideTheFormsRegions) {
    RoundWithinRegions();
    RoundWithinRegions();
}

INSTANTIATE_TEST_SUITE_P(Forms, FormConformance,
                         ::testing::Combine(::testing::ValuesIn(forms::FormCases()),
                                            ::testing::ValuesIn(kSeeds)),
                         [](const auto& param) {
                             return std::get<0>(param.param).name + "_seed" +
                                    std::to_string(std::get<1>(param.param));
                         });

} // namespace
} // namespace vmr
