// Backups of transfers and the compare after a write.
#include "app/Backup.h"
#include "link/Verify.h"

#include "TestSupport.h"
#include "image/CodeplugFile.h"
#include "image/layout/Layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace vmr {
namespace {

TEST(BackupName, ModelDateTimeAndKind) {
    struct Case {
        std::string model;
        BackupTime time;
        BackupKind kind;
        std::string expected;
    };
    // BackupFileName writes the date as YYYYMMDD and the time as HHMMSS after the model. An empty
    // model becomes VMR-417 and a slash in the model becomes an underscore, as the last two cases
    // show.
    const std::vector<Case> cases = {
        {"VMR-417",
         {2026, 12, 12, 17, 7, 54},
         BackupKind::Read,
         "VMR-417-20261212-170754-read.dat"},
        {"VMR-417", {2027, 1, 2, 3, 4, 5}, BackupKind::Write, "VMR-417-20270102-030405-write.dat"},
        {"", {2026, 6, 30, 23, 59, 59}, BackupKind::Read, "VMR-417-20260630-235959-read.dat"},
        {"XR/9", {2026, 6, 30, 0, 0, 0}, BackupKind::Write, "XR_9-20260630-000000-write.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupFileName(c.model, c.time, c.kind), c.expected) << c.model;
}

TEST(BackupSave, NeverReplacesAnEarlierBackup) {
    test::TempDir tmp;
    const fs::path dir = fs::path(tmp.Path()) / "Backups" / "nested";
    auto image = std::make_unique<RadioImage>();
    auto tones = std::make_unique<ToneStandardTable>();
    const BackupTime t{2026, 12, 12, 17, 7, 54};
    std::vector<std::string> names;
    // Three saves share one time and kind. The second and third get -2 and -3 before .dat instead
    // of replacing the earlier file.
    for (int i = 0; i < 3; ++i) {
        (*image)[0x1000] = static_cast<std::uint8_t>(i);
        const BackupResult r = SaveBackup(dir, "VMR-417", t, BackupKind::Read, *image, *tones);
        ASSERT_TRUE(r.ok) << r.error;
        names.push_back(r.path.filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"VMR-417-20261212-170754-read.dat",
                                               "VMR-417-20261212-170754-read-2.dat",
                                               "VMR-417-20261212-170754-read-3.dat"}));
    // Each file holds the image it was given, untouched.
    for (int i = 0; i < 3; ++i) {
        std::ifstream in(dir / names[static_cast<std::size_t>(i)], std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        // Each file is 69632 bytes. Image byte 0x1000 sits at file offset 4096 + 0x1000, so the
        // image data starts 4096 bytes into the file.
        ASSERT_EQ(bytes.size(), 69632U);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[4096 + 0x1000]), i);
    }
}

#ifndef _WIN32
// A program killed while it keeps backups leaves each of them whole or absent,
// never an empty or half file under a backup's name; the hidden temporary
// file it leaves goes when the next backup is written there.
TEST(BackupSave, AKilledWriterLeavesWholeBackupsOnly) {
    test::TempDir tmp;
    const fs::path dir = fs::path(tmp.Path()) / "Backups";
    auto image = std::make_unique<RadioImage>();
    auto tones = std::make_unique<ToneStandardTable>();
    for (int round = 0; round < 4; ++round) {
        // Each of the four rounds forks a writer, kills it with SIGKILL after 40 ms plus 17 ms per
        // round, and reaps it before checking the folder.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child saves up to 100000 times under one round's time stamp, so the kill very likely
        // lands during a write. _exit leaves without running the parent's test teardown.
        if (child == 0) {
            for (int i = 0; i < 100000; ++i)
                SaveBackup(dir, "VMR-417", {2026, 12, 12, 17, 7, round}, BackupKind::Read, *image,
                           *tones);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(40'000 + round * 17'000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // Names starting with '.' are the hidden temporary files and are skipped. Every other
            // entry must be a whole 69632-byte backup.
            if (name[0] == '.') continue;
            EXPECT_EQ(fs::file_size(e.path()), 69632U) << name;
        }
    }
    // One more save in the parent must succeed and, as checked next, leave no dot-named file in
    // the folder.
    ASSERT_TRUE(
        SaveBackup(dir, "VMR-417", {2027, 1, 1, 0, 0, 0}, BackupKind::Read, *image, *tones).ok);
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
}
#endif

TEST(BackupSave, AFolderThatCannotBeMadeIsReported) {
    test::TempDir tmp;
    // A plain file stands where the Backups folder's parent would have to be a directory, so the
    // folder cannot be created.
    const fs::path blocker = fs::path(tmp.Path()) / "file";
    std::ofstream(blocker) << "x";
    auto image = std::make_unique<RadioImage>();
    auto tones = std::make_unique<ToneStandardTable>();
    const BackupResult r =
        SaveBackup(blocker / "Backups", "", {}, BackupKind::Write, *image, *tones);
    // The failure must come back in the result, with an error text containing "backup", and the
    // blocking file must stay a regular file.
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("backup"), std::string::npos) << r.error;
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

TEST(VerifyCompare, ComparesWhatAWriteSendsAndAReadReturns) {
    // Written 0x0060-0xF3FF and 0xFF00-0xFFFF; read from 0x0100; the date
    // stamp 0xFF28-0xFF2B is the write's own.
    EXPECT_EQ(VerifiedRanges(),
              (std::vector<AddressRange>{{0x0100, 0xF3FF}, {0xFF00, 0xFF27}, {0xFF2C, 0xFFFF}}));
}

TEST(VerifyCompare, DifferingRangesMerged) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> changed;
        std::vector<AddressRange> expected;
        std::string text;
    };
    // Changed addresses merge into inclusive runs. FormatRanges prints a run as first, an en dash,
    // then last; it prints a lone byte by itself and joins entries with ", ". Changes outside
    // VerifiedRanges, such as 0x00FF or the date stamp 0xFF28..0xFF2B, report nothing.
    const std::vector<Case> cases = {
        {"same", {}, {}, ""},
        {"one byte", {0x1234}, {{0x1234, 0x1234}}, "0x1234"},
        {"a run", {0x1234, 0x1235, 0x1236, 0x1237}, {{0x1234, 0x1237}}, "0x1234\u20130x1237"},
        {"two runs",
         {0x0100, 0x0101, 0xF3FF, 0xFFFF},
         {{0x0100, 0x0101}, {0xF3FF, 0xF3FF}, {0xFFFF, 0xFFFF}},
         "0x0100\u20130x0101, 0xF3FF, 0xFFFF"},
        {"unsent and date stamp left aside",
         {0x0000, 0x0060, 0x00FF, 0xF400, 0xFEFF, 0xFF28, 0xFF2B},
         {},
         ""},
        {"run across the date stamp",
         {0xFF27, 0xFF28, 0xFF29, 0xFF2A, 0xFF2B, 0xFF2C},
         {{0xFF27, 0xFF27}, {0xFF2C, 0xFF2C}},
         "0xFF27, 0xFF2C"},
    };
    for (const Case& c : cases) {
        auto sent = std::make_unique<RadioImage>();
        // back starts as a copy of sent, so only the bytes changed below can differ.
        auto back = std::make_unique<RadioImage>(*sent);
        // XOR with 0x5A always changes a byte, so exactly the listed addresses differ.
        for (std::uint32_t a : c.changed) (*back)[a] = static_cast<std::uint8_t>((*back)[a] ^ 0x5A);
        const std::vector<AddressRange> diff = CompareWritten(*sent, *back);
        EXPECT_EQ(diff, c.expected) << c.what;
        EXPECT_EQ(FormatRanges(diff), c.text) << c.what;
    }
}

TEST(VerifyCompare, AProtectedRadioAnswersProtectedWhateverWasWritten) {
    const std::size_t at = layout::readProtection::kAddress;
    const std::uint8_t prot = layout::readProtection::kProtected;
    struct Case {
        std::uint8_t sent, back;
        bool differs;
    };
    // A read-back of the protected value at the read-protection address matches whatever was sent
    // there. Sending protected and getting 0xFF back is still a difference.
    const std::vector<Case> cases = {{0xFF, prot, false}, {prot, prot, false}, {prot, 0xFF, true}};
    for (const Case& c : cases) {
        auto sent = std::make_unique<RadioImage>();
        auto back = std::make_unique<RadioImage>();
        (*sent)[at] = c.sent;
        (*back)[at] = c.back;
        EXPECT_EQ(!CompareWritten(*sent, *back).empty(), c.differs)
            << int(c.sent) << " " << int(c.back);
    }
}

} // namespace
} // namespace vmr
