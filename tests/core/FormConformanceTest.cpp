// Properties every editor form keeps, checked for all of them at once: a
// refresh followed by a commit with no edit leaves the data as they are (on the
// default codeplug at once, on damaged data after the first round), and a
// commit writes nowhere but in the regions of the image its form declares.
//
// A new editor is covered by adding one line to kForms below.
#include "ChannelFormFixture.h"

#include "editors/channels/ProgramForm.h"
#include "editors/settings/AlarmForm.h"
#include "editors/settings/BasicSettingForm.h"
#include "editors/settings/FreqRangeForm.h"
#include "editors/settings/ModelForm.h"
#include "editors/settings/ScanChForm.h"
#include "editors/signalling/DtmfForm.h"
#include "editors/signalling/FiveToneForm.h"
#include "editors/signalling/TwoToneForm.h"
#include "image/layout/Layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace vmr {
namespace {

using layout::RegionDef;

// A form shown in a window: refreshed when the window is activated, committed
// when it is left.
template <class Make> std::function<void(AppContext&)> Window(Make make) {
    return [make](AppContext& ctx) {
        auto form = make(ctx);
        form.RefreshFromImage();
        form.CommitToImage();
    };
}

// A dialog form: opened (which loads it), refreshed, walked over its records
// or pages (each step stores the one left and loads the next), closed (which
// stores the one shown).
template <class Make, class Walk> std::function<void(AppContext&)> Dialog(Make make, Walk walk) {
    return [make, walk](AppContext& ctx) {
        auto form = make(ctx);
        form.Open();
        form.RefreshFromImage();
        walk(form);
        form.Close();
    };
}

void SpinThroughChannels(ChannelEditForm& f) {
    for (int n = ChannelEditForm::kChannelRange.minimum; n < ChannelEditForm::kChannelRange.maximum;
         ++n)
        f.OnSpin(+1);
}

void VisitTabs(VfoForm& f) {
    for (int p = 1; p < static_cast<int>(f.tabs.size()); ++p) {
        f.OnTabChanging();
        f.OnTabChanged(p);
    }
}

// The scan channel view: shown, every tab visited in turn (each change stores
// the entry left), then committed as the window is left.
void ScanTabsRound(AppContext& ctx) {
    ScanChForm f(ctx);
    f.Open();
    f.RefreshFromImage();
    for (int t = 1; t < ScanChForm::kEntries; ++t) {
        f.OnTabChanging();
        f.OnTabChanged(t);
    }
    f.CommitToImage();
}

void NoWalk(FreqRangeForm&) {}

// The five-tone view: shown, every function entry and contact picked in turn
// (each pick stores the one left), then committed as the window is left.
void FiveToneRound(AppContext& ctx) {
    FiveToneForm f(ctx.image, ctx.tones);
    f.RefreshFromImage();
    for (int g = 1; g < FiveToneForm::kFunctions; ++g) {
        f.functionGroup.current = g;
        f.OnFunctionChanged();
    }
    for (int c = 1; c < FiveToneForm::kContacts; ++c) {
        f.contactGroup.current = c;
        f.OnContactChanged();
    }
    f.CommitToImage();
}

// A page whose tabs each show one record: every tab visited, each switch
// storing the one left, the last one stored.
template <class Make> std::function<void(AppContext&)> TabbedWindow(Make make) {
    return [make](AppContext& ctx) {
        auto form = make(ctx);
        form.RefreshFromImage();
        for (int p = 1; p < static_cast<int>(form.tabs.size()); ++p) {
            form.OnTabChanging();
            form.OnTabChanged(p);
        }
        form.CommitToImage();
    };
}

std::vector<RegionDef> WithFinalise(std::vector<RegionDef> regions) {
    regions.insert(regions.end(), std::begin(kFinaliseRegions), std::end(kFinaliseRegions));
    return regions;
}

struct FormCase {
    std::string name;
    // One round: the form made over the program's data, refreshed and committed
    // with no edit, as the program does it.
    std::function<void(AppContext&)> round;
    // Where its commit may write; a form whose commit runs the consistency
    // pass includes the regions of the pass.
    std::vector<RegionDef> regions;
    // The form keeps the five-tone standard in use in step with its record of
    // the tone standard table, and may write that record only.
    bool writesStandardInUse = false;
};

void PrintTo(const FormCase& form, std::ostream* out) {
    *out << form.name;
}

// One line per editor form.
const FormCase kForms[] = {
    {"ProgramForm", Window([](AppContext& c) { return ProgramForm(c); }),
     WithFinalise({layout::channel::kBankA})},
    {"ChannelEditForm",
     Dialog([](AppContext& c) { return ChannelEditForm(c, 1); }, SpinThroughChannels),
     {layout::channel::kBankA}},
    {"VfoForm",
     Dialog([](AppContext& c) { return VfoForm(c); }, VisitTabs),
     {layout::vfo::kRegion}},
    {"ModelForm",
     Window([](AppContext& c) { return ModelForm(c.image); }),
     {layout::identity::kRegion}},
    {"ScanChForm", ScanTabsRound, {layout::scanEdges::kRegion}},
    {"FreqRangeForm",
     Dialog([](AppContext& c) { return FreqRangeForm(c); }, NoWalk),
     {layout::bandTable::kRegion}},
    {"TwoToneSystemForm",
     TabbedWindow([](AppContext& c) { return TwoToneSystemForm(c.image); }),
     {layout::twoTone::kSystems}},
    {"TwoToneContactForm",
     Window([](AppContext& c) { return TwoToneContactForm(c.image); }),
     {layout::twoTone::contact::kRegion}},
    {"AlarmForm",
     Window([](AppContext& c) { return AlarmForm(c.image); }),
     {layout::alarm::kRegion}},
    {"DtmfCodeForm",
     Window([](AppContext& c) { return DtmfCodeForm(c.image); }),
     {layout::dtmf::kSettings, layout::dtmf::code::kRegion}},
    {"DtmfPttIdForm",
     Window([](AppContext& c) { return DtmfPttIdForm(c.image); }),
     {layout::dtmf::kSettings, layout::dtmf::pttId::kRegion}},
    {"BasicOptionForm",
     Window([](AppContext& c) { return BasicOptionForm(c.image); }),
     {layout::basic::kRegion}},
    {"BasicTotForm",
     Window([](AppContext& c) { return BasicTotForm(c.image); }),
     {layout::basic::kRegion}},
    {"BasicKeyForm",
     Window([](AppContext& c) { return BasicKeyForm(c.image); }),
     {layout::basic::kRegion}},
    {"FiveToneForm",
     FiveToneRound,
     {layout::fiveTone::standard::kCopy, layout::fiveTone::kSettings,
      layout::fiveTone::contact::kRegion, layout::fiveTone::function::kRegion},
     true},
};

// Seed 0 is the default codeplug as the program has it after start-up; every
// other seed puts random bytes over the form's regions, and odd seeds over the
// band table too.
constexpr unsigned kSeeds[] = {0, 1, 2, 3, 4, 5, 6};

std::string Hex(std::size_t value) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return " 0x" + out;
}

bool Declared(const std::vector<RegionDef>& regions, std::size_t address) {
    for (const RegionDef& r : regions)
        if (address >= r.base && address < r.End()) return true;
    return false;
}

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
        int reported = 0;
        for (std::size_t a = 0; a < kImageSize && reported < 8; ++a) {
            if (ctx.image[a] == before[a] || Declared(Form().regions, a)) continue;
            ADD_FAILURE() << Form().name << " wrote outside its regions at" << Hex(a) << ":"
                          << Hex(before[a]) << " ->" << Hex(ctx.image[a]);
            ++reported;
        }
        if (!Form().writesStandardInUse) {
            EXPECT_TRUE(ctx.tones == tonesBefore);
            return;
        }
        const std::size_t inUse = ctx.image[layout::fiveTone::standard::kCopy.base];
        ASSERT_LT(inUse, static_cast<std::size_t>(ToneStandardTable::kStandards));
        for (std::size_t a = 0; a < kToneTableSize; ++a) {
            const std::size_t first = ToneStandardTable::RecordOffset(static_cast<int>(inUse));
            if (a >= first && a < first + ToneStandardTable::kRecordSize) continue;
            EXPECT_EQ(ctx.tones[a], tonesBefore[a]) << "tone table changed at" << Hex(a);
        }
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
                         ::testing::Combine(::testing::ValuesIn(kForms),
                                            ::testing::ValuesIn(kSeeds)),
                         [](const auto& param) {
                             return std::get<0>(param.param).name + "_seed" +
                                    std::to_string(std::get<1>(param.param));
                         });

} // namespace
} // namespace vmr
