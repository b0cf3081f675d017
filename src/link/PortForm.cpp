/*
 * Keeps the port dialog's state without a window. Load fills the sixteen buttons from the
 * candidates, greys out each one the probe cannot open, and selects the configured port's button
 * only when that port opens now. A click and a path edit both keep the selected button and the
 * path text in step, matching a path to a button by the number after "M" on a numbered system and
 * by its /dev path otherwise. OnOk prefers the selected button's path, then the trimmed typed
 * text, then the port given to Load.
 */
#include "link/PortForm.h"

#include <cctype>

namespace vmr {

namespace {

// Strips leading and trailing whitespace; a blank string comes back empty, because begin meets
// end.
std::string Trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// A bare device name stands for the device of that name under /dev.
std::string DevicePath(const std::string& name) {
    // A name that is empty or holds any slash stays as it is, so "ttyUSB0" and "/dev/ttyUSB0"
    // compare equal but "./ttyUSB0" is not put under /dev.
    if (name.empty() || name.find('/') != std::string::npos) return name;
    return "/dev/" + name;
}

} // namespace

std::string PortNameForNumber(int n) {
    // Example: 3 gives "COM3" and 12 gives "\\.\COM12"; the doubled backslashes in the literal are
    // C++ escapes.
    return (n >= 10 ? "\\\\.\\COM" : "COM") + std::to_string(n);
}

// Example: "\\.\COM12" finds the "M", reads 12 and returns 12; "COMX" and "M5" both return -1.
int PortNumberOfName(std::string_view name) {
    const std::size_t m = name.find('M');
    // "%*[^M]M%d": at least one character must come before the "M".
    if (m == std::string_view::npos || m == 0) return -1;
    std::size_t i = m + 1;
    while (i < name.size() && (name[i] == ' ' || name[i] == '\t')) ++i;
    bool negative = false;
    if (i < name.size() && (name[i] == '+' || name[i] == '-')) negative = name[i++] == '-';
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    long value = 0;
    // Stopping once the value reaches 100000 keeps a long run of digits from overflowing:
    // "COM1234567" yields 123456.
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && value < 100000)
        value = value * 10 + (name[i++] - '0');
    // "COM-3" yields -3, which ButtonOfPath then rejects as out of range.
    return static_cast<int>(negative ? -value : value);
}

std::string PortButtonText(const std::string& name, const std::string& path,
                           const std::vector<SerialPortInfo>& system) {
    for (const SerialPortInfo& info : system) {
        // Paths are compared exactly, so a bare name does not match a "/dev/..." entry.
        if (info.path != path) continue;
        const std::string description = info.Description();
        return description.empty() ? name : name + " - " + description;
    }
    return name;
}

std::vector<PortCandidate> NumberedPortCandidates() {
    std::vector<PortCandidate> out;
    for (int n = 1; n <= kPortButtons; ++n)
        out.push_back({"COM" + std::to_string(n), PortNameForNumber(n)});
    return out;
}

void PortForm::Load(const std::string& currentPort, const std::vector<PortCandidate>& candidates,
                    const Probe& probe, bool byNumber) {
    byNumber_ = byNumber;
    current_ = currentPort;
    pathText_ = currentPort;
    selected_ = -1;
    // Every button is reset first, so buttons past the end of the candidates lose any earlier
    // text, path and enabled state; candidates past sixteen are ignored.
    for (int i = 0; i < kPortButtons; ++i) {
        PortButton& b = buttons_[i];
        b = PortButton{};
        if (i >= static_cast<int>(candidates.size())) continue;
        b.text = candidates[i].text;
        b.path = candidates[i].path;
        b.enabled = probe(b.path);
    }
    // The configured port is selected only when it can be opened now.
    if (!currentPort.empty() && probe(currentPort)) selected_ = ButtonOfPath(currentPort);
}

int PortForm::ButtonOfPath(const std::string& path) const {
    if (byNumber_) {
        const int n = PortNumberOfName(path);
        // Example: "COM5" gives n = 5 and button index 4, but only when that button has a path.
        if (n >= 1 && n <= kPortButtons && !buttons_[n - 1].path.empty()) return n - 1;
        return -1;
    }
    const std::string wanted = DevicePath(path);
    for (int i = 0; i < kPortButtons; ++i)
        if (!buttons_[i].path.empty() && DevicePath(buttons_[i].path) == wanted) return i;
    return -1;
}

void PortForm::OnButtonClicked(int index) {
    // Out-of-range and greyed-out buttons are ignored, leaving the selection and the text as they
    // were.
    if (index < 0 || index >= kPortButtons || !buttons_[index].enabled) return;
    selected_ = index;
    pathText_ = buttons_[index].path;
}

void PortForm::OnPathEdited(const std::string& text) {
    // The text is kept as typed but matched trimmed; a path naming a greyed-out button clears the
    // selection.
    pathText_ = text;
    const int i = ButtonOfPath(Trimmed(text));
    selected_ = (i >= 0 && buttons_[i].enabled) ? i : -1;
}

std::string PortForm::OnOk() const {
    if (selected_ >= 0) return buttons_[selected_].path;
    const std::string typed = Trimmed(pathText_);
    // Example: with no button selected and only spaces typed, the port given to Load is returned.
    return typed.empty() ? current_ : typed;
}

} // namespace vmr
