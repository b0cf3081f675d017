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

// Each port failure keeps its own lines first and ends with one line of what to
// check; other messages pass unchanged.
TEST(TransferMessageHint, FollowsOnlyThePortFailures) {
    const std::string permission =
        OpenPortFailText({false, PortOpenError::Permission, "Permission denied", "dialout"});
    struct Case {
        std::string message;
        const char* hint; // nullptr: unchanged
    };
    const Case cases[] = {
        {"Communication error", "cable is seated"},
        {"Open port fail", "right device is chosen"},
        {"Open port fail\nNo such file or directory", "dialout group"},
        {permission, "dialout group"},
        {"Password error!", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string text = TransferMessageWithHint(c.message);
        if (!c.hint) {
            EXPECT_EQ(text, c.message);
            continue;
        }
        ASSERT_EQ(text.substr(0, c.message.size() + 1), c.message + "\n");
        const std::string added = text.substr(c.message.size() + 1);
        EXPECT_EQ(added.find('\n'), std::string::npos) << added;
        EXPECT_EQ(added.rfind("Check that ", 0), 0u) << added;
        EXPECT_NE(added.find(c.hint), std::string::npos) << added;
    }
}

} // namespace
} // namespace vmr
