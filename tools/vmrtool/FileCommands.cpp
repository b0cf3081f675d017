// vmrtool new, finalise and info: codeplug files without a radio.
#include "vmrtool/Tool.h"

#include "app/FileWriter.h"
#include "app/Settings.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "image/BandTable.h"
#include "image/Codecs.h"
#include "image/CodeplugFile.h"
#include "image/OptionTables.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace vmrtool {

namespace {

// Opens IN as the program's Open command does; sets exitCode on failure.
bool OpenCodeplug(const std::string& path, Codeplug& cp, vmr::BandLimitCache& cache,
                  int& exitCode) {
    // LoadCodeplug is called without its restoreTones argument, so the declaration's default
    // applies. Band limits are refreshed only after a successful load. On failure the caller's
    // cache is left as it was, and exitCode holds the status LoadCodeplug chose.
    if (!LoadCodeplug(path, cp.image, cp.tones, exitCode)) return false;
    vmr::RefreshBandLimits(cache, cp.image);
    return true;
}

// Passes a Codeplug's image and tone table to SaveCodeplug together. It returns false with
// exitCode set to kCantCreate when the write fails.
bool Save(const std::string& path, const Codeplug& cp, int& exitCode) {
    return SaveCodeplug(path, cp.image, cp.tones, exitCode);
}

// An unset limit prints as "-" so every column of the info table has a cell.
std::string LimitText(const vmr::layout::ConstRecord& band, const vmr::layout::FieldDef& limit) {
    return vmr::IsLimitSet(band, limit) ? vmr::FormatFreqText(band.Get(limit)) : std::string("-");
}

// Right-pads with spaces up to width. A longer string comes back whole, so an over-long cell
// shifts the later columns right rather than being cut.
std::string Pad(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Each byte of the write-date record is BCD, decoded by BcdToByte and zero-padded to two digits.
// For example, year bytes 0x34 then 0x12 print as "1234", and month 0x05 prints as "05".
std::string DateText(const vmr::RadioImage& image) {
    namespace date = vmr::layout::writeDate;
    const vmr::layout::ConstRecord rec(image, date::kRegion);
    const auto two = [](std::uint8_t b) {
        const int v = vmr::BcdToByte(b);
        return (v < 10 ? "0" : "") + std::to_string(v);
    };
    // The year is stored low part first: year mod 100, then year div 100.
    const auto year = rec.Raw(date::kYear);
    const std::uint8_t month = rec.Raw(date::kMonth)[0];
    const std::uint8_t day = rec.Raw(date::kDay)[0];
    // 0xFF in the year's low byte or in the month means no date was written, so the text is
    // "never". The day byte is not checked.
    if (year[0] == 0xFF || month == 0xFF) return "never";
    return two(year[1]) + two(year[0]) + "-" + two(month) + "-" + two(day);
}

// Builds its own start-up cache, then refreshes and re-enables it from this image. The Enabled
// column therefore follows the file's band table, not any cache the caller used to open it.
void PrintInfo(const Codeplug& cp, std::ostream& out) {
    const vmr::RadioImage& img = cp.image;
    vmr::BandLimitCache cache = vmr::BandLimitCache::StartUp();
    vmr::RefreshBandLimits(cache, img);
    vmr::RecomputeBandEnables(cache, img);

    namespace id = vmr::layout::identity;
    const vmr::layout::ConstRecord identity(img, id::kRegion);
    out << "Model:          " << identity.Text(id::kModelCode) << " (name "
        << identity.Text(id::kModelName) << ", serial " << identity.Text(id::kSerial)
        << ", firmware " << identity.Text(id::kFirmware) << ")\n";
    out << "Last programmed: " << DateText(img) << "\n";
    // Protection is shown as "yes" only when the byte at the read-protection address equals
    // kProtected; any other value prints "no".
    out << "Read protected: "
        << (img[vmr::layout::readProtection::kAddress] == vmr::layout::readProtection::kProtected
                ? "yes"
                : "no")
        << "\n\n";
    out << "Band  Enabled  Rx lower   Rx upper   Tx lower   Tx upper\n";
    for (int b = 0; b < vmr::kBandCount; ++b) {
        namespace bands = vmr::layout::bandTable;
        const vmr::layout::ConstRecord r(img, bands::kRegion, b);
        out << Pad(std::string(vmr::BandNames[static_cast<std::size_t>(b)]), 6)
            << Pad(cache.Enabled[b] ? "yes" : "no", 9) << Pad(LimitText(r, bands::kRxLower), 11)
            << Pad(LimitText(r, bands::kRxUpper), 11) << Pad(LimitText(r, bands::kTxLower), 11)
            << LimitText(r, bands::kTxUpper) << "\n";
    }
    // Bank A counts channels 1 to kChannelsPerBank, and bank B counts from 801 to kChannelCount.
    // The "of 800" in the printed text is fixed and not taken from those constants.
    int bankA = 0, bankB = 0;
    for (int n = 1; n <= vmr::kChannelsPerBank; ++n) bankA += !vmr::IsChannelEmpty(img, n);
    for (int n = 801; n <= vmr::kChannelCount; ++n) bankB += !vmr::IsChannelEmpty(img, n);
    out << "\nChannels in use: bank A " << bankA << " of 800, bank B " << bankB << " of 800\n";
    // The stored standard indexes FiveToneStandardNames only when it is below 16. Larger values
    // print as a number, so a byte of 0x20 prints "unknown (32)".
    const int standard = img[vmr::addr::kFiveToneStandardCopy];
    out << "Five-tone standard: "
        << (standard < 16
                ? std::string(vmr::FiveToneStandardNames[static_cast<std::size_t>(standard)])
                : "unknown (" + std::to_string(standard) + ")")
        << "\n";
}

} // namespace

// The input path's kind is checked before any read. Failures map to exit statuses: a rejected path
// or an open error gives kNoInput, a file that is not a codeplug gives kDataErr, and other read
// errors give kIoErr. RestoreToneStandards runs only after a successful read and only when
// restoreTones is set.
bool LoadCodeplug(const std::string& path, vmr::RadioImage& image, vmr::ToneStandardTable& tones,
                  int& exitCode, bool restoreTones) {
    // A FIFO would keep the read waiting for ever, a folder has no size.
    if (const vmr::FileResult kind = vmr::CheckInputPath(path); !kind.ok) {
        Complain(kind.error);
        exitCode = kNoInput;
        return false;
    }
    const vmr::FileResult r = vmr::ReadCodeplugFile(path, image, tones);
    if (r.ok) {
        if (restoreTones) vmr::RestoreToneStandards(tones);
        return true;
    }
    if (r.code == vmr::FileError::NotCodeplug) {
        Complain(path + " is not a codeplug file. " + r.error);
        exitCode = kDataErr;
    } else {
        Complain(r.error);
        exitCode = r.code == vmr::FileError::Open ? kNoInput : kIoErr;
    }
    return false;
}

// The default data's path comes from FindDefaultData, and a failed load reports that path with
// kNoInput. Slots are seeded from a fresh start-up band cache, not one derived from the loaded
// image.
bool LoadDefaultCodeplug(vmr::RadioImage& image, vmr::ToneStandardTable& tones, int& exitCode) {
    const std::string def = FindDefaultData();
    if (!vmr::LoadDefaultData(def, image, tones)) {
        Complain("cannot load the default codeplug " + def);
        exitCode = kNoInput;
        return false;
    }
    vmr::SeedDefaultSlots(image, vmr::BandLimitCache::StartUp());
    return true;
}

// The commands call this before writing anything, so an unusable output path fails with
// kCantCreate.
bool CheckOutput(const std::string& path, int& exitCode) {
    const vmr::FileResult r = vmr::CheckOutputPath(std::filesystem::path(path));
    if (r.ok) return true;
    Complain(r.error);
    exitCode = kCantCreate;
    return false;
}

bool SaveCodeplug(const std::string& path, const vmr::RadioImage& image,
                  const vmr::ToneStandardTable& tones, int& exitCode) {
    // The name's bytes as given: a file name need not be UTF-8.
    const vmr::FileResult r = vmr::WriteCodeplugFile(std::filesystem::path(path), image, tones);
    if (r.ok) return true;
    Complain(r.error);
    exitCode = kCantCreate;
    return false;
}

// Every message goes to standard error with the "vmrtool: " prefix and a newline.
void Complain(const std::string& message) {
    std::cerr << "vmrtool: " << message << "\n";
}

// Resolves the running executable through the /proc/self/exe link. An empty string means the link
// could not be read, and FindDefaultData then skips the two executable-relative places.
std::string ProgramDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

// Search order: Default.dat beside the executable, then ../share/vmrprog beside bin/, then the
// compiled-in data directory. The first two count only if they are regular files.
std::string FindDefaultData() {
    std::error_code ec;
    const std::string exeDir = ProgramDir();
    const std::filesystem::path beside = std::filesystem::path(exeDir) / "Default.dat";
    if (!exeDir.empty() && std::filesystem::is_regular_file(beside, ec)) return beside.string();
    // An installed tree may have been moved as a whole (or installed under
    // another prefix): its data folder then lies beside bin/ as share/vmrprog.
    if (!exeDir.empty()) {
        const std::filesystem::path relocated =
            std::filesystem::path(exeDir) / ".." / "share" / "vmrprog" / "Default.dat";
        if (std::filesystem::is_regular_file(relocated, ec))
            return std::filesystem::canonical(relocated, ec).string();
    }
    // The install-directory path is returned even if no file is there, so LoadDefaultCodeplug
    // reports the failure with this path.
    return vmr::WithTrailingSeparator(VMR_DATA_INSTALL_DIR) + "Default.dat";
}

// Each option is bound to a string held by a shared_ptr that the callback captures, so the value
// outlives this function until the command runs. exitCode becomes kOk only after the last step
// succeeds; otherwise it keeps what the failing helper set.
void RegisterFileCommands(CLI::App& app, int& exitCode) {
    {
        auto* cmd = app.add_subcommand("new", "Write a new codeplug from the factory default data");
        auto out = std::make_shared<std::string>();
        cmd->add_option("-o,--output", *out, "Codeplug file to write")->required();
        cmd->callback([out, &exitCode] {
            if (!CheckOutput(*out, exitCode)) return;
            Codeplug cp;
            if (!LoadDefaultCodeplug(cp.image, cp.tones, exitCode)) return;
            if (Save(*out, cp, exitCode)) exitCode = kOk;
        });
    }
    {
        auto* cmd = app.add_subcommand(
            "finalise", "Recompute the derived areas of a codeplug as the channel table does");
        auto in = std::make_shared<std::string>();
        auto out = std::make_shared<std::string>();
        cmd->add_option("input", *in, "Codeplug file to read")->required();
        cmd->add_option("-o,--output", *out, "Codeplug file to write")->required();
        cmd->callback([in, out, &exitCode] {
            Codeplug cp;
            vmr::BandLimitCache cache = vmr::BandLimitCache::StartUp();
            // The input is opened before the output is checked, so an unreadable input is reported
            // first. Band enables are recomputed before FinaliseImage, which takes the updated
            // cache.
            if (!OpenCodeplug(*in, cp, cache, exitCode)) return;
            if (!CheckOutput(*out, exitCode)) return;
            vmr::RecomputeBandEnables(cache, cp.image);
            vmr::FinaliseImage(cp.image, cache);
            if (Save(*out, cp, exitCode)) exitCode = kOk;
        });
    }
    {
        auto* cmd = app.add_subcommand("info", "Print a short summary of a codeplug");
        auto in = std::make_shared<std::string>();
        cmd->add_option("input", *in, "Codeplug file to read")->required();
        cmd->callback([in, &exitCode] {
            Codeplug cp;
            vmr::BandLimitCache cache = vmr::BandLimitCache::StartUp();
            if (!OpenCodeplug(*in, cp, cache, exitCode)) return;
            PrintInfo(cp, std::cout);
            exitCode = kOk;
        });
    }
}

} // namespace vmrtool
