// The "Scan channel" window: ten tabs, "L1" to "U5", over one set of channel
// fields showing the scan-edge record of the selected tab.
#pragma once

#include "app/AppContext.h"
#include "app/qt/BaseFormView.h"
#include "app/qt/EditorRegistry.h"
#include "editors/channels/ScanChForm.h"
#include "editors/channels/qt/ChannelWidgets.h"

class QComboBox;
class QLineEdit;
class QTabBar;

namespace vmr {

class CScanChView : public CBoundView<ScanChForm> {
    Q_OBJECT
public:
    CScanChView(AppContext& ctx, QWidget* parent = nullptr);

    QTabBar* tabs;
    QLineEdit* rxEdit;
    QLineEdit* txEdit;
    QLineEdit* nameEdit;
    QComboBox* stepCombo;
    QComboBox* powerCombo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormRunner runner_{binder_};
};

void RegisterScanChView(EditorRegistry& registry);

} // namespace vmr
