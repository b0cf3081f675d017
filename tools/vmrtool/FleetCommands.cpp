// vmrtool read, write and verify on several radios at once: one worker per
// port, progress one line per radio, a summary table and the worst status.
#include "vmrtool/Tool.h"
#include "vmrtool/Transfers.h"

#include "app/FileWriter.h"
#include "image/CodeplugFile.h"
#include "link/Fleet.h"
#include "text/RadioTable.h"
#include "vmrtool/TerminalPort.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace vmrtool {

namespace {

// A port's name for files and tables: the last part of its path.
std::string PortLabel(const std::string& port) {
    // Takes the last path component, or the whole name when that is empty (for example, a trailing
    // slash). It then replaces '/', '\' and ':' with '_' so the label can serve as a file name,
    // e.g. "/dev/ttyUSB0" gives "ttyUSB0".
    std::string name = fs::path(port).filename().string();
    if (name.empty()) name = port;
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return name;
}

// Rounds to the nearest tenth of a second: 1249 ms becomes 12 tenths ("1.2 s"), and 1250 ms
// becomes 13 tenths ("1.3 s").
std::string Seconds(std::int64_t ms) {
    const std::int64_t tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

std::string Padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// The progress of every radio: on a terminal one line per radio, redrawn in
// place; otherwise a plain line when a radio starts a phase, passes each
// quarter, and ends.
class ProgressLines : public vmr::FleetSink {
public:
    // width_ starts at 4 and grows to the longest port name, so the port column lines up.
    ProgressLines(std::vector<std::string> ports, bool terminal)
        : ports_(std::move(ports)), terminal_(terminal), rows_(ports_.size()) {
        for (const std::string& p : ports_) width_ = std::max(width_, p.size());
    }

    // The mutex serialises updates from the fleet's workers to the shared rows and to standard
    // error. The percent uses integer division, so position 300 of upper 1200 gives 25, and an
    // upper of zero shows 0.
    void Progress(std::size_t radio, vmr::FleetPhase phase, int position, int upper,
                  std::int64_t elapsedMs) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        Row& row = rows_[radio];
        const bool newPhase = row.phase != phase;
        row.phase = phase;
        row.percent = upper > 0 ? position * 100 / upper : 0;
        row.elapsedMs = elapsedMs;
        // The Done phase records its values but draws nothing. The redraw comes from Finished, and
        // later from SetEnd.
        if (phase == vmr::FleetPhase::Done) return; // Finished says how it ended
        if (terminal_) {
            // At most every 100 ms or so: the lines are for a person.
            if (!newPhase && elapsedMs - lastDrawMs_ < 100 && elapsedMs >= lastDrawMs_) return;
            lastDrawMs_ = elapsedMs;
            Draw();
        } else if (newPhase || row.percent / 25 != row.quarter) {
            row.quarter = row.percent / 25;
            std::cerr << Padded(ports_[radio], width_) << "  " << vmr::FleetPhaseName(phase) << " "
                      << row.percent << "%\n";
        }
    }

    // Marks the row finished; its text becomes the end set later by SetEnd, or "finished" until
    // then.
    void Finished(std::size_t radio, const vmr::FleetRadioResult&) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        rows_[radio].finished = true;
        if (terminal_)
            Draw();
        else
            std::cerr << Padded(ports_[radio], width_) << "  ended after "
                      << Seconds(rows_[radio].elapsedMs) << "\n";
    }

    // Sets the text shown for a finished radio.
    void SetEnd(std::size_t radio, std::string text) {
        // Stores the end text under the lock; the terminal view redraws at once to show it.
        const std::lock_guard<std::mutex> lock(mutex_);
        rows_[radio].end = std::move(text);
        if (terminal_) Draw();
    }

private:
    // One radio's last reported state. quarter is -1 until the first plain-line report.
    struct Row {
        vmr::FleetPhase phase = vmr::FleetPhase::Waiting;
        int percent = 0;
        int quarter = -1;
        std::int64_t elapsedMs = 0;
        bool finished = false;
        std::string end;
    };

    // The whole frame is built as one string and written with a single flush. After the first
    // draw, ESC[nF moves the cursor up n lines to the first row, and each row ends with ESC[K to
    // clear leftover text from a longer earlier line.
    void Draw() {
        std::string out;
        if (drawn_) out += "\x1b[" + std::to_string(rows_.size()) + "F"; // back to the first line
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const Row& r = rows_[i];
            std::string state;
            if (r.finished)
                state = r.end.empty() ? std::string("finished") : r.end;
            else
                state = std::string(vmr::FleetPhaseName(r.phase)) + " " +
                        std::to_string(r.percent) + "%";
            out += Padded(ports_[i], width_) + "  " + Padded(state, 24) + "  " +
                   Seconds(r.elapsedMs) + "\x1b[K\n";
        }
        std::cerr << out << std::flush;
        drawn_ = true;
    }

    std::vector<std::string> ports_;
    bool terminal_;
    std::vector<Row> rows_;
    std::size_t width_ = 4;
    std::mutex mutex_;
    // Starts 1000 ms in the past so the first terminal report draws at once.
    std::int64_t lastDrawMs_ = -1000;
    bool drawn_ = false;
};

// Turns a radio's failure into the tool's exit status. Any value outside the listed cases falls
// through to kProtocol.
int StatusOf(vmr::FleetFailure failure) {
    switch (failure) {
    case vmr::FleetFailure::None:
        return kOk;
    case vmr::FleetFailure::Unavailable:
        return kUnavailable;
    case vmr::FleetFailure::Protocol:
        return kProtocol;
    case vmr::FleetFailure::NoPerm:
        return kNoPerm;
    case vmr::FleetFailure::Stopped:
        return kInterrupted;
    }
    return kProtocol;
}

// The ports named on the command line, then those of the list file, then
// (when no port is named at all) those of the table. One port may serve one
// radio only: the same device under two names is refused.
bool GatherPorts(const FleetRequest& req, const vmr::text::RadioTable* table,
                 std::vector<std::string>& ports) {
    // List-file lines are trimmed of spaces, tabs and CR, and blank or '#' lines are skipped. The
    // table's port column is used only when neither source named a port.
    ports = req.ports;
    if (!req.portsFrom.empty()) {
        std::ifstream in(req.portsFrom);
        if (!in) {
            Complain("cannot read " + req.portsFrom);
            return false;
        }
        std::string line;
        while (std::getline(in, line)) {
            const auto first = line.find_first_not_of(" \t\r");
            if (first == std::string::npos || line[first] == '#') continue;
            const auto last = line.find_last_not_of(" \t\r");
            ports.push_back(line.substr(first, last - first + 1));
        }
    }
    if (ports.empty() && table)
        for (const vmr::text::RadioRow& row : table->rows) ports.push_back(row.port);
    if (ports.empty()) {
        Complain("no ports: name them with --port, --ports-from or the table's port column");
        return false;
    }
    // Duplicates are keyed by canonical path, or by the name as given when it cannot be resolved.
    // A symlink and the device it resolves to are refused as "named twice (as …)".
    std::map<std::string, std::string> devices;
    for (const std::string& p : ports) {
        std::error_code ec;
        const fs::path real = fs::canonical(p, ec);
        const std::string key = ec ? p : real.string();
        if (const auto [it, fresh] = devices.emplace(key, p); !fresh) {
            Complain("port " + p + " is named twice" +
                     (it->second == p ? std::string() : " (as " + it->second + ")") +
                     "; one radio per port");
            return false;
        }
    }
    return true;
}

// The input path is checked first, and the file is read in full up to a cap of 16u << 20 =
// 16,777,216 bytes. Failures are reported here; the caller only returns kNoInput.
bool ReadWholeText(const std::string& path, std::string& text) {
    if (const vmr::FileResult kind = vmr::CheckInputPath(path); !kind.ok) {
        Complain(kind.error);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    const vmr::FileResult r = vmr::ReadWholeFile(path, bytes, 16u << 20);
    if (!r.ok) {
        Complain(r.error);
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

// Fleet mode applies when more than one port is named, a port list file is given, or a per-radio
// table is given. A single --port alone is not a fleet.
bool IsFleet(const std::vector<std::string>& ports, const std::string& portsFrom,
             const std::string& perRadio) {
    return ports.size() > 1 || !portsFrom.empty() || !perRadio.empty();
}

// Base images, the table, ports, per-radio images and output files are all checked before
// RunFleet. Any failure returns a status with no radio contacted.
int RunFleetCommand(const FleetRequest& req) {
    using Kind = FleetRequest::Kind;
    // Everything is checked before the first radio hears anything.
    auto codeplug = std::make_unique<Codeplug>();
    int status = kOk;
    // A read starts from the --base codeplug, or from the default data when none is given. Write
    // and verify load req.file.
    if (req.kind == Kind::Read) {
        const bool loaded = req.base.empty()
                                ? LoadDefaultCodeplug(codeplug->image, codeplug->tones, status)
                                : LoadCodeplug(req.base, codeplug->image, codeplug->tones, status);
        if (!loaded) return status;
    } else if (!LoadCodeplug(req.file, codeplug->image, codeplug->tones, status)) {
        return status;
    }

    std::unique_ptr<vmr::text::RadioTable> table;
    if (!req.perRadio.empty()) {
        std::string text;
        if (!ReadWholeText(req.perRadio, text)) return kNoInput;
        table = std::make_unique<vmr::text::RadioTable>(vmr::text::ParseRadioTable(text));
        for (const vmr::text::Problem& p : table->problems)
            Complain(req.perRadio + " " + vmr::text::ProblemText(p));
        // Every problem in the table is printed first; then the whole run is refused with kDataErr
        // if any makes the table not Ok.
        if (!table->Ok()) {
            Complain("no radio was written");
            return kDataErr;
        }
    }
    std::vector<std::string> ports;
    // A missing port, an unreadable list file or a repeated device is treated as a usage error.
    if (!GatherPorts(req, table.get(), ports)) return kUsage;

    // Each radio's image: the codeplug, with its row of the table applied.
    const vmr::text::FleetImages prepared = vmr::text::PrepareFleetImages(
        codeplug->image, codeplug->tones, ports, table.get(), req.perRadio);
    for (const std::string& p : prepared.problems) Complain(p);
    for (const std::string& n : prepared.notes) std::cerr << "vmrtool: note: " << n << "\n";
    if (!prepared.Ok()) {
        Complain("no radio was written");
        return kDataErr;
    }
    std::vector<vmr::FleetRadio> radios;
    const auto& tones = prepared.tones;
    // Each radio gets its own copy of its prepared image, which a read overwrites. tones[i] pairs
    // with radios[i] by the same index.
    for (std::size_t i = 0; i < ports.size(); ++i)
        radios.push_back({ports[i], std::make_unique<vmr::RadioImage>(*prepared.images[i])});

    // Read: one file per radio in the output folder, each checked now.
    std::vector<std::string> outputs;
    // The folder is created if needed. File names are made unique: two ports both labelled ttyUSB0
    // give ttyUSB0.dat and ttyUSB0-2.dat. Each path passes CheckOutput before any transfer.
    if (req.kind == Kind::Read) {
        std::error_code ec;
        fs::create_directories(req.file, ec);
        if (!fs::is_directory(req.file, ec)) {
            Complain("cannot use " + req.file + " as the folder of the radios' files");
            return kCantCreate;
        }
        std::set<std::string> names;
        for (const std::string& port : ports) {
            std::string name = PortLabel(port) + ".dat";
            for (int n = 2; !names.insert(name).second; ++n)
                name = PortLabel(port) + "-" + std::to_string(n) + ".dat";
            outputs.push_back((fs::path(req.file) / name).string());
            if (!CheckOutput(outputs.back(), status)) return status;
        }
    }

    // Before writing, a backup of each image about to be sent is saved under the port's label.
    if (req.kind == Kind::Write)
        for (std::size_t i = 0; i < radios.size(); ++i)
            SaveTransferBackup(req.backups, vmr::BackupKind::Write, *radios[i].image, *tones[i],
                               PortLabel(ports[i]));

    vmr::FleetOptions options;
    options.direction =
        req.kind == Kind::Write ? vmr::TransferDirection::Write : vmr::TransferDirection::Read;
    // Verification after writing applies only to Write; for the Verify kind the comparison is done
    // afterwards against the file.
    options.verify = req.kind == Kind::Write && req.verify;
    if (req.passwordGiven) options.accessCode = req.password;
    // Each radio's worker gets a fresh TerminalPort; the port name is not used by the factory.
    options.makePort = [](const std::string&) { return std::make_unique<TerminalPort>(); };

    // The redrawn view is used only when standard error is a terminal; otherwise plain lines are
    // printed.
    ProgressLines progress(ports, IsTerminal(stderr));
    std::atomic<bool> cancel{false};
    std::vector<vmr::FleetRadioResult> results;
    {
        // InterruptToStop is scoped to the run, so an interrupt sets cancel only while RunFleet is
        // active.
        InterruptToStop interrupts(cancel);
        results = vmr::RunFleet(radios, options, progress, cancel);
    }

    // Afterwards, one radio after the other: files, backups, comparisons.
    struct Ending {
        int status;
        std::string result;
        std::string verified;
    };
    std::vector<Ending> endings;
    for (std::size_t i = 0; i < radios.size(); ++i) {
        const vmr::FleetRadioResult& r = results[i];
        std::vector<vmr::AddressRange> differences;
        // For Verify, a successful read-back is compared with the codeplug file's image, and the
        // differing ranges go to DescribeEnding.
        if (r.outcome == vmr::TransferOutcome::Success && req.kind == Kind::Verify)
            differences = vmr::CompareWritten(codeplug->image, *radios[i].image);
        const vmr::FleetKind kind = req.kind == Kind::Read    ? vmr::FleetKind::Read
                                    : req.kind == Kind::Write ? vmr::FleetKind::Write
                                                              : vmr::FleetKind::Verify;
        const vmr::FleetEnding ending = vmr::DescribeEnding(kind, req.verify, r, differences);
        Ending e{StatusOf(ending.failure), ending.result, ending.verified};
        // A successful read is backed up and then saved. A save failure replaces the status with
        // SaveCodeplug's, so a radio that was read but not saved still counts as failed.
        if (r.outcome == vmr::TransferOutcome::Success && req.kind == Kind::Read) {
            SaveTransferBackup(req.backups, vmr::BackupKind::Read, *radios[i].image, *tones[i],
                               PortLabel(ports[i]));
            int saved = kOk;
            if (!SaveCodeplug(outputs[i], *radios[i].image, *tones[i], saved)) {
                e.status = saved;
                e.result = "read; not saved";
            } else {
                e.result = "saved as " + outputs[i];
            }
        }
        // The finished radio's line shows this result text.
        progress.SetEnd(i, e.result);
        endings.push_back(std::move(e));
    }

    // The summary, on standard output.
    std::size_t portWidth = 4, resultWidth = 6;
    // Column widths start at the heading lengths, "port" (4) and "result" (6), and grow to the
    // longest entry.
    for (std::size_t i = 0; i < ports.size(); ++i) {
        portWidth = std::max(portWidth, ports[i].size());
        resultWidth = std::max(resultWidth, endings[i].result.size());
    }
    std::cout << Padded("port", portWidth) << "  " << Padded("result", resultWidth)
              << "  bytes    time  verified\n";
    for (std::size_t i = 0; i < ports.size(); ++i) {
        // Byte counts are right-aligned in 5 characters and times in 6; longer values push the
        // line right.
        std::string bytes = std::to_string(results[i].bytes);
        std::string time = Seconds(results[i].elapsedMs);
        std::cout << Padded(ports[i], portWidth) << "  " << Padded(endings[i].result, resultWidth)
                  << "  " << std::string(bytes.size() < 5 ? 5 - bytes.size() : 0, ' ') << bytes
                  << "  " << std::string(time.size() < 6 ? 6 - time.size() : 0, ' ') << time << "  "
                  << endings[i].verified << "\n";
    }
    std::cout << std::flush;

    // The exit status is the numerically largest status among failed radios, so it depends on the
    // ordering of the status codes.
    int worst = kOk;
    std::string failing;
    std::size_t failed = 0;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        if (endings[i].status == kOk) continue;
        ++failed;
        worst = std::max(worst, endings[i].status);
        if (!failing.empty()) failing += ", ";
        failing += ports[i] + " (" + endings[i].result + ")";
    }
    // On failure, one message lists the count and each failing port with its result; otherwise a
    // single success line fits the command.
    if (failed > 0)
        Complain(std::to_string(failed) + " of " + std::to_string(ports.size()) +
                 " radios failed: " + failing);
    else
        std::cerr << "All " << ports.size() << " radios "
                  << (req.kind == Kind::Read     ? "read"
                      : req.kind == Kind::Verify ? "match " + req.file
                      : req.verify               ? "written and verified"
                                                 : "written")
                  << "\n";
    return worst;
}

} // namespace vmrtool
