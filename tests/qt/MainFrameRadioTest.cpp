// Read and Write of the main window through the real transfer dialog, against
// the radio simulator.
#include "ShellTestSupport.h"
#include "TransferSim.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vmr {
namespace {

constexpr std::size_t kShown = 0xE001;

// Each byte depends on both the low and the high part of its address, so a block shifted by 256 or
// any other offset does not compare equal.
RadioImage RadioMemory() {
    RadioImage m;
    for (std::size_t i = 0; i < kImageSize; ++i)
        m[i] = static_cast<std::uint8_t>((i * 5 + (i >> 8) + 0x33) & 0xFF);
    m[addr::kReadProtection] = 0; // not protected
    return m;
}

class MainFrameRadioTest : public ::testing::Test {
protected:
    // The view is registered before the frame is built, so opening the DTMF editor creates the
    // ByteView and stores it in view.
    void SetUp() override {
        ctx.settings.ModelName = "VMR-417";
        ctx.settings.ModelDataFile = "VMR-417.dat";
        ctx.settings.DefaultDataPath = std::string(VMR_BIN_DIR) + "/Default.dat";
        ctx.settings.ComPort = sim.Device().toStdString();
        ctx.ini.SetPath(dir.filePath("Program.ini").toStdString());
        ctx.settings.DataDir = dir.path().toStdString(); // the backups go here
        registry.RegisterView(EditorId::Dtmf, [this](AppContext& c, QWidget*) {
            return view = new test::ByteView(c.image, kShown, 32784);
        });
        frame = std::make_unique<CMainFrame>(ctx, registry);
        frame->show();
        frame->OpenEditor(EditorId::Dtmf);
    }

    void RunTransfer(int command) {
        test::RunPressingStart([&] { frame->Command(command); });
    }

    // Members are built in order and destroyed in reverse, so the frame is torn down before the
    // simulator and the temporary folder it uses.
    QTemporaryDir dir;
    test::SimRadio sim{RadioMemory()};
    AppContext ctx;
    EditorRegistry registry;
    test::ByteView* view = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameRadioTest, ReadReplacesTheImageAndRefreshesTheEditors) {
    ASSERT_FALSE(sim.Device().isEmpty());
    RunTransfer(cmd::kRead);
    const RadioImage radio = RadioMemory();
    // Only bytes from 0x0100 to the end are compared; the lower bytes are not checked.
    EXPECT_TRUE(
        std::equal(radio.data() + 0x0100, radio.data() + kImageSize, ctx.image.data() + 0x0100));
    // The view shows the decimal value of its byte, so this proves it was refreshed from the new
    // image.
    EXPECT_EQ(view->edit->text(), QString::number(radio[kShown]));
    EXPECT_FALSE(HasUnsavedChanges(ctx));
}

TEST_F(MainFrameRadioTest, WriteCommitsTheEditorsAndSendsTheImage) {
    ASSERT_FALSE(sim.Device().isEmpty());
    // The text is only typed into the editor; Write must commit it to the image before sending.
    view->edit->setText("123");
    RunTransfer(cmd::kWrite);
    EXPECT_EQ(ctx.image[kShown], 123);
    const QByteArray saved = sim.Saved();
    ASSERT_EQ(saved.size(), static_cast<int>(kImageSize));
    EXPECT_EQ(static_cast<std::uint8_t>(saved[static_cast<int>(kShown)]), 123);
    // The sent byte must equal the one the image now holds.
    EXPECT_EQ(static_cast<std::uint8_t>(saved[0xFF28]), ctx.image[0xFF28]); // the date stamp
    EXPECT_FALSE(HasUnsavedChanges(ctx));
}

} // namespace
} // namespace vmr
