// The hint that follows "Open port fail" when the device may not be opened.
#include "link/LinkPort.h"

#include <gtest/gtest.h>

#include <string>

namespace vmr {
namespace {

TEST(OpenPortFailHint, AdvisesJoiningOnlyASerialPortGroup) {
    for (const char* group : {"dialout", "uucp", "tty", "plugdev"}) {
        SCOPED_TRACE(group);
        const std::string text =
            OpenPortFailText({false, PortOpenError::Permission, "Permission denied", group});
        EXPECT_NE(text.find("sudo adduser $USER " + std::string(group)), std::string::npos) << text;
    }
    // Joining root or disk would give the user the whole machine.
    for (const char* group : {"root", "disk", ""}) {
        SCOPED_TRACE(group);
        const std::string text =
            OpenPortFailText({false, PortOpenError::Permission, "Permission denied", group});
        EXPECT_EQ(text.find("adduser"), std::string::npos) << text;
        EXPECT_EQ(text.find("member of the port's group"), std::string::npos) << text;
        EXPECT_NE(text.find("may not read and write this device"), std::string::npos) << text;
        if (*group) {
            EXPECT_NE(text.find("\"" + std::string(group) + "\" is not one for serial ports"),
                      std::string::npos)
                << text;
        }
    }
}

} // namespace
} // namespace vmr
