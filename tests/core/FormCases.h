// Every editor form, with one round of it as the program runs it (made over
// the program's data, refreshed, walked over its records or pages, committed)
// and the regions of the image its commit may write. The conformance suite
// (FormConformanceTest.cpp) and the forms' fuzz target (tests/fuzz) both run
// this list, so a new editor form joins both with one line in FormCases().
#pragma once

#include "app/AppContext.h"
#include "codeplug/Consistency.h"
#include "editors/channels/ChannelEditForm.h"
#include "editors/channels/ProgramForm.h"
#include "editors/channels/ScanChForm.h"
#include "editors/channels/VfoForm.h"
#include "editors/settings/AlarmForm.h"
#include "editors/settings/BasicSettingForm.h"
#include "editors/settings/FreqRangeForm.h"
#include "editors/settings/ModelForm.h"
#include "editors/signalling/DtmfForm.h"
#include "editors/signalling/FiveToneForm.h"
#include "editors/signalling/TwoToneForm.h"
#include "image/layout/Layout.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace vmr::forms {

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

inline void SpinThroughChannels(ChannelEditForm& f) {
    for (int n = ChannelEditForm::kChannelRange.minimum; n < ChannelEditForm::kChannelRange.maximum;
         ++n)
        f.OnSpin(+1);
}

inline void VisitTabs(VfoForm& f) {
    for (int p = 1; p < static_cast<int>(f.tabs.size()); ++p) {
        f.OnTabChanging();
        f.OnTabChanged(p);
    }
}

// The scan channel view: shown, every tab visited in turn (each change stores
// the entry left), then committed as the window is left.
inline void ScanTabsRound(AppContext& ctx) {
    ScanChForm f(ctx);
    f.Open();
    f.RefreshFromImage();
    for (int t = 1; t < ScanChForm::kEntries; ++t) {
        f.OnTabChanging();
        f.OnTabChanged(t);
    }
    f.CommitToImage();
}

inline void NoWalk(FreqRangeForm&) {}

// The five-tone view: shown, every function entry and contact picked in turn
// (each pick stores the one left), then committed as the window is left.
inline void FiveToneRound(AppContext& ctx) {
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

inline std::vector<RegionDef> WithFinalise(std::vector<RegionDef> regions) {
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

inline void PrintTo(const FormCase& form, std::ostream* out) {
    *out << form.name;
}

// One line per editor form.
inline const std::vector<FormCase>& FormCases() {
    static const std::vector<FormCase> forms = {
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
    return forms;
}

inline std::string Hex(std::size_t value) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return " 0x" + out;
}

inline bool Declared(const std::vector<RegionDef>& regions, std::size_t address) {
    for (const RegionDef& r : regions)
        if (address >= r.base && address < r.End()) return true;
    return false;
}

// What a round of form changed that it may not: bytes of the image outside the
// form's regions (the first few), and the tone standard table, which only the
// five-tone form may write, and there only the record of the standard in use.
// Empty when the round kept to its regions.
inline std::vector<std::string> WritesOutsideRegions(const FormCase& form, const RadioImage& before,
                                                     const ToneStandardTable& tonesBefore,
                                                     const RadioImage& after,
                                                     const ToneStandardTable& tonesAfter) {
    std::vector<std::string> problems;
    constexpr std::size_t kStretch = 64; // equal stretches are passed over whole
    static_assert(kImageSize % kStretch == 0);
    for (std::size_t a = 0; a < kImageSize && problems.size() < 8; ++a) {
        if (a % kStretch == 0 && std::memcmp(after.data() + a, before.data() + a, kStretch) == 0) {
            a += kStretch - 1;
            continue;
        }
        if (after[a] == before[a] || Declared(form.regions, a)) continue;
        problems.push_back(form.name + " wrote outside its regions at" + Hex(a) + ":" +
                           Hex(before[a]) + " ->" + Hex(after[a]));
    }
    std::size_t first = 0, last = 0; // the record the form may write, none by default
    if (form.writesStandardInUse) {
        const std::size_t inUse = after[layout::fiveTone::standard::kCopy.base];
        if (inUse >= static_cast<std::size_t>(ToneStandardTable::kStandards)) {
            problems.push_back(form.name + " left the standard in use at" + Hex(inUse) +
                               ", past the tone table");
            return problems;
        }
        first = ToneStandardTable::RecordOffset(static_cast<int>(inUse));
        last = first + ToneStandardTable::kRecordSize;
    }
    for (std::size_t a = 0; a < kToneTableSize && problems.size() < 16; ++a) {
        if (tonesAfter[a] == tonesBefore[a] || (a >= first && a < last)) continue;
        problems.push_back(form.name + " changed the tone table at" + Hex(a));
    }
    return problems;
}

} // namespace vmr::forms
