#include "editors/channels/DocumentRules.h"

#include "editors/channels/BandReset.h"
#include "editors/channels/Consistency.h"

namespace vmr {

namespace {

void ResetLeftOutside(RadioImage& image, const BandLimitCache& before,
                      const BandLimitCache& after) {
    ResetChannelsLeftOutsideBands(image, before, after);
}

} // namespace

DocumentRules ChannelDocumentRules() {
    return {.finalise = FinaliseImage,
            .seedSlots = SeedDefaultSlots,
            .resetOutsideBands = ResetLeftOutside};
}

} // namespace vmr
