// The channel editor's hooks of the File menu: channel lists exported and
// imported as CSV. The program hands them to the document (AppContext::rules).
#pragma once

#include "app/AppContext.h"

namespace vmr {

DocumentRules ChannelDocumentRules();

} // namespace vmr
