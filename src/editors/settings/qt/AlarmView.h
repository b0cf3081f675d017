// The alarm editor's window (title "Alarm"). No menu, tree item or button
// opens it; only its command does.
#pragma once

#include "app/qt/BaseFormView.h"
#include "app/qt/EditorRegistry.h"
#include "editors/settings/AlarmForm.h"

class QComboBox;

namespace vmr {

class CSpinEdit;

class CAlarmView : public CBoundView<AlarmForm> {
    Q_OBJECT
public:
    CAlarmView(RadioImage& image, QWidget* parent = nullptr);

    QComboBox* alarmTypeList;
    QComboBox* emiCodeTypeList;
    QComboBox* emiCodeList;
    CSpinEdit* txTimeSpin;
    CSpinEdit* rxTimeSpin;
    CSpinEdit* cycleSpin;
    QComboBox* remoteEmiList;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

void RegisterAlarmView(EditorRegistry& registry);

} // namespace vmr
