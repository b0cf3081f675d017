// The channel rules that govern the whole document: the consistency pass, the
// seeding of the slot records and the reset of channels outside every band.
// The program hands them to the document (AppContext::rules).
#pragma once

#include "app/AppContext.h"

namespace vmr {

DocumentRules ChannelDocumentRules();

} // namespace vmr
