/*
 * Holds a read or write dialog's state, builds the status texts shown when a transfer ends, and
 * runs a transfer with an optional verifying read-back. RunDialogTransfer wraps the dialog's panel
 * in WriteThenReadBackPanel and runs the job through TransferWorker; after a verified write
 * succeeds it reads the whole radio into a copy of the image with a second run on the same port
 * and panel, then compares. The shared TransferFlags carry busy and cancel between the buttons and
 * the runs: OnStart claims busy, OnExit asks for a stop, and the wrapper raises busy again between
 * the two runs.
 */
#include "link/TransferForm.h"

#include <memory>

namespace vmr {

TransferForm::TransferForm(TransferDirection direction)
    : direction_(direction),
      upper_(direction == TransferDirection::Read ? kReadBlocks : kWriteBlocks) {}

std::string TransferForm::Title() const {
    return direction_ == TransferDirection::Read ? "Read" : "Write";
}

bool TransferForm::OnStart() {
    // One transfer per dialog: the dialog closes when it ends.
    if (started_) return false;
    bool expected = false;
    // The exchange claims busy atomically: if busy is already raised the start is refused with the
    // flags untouched, and only the winner clears a stale cancel.
    if (!flags_.TransferBusy.compare_exchange_strong(expected, true)) return false;
    flags_.TransferCancel = false;
    started_ = true;
    return true;
}

bool TransferForm::OnExit() {
    // A stop is always requested; the dialog may close at once only when busy is lowered.
    flags_.TransferCancel = true;
    return !flags_.TransferBusy.load();
}

void TransferForm::StartReadBack(int upper) {
    upper_ = upper;
    position_ = 0;
    // Restarts the progress count and percent text at 0 of upper for the read-back.
    percent_ = PercentText(0, upper);
}

std::string TransferEndStatus(TransferDirection direction, const DialogTransferResult& result) {
    if (direction == TransferDirection::Read) return "Read complete";
    if (!result.readBackRan) return "Write complete";
    // Example: a write whose read-back ran and matched gives kWriteVerified; one whose read-back
    // succeeded but differed gives "verify failed"; one whose read-back failed gives "not
    // verified".
    if (result.Verified()) return kWriteVerified;
    if (result.readBack == TransferOutcome::Success) return "Write complete; verify failed";
    return "Write complete; not verified";
}

std::string TransferFailureStatus(TransferDirection direction, TransferOutcome outcome) {
    const std::string what = direction == TransferDirection::Read ? "Read" : "Write";
    switch (outcome) {
    case TransferOutcome::OpenFailed:
        return what + " failed: " + kOpenPortFail;
    case TransferOutcome::CommunicationError:
        return what + " failed: " + kCommunicationError;
    case TransferOutcome::AccessRefused:
        return what + " refused: wrong or no access code";
    // Success and Stopped both fall through to the "cancelled" text.
    case TransferOutcome::Success:
    case TransferOutcome::Stopped:
        break;
    }
    return what + " cancelled";
}

std::string VerifyFailureMessage(const DialogTransferResult& result) {
    // Empty when there is nothing to warn of: no read-back, or it matched.
    if (!result.readBackRan || result.Verified()) return {};
    if (result.readBack != TransferOutcome::Success)
        return "The data were written, but the radio could not be read back to verify them.";
    return "The data were written, but the radio reads back differently at " +
           FormatRanges(result.differences) + ".";
}

namespace {

// Between the write and its read-back the panel hears nothing of an end: the
// write's close request is held back, and the busy flag is raised again at
// once so that "Exit" pressed in between asks for a stop instead of closing a
// dialog whose thread is still going.
class WriteThenReadBackPanel : public TransferPanel {
public:
    WriteThenReadBackPanel(ReadBackPanel& inner, TransferFlags& flags, bool holdEnd)
        : inner_(inner), flags_(flags), holdEnd_(holdEnd) {}

    void BeginReadBack(int upper) {
        readBack_ = true;
        upper_ = upper;
        inner_.StartReadBack(upper);
    }
    bool WriteSucceeded() const { return wrote_; }

    // Before BeginReadBack, upper_ is 0 and the inner panel's upper is used.
    int ProgressUpper() override { return upper_ > 0 ? upper_ : inner_.ProgressUpper(); }
    int StepProgress() override { return inner_.StepProgress(); }
    void SetPercentText(const std::string& text) override { inner_.SetPercentText(text); }
    void DisableStart() override { inner_.DisableStart(); }
    void SetSucceeded(bool succeeded) override {
        // The read-back's own start and end say nothing of the write.
        if (readBack_) return;
        // wrote_ is only set when holdEnd_ is true, so without verifying WriteSucceeded stays
        // false and RunDialogTransfer returns after the write.
        if (succeeded && holdEnd_) {
            flags_.TransferBusy = true;
            wrote_ = true;
        }
        inner_.SetSucceeded(succeeded);
    }
    void RequestClose() override {
        if (!readBack_ && wrote_) return;
        inner_.RequestClose();
    }
    void ShowMessage(const std::string& text) override { inner_.ShowMessage(text); }
    bool AskAccessCode() override {
        // During the read-back the answer given for the write is reused so the user is not asked
        // twice; a refused answer is asked again.
        if (readBack_ && accessGiven_) return true;
        accessGiven_ = inner_.AskAccessCode();
        return accessGiven_;
    }

private:
    ReadBackPanel& inner_;
    TransferFlags& flags_;
    bool holdEnd_;
    bool readBack_ = false;
    bool wrote_ = false;
    bool accessGiven_ = false;
    int upper_ = 0;
};

} // namespace

DialogTransferResult RunDialogTransfer(const TransferJob& job, bool verify, RadioImage& image,
                                       LinkPort& port, ReadBackPanel& panel, TransferFlags& flags) {
    // For a read, or with verify off, holdEnd is false and the wrapper passes everything through,
    // so the single run behaves as if unwrapped.
    const bool verifying = verify && job.direction == TransferDirection::Write;
    WriteThenReadBackPanel phases(panel, flags, verifying);
    DialogTransferResult result;
    result.outcome = TransferWorker(job, image, port, phases, flags);
    if (!phases.WriteSucceeded()) return result;

    phases.BeginReadBack(kReadBlocks);
    // Busy, raised again by the wrapper, is lowered here, and the close request held back from the
    // write is sent straight to the panel.
    if (flags.TransferCancel.load()) {
        // Stopped between the two: the write stands, nothing was read back.
        flags.TransferBusy = false;
        panel.RequestClose();
        return result;
    }
    result.readBackRan = true;
    // The read-back goes into a separate copy, so the image keeps what was written and the two can
    // be compared.
    auto readBack = std::make_unique<RadioImage>(image);
    const TransferJob read{TransferDirection::Read, job.portPath, {}};
    result.readBack = TransferWorker(read, *readBack, port, phases, flags);
    // Differences are only filled when the read-back succeeded; otherwise they stay empty and the
    // outcome tells why.
    if (result.readBack == TransferOutcome::Success)
        result.differences = CompareWritten(image, *readBack);
    return result;
}

} // namespace vmr
