// The transfer dialog's state and handlers, without a window: the title, the
// progress bar, the percentage label, the "Start" button and the two flags it
// shares with the running transfer.
#pragma once

#include "link/TransferWorker.h"
#include "link/Verify.h"

#include <string>
#include <vector>

namespace vmr {

class TransferForm {
public:
    explicit TransferForm(TransferDirection direction);

    TransferDirection Direction() const { return direction_; }
    std::string Title() const;                   // "Read" or "Write"
    int ProgressUpper() const { return upper_; } // 510 for a read, 490 for a write
    int ProgressPosition() const { return position_; }
    const std::string& PercentLabel() const { return percent_; }
    bool StartEnabled() const { return startEnabled_; }
    bool Succeeded() const { return succeeded_; }
    TransferFlags& Flags() { return flags_; }

    // "Start": true when a transfer must be started now. Sets TransferBusy (so
    // a second press starts nothing) and clears TransferCancel before the
    // transfer runs, so that an "Exit" pressed at once is not lost.
    bool OnStart();
    // "Exit", the close box, and the transfer's close request: sets
    // TransferCancel; true when the dialog closes now (no transfer running).
    bool OnExit();

    // What the transfer reports, applied on the dialog's thread.
    void SetProgressPosition(int position) { position_ = position; }
    void SetPercentLabel(const std::string& text) { percent_ = text; }
    void DisableStart() { startEnabled_ = false; }
    void SetSucceeded(bool succeeded) { succeeded_ = succeeded; }
    // A read-back after the write: the progress starts again from nothing,
    // over upper steps.
    void StartReadBack(int upper);

private:
    TransferDirection direction_;
    int upper_;
    int position_ = 0;
    std::string percent_ = "0%";
    bool startEnabled_ = true;
    bool succeeded_ = false;
    bool started_ = false;
    TransferFlags flags_;
};

// A panel that can also show the read-back that follows a verified write.
class ReadBackPanel : public TransferPanel {
public:
    // The progress starts again from nothing, over upper steps.
    virtual void StartReadBack(int upper) = 0;
};

struct DialogTransferResult {
    TransferOutcome outcome = TransferOutcome::Stopped;
    bool readBackRan = false; // a read-back was started after the write
    TransferOutcome readBack = TransferOutcome::Stopped;
    std::vector<AddressRange> differences; // when the read-back succeeded
    bool Verified() const {
        return readBackRan && readBack == TransferOutcome::Success && differences.empty();
    }
};

// A verified write: the read-back compares what a read returns of what the
// write sent. The bytes 0x0060-0x00FF are written but never read, and the
// write date is stamped during the write, so neither is compared.
inline constexpr const char* kWriteVerified = "Write complete and verified (all but 0x0060-0x00FF, "
                                              "which cannot be read back, and the write date)";

// The status bar's word on a transfer that went through: "Read complete",
// "Write complete", "Write complete and verified", or for a write whose verify
// did not pass, what became of it.
std::string TransferEndStatus(TransferDirection direction, const DialogTransferResult& result);
// The status bar's word on a transfer that did not go through: "Read failed:
// Communication error", "Write failed: Open port fail", "Read refused: wrong
// or no access code", "Read cancelled".
std::string TransferFailureStatus(TransferDirection direction, TransferOutcome outcome);
// The message after a verified write that did not pass: the differing address
// ranges, or that the radio could not be read back; empty when there is none.
std::string VerifyFailureMessage(const DialogTransferResult& result);

// Runs job as TransferWorker does. After a successful write with verify, the
// radio is read back, in the same transfer as far as the panel sees it (one
// close request, at the very end; the access code is asked once), into a copy
// that is compared with the image over the addresses the write sent, without
// the write-date stamp. The image itself is never changed by the read-back.
// The write's success stands whatever the read-back gives.
DialogTransferResult RunDialogTransfer(const TransferJob& job, bool verify, RadioImage& image,
                                       LinkPort& port, ReadBackPanel& panel, TransferFlags& flags);

} // namespace vmr
