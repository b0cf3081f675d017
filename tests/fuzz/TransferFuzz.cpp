// The transfer over a line that misbehaves, on a virtual clock (no real
// waits). The input sets up the radio (its faults: read protection, ignored
// wake-ups, refused acknowledgements or blocks, short blocks, falling silent),
// the direction, the access code typed and a block at which the user presses
// Stop; the rest is a script applied to each of the radio's replies in turn:
// delivered late, dropped whole or in part, with stray or doubled bytes, or
// with a stray byte arriving some time later. What the PC sends reaches the
// radio intact.
//
// Every transfer ends (within a bound of operations), reports its end once,
// and a read that reports success holds exactly the radio's memory as the
// radio sends it; a failed or stopped read leaves the image untouched; a write
// that reports success left every block it sends in the radio's memory.
//
// One fault is beyond the line: a reply that lost a byte and took in one
// foreign byte in its place (a stray, or a late byte of another reply), so
// that it has exactly its length and nothing follows it. The protocol has no
// checksum and the read header is not examined, so such a reply looks like a
// good one; telling it by the timing would not do either, since adapters hand
// replies over in chunks some 16 ms apart and a busy computer adds more, so
// gaps inside good replies are ordinary. For that pair in one reply, and only
// for it, a read may hold what the line delivered and a write may have left
// the block unstored.
#include "FuzzSupport.h"
#include "LinkTestPort.h"

#include "link/RadioModel.h"
#include "link/TransferWorker.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace vmr;

namespace {

constexpr std::size_t kReadHeaderBytes = 4;

class ScriptedPort : public LinkPort {
public:
    ScriptedPort(RadioModel& radio, fuzz::Input& script) : radio_(radio), script_(script) {}

    PortOpenResult Open(const std::string&) override { return {true, PortOpenError::None, "", ""}; }
    void Close() override { CloseWindow(); }
    // Throws away what has arrived and says how much; bytes still on their way
    // arrive later.
    std::size_t Discard() override {
        Tick();
        std::size_t dropped = 0;
        while (!rx_.empty() && rx_.front().at <= now_) {
            rx_.pop_front();
            ++dropped;
        }
        return dropped;
    }
    void Write(const std::uint8_t* data, std::size_t n) override {
        Tick();
        CloseWindow();
        for (std::size_t i = 0; i < n; ++i) {
            const RadioReply reply = radio_.Feed(data[i]);
            if (reply.bytes.empty()) continue;
            window_.reply = ++replies_;
            window_.command = reply.command;
            window_.length = reply.bytes.size();
            Deliver(reply.bytes);
        }
        now_ += static_cast<std::int64_t>(n / 4); // about 0.26 ms a byte at 38,400 bit/s
    }
    std::size_t Receive(std::uint8_t* out, std::size_t n) override {
        Tick();
        const std::int64_t deadline = now_ + ReceiveBudgetMs(n);
        std::size_t got = 0;
        std::int64_t last = now_;
        while (got < n && !rx_.empty()) {
            const std::int64_t arrival = std::max(rx_.front().at, now_);
            if (arrival > deadline || (got > 0 && arrival - last > kReadIntervalMs)) break;
            now_ = last = arrival;
            out[got++] = rx_.front().byte;
            window_.received.push_back(rx_.front().byte);
            if (rx_.front().reply == window_.reply) ++window_.own;
            rx_.pop_front();
        }
        if (got < n) now_ = got == 0 ? deadline : std::min(deadline, last + kReadIntervalMs);
        return got;
    }
    void Pause(int ms) override {
        Tick();
        now_ += ms;
    }
    std::int64_t Millis() override {
        Tick();
        return now_;
    }

    // The blocks whose last reply lost a byte and took in a foreign one:
    // for a read, the 128 bytes the line delivered; for a write, the address.
    std::map<std::uint32_t, std::vector<std::uint8_t>> maskedReads;
    std::set<std::uint32_t> maskedWrites;

private:
    struct Timed {
        std::int64_t at;
        std::uint8_t byte;
        long reply; // the reply the byte belongs to; 0 for a stray
    };
    // What the PC received between one write and the next, and the reply the
    // radio gave to that write.
    struct Window {
        long reply = 0;
        std::string command; // as the radio logs it: "R 0100 80", "W 0060 20 refused"
        std::size_t length = 0;
        std::vector<std::uint8_t> received;
        std::size_t own = 0; // bytes of that reply among them
    };

    // Allocates nothing: the sanitizers make every allocation dear, and this
    // runs for every command.
    void CloseWindow() {
        Window& w = window_;
        if (w.reply != 0 && w.command.size() >= 6 && (w.command[0] == 'R' || w.command[0] == 'W')) {
            const auto address =
                static_cast<std::uint32_t>(std::strtoul(w.command.c_str() + 2, nullptr, 16));
            const bool masked = w.received.size() == w.length && w.own + 1 == w.length;
            if (w.command[0] == 'R') {
                if (masked && w.length > kReadHeaderBytes)
                    maskedReads[address].assign(w.received.begin() + kReadHeaderBytes,
                                                w.received.end());
                else
                    maskedReads.erase(address);
            } else if (masked) {
                maskedWrites.insert(address);
            } else {
                maskedWrites.erase(address);
            }
        }
        w.reply = 0;
        w.received.clear();
        w.own = 0;
    }

    // A transfer that never ends would hang the program: count every use of
    // the line and stop the run far beyond what any transfer needs.
    void Tick() {
        FUZZ_CHECK(++operations_ < 400000 && now_ < 4LL * 3600 * 1000,
                   "the transfer does not end (" + std::to_string(operations_) +
                       " line operations, " + std::to_string(now_) + " ms)");
    }

    void Arrive(std::int64_t at, std::uint8_t byte, long reply) {
        // Mostly in order: then it goes last without a search.
        if (rx_.empty() || rx_.back().at <= at) {
            rx_.push_back(Timed{at, byte, reply});
            return;
        }
        auto pos = std::upper_bound(rx_.begin(), rx_.end(), at,
                                    [](std::int64_t t, const Timed& b) { return t < b.at; });
        rx_.insert(pos, Timed{at, byte, reply});
    }

    // One reply of the radio, changed as the script says.
    void Deliver(const std::vector<std::uint8_t>& reply) {
        std::vector<Timed> bytes;
        bytes.reserve(reply.size() + 1);
        for (const std::uint8_t b : reply) bytes.push_back({0, b, replies_});
        const std::uint8_t op = script_.Byte();
        const int arg = op >> 3;
        std::int64_t at = now_ + 1;
        switch (op & 7) {
        case 0: // as it is, a little late
            at += arg;
            break;
        case 1: // late, up to about one and a half seconds
            at += arg * 50;
            break;
        case 2: // lost
            return;
        case 3: // a byte lost
            bytes.erase(bytes.begin() + script_.Byte() % bytes.size());
            break;
        case 4: // a stray byte among them (where first, then the byte)
        {
            const std::size_t i = script_.Byte() % (bytes.size() + 1);
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                         Timed{0, script_.Byte(), 0});
            break;
        }
        case 5: // a byte doubled
        {
            const std::size_t i = script_.Byte() % bytes.size();
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes[i]);
            break;
        }
        case 6: // a stray byte some time after the reply
            Arrive(now_ + 1 + arg * 20, script_.Byte(), 0);
            break;
        default: // cut short
            bytes.resize(script_.Byte() % bytes.size());
            break;
        }
        for (const Timed& b : bytes) Arrive(at, b.byte, b.reply);
    }

    RadioModel& radio_;
    fuzz::Input& script_;
    std::deque<Timed> rx_;
    std::int64_t now_ = 0;
    long operations_ = 0;
    long replies_ = 0;
    Window window_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t setup = in.Byte();
    const bool read = (setup & 1) == 0;
    const std::vector<BlockSpan> blocks = read ? ReadBlockList() : WriteBlockList();
    const auto blockAddress = [&] {
        return static_cast<long>(
            blocks[static_cast<std::size_t>(in.Below(static_cast<int>(blocks.size())))].address);
    };
    RadioFaults faults;
    const std::uint8_t faultBits = in.Byte();
    faults.readProtected = (faultBits & 1) != 0;
    if (faultBits & 2) faults.ignoreWakeUps = in.Byte() % 12;
    if (faultBits & 4) faults.refuseReadAckAt = blockAddress();
    if (faultBits & 8) faults.refuseWriteAt = blockAddress();
    if (faultBits & 16) faults.shortReadAt = blockAddress();
    if (faultBits & 32) faults.silentAfter = blockAddress();
    const int stopAt = (setup & 2) ? 1 + in.Below(static_cast<int>(blocks.size())) : -1;

    const RadioImage radioMemory = test::PatternImage(in.Byte());
    RadioModel radio(radioMemory, faults);
    ScriptedPort port(radio, in);
    TransferFlags flags;
    test::RecordingPanel panel(read ? kReadBlocks : kWriteBlocks);
    panel.flags = &flags;
    panel.typedCode = (setup & 4) ? "6100kx" : "wrong";
    panel.onStep = [&](int position) {
        if (position == stopAt) flags.TransferCancel = true;
    };
    TransferJob job;
    job.direction = read ? TransferDirection::Read : TransferDirection::Write;
    job.today = [] { return WriteDate{2026, 5, 17}; };

    RadioImage image = fuzz::StartUp().image;
    const RadioImage before = image;
    flags.TransferBusy = true;
    const TransferOutcome outcome = TransferWorker(job, image, port, panel, flags);

    FUZZ_CHECK(panel.closeRequests == 1 && !panel.busyAtClose && !flags.TransferBusy,
               "a transfer did not report its end once, with the busy flag cleared");
    FUZZ_CHECK(panel.succeeded == (outcome == TransferOutcome::Success),
               "the dialog's success and the outcome disagree");
    if (read) {
        if (outcome != TransferOutcome::Success) {
            FUZZ_CHECK(image == before, "a failed or stopped read changed the image");
            return 0;
        }
        RadioImage sent = radio.Memory();
        if (faults.readProtected)
            sent[layout::readProtection::kAddress] = layout::readProtection::kProtected;
        for (const auto& [address, delivered] : port.maskedReads)
            if (address >= blocks.front().address && address + delivered.size() <= kImageSize)
                std::copy(delivered.begin(), delivered.end(), sent.data() + address);
        for (std::size_t a = 0; a < kImageSize; ++a) {
            const std::uint8_t expected = a < blocks.front().address ? before[a] : sent[a];
            FUZZ_CHECK(image[a] == expected,
                       "a read reported success with other bytes than the radio's at address " +
                           std::to_string(a));
        }
        return 0;
    }
    if (outcome != TransferOutcome::Success) return 0;
    for (const BlockSpan& block : blocks) {
        if (port.maskedWrites.count(block.address)) continue;
        for (std::size_t a = block.address; a < block.address + block.length; ++a)
            FUZZ_CHECK(radio.Memory()[a] == image[a],
                       "a write reported success, yet the radio holds other bytes at address " +
                           std::to_string(a));
    }
    return 0;
}
