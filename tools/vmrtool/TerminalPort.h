// The radio's programming port for the command line, on a POSIX terminal
// device, with no toolkit: the same line settings and time limits as the
// programmer's own port.
#pragma once

#include "link/LinkPort.h"

#include <string>
#include <vector>

namespace vmrtool {

class TerminalPort : public vmr::LinkPort {
public:
    TerminalPort() = default;
    ~TerminalPort() override;
    TerminalPort(const TerminalPort&) = delete;
    TerminalPort& operator=(const TerminalPort&) = delete;

    vmr::PortOpenResult Open(const std::string& path) override;
    void Close() override;
    std::size_t Discard() override;
    void Write(const std::uint8_t* data, std::size_t n) override;
    std::size_t Receive(std::uint8_t* out, std::size_t n) override;
    void Pause(int ms) override;
    std::int64_t Millis() override;

private:
    int fd_ = -1;
};

struct PortEntry {
    std::string path;        // "/dev/ttyUSB0"
    std::string description; // the device's product name, may be empty
};
// The serial ports the system lists, USB devices first, then by name.
std::vector<PortEntry> ListPorts();

} // namespace vmrtool
