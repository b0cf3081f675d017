// The recent files list of the File menu and its place in Program.ini.
#include "TestSupport.h"

#include "app/RecentFiles.h"
#include "app/Settings.h"

#include <string>
#include <vector>

namespace vmr {
namespace {

using test::ReadTextFile;
using test::TempDir;
using test::WriteTextFile;

using Paths = std::vector<std::string>;

// Each case starts from a fresh list, adds its paths in order and compares Paths(), newest first.
// A repeated path moves to the front instead of appearing twice, a fifth path pushes the oldest
// out, and an empty path or one longer than CIniFile::kMaxValue leaves the list as it was.
TEST(RecentFiles, AddMovesToTheFrontKeepsFourAndNoDuplicates) {
    // One character more than a Program.ini value may hold, so Add must not list it.
    const std::string tooLong(CIniFile::kMaxValue + 1, 'x');
    struct Case {
        const char* what;
        Paths added;
        Paths expected;
    };
    const Case cases[] = {
        {"newest first", {"/a.dat", "/b.dat"}, {"/b.dat", "/a.dat"}},
        {"again moves to the front",
         {"/a.dat", "/b.dat", "/c.dat", "/a.dat"},
         {"/a.dat", "/c.dat", "/b.dat"}},
        {"the oldest goes past four",
         {"/1.dat", "/2.dat", "/3.dat", "/4.dat", "/5.dat"},
         {"/5.dat", "/4.dat", "/3.dat", "/2.dat"}},
        {"an empty path changes nothing", {"/a.dat", ""}, {"/a.dat"}},
        {"a path Program.ini cannot hold is not listed", {"/a.dat", tooLong}, {"/a.dat"}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags any failure with the case's description.
        SCOPED_TRACE(c.what);
        RecentFiles recent;
        for (const std::string& p : c.added) recent.Add(p);
        EXPECT_EQ(recent.Paths(), c.expected);
    }
}

// Remove reports whether the path was on the list: true the first time, false once it is gone. The
// entries left keep their newest-first order.
TEST(RecentFiles, RemovedFileLeavesTheOthersInOrder) {
    RecentFiles recent;
    for (const char* p : {"/a.dat", "/b.dat", "/c.dat"}) recent.Add(p);
    EXPECT_TRUE(recent.Remove("/b.dat"));
    EXPECT_FALSE(recent.Remove("/b.dat"));
    EXPECT_EQ(recent.Paths(), (Paths{"/c.dat", "/a.dat"}));
}

// Save writes the list into the same Program.ini that already holds the Setup section, and a
// second RecentFiles reading it with Load gets the same paths in the same order.
TEST(RecentFiles, KeptInProgramIniBesideTheOtherSettings) {
    TempDir dir;
    WriteTextFile(dir.File("Program.ini"), "[Setup]\r\nModel=VMR-417\r\n");
    CIniFile ini;
    ini.SetPath(dir.File("Program.ini"));

    RecentFiles recent;
    for (const char* p : {"/x/1.dat", "/x/2.dat", "/x/3.dat"}) recent.Add(p);
    ASSERT_TRUE(recent.Save(ini));
    RecentFiles again;
    again.Load(ini);
    EXPECT_EQ(again.Paths(), recent.Paths());

    // A shorter list takes its old keys out.
    recent.Remove("/x/3.dat");
    // Only /x/2.dat is left, so this save writes one key and must take File2 and File3 out of the
    // section.
    recent.Remove("/x/1.dat");
    ASSERT_TRUE(recent.Save(ini));
    again.Load(ini);
    EXPECT_EQ(again.Paths(), (Paths{"/x/2.dat"}));
    // The "gone" default comes back only if File2 no longer exists in the Recent section.
    EXPECT_EQ(ini.GetString(RecentFiles::kSection, "File2", "gone"), "gone");
    // The Setup section written before the list survives every save.
    EXPECT_EQ(ini.GetString("Setup", "Model", ""), "VMR-417");
}

// Without Count the numbered keys are still read. File5 lies past four and is not read. A Count
// that is not a number is ignored, duplicates collapse to one entry and an empty value is skipped.
// Count=0 yields no entries even though File1 is present, and an empty file yields an empty list.
TEST(RecentFiles, DamagedSectionReadsWhatItCan) {
    struct Case {
        const char* text;
        Paths expected;
    };
    const Case cases[] = {
        {"[Recent]\nFile1=/a.dat\nFile2=/b.dat\n", {"/a.dat", "/b.dat"}},        // no count
        {"[Recent]\nCount=9\nFile1=/a.dat\nFile5=/e.dat\n", {"/a.dat"}},         // past four
        {"[Recent]\nCount=x\nFile1=/a.dat\nFile2=/a.dat\nFile3=\n", {"/a.dat"}}, // duplicates
        {"[Recent]\nCount=0\nFile1=/a.dat\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets its own folder, so no earlier case's Program.ini is read.
        TempDir dir;
        WriteTextFile(dir.File("Program.ini"), c.text);
        CIniFile ini;
        ini.SetPath(dir.File("Program.ini"));
        RecentFiles recent;
        recent.Load(ini);
        EXPECT_EQ(recent.Paths(), c.expected);
    }
}

// The number shown is the zero-based index plus one, so 0 gives "&1" and 3 gives "&4". An "&"
// inside the path is doubled so the menu shows it as a character.
TEST(RecentFiles, MenuTextNumbersTheEntryAndShowsAmpersands) {
    EXPECT_EQ(RecentMenuText(0, "/home/a/club.dat"), "&1 /home/a/club.dat");
    EXPECT_EQ(RecentMenuText(3, "/R&D/b.dat"), "&4 /R&&D/b.dat");
    // A long path is shortened in the middle; the file's name stays whole.
    const std::string deep = "/home/a/" + std::string(200, 'd') + "/club.dat";
    const std::string shown = ShortenedPath(deep);
    EXPECT_EQ(shown, "/home/a/" + std::string(42, 'd') + "\u2026/club.dat");
    // Here the name alone is too long, so no folder is kept and the name loses its start. The
    // result is again 60 characters: 1 + 55 + 4.
    const std::string longName = "/x/" + std::string(80, 'n') + ".dat";
    EXPECT_EQ(ShortenedPath(longName), "\u2026" + std::string(55, 'n') + ".dat");
    // Characters, not bytes, are counted; none is cut in two.
    const std::string umlauts = "/" + std::string(40, 'u') + "/" + [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "\xC3\xBC";
        return s;
    }() + ".dat";
    // The front of the path is kept, as in the first case.
    EXPECT_EQ(ShortenedPath(umlauts).substr(0, 5), "/uuuu");
    // The first whole two-byte character comes right after the "/" that starts the kept name, so
    // the name begins on a character boundary.
    EXPECT_EQ(ShortenedPath(umlauts).find("\xC3\xBC"), ShortenedPath(umlauts).find("/\xC3") + 1);
}

// A file name that would break Program.ini apart (the path is the user's own
// choice, any byte but "/" and NUL) is left off the list, and nothing of it
// reaches another section.
TEST(RecentFiles, ANameWithALineBreakInjectsNothing) {
    TempDir dir;
    WriteTextFile(dir.File("Program.ini"), "[Setup]\nCOM=/dev/ttyUSB0\n");
    CIniFile ini;
    ini.SetPath(dir.File("Program.ini"));
    RecentFiles recent;
    recent.Add("/a.dat");
    // Each of these two paths holds a line break ("\n", then "\r\n") that would start new lines in
    // Program.ini. Add refuses both, so only /a.dat stays listed.
    recent.Add("/tmp/a\n[Setup]\nCOM=ttyEVIL\n.dat");
    recent.Add("/tmp/b\r\nCOM=ttyEVIL.dat");
    EXPECT_EQ(recent.Paths(), (Paths{"/a.dat"}));
    ASSERT_TRUE(recent.Save(ini));
    // The COM value in Setup is unchanged after the save.
    EXPECT_EQ(ini.GetString("Setup", "COM", ""), "/dev/ttyUSB0");
}

// An entry longer than any path is dropped at load and leaves the file; keys
// past the count go when the list is saved.
TEST(RecentFiles, OverlongAndStaleEntriesLeaveProgramIni) {
    TempDir dir;
    // A value of 1 << 20 characters, far longer than any path.
    const std::string huge(1 << 20, 'x');
    // Count=2 covers File1 and File2, while File3 lies past the count.
    WriteTextFile(dir.File("Program.ini"), "[Setup]\nCOM=/dev/ttyUSB0\n[Recent]\nCount=2\nFile1=" +
                                               huge + "\nFile2=/b.dat\nFile3=/stale.dat\n");
    CIniFile ini;
    ini.SetPath(dir.File("Program.ini"));
    RecentFiles recent;
    recent.Load(ini);
    EXPECT_EQ(recent.Paths(), (Paths{"/b.dat"}));
    // Load alone rewrites the file. /b.dat is renumbered to File1 under Count=1, the overlong
    // value and File3 are removed, and Setup stays byte for byte.
    const std::string after = ReadTextFile(dir.File("Program.ini"));
    EXPECT_EQ(after, "[Setup]\nCOM=/dev/ttyUSB0\n[Recent]\nCount=1\nFile1=/b.dat\n");
}

// StartUpSettings reads Program.ini from places.exeDir. SaveVerifyAfterWrite writes the flag there
// without dropping the other Setup keys.
TEST(VerifyAfterWriteSetting, OffByDefaultAndKeptWhenToggled) {
    TempDir dir;
    SettingsPlaces places;
    places.exeDir = dir.Path();
    WriteTextFile(dir.File("Program.ini"), "[Setup]\nModel=VMR-417\n");
    CIniFile ini;
    // The file has no such key yet, so the flag reads false.
    EXPECT_FALSE(StartUpSettings(places, ini).VerifyAfterWrite);
    ASSERT_TRUE(SaveVerifyAfterWrite(ini, true));
    CIniFile again;
    // A fresh CIniFile sees the saved value, so the flag comes from the file.
    EXPECT_TRUE(StartUpSettings(places, again).VerifyAfterWrite);
    EXPECT_NE(ReadTextFile(dir.File("Program.ini")).find("Model=VMR-417"), std::string::npos);
    ASSERT_TRUE(SaveVerifyAfterWrite(ini, false));
    // Turning the flag off through ini is also seen when again is read a second time.
    EXPECT_FALSE(StartUpSettings(places, again).VerifyAfterWrite);
}

} // namespace
} // namespace vmr
