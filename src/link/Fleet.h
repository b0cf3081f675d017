// Programming a fleet: one transfer per radio, each on its own thread over its
// own port, all at once. The workers share nothing but the sink that hears
// their progress; a radio that fails, hangs or is refused never holds up the
// others. Each worker runs the same transfer (and read-back) as the single-radio
// programs do.
#pragma once

#include "image/RadioImage.h"
#include "link/LinkPort.h"
#include "link/TransferWorker.h"
#include "link/Verify.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vmr {

enum class FleetPhase { Waiting, Writing, Verifying, Reading, Done };
// "waiting", "writing", "verifying", "reading", "done".
const char* FleetPhaseName(FleetPhase phase);

struct FleetRadio {
    std::string port;
    // A write sends it (with the date stamped into it); a read starts from it and
    // replaces it only when the whole radio has been read.
    std::unique_ptr<RadioImage> image;
};

struct FleetRadioResult {
    TransferOutcome outcome = TransferOutcome::Stopped;
    bool verifyRan = false;
    TransferOutcome verifyOutcome = TransferOutcome::Stopped;
    std::vector<AddressRange> differences; // when the read-back succeeded
    std::string message;                   // what the transfer said, if anything
    bool codeMissing = false;              // protected, and no access code was given
    bool stopped = false;                  // the fleet was asked to stop
    long bytes = 0;                        // bytes of the write or the read that went through
    std::int64_t elapsedMs = 0;

    bool Verified() const {
        return verifyRan && verifyOutcome == TransferOutcome::Success && differences.empty();
    }
    // The transfer went through and, when a verify was asked for, it passed.
    bool Succeeded(bool verifyAsked) const {
        return outcome == TransferOutcome::Success && (!verifyAsked || Verified());
    }
};

// Hears the workers. Called from their threads, possibly at the same time: an
// implementation guards what it shares.
class FleetSink {
public:
    virtual ~FleetSink() = default;
    // After every block, and when a phase begins.
    virtual void Progress(std::size_t radio, FleetPhase phase, int position, int upper,
                          std::int64_t elapsedMs) = 0;
    // Once per radio, when its transfer (and read-back) has ended.
    virtual void Finished(std::size_t radio, const FleetRadioResult& result) = 0;
};

struct FleetOptions {
    TransferDirection direction = TransferDirection::Write;
    bool verify = false; // a write reads each radio back and compares
    // The access code for read-protected radios; without one such a radio is
    // refused (there is nobody to ask in the middle of a fleet).
    std::optional<std::string> accessCode;
    // A fresh port for each worker, given the radio's port name.
    std::function<std::unique_ptr<LinkPort>(const std::string& port)> makePort;
    std::function<WriteDate()> today;
    // Starts work on a thread of its own and gives back what waits for its end;
    // a std::thread when empty. A toolkit whose ports need threads of its own
    // kind gives its own.
    std::function<std::function<void()>(std::function<void()> work)> startThread;
};

// Runs every radio's transfer at once and returns when all have ended, the
// results in the order of radios. When cancel becomes true every transfer
// stops after its current block and sends the radio its end command.
std::vector<FleetRadioResult> RunFleet(std::vector<FleetRadio>& radios, const FleetOptions& options,
                                       FleetSink& sink, const std::atomic<bool>& cancel);

// How one radio of a fleet ended, in the words of the summary.
enum class FleetKind { Read, Write, Verify };
enum class FleetFailure { None, Unavailable, Protocol, NoPerm, Stopped }; // worst last
struct FleetEnding {
    FleetFailure failure = FleetFailure::None;
    std::string result;   // "ok", "communication error", "written; differs at 0x1234", ...
    std::string verified; // "yes", "no", or "-" when no verify was asked for
};
// differences: for a verify fleet, how the radio read back differs from the
// codeplug (a write's own read-back is in result).
FleetEnding DescribeEnding(FleetKind kind, bool verifyAsked, const FleetRadioResult& result,
                           const std::vector<AddressRange>& differences = {});

} // namespace vmr
