/*
 * Tests the dialog logic behind reading, writing and choosing a serial port, with no window
 * involved. TransferForm holds the title, the progress range and the shared TransferFlags of one
 * transfer; OnStart and OnExit use those flags to decide whether to start, ask to stop or close.
 * Port naming maps between numbers and COM names. PortForm is loaded with the configured port, a
 * candidate list and a Probe that says which paths open; it then builds buttons, tracks the
 * selection and returns the chosen port from OnOk. RadioModel is fed bytes one at a time and
 * answers through RadioReply.
 */
#include "link/PortForm.h"
#include "link/RadioModel.h"
#include "link/TransferForm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vmr {
namespace {

// A fresh form shows zero progress and an enabled Start. The progress upper bound differs by
// direction.
TEST(TransferFormTest, OpensReadyForItsDirection) {
    TransferForm read(TransferDirection::Read);
    EXPECT_EQ(read.Title(), "Read");
    EXPECT_EQ(read.ProgressUpper(), 510);
    EXPECT_EQ(read.ProgressPosition(), 0);
    EXPECT_EQ(read.PercentLabel(), "0%");
    EXPECT_TRUE(read.StartEnabled());
    EXPECT_FALSE(read.Succeeded());
    TransferForm write(TransferDirection::Write);
    EXPECT_EQ(write.Title(), "Write");
    EXPECT_EQ(write.ProgressUpper(), 490);
}

TEST(TransferFormTest, ExitBeforeStartClosesAtOnce) {
    TransferForm form(TransferDirection::Read);
    // Nothing runs yet, so Exit closes the dialog at once and the transfer counts as not
    // succeeded.
    EXPECT_TRUE(form.OnExit());
    EXPECT_FALSE(form.Succeeded());
}

TEST(TransferFormTest, StartTwiceStartsOneTransfer) {
    TransferForm form(TransferDirection::Write);
    // The first Start sets TransferBusy. A second Start while busy returns false and starts
    // nothing.
    EXPECT_TRUE(form.OnStart());
    EXPECT_TRUE(form.Flags().TransferBusy);
    EXPECT_FALSE(form.OnStart());
    // Exit while it runs asks it to stop and keeps the dialog open.
    EXPECT_FALSE(form.OnExit());
    EXPECT_TRUE(form.Flags().TransferCancel);
    // The transfer ends: busy cleared, then its close request arrives.
    form.Flags().TransferBusy = false;
    EXPECT_TRUE(form.OnExit());
    // The dialog never starts a second transfer.
    EXPECT_FALSE(form.OnStart());
}

TEST(TransferFormTest, StartClearsAnEarlierStopRequest) {
    TransferForm form(TransferDirection::Read);
    // A stop request left in the flags from before must not cancel the new transfer, so Start
    // resets TransferCancel.
    form.Flags().TransferCancel = true;
    EXPECT_TRUE(form.OnStart());
    EXPECT_FALSE(form.Flags().TransferCancel);
}

TEST(PortNames, NumberedNamesBothWays) {
    struct Case {
        int n;
        const char* name;
    };
    for (const Case c :
         {Case{1, "COM1"}, Case{3, "COM3"}, Case{9, "COM9"}, Case{10, "\\\\.\\COM10"},
          Case{12, "\\\\.\\COM12"}, Case{16, "\\\\.\\COM16"}}) {
        EXPECT_EQ(PortNameForNumber(c.n), c.name);
        EXPECT_EQ(PortNumberOfName(c.name), c.n);
    }
    // Any name that is not a recognisable COM name gives -1, Unix device paths included.
    EXPECT_EQ(PortNumberOfName(""), -1);
    EXPECT_EQ(PortNumberOfName("M5"), -1); // nothing before the "M"
    EXPECT_EQ(PortNumberOfName("/dev/ttyUSB0"), -1);
    EXPECT_EQ(PortNumberOfName("COMX"), -1);
}

TEST(PortNames, ButtonsShowWhatAnAdapterSaysOfItself) {
    SerialPortInfo usb;
    usb.path = "/dev/ttyUSB0";
    usb.usb = true;
    usb.vendorId = "0403";
    usb.productId = "6001";
    usb.product = "FT232R USB UART";
    usb.serial = "A10KZ3Q1";
    SerialPortInfo plain;
    plain.path = "/dev/ttyS0";
    const std::vector<SerialPortInfo> system = {usb, plain};
    // A USB adapter's button adds its self-description, which carries its serial number. A port
    // listed without USB data, or not listed at all, shows just its name.
    EXPECT_EQ(PortButtonText("ttyUSB0", "/dev/ttyUSB0", system), "ttyUSB0 - " + usb.Description());
    EXPECT_NE(usb.Description().find("A10KZ3Q1"), std::string::npos);
    EXPECT_EQ(PortButtonText("ttyS0", "/dev/ttyS0", system), "ttyS0");
    EXPECT_EQ(PortButtonText("pts/3", "/dev/pts/3", system), "pts/3"); // not listed
}

// Probe stub: every path opens except those in closed. The set is captured by value, so the lambda
// does not depend on the argument's lifetime.
PortForm::Probe OpenableExcept(std::set<std::string> closed) {
    return [closed](const std::string& p) { return !closed.count(p); };
}

TEST(PortFormTest, NumberedPortsSelectTheConfiguredOne) {
    PortForm form;
    // The configured path is the long form of COM12, yet button 11 is selected, so the form
    // matches by number rather than by exact text. COM2 fails the probe, so its button is greyed.
    form.Load("\\\\.\\COM12", NumberedPortCandidates(), OpenableExcept({"COM2"}), true);
    EXPECT_EQ(form.Buttons()[0].text, "COM1");
    EXPECT_EQ(form.Buttons()[15].text, "COM16");
    EXPECT_FALSE(form.Buttons()[1].enabled);
    EXPECT_TRUE(form.Buttons()[2].enabled);
    EXPECT_EQ(form.Selected(), 11);
    form.OnButtonClicked(2);
    // OnOk returns each port in the form its number needs: short for COM3, long for COM12.
    EXPECT_EQ(form.OnOk(), "COM3");
    form.OnButtonClicked(11);
    EXPECT_EQ(form.OnOk(), "\\\\.\\COM12");
    form.OnButtonClicked(1); // greyed out: no change
    EXPECT_EQ(form.Selected(), 11);
}

TEST(PortFormTest, ConfiguredPortInUseIsKept) {
    PortForm form;
    // The configured port fails the probe, so nothing is selected, but OnOk still returns it
    // instead of an empty choice.
    form.Load("COM3", NumberedPortCandidates(), OpenableExcept({"COM3"}), true);
    EXPECT_FALSE(form.Buttons()[2].enabled);
    EXPECT_EQ(form.Selected(), -1);
    EXPECT_EQ(form.OnOk(), "COM3");
}

TEST(PortFormTest, NoPortsAvailable) {
    PortForm form;
    form.Load(
        "COM4", NumberedPortCandidates(), [](const std::string&) { return false; }, true);
    for (const PortButton& b : form.Buttons()) EXPECT_FALSE(b.enabled);
    EXPECT_EQ(form.Selected(), -1);
    // With every port closed, OK keeps the configured port.
    EXPECT_EQ(form.OnOk(), "COM4");
    // With nothing configured and no candidates, OnOk returns an empty string.
    PortForm unset;
    unset.Load(
        "", {}, [](const std::string&) { return false; }, false);
    EXPECT_EQ(unset.OnOk(), "");
}

TEST(PortFormTest, DevicePathsAndTypedPaths) {
    const std::vector<PortCandidate> listed = {{"ttyACM0", "/dev/ttyACM0"},
                                               {"ttyUSB0", "/dev/ttyUSB0"}};
    PortForm form;
    form.Load("ttyUSB0", listed, OpenableExcept({}), false);
    // Buttons beyond the two listed devices are blank and disabled. The path box starts with the
    // configured name.
    EXPECT_EQ(form.Buttons()[1].text, "ttyUSB0");
    EXPECT_TRUE(form.Buttons()[1].enabled);
    EXPECT_FALSE(form.Buttons()[2].enabled); // no device behind it
    EXPECT_TRUE(form.Buttons()[2].text.empty());
    EXPECT_EQ(form.Selected(), 1);
    EXPECT_EQ(form.PathText(), "ttyUSB0");

    // Clicking a button puts that device's full path in the path box, and OK returns that path.
    form.OnButtonClicked(0);
    EXPECT_EQ(form.PathText(), "/dev/ttyACM0");
    EXPECT_EQ(form.OnOk(), "/dev/ttyACM0");

    // A device the system does not list, such as a pseudo-terminal.
    form.OnPathEdited("  /dev/pts/7 ");
    // Typed text is trimmed. A path that matches no candidate clears the selection, and typing a
    // listed path selects its button again.
    EXPECT_EQ(form.Selected(), -1);
    EXPECT_EQ(form.OnOk(), "/dev/pts/7");
    form.OnPathEdited("/dev/ttyUSB0");
    EXPECT_EQ(form.Selected(), 1);
    form.OnPathEdited("   ");
    EXPECT_EQ(form.OnOk(), "ttyUSB0"); // nothing typed: the configured port stays
}

} // namespace
} // namespace vmr

namespace vmr {
namespace {

// A block command cut off half-way (the program was killed) is forgotten once
// the line has been quiet, so the next program's wake-up is answered.
TEST(RadioModelTest, UnfinishedCommandForgottenWhenTheLineIsQuiet) {
    // The wake-up sequence is answered once its last byte arrives. After that, five bytes of a
    // block command stop short.
    RadioModel radio(RadioImage{});
    const std::uint8_t wakeUp[7] = {0x02, 'P', 'R', 'O', 'G', 'R', 'A'};
    RadioReply last;
    for (const std::uint8_t b : wakeUp) last = radio.Feed(b);
    ASSERT_EQ(last.bytes, std::vector<std::uint8_t>{0x41});
    for (const std::uint8_t b : {std::uint8_t{'W'}, std::uint8_t{0x00}, std::uint8_t{0x60},
                                 std::uint8_t{0x20}, std::uint8_t{0x11}})
        radio.Feed(b);
    // LineQuiet tells the model the line has gone silent, so the half-received command is dropped
    // and the next wake-up is recognised afresh.
    radio.LineQuiet();
    for (const std::uint8_t b : wakeUp) last = radio.Feed(b);
    EXPECT_EQ(last.command, "WAKE");
    EXPECT_EQ(last.bytes, std::vector<std::uint8_t>{0x41});
}

TEST(TransferFormTest, AFailedTransferSaysWhyInTheStatusBar) {
    using O = TransferOutcome;
    // The status text names the direction and a reason for each failure. A refused access code
    // says "refused", and a user stop says "cancelled" with no reason.
    EXPECT_EQ(TransferFailureStatus(TransferDirection::Read, O::CommunicationError),
              "Read failed: Communication error");
    EXPECT_EQ(TransferFailureStatus(TransferDirection::Write, O::OpenFailed),
              "Write failed: Open port fail");
    EXPECT_EQ(TransferFailureStatus(TransferDirection::Read, O::AccessRefused),
              "Read refused: wrong or no access code");
    EXPECT_EQ(TransferFailureStatus(TransferDirection::Write, O::Stopped), "Write cancelled");
}

} // namespace
} // namespace vmr
