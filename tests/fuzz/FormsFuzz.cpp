// Every editor form over damaged data: the input picks a form (the list the
// conformance suite runs, tests/core/FormCases.h), puts damage over the
// form's regions and the band table, and chooses the band limits (those of
// the damaged band table, or the start-up ones).
//
// Two rounds of refresh and commit with no edit: each writes only inside the
// form's declared regions and leaves the tone table alone unless the form owns
// the record of the standard in use; the second changes nothing.
#include "FormCases.h"
#include "FuzzSupport.h"

#include <vector>

using namespace vmr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const auto& cases = forms::FormCases();
    const forms::FormCase& form = cases[in.Byte() % cases.size()];
    AppContext ctx = fuzz::StartUp();
    std::vector<layout::RegionDef> focus = form.regions;
    focus.push_back(layout::bandTable::kRegion);
    fuzz::PatchImage(in, ctx.image, focus);
    if (in.Flag()) fuzz::PatchTones(in, ctx.tones);
    if (in.Flag()) fuzz::ReloadBandLimits(ctx);

    for (int round = 1; round <= 2; ++round) {
        const RadioImage before = ctx.image;
        const ToneStandardTable tonesBefore = ctx.tones;
        form.round(ctx);
        const auto problems =
            forms::WritesOutsideRegions(form, before, tonesBefore, ctx.image, ctx.tones);
        FUZZ_CHECK(problems.empty(), problems.empty() ? std::string() : problems.front());
        if (round == 2)
            FUZZ_CHECK(ctx.image == before && ctx.tones == tonesBefore,
                       form.name + ": a second round changed" +
                           fuzz::Differences(before.bytes, ctx.image.bytes));
    }
    return 0;
}
