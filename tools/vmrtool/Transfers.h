// Pieces shared by vmrtool's transfer commands for one radio and for a fleet.
#pragma once

#include "app/Backup.h"
#include "image/RadioImage.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace vmrtool {

// Ctrl+C (and SIGTERM) sets cancel while the object lives; a second Ctrl+C
// ends the program at once.
class InterruptToStop {
public:
    explicit InterruptToStop(std::atomic<bool>& cancel);
    ~InterruptToStop();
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

bool IsTerminal(std::FILE* f);

struct BackupOptions {
    std::string backupDir;
    bool noBackup = false;
};

// Keeps a copy of an image that came from or goes to the radio, its name made
// of the model and, when given, the label (the port's name). A backup that
// cannot be written is reported and the transfer goes on. Returns the backup's
// path, empty when none was written.
std::string SaveTransferBackup(const BackupOptions& o, vmr::BackupKind kind,
                               const vmr::RadioImage& image, const vmr::ToneStandardTable& tones,
                               const std::string& label = "");

// What a fleet command was asked to do.
struct FleetRequest {
    enum class Kind { Read, Write, Verify } kind = Kind::Write;
    std::vector<std::string> ports; // --port, in order
    std::string portsFrom;          // --ports-from LIST
    std::string perRadio;           // --per-radio TABLE.csv (write)
    std::string file;               // write, verify: the codeplug; read: the output folder
    std::string base;               // read: the codeplug to start from
    bool passwordGiven = false;
    std::string password;
    bool verify = false; // write --verify
    BackupOptions backups;
};

// Whether the command names more than one radio, or a table of them.
bool IsFleet(const std::vector<std::string>& ports, const std::string& portsFrom,
             const std::string& perRadio);

// Runs a fleet command; returns its exit status.
int RunFleetCommand(const FleetRequest& request);

} // namespace vmrtool
