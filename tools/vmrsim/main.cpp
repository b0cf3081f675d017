// vmrsim: a radio on a pseudo-terminal. It prints the device path of the
// terminal on its first line of output and answers there as the radio does:
// wake-up, identification, read and write blocks with their acknowledgements,
// "ENDR" and "ENDW". Faults can be asked for, to see how the programmer copes.
// Several radios can run in one process (a fleet), each on its own terminal
// and thread, with faults of its own; their paths come one per line.
#include "app/FileWriter.h"
#include "image/CodeplugFile.h"
#include "link/LinkPort.h"
#include "link/RadioModel.h"
#include "link/TransferWorker.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Exit statuses, as sysexits.h numbers them.
constexpr int kUsage = 64;
constexpr int kDataErr = 65;
constexpr int kNoInput = 66;
constexpr int kOsErr = 71;
constexpr int kCantCreate = 73;

std::atomic<bool> gStop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
void OnSignal(int) {
    gStop.store(true);
}

// An address in hexadecimal, with or without "0x"; -1 when not given.
bool ParseAddress(const std::string& text, long& out) {
    std::string_view s = text;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty() || s.size() > 4) return false;
    long value = 0;
    for (const char c : s) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0) return false;
        value = value * 16 + d;
    }
    out = value;
    return true;
}

std::string ExeDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

// Atomically, as every file of the programs: a reader never finds half an image.
bool SaveImage(const std::string& path, const vmr::RadioImage& image) {
    return vmr::WriteFileAtomically(
               std::filesystem::path(path),
               std::vector<std::uint8_t>(image.bytes.begin(), image.bytes.end()))
        .ok;
}

// The PC's end of the line does not keep time (a pseudo-terminal moves bytes
// at once), so with line-rate emulation the radio's end keeps it for both
// directions: a byte from the PC counts as arrived one character time after the
// line was free, and a reply leaves one character time per byte.
class Line {
public:
    Line(int fd, bool lineRate) : fd_(fd), lineRate_(lineRate) {}

    Clock::time_point Arrival(Clock::time_point readAt) {
        if (!lineRate_) return readAt;
        rxFree_ = std::max(rxFree_, readAt) + kCharTime;
        return rxFree_;
    }

    void Send(const std::vector<std::uint8_t>& bytes, Clock::time_point after) {
        if (bytes.empty()) return;
        std::this_thread::sleep_until(after);
        if (!lineRate_) {
            WriteAll(bytes.data(), bytes.size());
            return;
        }
        const Clock::time_point start = std::max(Clock::now(), txFree_);
        const auto deliveredBy = [&](std::size_t count) {
            return start + kCharTime * static_cast<long>(count);
        };
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // Whatever is fully on the wire by now goes out together; waking
            // every couple of milliseconds keeps the bytes flowing, and the
            // last one leaves exactly when its stop bit would.
            const Clock::time_point now = Clock::now();
            std::size_t due = sent;
            while (due < bytes.size() && deliveredBy(due + 1) <= now) ++due;
            if (due > sent) {
                WriteAll(bytes.data() + sent, due - sent);
                sent = due;
            }
            if (sent == bytes.size()) break;
            const Clock::time_point next =
                std::min(deliveredBy(bytes.size()), std::max(deliveredBy(sent + 1), now + kTick));
            std::this_thread::sleep_until(next);
        }
        txFree_ = start + kCharTime * static_cast<long>(bytes.size());
    }

private:
    // 10 bits a character at 38,400 bit/s.
    static constexpr std::chrono::nanoseconds kCharTime{10'000'000'000LL / vmr::kLineBaud};
    static constexpr std::chrono::microseconds kTick{2000};

    void WriteAll(const std::uint8_t* p, std::size_t n) {
        while (n > 0) {
            const ssize_t w = ::write(fd_, p, n);
            if (w < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                return;
            }
            p += w;
            n -= static_cast<std::size_t>(w);
        }
    }

    int fd_;
    bool lineRate_;
    Clock::time_point rxFree_{};
    Clock::time_point txFree_{};
};

struct Options {
    std::string image;
    std::string save;
    std::string log;
    std::string link;
    bool readProtected = false;
    bool lineRate = false;
    int ignoreWakeUps = 0;
    bool silent = false;
    std::string shortRead, refuseAck, refuseWrite, silentAfter, corruptAfterWrite, unplugAfter;
    std::string lateAck, strayByte, doubleByte;
};

// The options that describe one radio: on the command line for a single radio
// (and as the defaults of a fleet), and inside each --radio.
void AddRadioOptions(CLI::App& app, Options& o, bool single) {
    app.add_option("--image", o.image,
                   "Radio memory from a codeplug (69,632 bytes) or a bare image (65,536 bytes); "
                   "default: Default.dat beside vmrsim, else a blank radio");
    app.add_option("--save", o.save, "After every write, save the radio's 65,536 bytes here");
    app.add_option("--log", o.log, "Append every command received to this file, one a line");
    if (single)
        app.add_option("--link", o.link, "Also make this path a symbolic link to the terminal");
    app.add_flag("--protected", o.readProtected, "Read-protected radio (asks for the access code)");
    app.add_flag("--line-rate", o.lineRate, "Take as long as a 38,400 bit/s line, both ways");
    app.add_option("--ignore-wakeups", o.ignoreWakeUps, "Do not answer the first N wake-ups")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--silent", o.silent, "Never answer");
    app.add_option("--short-read", o.shortRead, "Answer the read block at ADDR with half its data");
    app.add_option("--refuse-ack", o.refuseAck,
                   "Refuse the acknowledgements that follow the read block at ADDR");
    app.add_option("--refuse-write", o.refuseWrite, "Refuse the write block at ADDR");
    app.add_option("--silent-after", o.silentAfter,
                   "Answer the block at ADDR, then fall silent for good");
    app.add_option("--unplug-after", o.unplugAfter,
                   "Answer the block at ADDR, then close the terminal (a cable pulled out)");
    app.add_option("--corrupt-after-write", o.corruptAfterWrite,
                   "After every completed write, invert the byte at ADDR (a verify then fails)");
    app.add_option("--late-ack", o.lateAck,
                   "Answer the acknowledgement after the read block at ADDR 1.5 s late, "
                   "once after every wake-up");
    app.add_option("--stray-byte", o.strayByte,
                   "Send a stray \"A\" before the reply to the read block at ADDR, "
                   "once after every wake-up");
    app.add_option("--double-byte", o.doubleByte,
                   "Send one data byte of the reply to the read block at ADDR twice, "
                   "once after every wake-up");
}

// One simulated radio: its memory, its terminal and what it was asked to do.
struct SimRadio {
    Options o;
    std::string name; // "vmrsim" or "vmrsim: radio 3", for messages
    vmr::RadioFaults faults;
    long unplugAt = -1;
    vmr::RadioImage memory;
    std::ofstream log;
    int master = -1;
    int slave = -1;
    std::string device;
};

// Loads the memory, opens the log and the terminal; on failure says why and
// gives the exit status.
int Prepare(SimRadio& r) {
    const Options& o = r.o;
    r.faults.ignoreWakeUps = o.ignoreWakeUps;
    r.faults.silent = o.silent;
    const std::pair<const std::string*, long*> addresses[] = {
        {&o.shortRead, &r.faults.shortReadAt},
        {&o.refuseAck, &r.faults.refuseReadAckAt},
        {&o.refuseWrite, &r.faults.refuseWriteAt},
        {&o.silentAfter, &r.faults.silentAfter},
        {&o.corruptAfterWrite, &r.faults.corruptAfterWrite},
        {&o.lateAck, &r.faults.lateAckAt},
        {&o.strayByte, &r.faults.strayByteAt},
        {&o.doubleByte, &r.faults.doubleByteAt},
        {&o.unplugAfter, &r.unplugAt}};
    for (const auto& [text, target] : addresses) {
        if (text->empty()) continue;
        if (!ParseAddress(*text, *target)) {
            std::cerr << r.name << ": not a hexadecimal address: " << *text << "\n";
            return kUsage;
        }
    }

    r.memory.Fill(0, vmr::kImageSize, 0xFF);
    vmr::ToneStandardTable tones;
    std::string source = o.image;
    if (source.empty()) {
        const std::string beside = ExeDir() + "/Default.dat";
        std::error_code ec;
        if (std::filesystem::is_regular_file(beside, ec)) source = beside;
    }
    if (!source.empty()) {
        // Only a regular file: a FIFO would keep the read waiting for ever.
        std::error_code ec;
        const std::filesystem::file_status st = std::filesystem::status(source, ec);
        if (!std::filesystem::exists(st)) {
            std::cerr << r.name << ": cannot open " << source << ": " << std::strerror(ENOENT)
                      << "\n";
            return kNoInput;
        }
        if (!std::filesystem::is_regular_file(st)) {
            std::cerr << r.name << ": cannot read " << source << ": not a regular file\n";
            return kNoInput;
        }
        const vmr::FileResult fr = vmr::ReadCodeplugFile(source, r.memory, tones);
        if (!fr.ok) {
            std::cerr << r.name << ": " << source << ": " << fr.error << "\n";
            return fr.code == vmr::FileError::NotCodeplug ? kDataErr : kNoInput;
        }
    }
    // Protection is the radio's state, not the file's: a write does not lift it.
    r.faults.readProtected = o.readProtected;
    if (r.memory[vmr::addr::kReadProtection] == vmr::kProtectedValue)
        r.memory[vmr::addr::kReadProtection] = 0xFF;

    if (!o.log.empty()) {
        r.log.open(o.log, std::ios::app);
        if (!r.log) {
            std::cerr << r.name << ": cannot write " << o.log << "\n";
            return kCantCreate;
        }
    }

    r.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (r.master < 0 || ::grantpt(r.master) != 0 || ::unlockpt(r.master) != 0) {
        std::cerr << r.name << ": no pseudo-terminal: " << std::strerror(errno) << "\n";
        return kOsErr;
    }
    r.device = ::ptsname(r.master);
    // Holding the terminal's other end open keeps it alive between programs;
    // raw mode lets every byte through as it is.
    r.slave = ::open(r.device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (r.slave >= 0) {
        termios t{};
        if (::tcgetattr(r.slave, &t) == 0) {
            ::cfmakeraw(&t);
            ::cfsetispeed(&t, B38400);
            ::cfsetospeed(&t, B38400);
            ::tcsetattr(r.slave, TCSANOW, &t);
        }
    }
    if (!o.link.empty()) {
        std::error_code ec;
        if (std::filesystem::is_symlink(o.link, ec)) std::filesystem::remove(o.link, ec);
        std::filesystem::create_symlink(r.device, o.link, ec);
        if (ec) std::cerr << r.name << ": cannot link " << o.link << ": " << ec.message() << "\n";
    }
    return 0;
}

void RemoveLink(const SimRadio& r) {
    if (r.o.link.empty()) return;
    std::error_code ec;
    if (std::filesystem::is_symlink(r.o.link, ec)) std::filesystem::remove(r.o.link, ec);
}

void CloseTerminal(SimRadio& r) {
    if (r.slave >= 0) ::close(r.slave);
    if (r.master >= 0) ::close(r.master);
    r.slave = r.master = -1;
}

// "W 0800 80": the block address of a read or write command, or -1.
long CommandAddress(const std::string& command) {
    if (command.size() < 6 || (command[0] != 'R' && command[0] != 'W') || command[1] != ' ')
        return -1;
    long address = -1;
    return ParseAddress(command.substr(2, 4), address) ? address : -1;
}

// Answers on the radio's terminal until the process is asked to stop.
void Serve(SimRadio& r) {
    vmr::RadioModel radio(r.memory, r.faults);
    Line line(r.master, r.o.lineRate);
    std::vector<std::uint8_t> buffer(4096);
    // A command left unfinished for this long was abandoned by the PC.
    constexpr auto kAbandoned = std::chrono::seconds(1);
    Clock::time_point lastByte = Clock::now();
    while (!gStop.load()) {
        pollfd p{r.master, POLLIN, 0};
        const int ready = ::poll(&p, 1, 200);
        if (ready <= 0) {
            if (Clock::now() - lastByte > kAbandoned) radio.LineQuiet();
            continue;
        }
        const ssize_t n = ::read(r.master, buffer.data(), buffer.size());
        if (n <= 0) {
            // Nobody at the other end right now.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // Only a quiet line seen while waiting (above) forgets a command begun:
        // a pause of this program's own (a busy machine) is no sign of one.
        const Clock::time_point readAt = Clock::now();
        lastByte = readAt;
        for (ssize_t i = 0; i < n; ++i) {
            const Clock::time_point arrival = line.Arrival(readAt);
            const vmr::RadioReply reply = radio.Feed(buffer[static_cast<std::size_t>(i)]);
            if (reply.command.empty()) continue;
            line.Send(reply.bytes, arrival + std::chrono::milliseconds(reply.delayMs));
            // Saved before it is logged: whoever sees "ENDW" in the log finds the file.
            if (reply.command == "ENDW" && !r.o.save.empty() &&
                !SaveImage(r.o.save, radio.Memory()))
                std::cerr << r.name << ": cannot save " << r.o.save << "\n";
            if (r.log.is_open()) r.log << reply.command << std::endl;
            if (r.unplugAt >= 0 && CommandAddress(reply.command) == r.unplugAt) {
                // The cable is pulled: the terminal goes, its path with it.
                if (r.log.is_open()) r.log << "unplugged" << std::endl;
                RemoveLink(r);
                CloseTerminal(r);
                return;
            }
        }
    }
}

// The radios the command line asks for: N alike (--links), one per --link,
// one per --radio, whichever is most; each --radio's options over the others.
// Returns 0, or the exit status of a usage error already reported.
int MakeRadios(const Options& o, const std::vector<std::string>& links,
               const std::vector<std::string>& radioSpecs, int count,
               std::vector<std::unique_ptr<SimRadio>>& radios) {
    const std::size_t n =
        std::max({static_cast<std::size_t>(std::max(count, 1)), links.size(), radioSpecs.size()});
    if (n > 64) {
        std::cerr << "vmrsim: at most 64 radios\n";
        return kUsage;
    }
    for (std::size_t i = 0; i < n; ++i) {
        auto r = std::make_unique<SimRadio>();
        r->o = o;
        r->name = n == 1 ? "vmrsim" : "vmrsim: radio " + std::to_string(i + 1);
        if (i < links.size()) r->o.link = links[i];
        if (i < radioSpecs.size()) {
            CLI::App one{"radio"};
            AddRadioOptions(one, r->o, true);
            try {
                one.parse(radioSpecs[i], false);
            } catch (const CLI::ParseError& e) {
                std::cerr << r->name << ": --radio \"" << radioSpecs[i] << "\": " << e.what()
                          << "\n";
                return kUsage;
            }
        }
        radios.push_back(std::move(r));
    }
    return 0;
}

// Opens every radio's terminal, says where they are, and answers on each in a
// thread of its own until a signal stops them; then removes links and closes.
int RunRadios(std::vector<std::unique_ptr<SimRadio>>& radios) {
    auto closeAll = [&radios] {
        for (auto& r : radios) {
            RemoveLink(*r);
            CloseTerminal(*r);
        }
    };
    for (auto& r : radios)
        if (const int status = Prepare(*r); status != 0) {
            closeAll();
            return status;
        }

    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    for (const auto& r : radios) std::cout << r->device << "\n";
    std::cout << std::flush;
    for (const auto& r : radios)
        std::cerr << r->name << ": radio on " << r->device
                  << (r->o.readProtected ? " (read-protected)" : "")
                  << (r->o.lineRate ? " at 38,400 bit/s" : "") << "; Ctrl+C stops it\n";

    std::vector<std::thread> threads;
    for (auto& r : radios) threads.emplace_back(Serve, std::ref(*r));
    for (std::thread& t : threads) t.join();
    closeAll();
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    Options o;
    std::vector<std::string> links;
    std::vector<std::string> radioSpecs;
    int count = 0;
    CLI::App app{
        "A VMR-417 radio on a pseudo-terminal, for trying the programmer without a radio.\n"
        "Prints the device path of the terminal, then answers until stopped (Ctrl+C).\n"
        "Several radios (--links N, --link repeated, or --radio repeated) each get a\n"
        "terminal of their own; their paths come one per line, in order.\n"
        "Addresses are hexadecimal (0x8000 or 8000)."};
    AddRadioOptions(app, o, false);
    app.add_option("--link", links,
                   "Also make this path a symbolic link to the terminal; repeated, one radio each");
    app.add_option("--links", count, "Run N radios, each as the options say")
        ->check(CLI::Range(1, 64));
    app.add_option("--radio", radioSpecs,
                   "One more radio, with options of its own over the others: "
                   "--radio \"--log r2.log --silent\"");
    app.set_version_flag("--version", std::string("vmrsim ") + VMR_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) { // --help, --version
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kUsage;
    }

    std::vector<std::unique_ptr<SimRadio>> radios;
    if (const int status = MakeRadios(o, links, radioSpecs, count, radios); status != 0)
        return status;
    return RunRadios(radios);
}
