#include "editors/channels/DocumentRules.h"

#include "editors/channels/ChannelRecord.h"
#include "editors/channels/Consistency.h"
#include "image/Codecs.h"

namespace vmr {

void ResetChannelsOutsideBands(RadioImage& image, const BandLimitCache& cache) {
    for (int i = 1; i <= kChannelsPerBank; ++i) {
        const std::size_t offset = RecordOffset(i);
        if (BandOf(cache, ReadFreq(image, offset)) == -1)
            FillDefaultRecord(image, offset, 0, cache);
    }
}

DocumentRules ChannelDocumentRules() {
    return {.finalise = FinaliseImage,
            .seedSlots = SeedDefaultSlots,
            .resetOutsideBands = ResetChannelsOutsideBands};
}

} // namespace vmr
