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

} // namespace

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
