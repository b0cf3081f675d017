/*
 * Lists serial ports from sysfs files under a movable root. Each entry of sys/class/tty with a
 * device link becomes a SerialPortInfo holding its driver name, the USB identity found by walking
 * up from the device's real path, and its by-id link name. Description joins those fields into one
 * line for display. Filesystem calls take error codes, so a missing directory gives an empty list.
 */
#include "link/PortList.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace vmr {

namespace {

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    // Only the first line is read; a missing file leaves the line, and the result, empty.
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// The by-id names of the devices, keyed by the device's own name ("ttyUSB0").
std::map<std::string, std::string> StableNames(const fs::path& root) {
    std::map<std::string, std::string> names;
    std::error_code ec;
    // Each link is keyed by the last component of its target; when two links point at one device,
    // emplace keeps the first one the directory yields.
    const fs::path dir = root / "dev/serial/by-id";
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        std::error_code linkEc;
        const fs::path target = fs::read_symlink(e.path(), linkEc);
        if (linkEc) continue;
        names.emplace(target.filename().string(),
                      "/dev/serial/by-id/" + e.path().filename().string());
    }
    return names;
}

} // namespace

std::string SerialPortInfo::Description() const {
    // Product wins over manufacturer. Example: manufacturer "FTDI", product empty, ids "0403" and
    // "6001", no serial gives "FTDI (0403:6001)"; a serial "X" alone gives "(serial X)".
    std::string text = product.empty() ? manufacturer : product;
    std::string details;
    if (!vendorId.empty()) details = vendorId + ":" + productId;
    if (!serial.empty()) details += (details.empty() ? "" : ", ") + std::string("serial ") + serial;
    if (!details.empty()) text += (text.empty() ? "(" : " (") + details + ")";
    return text;
}

std::vector<SerialPortInfo> ListSystemSerialPorts(const fs::path& root) {
    std::vector<SerialPortInfo> found;
    const std::map<std::string, std::string> stable = StableNames(root);
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(root / "sys/class/tty", ec)) {
        std::error_code fileEc;
        const fs::path device = e.path() / "device";
        if (!fs::exists(device, fileEc)) continue; // a virtual terminal
        SerialPortInfo info;
        const std::string name = e.path().filename().string();
        info.path = "/dev/" + name;
        // An unreadable driver link leaves the driver empty; the canonical call that follows sets
        // fileEc afresh.
        info.driver = fs::read_symlink(device / "driver", fileEc).filename().string();
        // A USB adapter describes itself two or three levels up.
        const fs::path real = fs::canonical(device, fileEc);
        // The walk stops at the first directory holding idVendor, at the root or on a filesystem
        // error, so the fields come from the nearest USB device above the tty.
        for (fs::path p = real; !fileEc && p.has_relative_path() && p != p.root_path();
             p = p.parent_path()) {
            if (fs::exists(p / "idVendor", fileEc)) {
                info.usb = true;
                info.vendorId = FirstLine(p / "idVendor");
                info.productId = FirstLine(p / "idProduct");
                info.manufacturer = FirstLine(p / "manufacturer");
                info.product = FirstLine(p / "product");
                info.serial = FirstLine(p / "serial");
                break;
            }
        }
        if (const auto it = stable.find(name); it != stable.end()) info.byId = it->second;
        found.push_back(std::move(info));
    }
    // USB ports come first, then shorter paths before longer, then alphabetical, so "/dev/ttyS2"
    // precedes "/dev/ttyS10".
    std::stable_sort(found.begin(), found.end(),
                     [](const SerialPortInfo& a, const SerialPortInfo& b) {
                         if (a.usb != b.usb) return a.usb;
                         if (a.path.size() != b.path.size()) return a.path.size() < b.path.size();
                         return a.path < b.path;
                     });
    return found;
}

} // namespace vmr
