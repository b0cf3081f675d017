/*
 * Empties each bank A channel that a band-limit change pushed out of every band, counting them;
 * channels already outside all bands before the change stay as they are.
 */
#include "codeplug/BandReset.h"

#include "codeplug/ChannelRecord.h"

namespace vmr {

int ResetChannelsLeftOutsideBands(RadioImage& image, const BandLimitCache& before,
                                  const BandLimitCache& after) {
    int reset = 0;
    for (int n = 1; n <= kChannelsPerBank; ++n) {
        const ChannelRecordView rec(image, RecordOffset(n));
        if (rec.IsEmpty()) continue;
        const int rx = rec.RxFreq();
        if (BandOf(before, rx, false) == -1 || BandOf(after, rx, false) != -1) continue;
        FillDefaultRecord(image, RecordOffset(n), 0, after);
        ++reset;
    }
    return reset;
}

} // namespace vmr
