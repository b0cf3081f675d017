// A write read back and compared, as the transfer dialog runs it: one
// transfer as far as the dialog sees, over the model of the radio.
#include "LinkTestPort.h"
#include "TestSupport.h"

#include "link/TransferForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vmr {
namespace {

using test::ModelPort;

// Stands in for the transfer dialog: it counts progress, keeps the messages and close requests,
// and records each read-back start, so the tests can check what the dialog saw.
class DialogPanel : public ReadBackPanel {
public:
    explicit DialogPanel(TransferFlags& flags) : flags_(flags) {}

    int upper = kWriteBlocks;
    int position = 0;
    std::vector<int> readBackUppers;
    std::vector<std::string> messages;
    bool succeeded = false;
    int closeRequests = 0;
    bool busyAtClose = true;
    int accessQuestions = 0;

    int ProgressUpper() override { return upper; }
    int StepProgress() override { return ++position; }
    void SetPercentText(const std::string&) override {}
    void DisableStart() override {}
    void SetSucceeded(bool s) override { succeeded = s; }
    // Records whether TransferBusy was still set when the close was requested; the tests expect it
    // to be cleared by then.
    void RequestClose() override {
        ++closeRequests;
        busyAtClose = flags_.TransferBusy;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // Always grants the access code and counts how often it was asked for.
    bool AskAccessCode() override {
        ++accessQuestions;
        return true;
    }
    // A read-back restarts the bar: its upper replaces the write's and the position returns to 0,
    // so a verified run ends at kReadBlocks.
    void StartReadBack(int u) override {
        readBackUppers.push_back(u);
        upper = u;
        position = 0;
    }

private:
    TransferFlags& flags_;
};

// Fills each byte with i*3+1 truncated to eight bits, so neighbouring bytes differ, then clears
// the read-protection byte.
RadioImage Sent() {
    RadioImage m;
    for (std::size_t i = 0; i < kImageSize; ++i) m[i] = static_cast<std::uint8_t>(i * 3 + 1);
    m[addr::kReadProtection] = 0;
    return m;
}

// flags is declared before panel because the panel holds a reference to it; RunWrite returns the
// Outcome on the heap so that the reference keeps pointing at it.
struct Outcome {
    TransferFlags flags;
    DialogPanel panel{flags};
    RadioImage image = Sent();
    DialogTransferResult result;
};

// The radio model starts from an empty image with the given faults, and dropReply, when set,
// decides for each command whether its reply is lost; TransferBusy is set before the run and the
// run must clear it.
std::unique_ptr<Outcome> RunWrite(bool verify, RadioFaults faults,
                                  std::function<bool(const std::string&)> dropReply = {}) {
    auto out = std::make_unique<Outcome>();
    TransferFlags& flags = out->flags;
    RadioModel radio(RadioImage{}, faults);
    ModelPort port(radio);
    port.dropReply = std::move(dropReply);
    const TransferJob job{TransferDirection::Write, "/dev/radio", [] {
                              return WriteDate{2026, 12, 12};
                          }};
    flags.TransferBusy = true;
    out->result = RunDialogTransfer(job, verify, out->image, port, out->panel, flags);
    EXPECT_FALSE(flags.TransferBusy);
    return out;
}

TEST(VerifiedWrite, ReadsBackOnlyWhenAskedAndReportsWhatDiffers) {
    struct Case {
        const char* what;
        bool verify;
        // A value of -1 means the radio corrupts nothing after the write.
        long corruptAt;
        bool readBackRan;
        std::vector<AddressRange> differences;
        const char* status;
    };
    const Case cases[] = {
        {"no verify", false, -1, false, {}, "Write complete"},
        {"verified", true, -1, true, {}, kWriteVerified},
        {"a byte changed after the write",
         true,
         0x1234,
         true,
         {{0x1234, 0x1234}},
         "Write complete; verify failed"},
        // The date stamp is the write's own: a change there is no fault.
        {"the stamp left aside", true, 0xFF28, true, {}, kWriteVerified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RadioFaults faults;
        faults.corruptAfterWrite = c.corruptAt;
        const auto out = RunWrite(c.verify, faults);
        EXPECT_EQ(out->result.outcome, TransferOutcome::Success);
        EXPECT_EQ(out->result.readBackRan, c.readBackRan);
        EXPECT_EQ(out->result.differences, c.differences);
        EXPECT_EQ(TransferEndStatus(TransferDirection::Write, out->result), c.status);
        // One transfer as the dialog sees it: one close, asked for once not busy.
        EXPECT_TRUE(out->panel.succeeded);
        EXPECT_EQ(out->panel.closeRequests, 1);
        EXPECT_FALSE(out->panel.busyAtClose);
        EXPECT_EQ(out->panel.readBackUppers,
                  c.verify ? std::vector<int>{kReadBlocks} : std::vector<int>{});
        EXPECT_EQ(out->panel.position, c.verify ? kReadBlocks : kWriteBlocks);
        if (!c.differences.empty())
            EXPECT_NE(VerifyFailureMessage(out->result).find("0x1234"), std::string::npos);
        else
            EXPECT_EQ(VerifyFailureMessage(out->result), "");
    }
}

TEST(VerifiedWrite, AReadBackThatFailsLeavesTheWriteStandingAndSaysSo) {
    int endws = 0;
    // The radio falls silent once the write has ended.
    const auto out = RunWrite(true, {}, [&](const std::string& command) {
        if (command == "ENDW") ++endws;
        return endws > 0;
    });
    EXPECT_EQ(out->result.outcome, TransferOutcome::Success);
    EXPECT_TRUE(out->result.readBackRan);
    EXPECT_EQ(out->result.readBack, TransferOutcome::CommunicationError);
    EXPECT_TRUE(out->panel.succeeded);
    EXPECT_EQ(out->panel.closeRequests, 1);
    EXPECT_EQ(out->panel.messages, std::vector<std::string>{"Communication error"});
    EXPECT_EQ(TransferEndStatus(TransferDirection::Write, out->result),
              "Write complete; not verified");
    EXPECT_NE(VerifyFailureMessage(out->result).find("could not be read back"), std::string::npos);
}

// With verify on, a read-protected radio asks for its code once across write and read-back, and
// the granted code lets the verify pass.
TEST(VerifiedWrite, AProtectedRadioAsksForItsCodeOnce) {
    RadioFaults faults;
    faults.readProtected = true;
    const auto out = RunWrite(true, faults);
    EXPECT_TRUE(out->result.Verified());
    EXPECT_EQ(out->panel.accessQuestions, 1);
}

} // namespace
} // namespace vmr
