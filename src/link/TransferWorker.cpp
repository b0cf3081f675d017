#include "link/TransferWorker.h"

#include "image/Codecs.h"
#include "image/layout/Record.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <memory>

namespace vmr {

namespace {

constexpr std::uint8_t kAck = 0x41; // "A"
constexpr std::array<std::uint8_t, 7> kWakeUp = {0x02, 'P', 'R', 'O', 'G', 'R', 'A'};
constexpr std::array<std::uint8_t, 2> kIdentify = {'M', 0x02};
constexpr std::size_t kIdentificationSize = 16;
constexpr std::size_t kReadHeaderSize = 4;
constexpr int kWakeUpByteGapMs = 2;
constexpr int kWakeUpWaitMs = 500;
constexpr int kMaxFailedWakeUps = 9;
constexpr int kAckPauseMs = 10;
constexpr int kReadAckTries = 4;
// A reply of known length is waited for this long in all, whatever the gaps
// within it: the radio, the cable's adapter or this computer may be slow for a
// moment, and a reply cut short by a pause would put the line out of step.
constexpr int kReplyPatienceMs = 1000;
constexpr int kBlockPatienceMs = 3000;
// A read block whose reply was not whole and alone is read again, this often.
constexpr int kReadBlockTries = 4;
// Bringing the line back into step: wait until it has been quiet for one
// receive, but never longer than this.
constexpr int kSettleLimitMs = 3000;
// A read starts at the first channel: the tone-detector coefficients below it
// are derived, never read back. A write starts right after the low area the
// radio keeps to itself and skips the high one.
constexpr std::uint32_t kReadStart = layout::channel::kBankA.base;
constexpr std::uint32_t kWriteStart = layout::unsent::kLow.End();
constexpr std::uint32_t kWriteGapStart = layout::unsent::kHigh.base;
constexpr std::uint32_t kWriteGapEnd = layout::unsent::kHigh.End();
constexpr std::uint32_t kMemoryEnd = kImageSize;
static_assert((kMemoryEnd - kReadStart) / kBlockSize == kReadBlocks);
static_assert(kWriteGapEnd == layout::identity::kRegion.base);

std::uint8_t Hi(std::uint32_t a) {
    return static_cast<std::uint8_t>((a >> 8) & 0xFF);
}
std::uint8_t Lo(std::uint32_t a) {
    return static_cast<std::uint8_t>(a & 0xFF);
}

// One transfer over an open port.
class Session {
public:
    Session(LinkPort& port, TransferPanel& panel, TransferFlags& flags)
        : port_(port), panel_(panel), flags_(flags) {}

    // Every send first throws away what waits in the receive queue; returns
    // how many bytes that was.
    std::size_t Send(const std::uint8_t* data, std::size_t n) {
        const std::size_t stale = port_.Discard();
        port_.Write(data, n);
        return stale;
    }
    template <std::size_t N> std::size_t Send(const std::array<std::uint8_t, N>& bytes) {
        return Send(bytes.data(), N);
    }
    std::size_t SendByte(std::uint8_t b) { return Send(&b, 1); }
    void Pause(int ms) { port_.Pause(ms); }
    // Receives up to n bytes, going on past gaps for as long as patienceMs.
    std::size_t ReceivePatiently(std::uint8_t* out, std::size_t n, int patienceMs) {
        const std::int64_t start = port_.Millis();
        std::size_t got = 0;
        while (got < n) {
            const std::size_t r = port_.Receive(out + got, n - got);
            got += r;
            if (got < n && port_.Millis() - start >= patienceMs) break;
        }
        return got;
    }
    // One byte of reply: 0 when none came.
    std::size_t ReceiveOne(std::uint8_t& b) { return ReceivePatiently(&b, 1, kReplyPatienceMs); }
    bool ReceiveIs(std::uint8_t expected) {
        std::uint8_t b = 0;
        return ReceiveOne(b) == 1 && b == expected;
    }
    // Waits until the line has been quiet for one receive (bounded), so that
    // whatever is still on its way is gone before the next command.
    void Settle() {
        const std::int64_t start = port_.Millis();
        std::array<std::uint8_t, 64> sink{};
        while (port_.Receive(sink.data(), sink.size()) > 0 &&
               port_.Millis() - start < kSettleLimitMs) {
        }
        port_.Discard();
        expectedStrays_ = 0;
    }

    // True when nothing has come since the last acknowledgement beyond the
    // late answers it may still have.
    bool QuietSinceLastBlock() { return port_.Discard() <= expectedStrays_; }

    // Wake-up, identification and acknowledgement. failedWakeUps counts over
    // the whole transfer.
    bool Handshake(int& failedWakeUps) {
        for (;;) {
            for (const std::uint8_t b : kWakeUp) {
                port_.Pause(kWakeUpByteGapMs);
                SendByte(b);
            }
            std::uint8_t b = 0;
            if (port_.Receive(&b, 1) == 1 && b == kAck) break;
            bool woke = false;
            const std::int64_t start = port_.Millis();
            while (port_.Millis() - start <= kWakeUpWaitMs) {
                if (port_.Receive(&b, 1) == 1 && b == kAck) {
                    woke = true;
                    break;
                }
            }
            if (woke) break;
            if (++failedWakeUps >= kMaxFailedWakeUps) return false;
        }
        Send(kIdentify);
        std::array<std::uint8_t, kIdentificationSize> identification{};
        ReceivePatiently(identification.data(), identification.size(), kReplyPatienceMs);
        SendByte(kAck);
        expectedStrays_ = 0;
        return ReceiveIs(kAck);
    }

    enum class BlockRead { Whole, OutOfStep, Unacknowledged };

    // One exchange for the block at address: the command, the reply (header
    // and 128 bytes into out), and with acknowledge the acknowledgement. The
    // reply counts as whole only when it came complete and alone: nothing but
    // the late answers of earlier acknowledgements waited before the command,
    // nothing followed it, and the acknowledgement was answered with "A" and
    // nothing else. *previousSuspect is set when more bytes waited before the
    // command than earlier acknowledgements can explain: the block read before
    // was followed by something after all.
    BlockRead ExchangeBlock(std::uint32_t address, std::uint8_t* out, bool acknowledge,
                            bool* previousSuspect) {
        const std::size_t stale =
            Send(std::array<std::uint8_t, 4>{'R', Hi(address), Lo(address), kBlockSize});
        if (previousSuspect) *previousSuspect = stale > expectedStrays_;
        expectedStrays_ = 0;
        std::array<std::uint8_t, kReadHeaderSize + kBlockSize> reply{};
        bool whole = ReceivePatiently(reply.data(), reply.size(), kBlockPatienceMs) == reply.size();
        if (!whole) return BlockRead::OutOfStep;
        if (!acknowledge) {
            // The protection check's acknowledgement: its answer is not looked
            // at, but nothing may follow the block.
            Pause(kAckPauseMs);
            whole = SendByte(kAck) == 0;
            std::uint8_t ignored = 0;
            if (ReceiveOne(ignored) == 0) ++expectedStrays_;
        } else {
            bool acknowledged = false;
            for (int attempt = 0; attempt < kReadAckTries && !acknowledged; ++attempt) {
                Pause(kAckPauseMs);
                const std::size_t before = SendByte(kAck);
                // Before the first acknowledgement nothing may be waiting; later
                // ones may find the late answer to the one before.
                if (attempt == 0 && before > 0) whole = false;
                std::uint8_t b = 0;
                if (ReceiveOne(b) == 0) {
                    ++expectedStrays_;
                    continue;
                }
                if (b == kAck) {
                    acknowledged = true;
                } else {
                    // A refusal, or a byte of the reply that came late: the
                    // block may be shifted, and an "A" may still follow.
                    whole = false;
                    ++expectedStrays_;
                }
            }
            if (!acknowledged) return BlockRead::Unacknowledged;
        }
        if (!whole) return BlockRead::OutOfStep;
        std::copy_n(reply.begin() + kReadHeaderSize, kBlockSize, out);
        return BlockRead::Whole;
    }

    // Reads the block at address into out until a reply is whole and alone,
    // at most kReadBlockTries times; between tries the line is let settle.
    BlockRead ReadBlock(std::uint32_t address, std::uint8_t* out, bool acknowledge,
                        bool* previousSuspect = nullptr) {
        BlockRead result = BlockRead::OutOfStep;
        for (int attempt = 0; attempt < kReadBlockTries; ++attempt) {
            if (attempt > 0) Settle();
            bool suspect = false;
            result = ExchangeBlock(address, out, acknowledge, &suspect);
            if (suspect && previousSuspect) *previousSuspect = true;
            if (result != BlockRead::OutOfStep) return result;
        }
        return result;
    }

    void SendEnd(TransferDirection endAs) {
        static constexpr std::array<std::uint8_t, 4> kEndRead = {'E', 'N', 'D', 'R'};
        static constexpr std::array<std::uint8_t, 4> kEndWrite = {'E', 'N', 'D', 'W'};
        Send(endAs == TransferDirection::Read ? kEndRead : kEndWrite);
    }

    // After each block: the progress bar and label advance; then, if the user
    // asked to stop, "ENDW" goes out (after a read too, as the radio expects)
    // and the transfer is finished. True when it stopped.
    bool ProgressThenStopped() {
        const int position = panel_.StepProgress();
        panel_.SetPercentText(PercentText(position, upper_));
        if (!flags_.TransferCancel.load()) return false;
        SendEnd(TransferDirection::Write);
        Finish(TransferOutcome::Stopped, nullptr);
        return true;
    }
    void SetUpper(int upper) { upper_ = upper; }

    // Every way out: the port is closed, the message (if any) shown, the busy
    // flag cleared, and only then the dialog asked to close.
    TransferOutcome Finish(TransferOutcome outcome, const char* message) {
        port_.Close();
        if (message) panel_.ShowMessage(message);
        flags_.TransferBusy = false;
        if (outcome == TransferOutcome::Success) panel_.SetSucceeded(true);
        panel_.RequestClose();
        return outcome;
    }

private:
    LinkPort& port_;
    TransferPanel& panel_;
    TransferFlags& flags_;
    int upper_ = 1;
    // Acknowledgements whose answer did not come in time and may still come.
    std::size_t expectedStrays_ = 0;
};

TransferOutcome ReadBlocks(Session& s, RadioImage& image) {
    // Staged: the user's image changes only once the whole radio has been read.
    auto staged = std::make_unique<RadioImage>(image);
    const std::vector<BlockSpan> blocks = ReadBlockList();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        bool previousSuspect = false;
        const Session::BlockRead r =
            s.ReadBlock(blocks[i].address, staged->data() + blocks[i].address, true,
                        i > 0 ? &previousSuspect : nullptr);
        if (r != Session::BlockRead::Whole)
            return s.Finish(TransferOutcome::CommunicationError, kCommunicationError);
        if (previousSuspect) {
            // Something came after the block before was acknowledged: it is
            // read again, and this one after it, the line having settled.
            s.Settle();
            const std::uint32_t prev = blocks[i - 1].address;
            if (s.ReadBlock(prev, staged->data() + prev, true) != Session::BlockRead::Whole ||
                s.ReadBlock(blocks[i].address, staged->data() + blocks[i].address, true) !=
                    Session::BlockRead::Whole)
                return s.Finish(TransferOutcome::CommunicationError, kCommunicationError);
        }
        if (s.ProgressThenStopped()) return TransferOutcome::Stopped;
    }
    const std::uint32_t last = blocks.back().address;
    if (!s.QuietSinceLastBlock()) {
        s.Settle();
        if (s.ReadBlock(last, staged->data() + last, true) != Session::BlockRead::Whole)
            return s.Finish(TransferOutcome::CommunicationError, kCommunicationError);
    }
    s.SendEnd(TransferDirection::Read);
    image = *staged;
    return s.Finish(TransferOutcome::Success, nullptr);
}

TransferOutcome WriteBlocks(Session& s, RadioImage& image, const TransferJob& job) {
    for (const BlockSpan& block : WriteBlockList()) {
        if (block.address == kWriteGapEnd)
            StampWriteDate(image, job.today ? job.today() : LocalDateToday());
        std::array<std::uint8_t, 4 + kBlockSize> command{};
        command[0] = 'W';
        command[1] = Hi(block.address);
        command[2] = Lo(block.address);
        command[3] = static_cast<std::uint8_t>(block.length);
        std::copy_n(image.data() + block.address, block.length, command.begin() + 4);
        s.Send(command.data(), 4 + block.length);
        if (!s.ReceiveIs(kAck)) {
            s.SendEnd(TransferDirection::Write);
            return s.Finish(TransferOutcome::CommunicationError, kCommunicationError);
        }
        if (s.ProgressThenStopped()) return TransferOutcome::Stopped;
    }
    s.SendEnd(TransferDirection::Write);
    return s.Finish(TransferOutcome::Success, nullptr);
}

} // namespace

bool AccessCodeMatches(std::string_view typed) {
    return EqualsNoCase(typed, kAccessCode);
}

WriteDate LocalDateToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void StampWriteDate(RadioImage& image, const WriteDate& date) {
    layout::Record stamp(image, layout::writeDate::kRegion);
    stamp.Set(layout::writeDate::kYear, date.year);
    stamp.Set(layout::writeDate::kMonth, date.month);
    stamp.Set(layout::writeDate::kDay, date.day);
}

std::vector<BlockSpan> ReadBlockList() {
    std::vector<BlockSpan> blocks;
    blocks.reserve(kReadBlocks);
    for (std::uint32_t a = kReadStart; a < kMemoryEnd; a += kBlockSize)
        blocks.push_back({a, kBlockSize});
    return blocks;
}

std::vector<BlockSpan> WriteBlockList() {
    std::vector<BlockSpan> blocks;
    blocks.reserve(kWriteBlocks);
    std::uint32_t a = kWriteStart;
    while (a < kMemoryEnd) {
        if (a == kWriteGapStart) a = kWriteGapEnd;
        const std::uint32_t n = std::min(kBlockSize - a % kBlockSize, kMemoryEnd - a);
        blocks.push_back({a, n});
        a += n;
    }
    return blocks;
}

std::string PercentText(int position, int upper) {
    if (upper <= 0) return "0%";
    return std::to_string(position * 100 / upper) + "%";
}

TransferOutcome TransferWorker(const TransferJob& job, RadioImage& image, LinkPort& port,
                               TransferPanel& panel, TransferFlags& flags) {
    flags.TransferBusy = true;
    panel.SetSucceeded(false);
    Session s(port, panel, flags);
    s.SetUpper(panel.ProgressUpper());

    const PortOpenResult opened = port.Open(job.portPath);
    if (!opened.ok) {
        panel.ShowMessage(OpenPortFailText(opened));
        flags.TransferBusy = false;
        panel.RequestClose();
        return TransferOutcome::OpenFailed;
    }
    panel.DisableStart();

    // The handshake runs twice: before and after the protection check.
    int failedWakeUps = 0;
    if (!s.Handshake(failedWakeUps))
        return s.Finish(TransferOutcome::CommunicationError, kCommunicationError);
    std::array<std::uint8_t, kBlockSize> scratch{};
    if (s.ReadBlock(kProtectionBlock, scratch.data(), false) != Session::BlockRead::Whole)
        return s.Finish(TransferOutcome::CommunicationError, kCommunicationError);
    const bool readProtected = scratch[kProtectionByte] == kProtectedValue;
    if (readProtected && !panel.AskAccessCode())
        return s.Finish(TransferOutcome::AccessRefused, nullptr);
    if (!s.Handshake(failedWakeUps))
        return s.Finish(TransferOutcome::CommunicationError, kCommunicationError);
    if (job.onReady) job.onReady();

    return job.direction == TransferDirection::Read ? ReadBlocks(s, image)
                                                    : WriteBlocks(s, image, job);
}

} // namespace vmr
