/*
 * Decides at start-up where Program.ini, the data folder and Default.dat live, points the CIniFile
 * at the chosen Program.ini and reads the settings from it. The two Save functions write through
 * that same ini, so they only reach the right file after StartUpSettings has set it. Filesystem
 * errors are caught in ec and never thrown.
 */
#include "app/Settings.h"

#include <filesystem>

namespace vmr {

namespace fs = std::filesystem;

std::string WithTrailingSeparator(const std::string& dir) {
    // An empty folder stays empty, so callers can test the result's emptiness to mean "no such
    // folder given".
    if (dir.empty()) return dir;
    const char last = dir.back();
    // A '/' is accepted as well as the platform's separator, so "C:/x/" is kept as it is.
    if (last == '/' || last == static_cast<char>(fs::path::preferred_separator)) return dir;
    return dir + static_cast<char>(fs::path::preferred_separator);
}

AppSettings StartUpSettings(const SettingsPlaces& places, CIniFile& ini) {
    AppSettings s;
    std::error_code ec;
    s.AppDir = WithTrailingSeparator(places.exeDir);
    const std::string installed = WithTrailingSeparator(places.installedDataDir);

    // An error while checking counts as no file, which gives a non-portable set-up.
    s.portable = fs::is_regular_file(s.AppDir + "Program.ini", ec);
    if (s.portable || places.userConfigDir.empty()) {
        ini.SetFile(s.AppDir, "Program.ini");
    } else {
        const std::string configDir = WithTrailingSeparator(places.userConfigDir);
        ini.SetFile(configDir, "Program.ini");
        // The copy is made only when the user has no Program.ini yet; an existing one is never
        // overwritten. If the copy fails, reads fall back to their defaults.
        if (!fs::exists(ini.Path(), ec) && !installed.empty() &&
            fs::is_regular_file(installed + "Program.ini", ec)) {
            fs::create_directories(configDir, ec);
            fs::copy_file(installed + "Program.ini", ini.Path(), ec);
        }
    }

    s.ComPort = ini.GetString("Setup", "COM", "");
    s.HelpFile = s.AppDir + s.HelpFile;
    s.ModelName = ini.GetString("Setup", "Model", "");
    // Follows the Model read just above: "VMR-417" gives "VMR-417.dat".
    s.ModelDataFile = s.ModelName + ".dat";
    s.CompanyName = ini.GetString("Setup", "Company", "");
    // Only the exact text "1" turns verification on; "true" or "2" read as off.
    s.VerifyAfterWrite = ini.GetString(kProgramSection, kVerifyAfterWriteKey, "0") == "1";

    if (s.portable || places.userDataDir.empty())
        s.DataDir = s.AppDir + "DATA";
    else
        s.DataDir = places.userDataDir;
    if (!fs::exists(s.DataDir, ec)) fs::create_directories(s.DataDir, ec);

    s.DefaultDataPath = s.AppDir + "Default.dat";
    // The copy beside the program wins. When neither copy exists, the path stays beside the
    // program.
    if (!fs::is_regular_file(s.DefaultDataPath, ec) && !installed.empty() &&
        fs::is_regular_file(installed + "Default.dat", ec))
        s.DefaultDataPath = installed + "Default.dat";
    return s;
}

bool SaveComPort(const CIniFile& ini, const AppSettings& settings) {
    return ini.WriteString("Setup", "COM", settings.ComPort);
}

bool SaveVerifyAfterWrite(const CIniFile& ini, bool verify) {
    return ini.WriteString(kProgramSection, kVerifyAfterWriteKey, verify ? "1" : "0");
}

} // namespace vmr
