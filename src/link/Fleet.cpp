/*
 * Runs one transfer per radio at the same time and turns each radio's result into the summary's
 * words. RunFleet starts one worker per radio, using options.startThread or a std::thread. Each
 * worker runs RunOne, which opens a fresh port, drives RunDialogTransfer through a WorkerPanel,
 * and fills only its own slot of the results. WorkerPanel stands in for the dialog: it passes
 * progress to the sink, copies the fleet's cancel into the transfer's own flags at every block,
 * and gathers messages. DescribeEnding then maps a finished result to a failure level, a result
 * text and the verified column.
 */
#include "link/Fleet.h"

#include "link/TransferForm.h"

#include <algorithm>
#include <memory>
#include <thread>

namespace vmr {

const char* FleetPhaseName(FleetPhase phase) {
    switch (phase) {
    case FleetPhase::Waiting:
        return "waiting";
    case FleetPhase::Writing:
        return "writing";
    case FleetPhase::Verifying:
        return "verifying";
    case FleetPhase::Reading:
        return "reading";
    case FleetPhase::Done:
        return "done";
    }
    // Reached only for a value outside the enum's listed cases.
    return "";
}

namespace {

// One radio's transfer as its worker sees it: progress goes to the sink, the
// fleet's stop becomes this transfer's stop, messages are kept for the summary.
class WorkerPanel : public ReadBackPanel {
public:
    WorkerPanel(std::size_t radio, const FleetOptions& options, FleetSink& sink,
                const std::atomic<bool>& cancel, TransferFlags& flags, LinkPort& port,
                FleetRadioResult& result)
        : radio_(radio), options_(options), sink_(sink), cancel_(cancel), flags_(flags),
          port_(port), result_(result), start_(port.Millis()),
          phase_(options.direction == TransferDirection::Read ? FleetPhase::Reading
                                                              : FleetPhase::Writing),
          blocks_(options.direction == TransferDirection::Read ? ReadBlockList()
                                                               : WriteBlockList()),
          upper_(static_cast<int>(blocks_.size())) {}

    void Begin() { Report(); }

    int ProgressUpper() override { return upper_; }
    // Cancel is checked once per block, so a stop takes effect after the current block. Bytes are
    // counted only while writing or reading, not during the read-back. Example: after three steps
    // of a write, bytes is the sum of the first three block lengths. Steps past the end of the
    // block list add nothing.
    int StepProgress() override {
        if (cancel_.load()) flags_.TransferCancel = true;
        if (phase_ != FleetPhase::Verifying && position_ < static_cast<int>(blocks_.size()))
            result_.bytes += static_cast<long>(blocks_[static_cast<std::size_t>(position_)].length);
        ++position_;
        Report();
        return position_;
    }
    // These dialog callbacks have nothing to act on without a window, so they are left empty.
    void SetPercentText(const std::string&) override {}
    void DisableStart() override {}
    void SetSucceeded(bool) override {}
    void RequestClose() override {}
    // Messages are joined with newlines. For an open failure, DescribeEnding takes the system's
    // reason from the second line.
    void ShowMessage(const std::string& text) override {
        if (!result_.message.empty()) result_.message += "\n";
        result_.message += text;
    }
    // With no code given, the radio is refused and codeMissing is set. OutcomeWords then reports
    // "protected: no access code given" instead of "access code refused".
    bool AskAccessCode() override {
        if (!options_.accessCode) {
            result_.codeMissing = true;
            return false;
        }
        return AccessCodeMatches(*options_.accessCode);
    }
    // The read-back counts from 0 against its own upper. From here on the phase is Verifying, so
    // bytes stop growing.
    void StartReadBack(int upper) override {
        phase_ = FleetPhase::Verifying;
        upper_ = upper;
        position_ = 0;
        Report();
    }

    std::int64_t Elapsed() { return port_.Millis() - start_; }

private:
    void Report() { sink_.Progress(radio_, phase_, position_, upper_, Elapsed()); }

    // The references point to RunOne's locals and to the slot in RunFleet's results vector. Both
    // outlive the panel.
    std::size_t radio_;
    const FleetOptions& options_;
    FleetSink& sink_;
    const std::atomic<bool>& cancel_;
    TransferFlags& flags_;
    LinkPort& port_;
    FleetRadioResult& result_;
    std::int64_t start_;
    FleetPhase phase_;
    std::vector<BlockSpan> blocks_;
    int upper_;
    int position_ = 0;
};

void RunOne(std::size_t index, FleetRadio& radio, const FleetOptions& options, FleetSink& sink,
            const std::atomic<bool>& cancel, FleetRadioResult& result) {
    const std::unique_ptr<LinkPort> port = options.makePort(radio.port);
    TransferFlags flags;
    flags.TransferBusy = true;
    // Copying the fleet's cancel here lets a fleet that has already been stopped end this transfer
    // at once.
    flags.TransferCancel = cancel.load();
    WorkerPanel panel(index, options, sink, cancel, flags, *port, result);
    panel.Begin();
    TransferJob job;
    job.direction = options.direction;
    job.portPath = radio.port;
    job.today = options.today;
    const DialogTransferResult r =
        RunDialogTransfer(job, options.verify, *radio.image, *port, panel, flags);
    result.outcome = r.outcome;
    result.verifyRan = r.readBackRan;
    result.verifyOutcome = r.readBack;
    result.differences = r.differences;
    // Counts as stopped if either the transfer's own flag or the fleet's cancel was set.
    result.stopped = flags.TransferCancel.load() || cancel.load();
    result.elapsedMs = panel.Elapsed();
    // Done is reported with position and upper both 0, just before Finished.
    sink.Progress(index, FleetPhase::Done, 0, 0, result.elapsedMs);
    sink.Finished(index, result);
}

} // namespace

namespace {

std::string OutcomeWords(const FleetRadioResult& r, TransferOutcome outcome) {
    switch (outcome) {
    case TransferOutcome::Success:
        return "ok";
    case TransferOutcome::OpenFailed:
        return "open port fail";
    case TransferOutcome::CommunicationError:
        return "communication error";
    case TransferOutcome::AccessRefused:
        return r.codeMissing ? "protected: no access code given" : "access code refused";
    case TransferOutcome::Stopped:
        return "stopped";
    }
    return "";
}

FleetFailure FailureOf(TransferOutcome outcome) {
    switch (outcome) {
    case TransferOutcome::Success:
        return FleetFailure::None;
    case TransferOutcome::OpenFailed:
        return FleetFailure::Unavailable;
    case TransferOutcome::CommunicationError:
        return FleetFailure::Protocol;
    case TransferOutcome::AccessRefused:
        return FleetFailure::NoPerm;
    case TransferOutcome::Stopped:
        return FleetFailure::Stopped;
    }
    // Any value outside the listed cases is treated as a protocol failure.
    return FleetFailure::Protocol;
}

} // namespace

FleetEnding DescribeEnding(FleetKind kind, bool verifyAsked, const FleetRadioResult& r,
                           const std::vector<AddressRange>& differences) {
    FleetEnding e;
    // "no" whenever a verify is part of the run; it becomes "yes" only further down, once the
    // comparison passes.
    e.verified =
        kind == FleetKind::Verify || (kind == FleetKind::Write && verifyAsked) ? "no" : "-";
    e.failure = FailureOf(r.outcome);
    e.result = OutcomeWords(r, r.outcome);
    if (r.outcome == TransferOutcome::Stopped) {
        // A stopped write tells how far it got, for example "stopped: the radio holds 4096 bytes
        // sent".
        e.result = kind == FleetKind::Write
                       ? "stopped: the radio holds " + std::to_string(r.bytes) + " bytes sent"
                       : "stopped: nothing saved";
        return e;
    }
    if (r.outcome == TransferOutcome::OpenFailed) {
        // The system's reason, the message's second line.
        const std::size_t nl = r.message.find('\n');
        if (nl != std::string::npos)
            e.result += ": " + r.message.substr(nl + 1, r.message.find('\n', nl + 1) - nl - 1);
    }
    if (r.outcome != TransferOutcome::Success) return e;
    if (kind == FleetKind::Verify) {
        e.verified = differences.empty() ? "yes" : "no";
        if (!differences.empty()) {
            e.failure = FleetFailure::Protocol;
            e.result = "differs at " + FormatRanges(differences);
        }
        return e;
    }
    // Reads, and writes without a verify, end here with their outcome words.
    if (kind != FleetKind::Write || !verifyAsked) return e;
    if (r.Verified()) {
        e.verified = "yes";
        return e;
    }
    if (r.verifyRan && r.verifyOutcome == TransferOutcome::Success) {
        e.failure = FleetFailure::Protocol;
        e.result = "written; differs at " + FormatRanges(r.differences);
    } else if (r.verifyRan) {
        // This relies on the enum order, worst last. The write went through, so a failed read-back
        // still counts as at least Protocol.
        e.failure = std::max(FailureOf(r.verifyOutcome), FleetFailure::Protocol);
        e.result = "written; read-back: " + OutcomeWords(r, r.verifyOutcome);
    } else {
        // The write succeeded but no read-back ran.
        e.failure = FleetFailure::Stopped;
        e.result = "written; stopped before the verify";
    }
    return e;
}

std::vector<FleetRadioResult> RunFleet(std::vector<FleetRadio>& radios, const FleetOptions& options,
                                       FleetSink& sink, const std::atomic<bool>& cancel) {
    // Sized up front, so each worker writes only its own element and the vector never reallocates
    // while the threads run.
    std::vector<FleetRadioResult> results(radios.size());
    std::vector<std::function<void()>> joins;
    joins.reserve(radios.size());
    for (std::size_t i = 0; i < radios.size(); ++i) {
        // Captures by reference. This is sound only because every worker is joined before RunFleet
        // returns.
        std::function<void()> work = [i, &radios, &options, &sink, &cancel, &results] {
            RunOne(i, radios[i], options, sink, cancel, results[i]);
        };
        if (options.startThread) {
            joins.push_back(options.startThread(std::move(work)));
        } else {
            auto thread = std::make_shared<std::thread>(std::move(work));
            joins.push_back([thread] { thread->join(); });
        }
    }
    // Waits for every worker before returning, so all results are filled in.
    for (const std::function<void()>& join : joins) join();
    return results;
}

} // namespace vmr
