/*
 * Tests CIniFile, which reads and edits an ini file line by line, and StartUpSettings and
 * SaveComPort, which pick the Program.ini to use and fill AppSettings from it. A CIniFile is first
 * pointed at a file with SetFile or SetPath. Lookups then match sections and keys
 * case-insensitively, trim blanks and surrounding double quotes, cut values at 255 characters and
 * fall back to the given default. Writes change only the affected line and refuse what could not
 * be read back. The settings tests build a throwaway install tree and check both the portable
 * layout and the installed one.
 */
#include "TestSupport.h"

#include "app/IniFile.h"
#include "app/Settings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vmr {
namespace {

using test::ReadTextFile;
using test::TempDir;
using test::WriteTextFile;

// Model=wrong sits in another section and must not leak into Setup, while ' com = COM3 ' is
// trimmed to COM3 and the quotes round Company are dropped.
TEST(IniFile, ReadsLikeThePrivateProfileFunctions) {
    TempDir dir;
    // As the Windows program leaves it: CRLF, comments, odd case and spacing.
    WriteTextFile(dir.File("Program.ini"),
                  "; settings\r\n[other]\r\nModel=wrong\r\n[SETUP]\r\n  com = COM3  \r\n"
                  "model=VMR-417\r\nCompany=\"Korvane\"\r\n[setup]\r\nExtra=1\r\n");
    CIniFile ini;
    ini.SetFile(dir.Path() + "/", "Program.ini");
    EXPECT_EQ(ini.GetString("Setup", "COM", ""), "COM3");
    EXPECT_EQ(ini.GetString("setup", "Model", ""), "VMR-417");
    EXPECT_EQ(ini.GetString("Setup", "Company", ""), "Korvane");
    EXPECT_EQ(ini.GetString("Setup", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.GetString("Nowhere", "COM", "d"), "d");
    EXPECT_EQ(ini.GetString("Setup", "", "keyless"), "keyless");
    ini.SetFile(dir.Path() + "/", "None.ini");
    EXPECT_EQ(ini.GetString("Setup", "COM", "x"), "x");
}

TEST(IniFile, ValuesAreCutAt255Characters) {
    TempDir dir;
    WriteTextFile(dir.File("p.ini"), "[Setup]\nModel=" + std::string(300, 'M') + "\n");
    CIniFile ini;
    ini.SetPath(dir.File("p.ini"));
    EXPECT_EQ(ini.GetString("Setup", "Model", ""), std::string(255, 'M'));
}

TEST(IniFile, WriteKeepsTheRestOfTheFile) {
    TempDir dir;
    const std::string before = "; keep me\r\n[Setup]\r\nModel=VMR-417\r\nCOM=COM1\r\n"
                               "Company=Korvane\r\n\r\n[Other]\r\nX=1\r\n";
    WriteTextFile(dir.File("p.ini"), before);
    CIniFile ini;
    ini.SetPath(dir.File("p.ini"));
    // Section and key match case-insensitively, so the existing COM line is replaced in place with
    // the key spelled as written; the comment, the CRLF ends, the blank line and the other section
    // stay byte for byte.
    ASSERT_TRUE(ini.WriteString("setup", "com", "/dev/ttyUSB0"));
    EXPECT_EQ(ReadTextFile(dir.File("p.ini")),
              "; keep me\r\n[Setup]\r\nModel=VMR-417\r\ncom=/dev/ttyUSB0\r\n"
              "Company=Korvane\r\n\r\n[Other]\r\nX=1\r\n");
    ASSERT_TRUE(ini.WriteString("Other", "Y", "2"));
    ASSERT_TRUE(ini.WriteString("New", "Z", "3"));
    EXPECT_EQ(ini.GetString("Other", "Y", ""), "2");
    EXPECT_EQ(ini.GetString("New", "Z", ""), "3");
    EXPECT_EQ(ini.GetString("Other", "X", ""), "1");
    EXPECT_NE(ReadTextFile(dir.File("p.ini")).find("X=1\r\nY=2\r\n"), std::string::npos);
}

TEST(IniFile, WriteCreatesTheFileAndRefusesEmptyKeysOrValues) {
    TempDir dir;
    CIniFile ini;
    ini.SetPath(dir.File("new.ini"));
    // Both are refused before anything is written, so no file is created.
    EXPECT_FALSE(ini.WriteString("Setup", "COM", ""));
    EXPECT_FALSE(ini.WriteString("Setup", "", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.ini")));
    ASSERT_TRUE(ini.WriteString("Setup", "COM", "/dev/ttyUSB1"));
    EXPECT_EQ(ReadTextFile(dir.File("new.ini")), "[Setup]\nCOM=/dev/ttyUSB1\n");
    ini.SetPath(dir.File("missing-folder/x.ini"));
    EXPECT_FALSE(ini.WriteString("Setup", "COM", "x"));
}

// A value written is the value read back, whatever its ends look like; what
// could not be read back as itself (a line break would start a key or a
// section of its own) is refused and leaves the file as it was.
TEST(IniFile, WrittenValuesReadBackAsThemselvesOrAreRefused) {
    TempDir dir;
    WriteTextFile(dir.File("p.ini"), "[Setup]\nCOM=/dev/ttyUSB0\n");
    CIniFile ini;
    ini.SetPath(dir.File("p.ini"));
    // Each value has something a reader might strip or take as syntax: blanks or tabs at its ends,
    // quotes, an equals sign, a comment mark, brackets, or the full 255 characters.
    const std::vector<std::string> values = {
        " lead",  "trail ", "\ttab\t", "\"quoted\"", "'single'",   "\"",
        "\"half", "a=b",    "; semi",  "[x]",        "\" both \"", std::string(255, 'v')};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(ini.WriteString("Recent", "File1", value));
        EXPECT_EQ(ini.GetString("Recent", "File1", ""), value);
    }
    const std::string before = ReadTextFile(dir.File("p.ini"));
    struct Refused {
        const char* what;
        std::string section, key, value;
    };
    // None of these could be read back as written: a line break starts a line of its own, 256
    // characters is one past what a read returns, and '=' or brackets in a key or section would be
    // read as syntax.
    const Refused refused[] = {
        {"line feed", "Recent", "File1", "a\n[Setup]\nCOM=ttyEVIL\n.dat"},
        {"carriage return", "Recent", "File1", "a\r[Setup]"},
        {"NUL", "Recent", "File1", std::string("a\0b", 3)},
        {"too long", "Recent", "File1", std::string(256, 'v')},
        {"key with =", "Recent", "COM=x", "1"},
        {"key as a section", "Recent", "[Setup]", "1"},
        {"key with a line feed", "Recent", "K\nCOM", "1"},
        {"section with ]", "Setup]\n[Setup", "COM", "1"},
        {"section with a line feed", "A\nB", "COM", "1"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(ini.WriteString(r.section, r.key, r.value));
    }
    EXPECT_EQ(ReadTextFile(dir.File("p.ini")), before);
    EXPECT_EQ(ini.GetString("Setup", "COM", ""), "/dev/ttyUSB0");
}

// Only the first section of a name is read and written: a second one, however
// it got there, cannot override a setting.
TEST(IniFile, TheFirstSectionOfANameWins) {
    TempDir dir;
    WriteTextFile(dir.File("p.ini"),
                  "[Setup]\nModel=VMR-417\n[Recent]\nFile1=/a.dat\n[setup]\nCOM=ttyEVIL\n");
    CIniFile ini;
    ini.SetPath(dir.File("p.ini"));
    EXPECT_EQ(ini.GetString("Setup", "COM", "none"), "none");
    std::string value;
    // Lookup reports whether the key was found and fills value; it is not found here, because only
    // the first Setup section is searched.
    EXPECT_FALSE(ini.Lookup("Setup", "COM", value));
    // The write appends COM to the first Setup section after Model and leaves the COM line of the
    // second section as it was.
    ASSERT_TRUE(ini.WriteString("Setup", "COM", "/dev/ttyUSB0"));
    EXPECT_EQ(ini.GetString("Setup", "COM", ""), "/dev/ttyUSB0");
    // RemoveKey drops only the key line; the now empty [Recent] header stays.
    ASSERT_TRUE(ini.RemoveKey("Recent", "File1"));
    EXPECT_EQ(ReadTextFile(dir.File("p.ini")),
              "[Setup]\nModel=VMR-417\nCOM=/dev/ttyUSB0\n[Recent]\n[setup]\nCOM=ttyEVIL\n");
}

// A throwaway install tree: bin stands for the program folder, config/vmrprog for the user's
// settings, the docs folder for data and share for delivered files, and places hands these four to
// StartUpSettings. Only the four top folders exist beforehand.
struct Install {
    TempDir dir;
    SettingsPlaces places;
    Install() {
        for (const char* d : {"bin", "config", "docs", "share"})
            std::filesystem::create_directories(dir.File(d));
        places = {dir.File("bin"), dir.File("config/vmrprog"), dir.File("docs/VMR Programmer"),
                  dir.File("share")};
    }
};

// A Program.ini beside the program makes the install portable: that ini is used, and the help
// file, data folder and default data all resolve inside bin, with DATA created on start.
TEST(Settings, PortableInstallUsesTheProgramFolder) {
    Install in;
    WriteTextFile(in.dir.File("bin/Program.ini"),
                  "[Setup]\nCOM=COM4\nModel=VMR-417\nCompany=Korvane\n");
    WriteTextFile(in.dir.File("bin/Default.dat"), "");
    CIniFile ini;
    const AppSettings s = StartUpSettings(in.places, ini);
    EXPECT_TRUE(s.portable);
    EXPECT_EQ(ini.Path(), in.dir.File("bin/Program.ini"));
    EXPECT_EQ(s.AppDir, in.dir.File("bin/"));
    EXPECT_EQ(s.ComPort, "COM4");
    EXPECT_EQ(s.ModelName, "VMR-417");
    EXPECT_EQ(s.ModelDataFile, "VMR-417.dat");
    EXPECT_EQ(s.CompanyName, "Korvane");
    EXPECT_EQ(s.HelpFile, in.dir.File("bin/enHelp.chm"));
    EXPECT_EQ(s.DataDir, in.dir.File("bin/DATA"));
    EXPECT_TRUE(std::filesystem::is_directory(s.DataDir));
    EXPECT_EQ(s.DefaultDataPath, in.dir.File("bin/Default.dat"));
}

// With no ini in bin, the delivered share/Program.ini is copied into config/vmrprog and that copy
// is used; the data folder is the documents one, while the default data is read from share.
TEST(Settings, InstalledProgramCopiesTheDeliveredIniOnce) {
    Install in;
    WriteTextFile(in.dir.File("share/Program.ini"), "[Setup]\nModel=VMR-417\nCompany=Korvane\n");
    WriteTextFile(in.dir.File("share/Default.dat"), "");
    CIniFile ini;
    AppSettings s = StartUpSettings(in.places, ini);
    EXPECT_FALSE(s.portable);
    EXPECT_EQ(ini.Path(), in.dir.File("config/vmrprog/Program.ini"));
    EXPECT_EQ(s.ModelName, "VMR-417");
    EXPECT_EQ(s.ComPort, "");
    EXPECT_EQ(s.DataDir, in.dir.File("docs/VMR Programmer"));
    EXPECT_TRUE(std::filesystem::is_directory(s.DataDir));
    EXPECT_EQ(s.DefaultDataPath, in.dir.File("share/Default.dat"));

    // The port is kept in the user's copy; the delivered file is never touched.
    s.ComPort = "/dev/ttyUSB0";
    ASSERT_TRUE(SaveComPort(ini, s));
    CIniFile again;
    // A second start finds the user's copy already there and reads the saved port from it instead
    // of copying the delivered file again.
    EXPECT_EQ(StartUpSettings(in.places, again).ComPort, "/dev/ttyUSB0");
    EXPECT_EQ(ReadTextFile(in.dir.File("share/Program.ini")),
              "[Setup]\nModel=VMR-417\nCompany=Korvane\n");
}

TEST(Settings, WithoutProgramIniEverythingIsEmpty) {
    Install in;
    CIniFile ini;
    AppSettings s = StartUpSettings(in.places, ini);
    EXPECT_EQ(s.ModelName, "");
    EXPECT_EQ(s.ModelDataFile, ".dat");
    EXPECT_EQ(s.ComPort, "");
    EXPECT_FALSE(SaveComPort(ini, s)); // an empty port writes nothing
    EXPECT_FALSE(std::filesystem::exists(ini.Path()));
}

} // namespace
} // namespace vmr
