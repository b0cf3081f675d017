// A save that fails: the main window shows the system's own text. (The writer
// itself is tested in the core tests.)
#include "../core/SystemTestSupport.h"
#include "ShellTestSupport.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "image/CodeplugFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vmr {
namespace {

// A small file system that a codeplug does not fit into.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        if (!disk_.Mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    }
    QTemporaryDir tmp_;
    test::SmallDisk disk_{tmp_.path().toStdString()};
    const fs::path& dir_ = disk_.Dir();
};

TEST_F(FullDisk, TheMainWindowShowsTheSystemsText) {
    test::EnglishMessages english;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    AppContext ctx;
    test::UseTestFolder(ctx, home);
    EditorRegistry registry;
    CMainFrame frame(ctx, registry);
    auto owned = std::make_unique<test::ScriptedPrompter>();
    test::ScriptedPrompter* prompter = owned.get();
    frame.SetPrompter(std::move(owned));
    prompter->savePath = QString::fromStdString((dir_ / "radio.dat").native());
    frame.Command(cmd::kSaveAs);
    ASSERT_EQ(prompter->told.size(), 1);
    EXPECT_TRUE(prompter->told[0].contains("No space left on device"))
        << prompter->told[0].toStdString();
    EXPECT_EQ(ctx.CurrentFile, "");
}

} // namespace
} // namespace vmr
