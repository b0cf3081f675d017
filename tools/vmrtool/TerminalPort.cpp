#include "vmrtool/TerminalPort.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace vmrtool {

namespace {

std::int64_t Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

#ifndef _WIN32

vmr::PortOpenResult Failure(const std::string& path, int err) {
    vmr::PortOpenResult r;
    r.reason = path + ": " + std::strerror(err);
    switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
        r.error = vmr::PortOpenError::NotFound;
        break;
    case EACCES:
    case EPERM: {
        r.error = vmr::PortOpenError::Permission;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            if (const group* g = ::getgrgid(st.st_gid)) r.group = g->gr_name;
        break;
    }
    case EBUSY:
        r.error = vmr::PortOpenError::InUse;
        break;
    default:
        r.error = vmr::PortOpenError::Other;
        break;
    }
    return r;
}

// 38,400 bit/s, 8 data bits, no parity, 1 stop bit, raw, no flow control.
bool SetLine(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= static_cast<tcflag_t>(~(CSTOPB | PARENB | CRTSCTS));
    t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | IXANY));
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, B38400) != 0 || ::cfsetospeed(&t, B38400) != 0) return false;
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

#endif

} // namespace

TerminalPort::~TerminalPort() {
    Close();
}

#ifndef _WIN32

vmr::PortOpenResult TerminalPort::Open(const std::string& path) {
    Close();
    if (path.empty()) return {false, vmr::PortOpenError::NotFound, "No port has been chosen.", ""};
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure(path, errno);
    // Exclusive: a second program on the same line would garble the transfer.
    if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        return Failure(path, err);
    }
    if (!SetLine(fd)) {
        const int err = errno;
        ::close(fd);
        return Failure(path, err);
    }
    // Some programming cables draw their power from the handshake lines; a
    // device without them (a pseudo-terminal) is fine as it is.
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)::ioctl(fd, TIOCMBIS, &lines);
    fd_ = fd;
    return {true, vmr::PortOpenError::None, "", ""};
}

void TerminalPort::Close() {
    if (fd_ < 0) return;
    // Let the last command (the end command) leave before the port goes.
    const std::int64_t start = Now();
    int queued = 0;
    while (::ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0 &&
           Now() - start < vmr::kWriteTotalBaseMs)
        Pause(1);
    ::close(fd_);
    fd_ = -1;
}

std::size_t TerminalPort::Discard() {
    // Only stale input goes: what this program wrote is on its way to the radio.
    if (fd_ < 0) return 0;
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting < 0) waiting = 0;
    ::tcflush(fd_, TCIFLUSH);
    return static_cast<std::size_t>(waiting);
}

void TerminalPort::Write(const std::uint8_t* data, std::size_t n) {
    if (fd_ < 0 || n == 0) return;
    const std::int64_t start = Now();
    const std::int64_t budget =
        vmr::kWriteTotalBaseMs + vmr::kWriteTotalPerByteMs * static_cast<std::int64_t>(n);
    std::size_t sent = 0;
    while (sent < n) {
        const ssize_t w = ::write(fd_, data + sent, n - sent);
        if (w > 0) {
            sent += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EINTR) return;
        const std::int64_t left = budget - (Now() - start);
        if (left <= 0) return;
        pollfd p{fd_, POLLOUT, 0};
        (void)::poll(&p, 1, static_cast<int>(left));
    }
}

std::size_t TerminalPort::Receive(std::uint8_t* out, std::size_t n) {
    if (fd_ < 0 || n == 0) return 0;
    const std::int64_t start = Now();
    const std::int64_t total = vmr::ReceiveBudgetMs(n);
    std::size_t got = 0;
    std::int64_t lastByteAt = 0;
    while (got < n) {
        const ssize_t r = ::read(fd_, out + got, n - got);
        if (r > 0) {
            got += static_cast<std::size_t>(r);
            lastByteAt = Now() - start;
            continue;
        }
        if (r < 0 && errno != EAGAIN && errno != EINTR) {
            // The device is gone (a cable pulled out): nothing more will come,
            // but the receive still takes its time-out, so that a caller
            // waiting for a reply does not spin.
            const std::int64_t rest = total - (Now() - start);
            if (got == 0 && rest > 0) Pause(static_cast<int>(rest));
            break;
        }
        // Before the first byte only the total counts; after it, also the gap.
        const std::int64_t elapsed = Now() - start;
        std::int64_t wait = total - elapsed;
        if (got > 0) wait = std::min(wait, vmr::kReadIntervalMs - (elapsed - lastByteAt));
        if (wait <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(wait));
        if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN)) {
            const std::int64_t rest = total - (Now() - start);
            if (got == 0 && rest > 0) Pause(static_cast<int>(rest));
            break;
        }
    }
    return got;
}

#else

vmr::PortOpenResult TerminalPort::Open(const std::string& path) {
    return {false, vmr::PortOpenError::Other,
            path + ": serial ports are not supported by this build of vmrtool", ""};
}
void TerminalPort::Close() {}
std::size_t TerminalPort::Discard() {
    return 0;
}
void TerminalPort::Write(const std::uint8_t*, std::size_t) {}
std::size_t TerminalPort::Receive(std::uint8_t*, std::size_t) {
    return 0;
}

#endif

void TerminalPort::Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t TerminalPort::Millis() {
    return Now();
}

namespace {

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

std::vector<PortEntry> ListPorts() {
    struct Found {
        PortEntry entry;
        bool usb = false;
    };
    std::vector<Found> found;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator("/sys/class/tty", ec)) {
        const fs::path device = e.path() / "device";
        if (!fs::exists(device, ec)) continue; // a virtual terminal
        const std::string name = e.path().filename().string();
        const std::string driver = fs::read_symlink(device / "driver", ec).filename().string();
        Found f;
        f.entry.path = "/dev/" + name;
        // The platform's fixed ports are listed whether or not a UART sits
        // behind them; only those that answer as one are real.
        if (driver == "serial8250") {
#ifndef _WIN32
            const int fd = ::open(f.entry.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            int modem = 0;
            const bool real = ::ioctl(fd, TIOCMGET, &modem) == 0;
            ::close(fd);
            if (!real) continue;
#endif
        }
        // A USB adapter names its product two or three levels up.
        const fs::path real = fs::canonical(device, ec);
        for (fs::path p = real; !ec && p.has_relative_path() && p != p.root_path();
             p = p.parent_path()) {
            if (fs::exists(p / "idVendor", ec)) {
                f.usb = true;
                f.entry.description = FirstLine(p / "product");
                break;
            }
        }
        found.push_back(std::move(f));
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.usb != b.usb) return a.usb;
        if (a.entry.path.size() != b.entry.path.size())
            return a.entry.path.size() < b.entry.path.size();
        return a.entry.path < b.entry.path;
    });
    std::vector<PortEntry> out;
    for (Found& f : found) out.push_back(std::move(f.entry));
    return out;
}

} // namespace vmrtool
