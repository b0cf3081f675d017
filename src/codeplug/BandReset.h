// What happens to the channels when the band limits change under them.
#pragma once

#include "image/BandTable.h"
#include "image/RadioImage.h"

namespace vmr {

// Every bank A channel whose receive frequency lay in a band under the limits
// before and lies in none under the limits after becomes empty (the default
// record). Channels that were empty or outside every band already, and those of
// bank B, are left as they are. Returns how many channels were reset.
int ResetChannelsLeftOutsideBands(RadioImage& image, const BandLimitCache& before,
                                  const BandLimitCache& after);

} // namespace vmr
