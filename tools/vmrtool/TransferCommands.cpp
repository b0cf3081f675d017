// vmrtool read, write, verify and ports: the radio link from the command line.
#include "vmrtool/Tool.h"

#include "app/Backup.h"
#include "app/IniFile.h"
#include "link/LinkPort.h"
#include "link/TransferForm.h"
#include "link/TransferWorker.h"
#include "link/Verify.h"
#include "vmrtool/TerminalPort.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
// isatty and fileno under the names each platform's headers give them, so IsTerminal is written
// once.
#define VMR_ISATTY _isatty
#define VMR_FILENO _fileno
#else
#include <termios.h>
#include <unistd.h>
#define VMR_ISATTY isatty
#define VMR_FILENO fileno
#endif

namespace vmrtool {

namespace {

// Ctrl+C asks the running transfer to stop after its current block, as the
// dialog's "Exit" does; a second Ctrl+C ends the program at once.
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
// Points at the cancel flag of the transfer in progress while an InterruptToStop lives, and is
// null otherwise, so a signal between transfers changes nothing. The static_assert above requires
// the atomic to be lock free because the handler stores to it.
std::atomic<bool>* gCancel = nullptr;
extern "C" void OnInterrupt(int) {
    if (gCancel) gCancel->store(true);
}

class InterruptToStop {
public:
    // Points the handler at this transfer's cancel flag and installs it for SIGINT (on POSIX also
    // for SIGTERM), keeping the previous handlers for the destructor.
    explicit InterruptToStop(vmr::TransferFlags& flags) {
        gCancel = &flags.TransferCancel;
#ifdef _WIN32
        previous_ = std::signal(SIGINT, OnInterrupt);
#else
        struct sigaction sa {};
        sa.sa_handler = OnInterrupt;
        // SA_RESETHAND restores the default action once the handler has run, so the first signal
        // only sets the cancel flag and a second one ends the program.
        sa.sa_flags = SA_RESETHAND; // no SA_RESTART: a prompt waiting for input gives up
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGINT, &sa, &previousInt_);
        ::sigaction(SIGTERM, &sa, &previousTerm_);
#endif
    }
    // Restores the handlers the constructor saved and clears gCancel before the flags it points at
    // go out of scope in RunTransfer.
    ~InterruptToStop() {
#ifdef _WIN32
        std::signal(SIGINT, previous_);
#else
        ::sigaction(SIGINT, &previousInt_, nullptr);
        ::sigaction(SIGTERM, &previousTerm_, nullptr);
#endif
        gCancel = nullptr;
    }
    InterruptToStop(const InterruptToStop&) = delete;
    InterruptToStop& operator=(const InterruptToStop&) = delete;

private:
#ifdef _WIN32
    void (*previous_)(int) = nullptr;
#else
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
#endif
};

bool IsTerminal(std::FILE* f) {
    return VMR_ISATTY(VMR_FILENO(f)) != 0;
}

// Reads the access code from the terminal without showing it. Empty when the
// terminal gives nothing (end of input, or Ctrl+C).
std::optional<std::string> PromptAccessCode() {
    std::cerr << "The radio is read-protected. Access code: " << std::flush;
#ifdef _WIN32
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
#else
    // Echo is turned off only when stdin's terminal settings can be read. The saved settings are
    // put back after the loop on every path, including end of input and an interrupted read.
    termios saved{};
    const bool canHide = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (canHide) {
        termios hidden = saved;
        hidden.c_lflag &= static_cast<tcflag_t>(~ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    std::string line;
    bool complete = false;
    // Reads one byte at a time so nothing past the line is consumed. A line ends at a newline or a
    // carriage return, and characters past the 64th are read but dropped.
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n <= 0) break; // end of input, or interrupted
        if (c == '\n' || c == '\r') {
            complete = true;
            break;
        }
        if (line.size() < 64) line.push_back(c);
    }
    if (canHide) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << "\n";
    // Input that stopped without a line end yields no code, which AskAccessCode treats as a
    // missing code; an empty line that did end is returned as an empty string.
    if (!complete) return std::nullopt;
#endif
    return line;
}

// The transfer dialog of the command line: a bar on a terminal, plain
// percentage lines otherwise, messages on standard error.
class TerminalPanel : public vmr::TransferPanel {
public:
    // Sizes the progress range by the block count of the direction and draws a bar only when
    // standard error is a terminal. A password given on the command line is kept so the radio is
    // answered without a prompt.
    TerminalPanel(vmr::TransferDirection direction, std::optional<std::string> password)
        : upper_(direction == vmr::TransferDirection::Read ? vmr::kReadBlocks : vmr::kWriteBlocks),
          verb_(direction == vmr::TransferDirection::Read ? "Reading" : "Writing"),
          password_(std::move(password)), bar_(IsTerminal(stderr)) {}

    bool CodeMissing() const { return codeMissing_; }

    int ProgressUpper() override { return upper_; }
    // Each step counts one block; SetPercentText works out the percentage from this count, not
    // from the text it is given.
    int StepProgress() override { return ++position_; }
    // With upper_ 200 and position_ 50, percent is 25 and filled is 10 of the 40 columns. On a
    // terminal the bar is redrawn in place with a carriage return. Otherwise a line is printed
    // once per tenth, so a run from 0 to upper_ prints at most eleven lines.
    void SetPercentText(const std::string& text) override {
        const int percent = position_ * 100 / upper_;
        if (bar_) {
            constexpr int kWidth = 40;
            const int filled = position_ * kWidth / upper_;
            // barShown_ is false after EndBar, which forces a redraw even when the numbers are
            // unchanged, so the bar comes back after a message.
            if (barShown_ && filled == lastFilled_ && percent == lastPercent_) return;
            lastFilled_ = filled;
            lastPercent_ = percent;
            std::cerr << "\r" << verb_ << " [" << std::string(filled, '#')
                      << std::string(kWidth - filled, '-') << "] " << text << std::flush;
            barShown_ = true;
        } else if (percent / 10 != lastTenth_) {
            lastTenth_ = percent / 10;
            std::cerr << verb_ << " " << text << "\n";
        }
    }
    void DisableStart() override {}
    void SetSucceeded(bool) override {}
    void RequestClose() override { EndBar(); }
    // The bar's line is ended first so the message starts on a fresh line; it then goes through
    // Complain with the hint the link code adds.
    void ShowMessage(const std::string& text) override {
        EndBar();
        Complain(vmr::TransferMessageWithHint(text));
    }
    // A --password value is checked without a prompt. With none, a prompt is shown only when stdin
    // is a terminal. No terminal, or no line typed, marks the code as missing so RunTransfer can
    // point at --password instead of saying the code was refused.
    bool AskAccessCode() override {
        EndBar();
        if (password_) return vmr::AccessCodeMatches(*password_);
        if (!IsTerminal(stdin)) {
            codeMissing_ = true;
            return false;
        }
        const std::optional<std::string> typed = PromptAccessCode();
        if (!typed) {
            codeMissing_ = true;
            return false;
        }
        return vmr::AccessCodeMatches(*typed);
    }

private:
    void EndBar() {
        if (barShown_) std::cerr << "\n";
        barShown_ = false;
    }

    int upper_;
    const char* verb_;
    std::optional<std::string> password_;
    bool bar_;
    bool barShown_ = false;
    int position_ = 0;
    int lastTenth_ = -1;
    int lastFilled_ = -1;
    int lastPercent_ = -1;
    bool codeMissing_ = false;
};

// Runs one transfer on a fresh TerminalPort with Ctrl+C wired to the cancel flag, and turns the
// worker's outcome into an exit status. onReady is handed to the worker inside the job.
int RunTransfer(vmr::TransferDirection direction, const std::string& port,
                const std::optional<std::string>& password, vmr::RadioImage& image,
                std::function<void()> onReady = {}) {
    vmr::TransferFlags flags;
    TerminalPanel panel(direction, password);
    vmr::TransferJob job;
    job.direction = direction;
    job.portPath = port;
    job.onReady = std::move(onReady);
    vmr::TransferOutcome outcome;
    {
        InterruptToStop interrupts(flags);
        TerminalPort serial;
        flags.TransferBusy = true;
        outcome = vmr::TransferWorker(job, image, serial, panel, flags);
    }
    // Read after the worker returns. Ctrl+C also cuts the access code prompt short, so an
    // AccessRefused outcome with this flag set falls through to the stopped report and
    // kInterrupted (130).
    const bool interrupted = flags.TransferCancel.load();
    switch (outcome) {
    case vmr::TransferOutcome::Success:
        return kOk;
    case vmr::TransferOutcome::OpenFailed:
        return kUnavailable;
    case vmr::TransferOutcome::CommunicationError:
        return kProtocol;
    case vmr::TransferOutcome::AccessRefused:
        if (interrupted) break;
        if (panel.CodeMissing())
            Complain("the radio is read-protected: give its access code with --password");
        else
            Complain("access code refused");
        return kNoPerm;
    case vmr::TransferOutcome::Stopped:
        break;
    }
    // Stopped, and a refusal after Ctrl+C, end here with a message saying what the direction
    // leaves behind.
    Complain(direction == vmr::TransferDirection::Read
                 ? "read stopped; nothing was saved"
                 : "write stopped; the radio holds the blocks sent so far");
    return kInterrupted;
}

// Option values of one transfer subcommand; each subcommand has its own instance, shared with its
// callback.
struct TransferOptions {
    std::string port;
    std::string file;
    std::string base;
    std::string password;
    bool passwordGiven = false;
    std::string backupDir;
    bool noBackup = false;
    bool verify = false;
};

// An unset or empty variable gives the fallback, so HOME set to an empty string acts as ".".
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// Where the programmer keeps its data on this machine and the model it names
// files after: a portable install (Program.ini beside the program) keeps them
// in DATA beside it, otherwise the user's Documents folder holds them and the
// user's Program.ini names the model.
struct DataPlaces {
    std::filesystem::path dataDir;
    std::string model;
};

DataPlaces FindDataPlaces() {
    namespace fs = std::filesystem;
    std::error_code ec;
    DataPlaces places;
    const std::string exeDir = ProgramDir();
    const std::string home = EnvOr("HOME", ".");
    vmr::CIniFile ini;
    // The error code keeps is_regular_file from throwing, and any failure counts as no portable
    // install. Without one, with XDG_CONFIG_HOME unset and HOME /home/u, Program.ini is looked for
    // at /home/u/.config/vmrprog/Program.ini and the data goes under /home/u/Documents/VMR
    // Programmer.
    if (!exeDir.empty() && fs::is_regular_file(fs::path(exeDir) / "Program.ini", ec)) {
        ini.SetPath((fs::path(exeDir) / "Program.ini").string());
        places.dataDir = fs::path(exeDir) / "DATA";
    } else {
        const fs::path config = EnvOr("XDG_CONFIG_HOME", home + "/.config");
        ini.SetPath((config / "vmrprog" / "Program.ini").string());
        places.dataDir = fs::path(home) / "Documents" / "VMR Programmer";
    }
    places.model = ini.GetString("Setup", "Model", "");
    // An empty model from the ini file falls back to kDefaultBackupModel, so a backup name always
    // has a model.
    if (places.model.empty()) places.model = vmr::kDefaultBackupModel;
    return places;
}

// Keeps a copy of an image that came from or goes to the radio and returns
// its path. A backup that cannot be written is reported and the transfer goes
// on (the path is then empty).
std::string SaveTransferBackup(const TransferOptions& o, vmr::BackupKind kind,
                               const vmr::RadioImage& image, const vmr::ToneStandardTable& tones) {
    // --no-backup skips even finding the data folder; --backup-dir replaces the Backups folder
    // under the data folder.
    if (o.noBackup) return {};
    const DataPlaces places = FindDataPlaces();
    const std::filesystem::path dir = o.backupDir.empty() ? places.dataDir / vmr::kBackupFolderName
                                                          : std::filesystem::path(o.backupDir);
    const vmr::BackupResult r =
        vmr::SaveBackup(dir, places.model, vmr::LocalBackupTimeNow(), kind, image, tones);
    if (r.ok) {
        std::cerr << "Backup saved as " << r.path.string() << "\n";
        return r.path.string();
    }
    // A failed backup is only a warning on standard error. The empty return tells the read command
    // to leave the backup out of its last line.
    Complain("warning: " + r.error + "; going on without a backup");
    return {};
}

// Reads the radio into a copy of sent and compares the two over what a write
// sends. Exit status: 0 the same, 76 a difference, or the read's own failure.
int VerifyAgainstRadio(const std::string& port, const std::optional<std::string>& password,
                       const vmr::RadioImage& sent) {
    // The read runs over a copy of sent rather than a blank image, and afterwards only the ranges
    // a write sends are compared.
    auto readBack = std::make_unique<vmr::RadioImage>(sent);
    const int read = RunTransfer(vmr::TransferDirection::Read, port, password, *readBack);
    // A failed read returns its own status, such as kUnavailable (69) for a port that cannot be
    // opened, so verify reports no difference it never saw.
    if (read != kOk) {
        Complain("cannot verify: the radio could not be read back");
        return read;
    }
    // Every differing address range is listed, and any difference gives kProtocol (76), the same
    // status as a communication error.
    const std::vector<vmr::AddressRange> differences = vmr::CompareWritten(sent, *readBack);
    if (differences.empty()) return kOk;
    Complain("verify failed: the radio differs at " + vmr::FormatRanges(differences));
    return kProtocol;
}

void AddBackupOptions(CLI::App* cmd, TransferOptions& o) {
    cmd->add_option("--backup-dir", o.backupDir,
                    "Folder of the backups (default: Backups in the data folder)");
    cmd->add_flag("--no-backup", o.noBackup, "Keep no backup of this transfer");
}

} // namespace

void RegisterTransferCommands(CLI::App& app, int& exitCode) {
    {
        // Options live in a shared TransferOptions captured with cmd, whose count tells a given
        // but empty --password apart from no --password.
        auto o = std::make_shared<TransferOptions>();
        auto* cmd = app.add_subcommand(
            "read",
            "Read the radio into a codeplug file (written only when the whole read succeeds)");
        cmd->add_option("--port", o->port, "Serial device of the programming cable")->required();
        cmd->add_option("-o,--output", o->file, "Codeplug file to write")->required();
        cmd->add_option("--password", o->password, "Access code of a read-protected radio");
        cmd->add_option("--base", o->base,
                        "Codeplug to start from (default: the default codeplug)");
        AddBackupOptions(cmd, *o);
        cmd->callback([o, cmd, &exitCode] {
            auto image = std::make_unique<vmr::RadioImage>();
            auto tones = std::make_unique<vmr::ToneStandardTable>();
            // --base is loaded with its tone standards restored; without it the default codeplug
            // is the image the read fills.
            const bool loaded = o->base.empty() ? LoadDefaultCodeplug(*image, *tones, exitCode)
                                                : LoadCodeplug(o->base, *image, *tones, exitCode);
            if (!loaded) return;
            // Find out before a long read that the output cannot be written.
            if (!CheckOutput(o->file, exitCode)) return;
            std::optional<std::string> password;
            if (cmd->count("--password") > 0) password = o->password;
            exitCode = RunTransfer(vmr::TransferDirection::Read, o->port, password, *image);
            if (exitCode != kOk) return;
            // The backup is written before the output file, and a backup failure does not stop the
            // save.
            const std::string backup =
                SaveTransferBackup(*o, vmr::BackupKind::Read, *image, *tones);
            if (!SaveCodeplug(o->file, *image, *tones, exitCode)) return;
            // The last line says what the read left where.
            std::cout << "Read " << vmr::kReadBlocks * vmr::kBlockSize << " bytes into " << o->file;
            if (!backup.empty()) std::cout << "; backup " << backup;
            std::cout << "\n";
        });
    }
    {
        auto o = std::make_shared<TransferOptions>();
        auto* cmd = app.add_subcommand(
            "write", "Write a codeplug file to the radio as it is stored, with today's date");
        cmd->add_option("--port", o->port, "Serial device of the programming cable")->required();
        cmd->add_option("input", o->file, "Codeplug file to send")->required();
        cmd->add_option("--password", o->password, "Access code of a read-protected radio");
        AddBackupOptions(cmd, *o);
        cmd->add_flag("--verify", o->verify,
                      "Read the radio back after the write and compare (exit 76 on a difference)");
        cmd->callback([o, cmd, &exitCode] {
            auto image = std::make_unique<vmr::RadioImage>();
            auto tones = std::make_unique<vmr::ToneStandardTable>();
            if (!LoadCodeplug(o->file, *image, *tones, exitCode)) return;
            std::optional<std::string> password;
            if (cmd->count("--password") > 0) password = o->password;
            // Backed up once the radio answers: a write that cannot start
            // leaves no backup of something never sent.
            const vmr::RadioImage& sent = *image;
            const vmr::ToneStandardTable& sentTones = *tones;
            exitCode = RunTransfer(vmr::TransferDirection::Write, o->port, password, *image, [&] {
                SaveTransferBackup(*o, vmr::BackupKind::Write, sent, sentTones);
            });
            // The radio is read back only after a write that ended with kOk and only with
            // --verify; otherwise the write's status stands.
            if (exitCode != kOk || !o->verify) return;
            // The same password, given or not, answers the read-back.
            exitCode = VerifyAgainstRadio(o->port, password, *image);
            if (exitCode == kOk) std::cout << vmr::kWriteVerified << "\n";
        });
    }
    {
        auto o = std::make_shared<TransferOptions>();
        auto* cmd = app.add_subcommand(
            "verify", "Compare the radio with a codeplug file over what a write sends");
        cmd->add_option("--port", o->port, "Serial device of the programming cable")->required();
        cmd->add_option("input", o->file, "Codeplug file to compare with")->required();
        cmd->add_option("--password", o->password, "Access code of a read-protected radio");
        cmd->callback([o, cmd, &exitCode] {
            auto image = std::make_unique<vmr::RadioImage>();
            auto tones = std::make_unique<vmr::ToneStandardTable>();
            if (!LoadCodeplug(o->file, *image, *tones, exitCode)) return;
            std::optional<std::string> password;
            if (cmd->count("--password") > 0) password = o->password;
            // verify keeps no backup and writes no file; its exit status is that of
            // VerifyAgainstRadio.
            exitCode = VerifyAgainstRadio(o->port, password, *image);
            if (exitCode == kOk) std::cout << "The radio matches " << o->file << "\n";
        });
    }
    {
        auto* cmd = app.add_subcommand("ports", "List the serial ports of this system");
        cmd->callback([&exitCode] {
            const std::vector<PortEntry> ports = ListPorts();
            // An empty list is reported on standard error but still exits kOk. Each port prints as
            // its path, followed by a tab and the description when there is one.
            if (ports.empty()) std::cerr << "vmrtool: no serial ports found\n";
            for (const PortEntry& p : ports) {
                std::cout << p.path;
                if (!p.description.empty()) std::cout << "\t" << p.description;
                std::cout << "\n";
            }
            exitCode = kOk;
        });
    }
}

} // namespace vmrtool
