#include "link/LinkPort.h"

#include "link/TransferWorker.h"

namespace vmr {

namespace {

// Groups that systems give serial devices to; joining one of them is the usual
// way to a programming cable. Any other group (root, disk, ...) is not advice
// to give: membership would grant far more than a serial port.
bool IsSerialGroup(const std::string& group) {
    return group == "dialout" || group == "uucp" || group == "tty" || group == "plugdev";
}

bool StartsWith(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

} // namespace

std::string TransferMessageWithHint(const std::string& message) {
    if (StartsWith(message, kOpenPortFail))
        return message + "\nCheck that the right device is chosen, the cable is plugged in and "
                         "your user is in the dialout group.";
    if (StartsWith(message, kCommunicationError))
        return message + "\nCheck that the cable is seated at both ends, the radio is switched "
                         "on and the right device is chosen.";
    return message;
}

std::string OpenPortFailText(const PortOpenResult& result) {
    std::string text = kOpenPortFail;
    if (!result.reason.empty()) text += "\n" + result.reason;
    if (result.error == PortOpenError::Permission) {
        if (IsSerialGroup(result.group)) {
            text += "\nYour user needs to be a member of the port's group \"" + result.group +
                    "\" (on Debian: dialout; add it with \"sudo adduser $USER " + result.group +
                    "\", then log in again).";
        } else {
            text += "\nYour user may not read and write this device";
            if (!result.group.empty())
                text += ", and its group \"" + result.group + "\" is not one for serial ports";
            text += ". Serial devices normally belong to a group such as dialout or uucp whose "
                    "members may use them; ask the system's administrator to give this device "
                    "such a group (or to give your user access to it).";
        }
    } else if (result.error == PortOpenError::InUse) {
        text += "\nAnother program is using the port.";
    }
    return text;
}

} // namespace vmr
