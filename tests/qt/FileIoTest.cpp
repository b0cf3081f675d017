// A save that fails: the main window shows the system's own text. (The writer
// itself is tested in the core tests.)
#include "ShellTestSupport.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "image/CodeplugFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vmr {
namespace {

// The system's texts in English whatever the test's locale.
class EnglishMessages {
public:
    EnglishMessages() : saved_(std::setlocale(LC_MESSAGES, nullptr)) {
        std::setlocale(LC_MESSAGES, "C");
    }
    ~EnglishMessages() { std::setlocale(LC_MESSAGES, saved_.c_str()); }
    EnglishMessages(const EnglishMessages&) = delete;
    EnglishMessages& operator=(const EnglishMessages&) = delete;

private:
    std::string saved_;
};

// A small file system that a codeplug does not fit into. Mounting needs root;
// elsewhere the test is skipped.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        dir_ = tmp_.path().toStdString();
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount(dir_.c_str());
    }
    QTemporaryDir tmp_;
    fs::path dir_;
    bool mounted_ = false;
};

TEST_F(FullDisk, TheMainWindowShowsTheSystemsText) {
    EnglishMessages english;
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
