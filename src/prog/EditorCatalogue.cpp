// The one list of the program's editors: each editor's registration function
// is called here. A new editor adds its include and one line.
#include "app/qt/EditorRegistry.h"
#include "editors/channels/qt/ProgramView.h"
#include "editors/channels/qt/ScanChView.h"
#include "editors/settings/qt/AlarmView.h"
#include "editors/settings/qt/BasicSettingView.h"
#include "editors/settings/qt/FreqRangeDlg.h"
#include "editors/settings/qt/ModelView.h"
#include "editors/signalling/qt/DtmfView.h"
#include "editors/signalling/qt/FiveToneView.h"
#include "editors/signalling/qt/TwoToneView.h"

namespace vmr {

void RegisterEditors(EditorRegistry& registry) {
    RegisterChannelEditors(registry);
    RegisterModelView(registry);
    RegisterScanChView(registry);
    RegisterFreqRangeDlg(registry);
    RegisterTwoToneView(registry);
    RegisterAlarmView(registry);
    RegisterDtmfView(registry);
    RegisterBasicSettingView(registry);
    RegisterFiveToneView(registry);
}

} // namespace vmr
