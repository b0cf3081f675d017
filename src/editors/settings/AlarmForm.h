// The alarm editor: alarm type, the emergency code and the DTMF code-table row
// it sends, the transmit and receive times of the alarm cycle, the number of
// cycles and the remote alarm switch (layout::alarm).
#pragma once

#include "app/FieldFunctions.h"
#include "app/FormState.h"
#include "image/OptionTables.h"
#include "image/RadioImage.h"

#include <string>
#include <vector>

namespace vmr {

// The texts of the EMI code list: "None", then the numbers of the DTMF code
// rows in use (first byte not 0xFF), ascending.
std::vector<std::string> EmiCodeItems(const RadioImage& image);

bool DecimalKeyAllowed(char c);

class AlarmForm : public EditorForm {
public:
    static constexpr int kFormId = 208;
    static constexpr SpinRange kTimeRange{1, 255};
    static constexpr SpinRange kCycleRange{0, 255};
    static constexpr const char* kContinuous = "Continuous";

    explicit AlarmForm(RadioImage& image) : image_(image) {}
    // The validations hold the form's own address.
    AlarmForm(const AlarmForm&) = delete;
    AlarmForm& operator=(const AlarmForm&) = delete;

    ComboField alarmType = DropListOf(AlarmTypeNames);
    ComboField emiCodeType = DropListOf(EmiCodeTypeNames);
    ComboField emiCode = DropList({"None"});
    TextField txTime = SpinBox(3, DecimalKeyAllowed);
    TextField rxTime = SpinBox(3, DecimalKeyAllowed);
    TextField cycle = SpinBox(3, DecimalKeyAllowed);
    ComboField remoteEmi = DropListOf(OffOnNames);

    FieldValidations validations;
    const FieldValidations::Check txTimeDone =
        validations.Add([this] { ValidateIntField(txTime, 1, 255, 5, 1, false); });
    const FieldValidations::Check rxTimeDone =
        validations.Add([this] { ValidateIntField(rxTime, 1, 255, 8, 1, false); });
    const FieldValidations::Check cycleDone =
        validations.Add([this] { ValidateIntField(cycle, 0, 255, 5, 1, true, kContinuous); });

    void RefreshFromImage() override;
    void CommitToImage() override;

    // A step of the spin buttons (delta: +1 up, -1 down, larger while held).
    void OnTxSpin(int delta);
    void OnRxSpin(int delta);
    void OnCycleSpin(int delta);

private:
    void EnsureSelections();

    RadioImage& image_;
};

} // namespace vmr
