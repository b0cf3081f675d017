/*
 * Copies the alarm block of the image into the form's fields and back. RefreshFromImage reads each
 * stored value, rebuilds the EMI code list from the DTMF code table, then fixes empty selections
 * and runs the time checks. CommitToImage first makes sure every list has a selection and runs all
 * validations, so every value it writes comes from a selected entry or a checked box.
 */
#include "editors/settings/AlarmForm.h"

#include "app/ComboFunctions.h"
#include "image/Codecs.h"
#include "image/layout/Record.h"

namespace vmr {

namespace al = layout::alarm;
namespace code = layout::dtmf::code;

std::vector<std::string> EmiCodeItems(const RadioImage& image) {
    std::vector<std::string> items = {"None"};
    // For example, if code rows 0 and 2 are in use, the items are {"None", "1", "3"}.
    for (int row = 0; row < code::kRegion.count; ++row)
        if (layout::ConstRecord(image, code::kRegion, row).Raw(code::kNum)[0] != 0xFF)
            items.push_back(IntText(row + 1));
    return items;
}

bool DecimalKeyAllowed(char c) {
    return (c >= '0' && c <= '9') || c == '\b';
}

void AlarmForm::EnsureSelections() {
    for (ComboField* list : {&alarmType, &emiCodeType, &emiCode, &remoteEmi})
        EnsureComboSelection(*list, 0, false);
}

void AlarmForm::RefreshFromImage() {
    const layout::ConstRecord rec(image_, al::kRegion);
    SelectIndex(alarmType, rec.Get(al::kType));
    SelectIndex(emiCodeType, rec.Get(al::kEmiCodeType));
    const int cycles = rec.Get(al::kCycle);
    // A stored cycle count of 0 is shown as kContinuous; any other count is shown as its number.
    cycle.text = cycles == 0 ? std::string(kContinuous) : IntText(cycles);
    txTime.text = IntText(rec.Get(al::kTxTime));
    rxTime.text = IntText(rec.Get(al::kRxTime));
    // The list follows the code table as it is now: rows made or cleared
    // since the last refresh count.
    SetItemsKeepingValue(emiCode, EmiCodeItems(image_), IntText(rec.Get(al::kEmiCode)));
    SelectIndex(remoteEmi, rec.Get(al::kRemoteEmi));
    EnsureSelections();
    rxTimeDone();
    txTimeDone();
}

void AlarmForm::CommitToImage() {
    // Each list gets a selection before SelectedOr0 and CurrentText read it.
    EnsureSelections();
    validations.RunAll();
    layout::Record rec(image_, al::kRegion);
    rec.Set(al::kType, SelectedOr0(alarmType));
    rec.Set(al::kEmiCodeType, SelectedOr0(emiCodeType));
    // The stored EMI code is the number in the entry text, which is the 1-based code row.
    rec.Set(al::kEmiCode, AtoI(emiCode.CurrentText()));
    rec.Set(al::kTxTime, AtoI(txTime.text));
    rec.Set(al::kRxTime, AtoI(rxTime.text));
    rec.Set(al::kCycle, AtoI(cycle.text));
    rec.Set(al::kRemoteEmi, SelectedOr0(remoteEmi));
}

// The alarm's spin buttons step from the value as it is, held or not.
void AlarmForm::OnTxSpin(int delta) {
    StepIntSpin(txTime, kTimeRange, delta, false, {}, false);
}

void AlarmForm::OnRxSpin(int delta) {
    StepIntSpin(rxTime, kTimeRange, delta, false, {}, false);
}

void AlarmForm::OnCycleSpin(int delta) {
    // The cycle range starts at 0, the value that RefreshFromImage shows as kContinuous.
    StepIntSpin(cycle, kCycleRange, delta, true, kContinuous, false);
}

} // namespace vmr
