/*
 * Holds the table of editors, with each entry's command id, texts, child window size, form id,
 * modal flag and manual page. It looks an entry up by editor id, by command id or by tree item
 * text, each with a linear scan.
 */
#include "app/Editors.h"

namespace vmr {

// Forms without a number of their own use the editor's command id as theirs.
const std::array<EditorInfo, kEditorCount> kEditors = {{
    {EditorId::ChannelSetting, 32778, "Channel setting", "Channel setting", 860, 620, 32778, false,
     "channels.html"},
    {EditorId::Vfo, 32793, "VFO", "VFO", 0, 0, 193, true, "vfo.html"},
    {EditorId::ScanChannel, 32795, "Scan channel", "Scan channel", 720, 580, 194, false,
     "scan.html"},
    {EditorId::BasicSetting, 32789, "Basic setting", "Basic setting", 620, 580, 32789, false,
     "basic.html"},
    {EditorId::Dtmf, 32784, "DTMF", "DTMF", 730, 550, 32784, false, "dtmf.html"},
    {EditorId::TwoTone, 32785, "2Tone", "2Tone", 670, 630, 32785, false, "twotone.html"},
    {EditorId::FiveTone, 32786, "5Tone", "5Tone", 830, 650, 32786, false, "fivetone.html"},
    {EditorId::Model, 32775, "Model", "Modle", 360, 360, 200, false, "model.html"},
    {EditorId::FrequencyRange, 32791, "Frequency range", "Frequency range", 0, 0, 195, true,
     "freqrange.html"},
    {EditorId::Alarm, 32782, "", "Alarm", 490, 535, 208, false, "alarm.html"},
}};

const EditorInfo& InfoOf(EditorId id) {
    for (const EditorInfo& e : kEditors)
        if (e.id == id) return e;
    // An id not in the table gives the first entry, Channel setting, so a reference is returned in
    // every case.
    return kEditors[0];
}

std::optional<EditorId> EditorOfCommand(int commandId) {
    for (const EditorInfo& e : kEditors)
        if (e.commandId == commandId) return e.id;
    return std::nullopt;
}

std::optional<EditorId> EditorOfTreeText(std::string_view text) {
    static constexpr EditorId kOrder[] = {
        EditorId::Model,        EditorId::FrequencyRange, EditorId::ChannelSetting,
        EditorId::BasicSetting, EditorId::Dtmf,           EditorId::TwoTone,
        EditorId::FiveTone,     EditorId::ScanChannel,    EditorId::Vfo,
    };
    // The scan follows kOrder, not table order; Alarm is not in kOrder and its name is empty, so
    // no tree text leads to it.
    for (EditorId id : kOrder)
        if (InfoOf(id).name == text) return id;
    return std::nullopt;
}

} // namespace vmr
