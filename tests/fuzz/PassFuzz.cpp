// The consistency pass over damaged data: the default codeplug with damage put
// over the channels, the band table and the areas the pass derives, and the
// band limits either those of the damaged band table (after Open) or the
// start-up ones.
//
// The pass ends, writes only in the regions it declares, and run a second
// time changes nothing.
#include "FuzzSupport.h"

#include "codeplug/Consistency.h"
#include "image/BandTable.h"

#include <iterator>
#include <vector>

using namespace vmr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    AppContext ctx = fuzz::StartUp();
    std::vector<layout::RegionDef> focus(std::begin(kFinaliseRegions), std::end(kFinaliseRegions));
    focus.push_back(layout::bandTable::kRegion);
    fuzz::PatchImage(in, ctx.image, focus);
    if (in.Flag()) fuzz::ReloadBandLimits(ctx);

    const RadioImage before = ctx.image;
    FinaliseImage(ctx.image, ctx.bandLimits);
    for (std::size_t a = 0; a < kImageSize; ++a) {
        if (ctx.image[a] == before[a]) continue;
        bool declared = false;
        for (const layout::RegionDef& r : kFinaliseRegions)
            declared = declared || (a >= r.base && a < r.End());
        FUZZ_CHECK(declared, "the pass wrote outside its regions at address " + std::to_string(a));
    }
    const RadioImage once = ctx.image;
    FinaliseImage(ctx.image, ctx.bandLimits);
    FUZZ_CHECK(ctx.image == once,
               "a second pass changed" + fuzz::Differences(once.bytes, ctx.image.bytes));
    return 0;
}
