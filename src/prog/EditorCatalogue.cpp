// The one list of the program's editors: each editor's registration function
// is called here. A new editor adds its include and one line. The channel
// rules that govern the whole document are handed to it here as well.
#include "app/qt/EditorRegistry.h"
#include "editors/channels/DocumentRules.h"
#include "editors/channels/qt/ProgramView.h"
#include "editors/settings/qt/AlarmView.h"
#include "editors/settings/qt/ModelView.h"
#include "editors/signalling/qt/DtmfView.h"

namespace vmr {

void RegisterEditors(EditorRegistry& registry) {
    RegisterChannelEditors(registry);
    RegisterModelView(registry);
    RegisterAlarmView(registry);
    RegisterDtmfView(registry);
}

DocumentRules ProgramDocumentRules() {
    return ChannelDocumentRules();
}

} // namespace vmr
