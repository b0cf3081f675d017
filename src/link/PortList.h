// The serial ports the system lists under /sys/class/tty, with what a USB
// adapter says of itself (vendor and product numbers, names, serial number)
// and its stable name under /dev/serial/by-id, so that a fleet of radios can
// be named by adapter. Read from the files alone; the root can be moved, for
// the tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vmr {

struct SerialPortInfo {
    std::string path;   // "/dev/ttyUSB0"
    std::string driver; // "ftdi_sio", "serial8250", ...
    bool usb = false;
    std::string vendorId;  // "0403"
    std::string productId; // "6001"
    std::string manufacturer;
    std::string product; // "FT232R USB UART"
    std::string serial;  // "A10KZ3Q1"
    std::string byId;    // "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3Q1-if00-port0"

    // "FT232R USB UART (0403:6001, serial A10KZ3Q1)"; empty for a port that
    // says nothing of itself.
    std::string Description() const;
};

// The ports under root/sys/class/tty that have a device behind them (virtual
// terminals left out), USB adapters first, then by name; each path and by-id
// name as the system spells it (without root).
std::vector<SerialPortInfo> ListSystemSerialPorts(const std::filesystem::path& root = "/");

} // namespace vmr
