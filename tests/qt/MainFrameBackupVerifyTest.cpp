// The main window's Read and Write against the radio simulator: the backups
// they leave, the verify after a write, and what the status bar says.
#include "ShellTestSupport.h"
#include "TransferSim.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "image/CodeplugFile.h"
#include "image/layout/Layout.h"
#include "link/TransferForm.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace vmr {
namespace {

// Fills the image with a fixed pattern computed from each address, so a byte read or written to
// the wrong place shows up; for address 0x0100 the sum is 0x700 + 1 + 0x11 = 0x712, kept as 0x12.
RadioImage RadioMemory() {
    RadioImage m;
    for (std::size_t i = 0; i < kImageSize; ++i)
        m[i] = static_cast<std::uint8_t>((i * 7 + (i >> 8) + 0x11) & 0xFF);
    m[addr::kReadProtection] = 0; // not protected
    return m;
}

// Each test calls Start first: it brings up the simulator, points the settings at its device and
// at a DATA folder in the temporary directory, registers a one-byte editor as the main DTMF view,
// then builds and shows the window.
class SafeTransferTest : public ::testing::Test {
protected:
    void Start(const QStringList& simOptions) {
        sim = std::make_unique<test::SimRadio>(RadioMemory(), simOptions);
        // An empty device name means the simulator did not come up, and the window would have no
        // port to talk to.
        ASSERT_FALSE(sim->Device().isEmpty());
        test::UseTestFolder(ctx, dir);
        // Backups are expected under DATA/Backups inside this folder, which is what Backups()
        // lists.
        ctx.settings.DataDir = dir.filePath("DATA").toStdString();
        ctx.settings.ComPort = sim->Device().toStdString();
        registry.RegisterView(EditorId::Dtmf,
                              [this](AppContext& c, QWidget*) {
                                  // The factory keeps the view it creates in `view`, so the tests
                                  // can type into its box; `view` stays null until the window
                                  // creates the DTMF editor.
                                  return view = new test::ByteView(c.image, 0xE001, 32784);
                              },
                              {.main = true});
        // The window is built only after the view is registered, so the registry already holds it.
        frame = std::make_unique<CMainFrame>(ctx, registry);
        auto p = std::make_unique<test::ScriptedPrompter>();
        prompter = p.get();
        frame->SetPrompter(std::move(p));
        frame->show();
    }

    void RunTransfer(int command) {
        test::RunPressingStart([&] { frame->Command(command); });
    }

    // Sorted by file name; if the folder does not exist, the list is empty.
    QStringList Backups() const {
        return QDir(dir.filePath("DATA/Backups")).entryList(QDir::Files, QDir::Name);
    }
    QString Status() const { return frame->statusBar()->currentMessage(); }

    QTemporaryDir dir;
    std::unique_ptr<test::SimRadio> sim;
    AppContext ctx;
    EditorRegistry registry;
    test::ScriptedPrompter* prompter = nullptr;
    test::ByteView* view = nullptr;
    // Declared last, the window is destroyed first, before the registry, context and simulator it
    // was given.
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(SafeTransferTest, ReadAndWriteEachLeaveABackupOfTheImageAsItTravelled) {
    Start({});
    RunTransfer(cmd::kRead);
    EXPECT_EQ(Status(), "Read complete");
    QStringList files = Backups();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith("VMR-417-") && files[0].endsWith("-read.dat"))
        << files[0].toStdString();
    RadioImage backup;
    ToneStandardTable tones;
    ASSERT_TRUE(
        ReadCodeplugFile(dir.filePath("DATA/Backups/" + files[0]).toStdString(), backup, tones).ok);
    EXPECT_EQ(backup, ctx.image); // as read, untouched

    // Changes byte 0xE001 through the view before the write; the write backup is later expected to
    // hold 90 there.
    view->edit->setText("90");
    // Taken before the write, because the write changes the date region of ctx.image.
    const RadioImage unstamped = ctx.image;
    RunTransfer(cmd::kWrite);
    EXPECT_EQ(Status(), "Write complete");
    files = Backups();
    ASSERT_EQ(files.size(), 2);
    const auto write = std::find_if(files.begin(), files.end(),
                                    [](const QString& f) { return f.endsWith("-write.dat"); });
    ASSERT_NE(write, files.end());
    ASSERT_TRUE(
        ReadCodeplugFile(dir.filePath("DATA/Backups/" + *write).toStdString(), backup, tones).ok);
    // The image sent, as it was before the write stamped its date.
    RadioImage sent = ctx.image;
    // Puts the pre-write date bytes back into a copy of the current image, so the copy differs
    // from the backup only if something besides the date changed.
    const layout::RegionDef& date = layout::writeDate::kRegion;
    std::copy(unstamped.data() + date.base, unstamped.data() + date.End(), sent.data() + date.base);
    EXPECT_EQ(backup[0xE001], 90);
    EXPECT_EQ(backup, sent);
    EXPECT_TRUE(prompter->told.isEmpty()) << prompter->told.join('\n').toStdString();
}

TEST_F(SafeTransferTest, ABackupThatCannotBeWrittenIsReportedAndTheReadGoesThrough) {
    Start({});
    // The data folder is a file: no Backups folder can be made in it.
    QFile blocker(dir.filePath("DATA"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RunTransfer(cmd::kRead);
    const RadioImage radio = RadioMemory();
    // The comparison starts at 0x0100; the bytes below it are not compared.
    EXPECT_TRUE(
        std::equal(radio.data() + 0x0100, radio.data() + kImageSize, ctx.image.data() + 0x0100));
    EXPECT_EQ(Status(), "Read complete");
    // The failed backup is reported in exactly one message, and the read still completes.
    ASSERT_EQ(prompter->told.size(), 1);
    EXPECT_TRUE(prompter->told[0].contains("without a backup")) << prompter->told[0].toStdString();
}

TEST_F(SafeTransferTest, VerifyAfterWriteReadsBackAndNamesWhatDiffers) {
    struct Case {
        QStringList simOptions;
        const char* status;
        const char* told; // nullptr: no message
    };
    // A clean simulator must give kWriteVerified with no message; one told to corrupt 0x1234 after
    // the write must give the failed-verify status and a message ending with that address.
    const Case cases[] = {
        {{}, kWriteVerified, nullptr},
        {{"--corrupt-after-write", "0x1234"}, "Write complete; verify failed", "at 0x1234."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Every case gets a fresh simulator and window; the context, registry and folder carry
        // over from the previous case.
        Start(c.simOptions);
        // Verify is off unless this action is checked.
        frame->VerifyAfterWriteAction()->setChecked(true);
        RunTransfer(cmd::kWrite);
        EXPECT_EQ(Status(), c.status);
        if (c.told) {
            ASSERT_EQ(prompter->told.size(), 1);
            EXPECT_TRUE(prompter->told[0].endsWith(c.told)) << prompter->told[0].toStdString();
        } else {
            EXPECT_TRUE(prompter->told.isEmpty()) << prompter->told.join('\n').toStdString();
        }
        // The read-back came after the write, on the same line.
        const std::vector<std::string> log = sim->Log();
        EXPECT_NE(std::find(log.begin(), log.end(), "ENDW"), log.end());
        EXPECT_EQ(log.back(), "ENDR");
        // The window goes before the simulator, and both are gone before the next case calls
        // Start.
        frame.reset();
        sim.reset();
    }
}

} // namespace
} // namespace vmr
