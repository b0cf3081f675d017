// Writing files: only regular files are replaced, the system says why a write
// failed, and the old file survives every failure.
#include "app/FileWriter.h"
#include "TestSupport.h"
#include "app/Document.h"
#include "app/IniFile.h"
#include "image/CodeplugFile.h"

#include "SystemTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vmr {
namespace {

// fs::file_size with an error_code returns static_cast<std::uintmax_t>(-1) instead of throwing, so
// a missing file fails the size check rather than ending the test.
std::uintmax_t SizeOf(const fs::path& p) {
    std::error_code ec;
    return fs::file_size(p, ec);
}

// The temporary stream writes and closes at the end of the statement, before the writer under test
// opens the file.
void Touch(const fs::path& p, const std::string& contents) {
    std::ofstream(p, std::ios::binary) << contents;
}

// Files in a folder, hidden ones included.
int EntriesIn(const fs::path& dir) {
    // Counting entries shows whether a write created something or left a temporary file behind.
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// Known errno values give the system's message, while 0 and an unknown number give the fixed text.
TEST(SystemErrorText, GivesTheSystemsTextOrTheFixedOne) {
    // The system messages are compared as English words, and the english object is held for the
    // whole test for that reason.
    test::EnglishMessages english;
    EXPECT_EQ(SystemErrorText(ENOSPC), "No space left on device");
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(SystemErrorText(0), "Sorry, error not find.");
    EXPECT_EQ(SystemErrorText(987654), "Sorry, error not find.");
}

// A FIFO and a folder are refused by the save and by the output check, with a message naming the
// path and the kind of object, and the input check reports FileError::Open. Both objects stay as
// they were, and no file is added.
TEST(WriteFileAtomically, RefusesWhatIsNotARegularFileAndLeavesItAlone) {
    const test::TempDir tmp;
    const fs::path dir = tmp.Path();
    const RadioImage image;
    const ToneStandardTable tones;

    const fs::path fifo = dir / "pipe.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir / "folder.dat";
    fs::create_directory(folder);
    struct Case {
        fs::path path;
        const char* says;
    };
    for (const Case& c : {Case{fifo, "FIFO"}, Case{folder, "folder"}}) {
        SCOPED_TRACE(c.path.native());
        for (const FileResult& r :
             {WriteCodeplugFile(c.path, image, tones), CheckOutputPath(c.path)}) {
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(c.path.native()), std::string::npos) << r.error;
            EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        }
        const FileResult in = CheckInputPath(c.path);
        EXPECT_FALSE(in.ok);
        EXPECT_EQ(in.code, FileError::Open);
        EXPECT_NE(in.error.find(c.says), std::string::npos) << in.error;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(EntriesIn(dir), 2);

    // A missing input passes the check because the open that follows reports it, but an output in
    // a folder that does not exist fails.
    EXPECT_TRUE(CheckInputPath(dir / "absent.dat").ok); // opening it says it is missing
    EXPECT_TRUE(CheckOutputPath(dir / "new.dat").ok);
    EXPECT_FALSE(CheckOutputPath(dir / "no" / "new.dat").ok);
    EXPECT_EQ(EntriesIn(dir), 2);
}

TEST(WriteFileAtomically, NameBytesPermissionsAndLinksAreKept) {
    const test::TempDir tmp;
    const fs::path dir = tmp.Path();
    const RadioImage image;
    const ToneStandardTable tones;

    // A name in Latin-1, not UTF-8: written under exactly these bytes.
    const fs::path latin1 = dir / std::string("K\xf6ln.dat");
    ASSERT_TRUE(WriteCodeplugFile(latin1, image, tones).ok);
    // Every written codeplug has the size kCodeplugSize.
    EXPECT_EQ(SizeOf(latin1), kCodeplugSize);

    const fs::path kept = dir / "kept.dat";
    Touch(kept, "old");
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    ASSERT_TRUE(WriteCodeplugFile(kept, image, tones).ok);
    EXPECT_EQ(SizeOf(kept), kCodeplugSize);
    // The replaced file keeps its 0640 mode rather than taking a new one from the writer.
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Saving through a link replaces the file it names; the link stays.
    const fs::path link = dir / "link.dat";
    const fs::path target = dir / "target.dat";
    Touch(target, "old");
    fs::create_symlink(target, link);
    ASSERT_TRUE(WriteCodeplugFile(link, image, tones).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(SizeOf(target), kCodeplugSize);
    // Four entries: the Latin-1 file, kept.dat, the link and its target, with no temporary file
    // left.
    EXPECT_EQ(EntriesIn(dir), 4);
}

// Program.ini goes through the same writer: a link stays a link, and what is
// not a regular file is left alone.
TEST(WriteFileAtomically, ProgramIniKeepsItsLinkAndRefusesAFolder) {
    const test::TempDir tmp;
    const fs::path dir = tmp.Path();
    const fs::path real = dir / "real.ini";
    Touch(real, "[Setup]\nModel=VMR-417\n");
    fs::create_symlink(real, dir / "Program.ini");
    CIniFile ini;
    ini.SetPath((dir / "Program.ini").string());
    ASSERT_TRUE(ini.WriteString("Setup", "ComPort", "/dev/ttyUSB0"));
    EXPECT_TRUE(fs::is_symlink(dir / "Program.ini"));
    // The key is added under its section in the link's target, and the line already there stays.
    EXPECT_EQ(test::ReadTextFile(real.string()), "[Setup]\nModel=VMR-417\nComPort=/dev/ttyUSB0\n");

    fs::create_directory(dir / "folder.ini");
    ini.SetPath((dir / "folder.ini").string());
    EXPECT_FALSE(ini.WriteString("Setup", "ComPort", "/dev/ttyS0"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
    // real.ini, the Program.ini link and the folder: the refused write created nothing.
    EXPECT_EQ(EntriesIn(dir), 3);
}

// Save marks the data clean only when the file was written.
TEST(WriteFileAtomically, SaveMarksTheDocumentCleanOnlyOnSuccess) {
    const test::TempDir tmp;
    AppContext ctx;
    ctx.image[0x4000] = 1;
    // A path in a missing folder fails, and the clean mark must stay unset.
    ASSERT_FALSE(SaveCodeplug(ctx, fs::path(tmp.Path()) / "no" / "x.dat").ok);
    EXPECT_FALSE(ctx.clean.marked);
    ASSERT_TRUE(SaveCodeplug(ctx, fs::path(tmp.Path()) / "x.dat").ok);
    EXPECT_TRUE(ctx.clean.marked);
    EXPECT_FALSE(HasUnsavedChanges(ctx));
    EXPECT_EQ(SizeOf(fs::path(tmp.Path()) / "x.dat"), kCodeplugSize);
}

// A small file system that a codeplug does not fit into.
class FullDisk : public ::testing::Test {
protected:
    // GTEST_SKIP marks this fixture's tests as skipped, not failed, where no small file system can
    // be mounted.
    void SetUp() override {
        if (!disk_.Mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    }
    // Members are built in declaration order: the temporary folder before the disk mounted in it,
    // and dir_ binds to disk_ only once disk_ exists.
    test::TempDir tmp_;
    test::SmallDisk disk_{tmp_.Path()};
    const fs::path& dir_ = disk_.Dir();
};

// The failed write reports FileError::Write with the system's ENOSPC text and the path, the old
// 16-byte content stays, and no temporary file remains.
TEST_F(FullDisk, SaysSoAndKeepsTheOldFile) {
    test::EnglishMessages english;
    const fs::path path = dir_ / "radio.dat";
    Touch(path, "the old codeplug");
    const RadioImage image;
    const ToneStandardTable tones;
    const FileResult r = WriteCodeplugFile(path, image, tones);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, FileError::Write);
    EXPECT_NE(r.error.find("No space left on device"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(path.native()), std::string::npos) << r.error;
    EXPECT_EQ(SizeOf(path), 16u);
    EXPECT_EQ(EntriesIn(dir_), 1);
}

} // namespace
} // namespace vmr
