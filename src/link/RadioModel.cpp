/*
 * Simulates the radio one byte at a time. Feed gathers a command's bytes in pending_, asks
 * ExpectedLength when the command is whole, and then Complete builds the reply, changes memory and
 * the awake state. Feed then drops the reply's bytes if the radio was silent and logs the command.
 * The fault settings steer Complete: some by the address of the last read block, some once per
 * wake-up through the three done flags that each answered wake-up clears.
 */
#include "link/RadioModel.h"

#include <algorithm>
#include <memory>

namespace vmr {

namespace {

constexpr std::uint8_t kAck = 0x41;
constexpr std::uint8_t kRefusal = 0x15; // anything but "A" refuses
constexpr std::uint8_t kWakeUp[7] = {0x02, 'P', 'R', 'O', 'G', 'R', 'A'};

// Writes the lowest digits hex digits of value, most significant first; higher bits are dropped,
// so Hex(0x1CC00, 4) gives "CC00".
std::string Hex(unsigned value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = kDigits[value & 0xF];
    return out;
}

} // namespace

// "VMR-417", padding, then the lowest and highest megahertz the radio covers.
const std::uint8_t RadioModel::kIdentification[16] = {'V',  'M',  'R',  '-',  '4', '1', '7',  0xFF,
                                                      0xFF, 0xFF, 0xFF, 0xFF, 26,  0,   0xB6, 0x03};

RadioModel::RadioModel(const RadioImage& memory, RadioFaults faults)
    : memory_(std::make_unique<RadioImage>(memory)), faults_(faults), silent_(faults.silent) {}

// Only called with pending_ non-empty. A write waits for its fourth byte, the count: 'W', 0x00,
// 0x60, 0x20 needs 4 + 32 = 36 bytes.
std::size_t RadioModel::ExpectedLength() const {
    switch (pending_.front()) {
    case 0x02:
        return sizeof kWakeUp;
    case 'M':
        return 2;
    case 'A':
        return 1;
    case 'R':
    case 'E':
        return 4;
    case 'W':
        return pending_.size() < 4 ? 4 : 4 + std::size_t{pending_[3]};
    default:
        return 1;
    }
}

RadioReply RadioModel::Feed(std::uint8_t byte) {
    // Only a command's first byte is filtered; later bytes are taken as they come, so a write's
    // data may hold any value.
    if (pending_.empty()) {
        // Asleep, the radio listens for nothing but the wake-up.
        const bool known =
            byte == 0x02 ||
            (awake_ && (byte == 'M' || byte == 'A' || byte == 'R' || byte == 'W' || byte == 'E'));
        if (!known) {
            if (awake_) log_.push_back("? " + Hex(byte, 2));
            return {};
        }
    }
    pending_.push_back(byte);
    if (pending_.size() < ExpectedLength()) return {};
    // Captured before Complete, so the block that sets silent_ still gets its reply; later
    // commands still act on memory and are logged but send nothing.
    const bool wasSilent = silent_;
    RadioReply reply = Complete();
    pending_.clear();
    if (wasSilent) reply.bytes.clear();
    if (!reply.command.empty()) log_.push_back(reply.command);
    return reply;
}

RadioReply RadioModel::Complete() {
    RadioReply r;
    const std::vector<std::uint8_t>& p = pending_;
    switch (p.front()) {
    case 0x02: {
        // A 0x02 followed by six other bytes is consumed as a wrong wake-up and answered with
        // nothing.
        if (!std::equal(p.begin(), p.end(), std::begin(kWakeUp))) {
            r.command = "? wake-up";
            break;
        }
        // The post-increment counts each correct wake-up, so with ignoreWakeUps at 2 the third is
        // answered.
        if (wakeUpsSeen_++ < faults_.ignoreWakeUps) {
            r.command = "WAKE ignored";
            break;
        }
        awake_ = true;
        lateAckDone_ = strayDone_ = doubleDone_ = false;
        r.command = "WAKE";
        r.bytes = {kAck};
        break;
    }
    case 'M':
        r.command = "M";
        // Example: 'M', 0x02 logs "M"; 'M', 0x05 logs "M 05"; both get the identification.
        if (p[1] != 0x02) r.command.append(" ").append(Hex(p[1], 2));
        r.bytes.assign(std::begin(kIdentification), std::end(kIdentification));
        break;
    case 'A': {
        r.command = "A";
        // lastReadBlock_ is set by reads and cleared by writes and end commands, so only an
        // acknowledgement following a read can be refused or delayed.
        const bool refuse = lastReadBlock_ >= 0 && lastReadBlock_ == faults_.refuseReadAckAt;
        r.bytes = {refuse ? kRefusal : kAck};
        if (!lateAckDone_ && lastReadBlock_ >= 0 && lastReadBlock_ == faults_.lateAckAt) {
            lateAckDone_ = true;
            r.delayMs = kLateAckMs;
            r.command += " late";
        }
        break;
    }
    case 'R': {
        // Big-endian address. Example: 'R', 0xCC, 0x00, 0x80 reads 128 bytes from 0xCC00 and logs
        // "R CC00 80".
        const unsigned address = (unsigned{p[1]} << 8) | p[2];
        const std::size_t length = p[3];
        r.command = "R " + Hex(address, 4) + " " + Hex(p[3], 2);
        lastReadBlock_ = static_cast<long>(address);
        const bool stray = !strayDone_ && static_cast<long>(address) == faults_.strayByteAt;
        const bool doubled = !doubleDone_ && static_cast<long>(address) == faults_.doubleByteAt;
        if (stray) {
            strayDone_ = true;
            r.bytes.push_back(kAck);
            r.command += " stray";
        }
        // The reply repeats the header with 'W' in front, then carries the data.
        r.bytes.insert(r.bytes.end(), {'W', p[1], p[2], p[3]});
        std::size_t count = length;
        if (static_cast<long>(address) == faults_.shortReadAt) {
            // Example: a length of 0x80 sends only 64 data bytes.
            count = length / 2;
            r.command += " short";
        }
        for (std::size_t i = 0; i < count; ++i) {
            // The address is masked to 16 bits, so a block near the top continues at 0.
            const std::size_t at = (address + i) & 0xFFFF;
            r.bytes.push_back(faults_.readProtected && at == layout::readProtection::kAddress
                                  ? std::uint8_t{layout::readProtection::kProtected}
                                  : (*memory_)[at]);
            // A copy of the data byte at index length/2 follows it, making the reply one byte
            // longer than announced.
            if (doubled && i == length / 2) r.bytes.push_back(r.bytes.back());
        }
        if (doubled) {
            doubleDone_ = true;
            r.command += " doubled";
        }
        if (static_cast<long>(address) == faults_.silentAfter) silent_ = true;
        break;
    }
    case 'W': {
        const unsigned address = (unsigned{p[1]} << 8) | p[2];
        r.command = "W " + Hex(address, 4) + " " + Hex(p[3], 2);
        lastReadBlock_ = -1;
        // A refused block leaves memory untouched.
        if (static_cast<long>(address) == faults_.refuseWriteAt) {
            r.command += " refused";
            r.bytes = {kRefusal};
            break;
        }
        // Data byte i + 4 of the command goes to address + i, masked to 16 bits like reads.
        for (std::size_t i = 4; i < p.size(); ++i) (*memory_)[(address + i - 4) & 0xFFFF] = p[i];
        r.bytes = {kAck};
        if (static_cast<long>(address) == faults_.silentAfter) silent_ = true;
        break;
    }
    case 'E': {
        const std::string text(p.begin(), p.end());
        // Any other four-byte "E" command is logged by its second byte and leaves the radio awake.
        r.command = (text == "ENDR" || text == "ENDW") ? text : "? " + Hex(p[1], 2);
        if (r.command == text) awake_ = false;
        // The memory changes behind the PC's back once a write has ended.
        if (text == "ENDW" && faults_.corruptAfterWrite >= 0)
            (*memory_)[static_cast<std::size_t>(faults_.corruptAfterWrite) & 0xFFFF] ^= 0xFF;
        lastReadBlock_ = -1;
        break;
    }
    default:
        break;
    }
    return r;
}

} // namespace vmr
