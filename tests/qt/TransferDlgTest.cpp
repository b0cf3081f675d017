// The transfer dialog with its worker thread, against vmrsim.
#include "../core/LinkTestPort.h"
#include "TransferSim.h"

#include "link/qt/PasswordDlg.h"
#include "link/qt/SerialPort.h"
#include "link/qt/TransferDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace vmr {
namespace {

using test::PatternImage;
using test::SimRadio;

// Test double for the dialog: transfer messages are collected in `messages` instead of being
// shown. The access question is counted and its thread recorded before the base question runs, so
// a real Password dialog still comes up for the test to answer.
class TestTransferDlg : public CTransferDlg {
public:
    using CTransferDlg::CTransferDlg;
    // Every text the dialog would have shown, in order. A successful or cancelled transfer leaves
    // it empty; an open or communication failure adds exactly one entry.
    QStringList messages;
    int accessQuestions = 0;
    // True when the last access question ran on the application's main thread, even though the
    // transfer itself runs on the worker thread.
    bool askedOnGuiThread = false;

protected:
    void ShowTransferMessage(const QString& text) override { messages << text; }
    bool AskAccessCode() override {
        ++accessQuestions;
        askedOnGuiThread = QThread::currentThread() == qApp->thread();
        return CTransferDlg::AskAccessCode();
    }
};

QPushButton* Button(QDialog& d, const char* name) {
    return d.findChild<QPushButton*>(name);
}
QProgressBar* Progress(QDialog& d) {
    return d.findChild<QProgressBar*>("progress");
}
// Text of the label named "percent", for example "0%" before Start and "100%" after a full
// transfer.
QString Percent(QDialog& d) {
    return d.findChild<QLabel*>("percent")->text();
}

// Memory for the simulated radio: pattern 0x21 with the read-protection byte set to 0.
RadioImage RadioMemory() {
    RadioImage m = PatternImage(0x21);
    m[addr::kReadProtection] = 0;
    return m;
}

// The port path is never opened, so it need not exist. A read shows 510 progress steps, starts at
// 0 and has Start as the default button. Exit before Start rejects the dialog and leaves the image
// as it was.
TEST(TransferDlgTest, OpensReadyAndExitBeforeStartClosesAtOnce) {
    RadioImage image = PatternImage(1);
    const RadioImage before = image;
    TestTransferDlg dlg(TransferDirection::Read, image, "/dev/vmr-unused");
    EXPECT_EQ(dlg.windowTitle(), "Read");
    EXPECT_EQ(Progress(dlg)->maximum(), 510);
    EXPECT_EQ(Progress(dlg)->value(), 0);
    EXPECT_EQ(Percent(dlg), "0%");
    EXPECT_EQ(Button(dlg, "start")->text(), "Start");
    EXPECT_TRUE(Button(dlg, "start")->isDefault());
    EXPECT_EQ(Button(dlg, "exit")->text(), "Exit");
    dlg.open();
    Button(dlg, "exit")->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.Succeeded());
    EXPECT_EQ(image, before);
}

// Start is clicked twice, but each of "W 0060 20", "ENDW" and "R CC00 80" appears once in the
// radio's log, so only one write ran. The write has 490 steps, and Start stays disabled once it
// has finished.
TEST(TransferDlgTest, StartTwiceRunsOneWriteThatClosesWithSuccess) {
    SimRadio sim(RadioMemory());
    RadioImage image = PatternImage(2);
    TestTransferDlg dlg(TransferDirection::Write, image, sim.Device());
    EXPECT_EQ(dlg.windowTitle(), "Write");
    EXPECT_EQ(Progress(dlg)->maximum(), 490);
    dlg.open();
    Button(dlg, "start")->click();
    Button(dlg, "start")->click();
    // `qWaitFor` runs the event loop, so the worker's updates reach the dialog. 20 s leaves room
    // for a loaded machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 20000));
    EXPECT_TRUE(dlg.Succeeded());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Progress(dlg)->value(), 490);
    EXPECT_EQ(Percent(dlg), "100%");
    EXPECT_FALSE(Button(dlg, "start")->isEnabled());
    EXPECT_TRUE(dlg.messages.isEmpty());
    const std::vector<std::string> log = sim.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "W 0060 20"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ENDW"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "R CC00 80"), 1);
}

// The radio is protected, so the read stops for the access code. A 20 ms timer watches for the
// Password dialog as the active modal widget, types the code and accepts it. Exit is pressed once
// three blocks are in. The radio's last command is "ENDW" even though this was a read.
TEST(TransferDlgTest, ExitDuringAProtectedReadAfterThePassword) {
    SimRadio sim(RadioMemory(), {"--protected"});
    RadioImage image = PatternImage(3);
    const RadioImage before = image;
    TestTransferDlg dlg(TransferDirection::Read, image, sim.Device());
    // The Password dialog comes up on this thread while the transfer waits.
    bool typed = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* password = qobject_cast<CPasswordDlg*>(QApplication::activeModalWidget());
        // The `typed` guard answers only once, even if the Password dialog is still the active
        // modal widget on a later tick.
        if (!password || typed) return;
        typed = true;
        auto* edit = password->findChild<QLineEdit*>("password");
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->maxLength(), 8);
        QTest::keyClicks(edit, "6100kX");
        password->accept();
    });
    answer.start(20);
    dlg.open();
    Button(dlg, "start")->click();
    // ASSERT, so that Exit is only pressed while the read is under way; a time-out ends the test
    // here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Progress(dlg)->value() >= 3; }, 10000));
    Button(dlg, "exit")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 5000));
    EXPECT_TRUE(typed);
    EXPECT_EQ(dlg.accessQuestions, 1);
    EXPECT_TRUE(dlg.askedOnGuiThread);
    EXPECT_FALSE(dlg.Succeeded());
    EXPECT_EQ(image, before);
    EXPECT_TRUE(dlg.messages.isEmpty());
    EXPECT_EQ(sim.Log().back(), "ENDW");
}

// A path with no device behind it: exactly one message, which begins with "Open port fail", a line
// break and the path. The dialog then closes on its own without success.
TEST(TransferDlgTest, PortThatCannotBeOpenedShowsTheMessageAndCloses) {
    RadioImage image = PatternImage(4);
    const RadioImage before = image;
    TestTransferDlg dlg(TransferDirection::Read, image, "/dev/vmr-no-such-port");
    dlg.open();
    Button(dlg, "start")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 5000));
    ASSERT_EQ(dlg.messages.size(), 1);
    EXPECT_TRUE(dlg.messages[0].startsWith("Open port fail\n/dev/vmr-no-such-port"));
    EXPECT_FALSE(dlg.Succeeded());
    EXPECT_EQ(image, before);
}

// The radio refuses the write block at 0x0100. The blocks at 0060 and 0080 have already gone
// through, so progress stops at 2. The message has "Communication error" on its first line and the
// cable hint on the lines after it.
TEST(TransferDlgTest, ACommunicationErrorIsShownBeforeTheDialogCloses) {
    SimRadio sim(RadioMemory(), {"--refuse-write", "0x0100"});
    RadioImage image = PatternImage(5);
    TestTransferDlg dlg(TransferDirection::Write, image, sim.Device());
    dlg.open();
    Button(dlg, "start")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 10000));
    ASSERT_EQ(dlg.messages.size(), 1);
    EXPECT_EQ(dlg.messages[0].section('\n', 0, 0), "Communication error");
    EXPECT_TRUE(dlg.messages[0].section('\n', 1).startsWith("Check that the cable is seated"));
    EXPECT_FALSE(dlg.Succeeded());
    EXPECT_EQ(Progress(dlg)->value(), 2);
}

// The dialog accepts only the six-character code, in any mix of letter case. A shorter code, an
// empty box and a code with an extra character are all rejected.
TEST(PasswordDlgTest, AcceptsTheAccessCodeInAnyCase) {
    for (const auto& [typed, accepted] : {std::pair{"6100KX", true},
                                          {"6100kx", true},
                                          {"6100kX", true},
                                          {"6100K", false},
                                          {"", false},
                                          {"6100KX1", false}}) {
        CPasswordDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), "Password");
        QTest::keyClicks(dlg.findChild<QLineEdit*>("password"), typed);
        dlg.open();
        dlg.accept();
        // Streaming `typed` into the assertion names the failing case.
        EXPECT_EQ(dlg.result(), accepted ? QDialog::Accepted : QDialog::Rejected) << typed;
    }
}

} // namespace
} // namespace vmr
