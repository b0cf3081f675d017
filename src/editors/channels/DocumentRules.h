// The channel rules that govern the whole document: the consistency pass, the
// seeding of the slot records and the reset of channels outside every band.
// The program hands them to the document (AppContext::rules).
#pragma once

#include "app/AppContext.h"

namespace vmr {

// Every bank A channel whose receive frequency lies in no band (an empty
// channel too) gets the default record.
void ResetChannelsOutsideBands(RadioImage& image, const BandLimitCache& cache);

DocumentRules ChannelDocumentRules();

} // namespace vmr
