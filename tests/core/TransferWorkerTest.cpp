/*
 * Tests the worker that reads the radio's memory into an image or writes an image into the radio
 * over a serial port, run against a simulated radio behind a model port and a recording panel. Rig
 * builds these pieces and shares one set of transfer flags between the panel and the worker. A
 * test builds a Rig, may set port hooks (dropped or held replies), radio faults or panel input,
 * then calls Run once. It then checks three records: the radio's log of commands, the port's trace
 * of pauses, discards and sends, and the image together with what the panel recorded.
 */
#include "LinkTestPort.h"

#include "link/TransferWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace vmr {
namespace {

using test::ModelPort;
using test::PatternImage;
using test::RecordingPanel;

// One handshake as the radio logs it: the wake-up, the identification "M" and its acknowledgement
// "A". The timing test shows these as the seven wake-up bytes, then 4D 02, then 41.
const std::vector<std::string> kHandshake = {"WAKE", "M", "A"};

// Bundles the radio, port, panel and flags for one transfer, plus a staged image and a copy of it
// as it was before the run.
struct Rig {
    // The radio's memory and the staged image use different patterns (0x55 and 0xA0), so a compare
    // shows which bytes a read copied and which a write changed.
    explicit Rig(TransferDirection d, RadioFaults faults = {},
                 RadioImage memory = PatternImage(0x55))
        : radio(Prepared(memory), faults), port(radio),
          panel(d == TransferDirection::Read ? kReadBlocks : kWriteBlocks), direction(d) {
        // The panel reaches the same flags the worker gets, so panel hooks such as onStep can set
        // TransferCancel during a run.
        panel.flags = &flags;
        image = PatternImage(0xA0);
        image[addr::kReadProtection] = 0xFF;
        // Failed or stopped transfers are checked against this copy: the staged image must come
        // out equal to it.
        before = image;
        job.direction = d;
        job.portPath = "/dev/ttyUSB0";
        // A fixed date makes the write stamp predictable: 2016-03-07 becomes the bytes 0x16 0x20
        // 0x03 0x07.
        job.today = [] { return WriteDate{2016, 3, 7}; };
    }
    // A radio is unprotected unless the test gave it exactly kProtectedValue. Clearing the byte to
    // 0x00 keeps the pattern from deciding whether the access code is asked for.
    static RadioImage Prepared(RadioImage m) {
        if (m[addr::kReadProtection] == kProtectedValue) return m;
        m[addr::kReadProtection] = 0x00;
        return m;
    }
    TransferOutcome Run() {
        // The worker is entered with TransferBusy already set, and it must clear the flag before
        // asking the panel to close.
        flags.TransferBusy = true;
        return TransferWorker(job, image, port, panel, flags);
    }
    // The end of every transfer: port closed, busy cleared before the close request.
    void ExpectClosedProperly() const {
        // These hold after every outcome, including an open failure: the port is not left open,
        // busy is cleared, and exactly one close request is made with busy already false.
        EXPECT_FALSE(port.open);
        EXPECT_FALSE(flags.TransferBusy);
        EXPECT_EQ(panel.closeRequests, 1);
        EXPECT_FALSE(panel.busyAtClose);
    }
    const std::vector<std::string>& Log() const { return radio.Log(); }

    RadioModel radio;
    ModelPort port;
    RecordingPanel panel;
    TransferFlags flags;
    TransferDirection direction;
    RadioImage image;
    RadioImage before;
    TransferJob job;
};

// The eight log entries that start every transfer that gets past protection: a handshake, the read
// of the protection block at 0xCC00 with its acknowledgement, and a second handshake.
std::vector<std::string> HandshakesAroundCheck() {
    std::vector<std::string> log = kHandshake;
    log.insert(log.end(), {"R CC00 80", "A"});
    log.insert(log.end(), kHandshake.begin(), kHandshake.end());
    return log;
}

TEST(TransferRead, ExactCommandSequenceAndStagedImage) {
    Rig rig(TransferDirection::Read);
    EXPECT_EQ(rig.Run(), TransferOutcome::Success);

    std::vector<std::string> expected = HandshakesAroundCheck();
    // Read blocks run from 0x0100 to 0xFF80 in steps of 0x80, which gives 0xFF00 / 0x80 = 510
    // blocks, each followed by an acknowledgement.
    for (std::uint32_t a = 0x0100; a < 0x10000; a += 0x80) {
        char command[16];
        std::snprintf(command, sizeof command, "R %04X 80", static_cast<unsigned>(a));
        expected.push_back(command);
        expected.push_back("A");
    }
    expected.push_back("ENDR");
    EXPECT_EQ(rig.Log(), expected);

    // 0x0100..0xFFFF come from the radio, 0x0000..0x00FF stay as they were.
    EXPECT_TRUE(std::equal(rig.image.bytes.begin() + 0x100, rig.image.bytes.end(),
                           rig.radio.Memory().bytes.begin() + 0x100));
    // The first 0x100 bytes are never read, so the staged image keeps its own bytes there.
    EXPECT_TRUE(std::equal(rig.image.bytes.begin(), rig.image.bytes.begin() + 0x100,
                           rig.before.bytes.begin()));
    EXPECT_EQ(rig.port.openedPath, "/dev/ttyUSB0");
    EXPECT_TRUE(rig.panel.startDisabled);
    EXPECT_TRUE(rig.panel.succeeded);
    EXPECT_TRUE(rig.panel.messages.empty());
    EXPECT_EQ(rig.panel.accessCodeQuestions, 0);
    EXPECT_EQ(rig.panel.position, kReadBlocks);
    // There is one label per block. Labels are truncated percentages: label 254 is block 255 of
    // 510, and 25500 / 510 gives "50%". The first label is 1 of 510, which gives "0%".
    ASSERT_EQ(rig.panel.labels.size(), 510u);
    EXPECT_EQ(rig.panel.labels.front(), "0%");
    EXPECT_EQ(rig.panel.labels[254], "50%");
    EXPECT_EQ(rig.panel.labels.back(), "100%");
    rig.ExpectClosedProperly();
}

TEST(TransferWrite, BlockListDateStampAndRadioMemory) {
    Rig rig(TransferDirection::Write);
    const RadioImage radioBefore = rig.radio.Memory();
    EXPECT_EQ(rig.Run(), TransferOutcome::Success);

    std::vector<std::string> writes;
    for (const std::string& c : rig.Log())
        if (c.rfind("W ", 0) == 0) writes.push_back(c);
    // The write list is one 32-byte block at 0x0060, then 487 blocks of 128 bytes from 0x0080 to
    // 0xF380 (0xF380 / 0x80 = 487), then 0xFF00 and 0xFF80. That makes 490 blocks.
    ASSERT_EQ(writes.size(), 490u);
    EXPECT_EQ(writes[0], "W 0060 20");
    EXPECT_EQ(writes[1], "W 0080 80");
    EXPECT_EQ(writes[487], "W F380 80");
    EXPECT_EQ(writes[488], "W FF00 80");
    EXPECT_EQ(writes[489], "W FF80 80");
    EXPECT_EQ(rig.Log().back(), "ENDW");
    // A write opens the same way as a read, handshakes and protection check included.
    std::vector<std::string> head(rig.Log().begin(), rig.Log().begin() + 8);
    EXPECT_EQ(head, HandshakesAroundCheck());

    // The stamp is the year's last two digits in BCD, then the century, month and day. It appears
    // in both the staged image and the radio, because the block at 0xFF00 carries it.
    const std::uint8_t stamp[4] = {0x16, 0x20, 0x03, 0x07};
    EXPECT_TRUE(std::equal(stamp, stamp + 4, rig.image.data() + addr::kWriteDate));
    const RadioImage& m = rig.radio.Memory();
    EXPECT_TRUE(std::equal(stamp, stamp + 4, m.data() + addr::kWriteDate));
    // The radio now holds the image where it is written, and its own bytes elsewhere.
    for (std::size_t a = 0; a < kImageSize; ++a) {
        // Bytes 0x0000 to 0x005F and 0xF400 to 0xFEFF are never written, so the radio keeps its
        // own values there.
        const bool written = (a >= 0x60 && a < 0xF400) || a >= 0xFF00;
        ASSERT_EQ(m[a], written ? rig.image[a] : radioBefore[a]) << "at " << a;
    }
    EXPECT_TRUE(rig.panel.succeeded);
    EXPECT_EQ(rig.panel.labels.back(), "100%");
    EXPECT_EQ(rig.panel.labels.size(), 490u);
    rig.ExpectClosedProperly();
}

// The line as the radio sees it: each wake-up byte alone after 2 ms, every
// send after the queues are discarded, 10 ms before each acknowledgement of a
// read block, and write blocks back to back.
TEST(TransferTiming, PausesAndDiscardsAroundEverySend) {
    // Each of the seven wake-up bytes is sent alone, after a 2 ms pause and a discard of the
    // queues.
    std::vector<std::string> wakeUp;
    for (const char* b : {"02", "50", "52", "4F", "47", "52", "41"})
        wakeUp.insert(wakeUp.end(), {"pause 2", "discard", std::string("send ") + b});
    std::vector<std::string> handshake = wakeUp;
    handshake.insert(handshake.end(), {"discard", "send 4D 02", "discard", "send 41"});
    std::vector<std::string> opening = handshake;
    // Only the protection read and read blocks wait 10 ms before their acknowledgement.
    opening.insert(opening.end(),
                   {"discard", "send 52 CC 00 80", "pause 10", "discard", "send 41"});
    opening.insert(opening.end(), handshake.begin(), handshake.end());

    Rig read(TransferDirection::Read);
    ASSERT_EQ(read.Run(), TransferOutcome::Success);
    const std::vector<std::string>& r = read.port.trace;
    ASSERT_GT(r.size(), opening.size() + 5);
    EXPECT_EQ(std::vector<std::string>(r.begin(), r.begin() + static_cast<long>(opening.size())),
              opening);
    EXPECT_EQ(std::vector<std::string>(r.begin() + static_cast<long>(opening.size()),
                                       r.begin() + static_cast<long>(opening.size()) + 5),
              (std::vector<std::string>{"discard", "send 52 01 00 80", "pause 10", "discard",
                                        "send 41"}));
    EXPECT_EQ(r.back(), "send 45 4E 44 52");
    // There is one 10 ms pause per read block, plus one for the protection check: 510 + 1.
    EXPECT_EQ(std::count(r.begin(), r.end(), "pause 10"), kReadBlocks + 1);

    Rig write(TransferDirection::Write);
    ASSERT_EQ(write.Run(), TransferOutcome::Success);
    const std::vector<std::string>& w = write.port.trace;
    EXPECT_EQ(std::count(w.begin(), w.end(), "pause 10"), 1); // the protection check only
    // Two handshakes of seven wake-up bytes each give the fourteen 2 ms pauses.
    EXPECT_EQ(std::count(w.begin(), w.end(), "pause 2"), 2 * 7);
    EXPECT_EQ(w[opening.size()], "discard");
    EXPECT_EQ(w[opening.size() + 1].substr(0, 16), "send 57 00 60 20");
    // The write command header is followed by its 32 data bytes, each traced as a space and two
    // hex digits: 32 * 3 characters.
    EXPECT_EQ(w[opening.size() + 1].size(), std::string("send 57 00 60 20").size() + 32 * 3);
    EXPECT_EQ(w.back(), "send 45 4E 44 57");
}

TEST(TransferWrite, BlockListFollowsTheLengthRule) {
    const std::vector<BlockSpan> blocks = WriteBlockList();
    ASSERT_EQ(blocks.size(), 490u);
    EXPECT_EQ(blocks.front(), (BlockSpan{0x0060, 32}));
    EXPECT_EQ(blocks[1], (BlockSpan{0x0080, 128}));
    EXPECT_EQ(blocks[blocks.size() - 2], (BlockSpan{0xFF00, 128}));
    EXPECT_EQ(blocks.back(), (BlockSpan{0xFF80, 128}));
    const std::vector<BlockSpan> reads = ReadBlockList();
    ASSERT_EQ(reads.size(), 510u);
    EXPECT_EQ(reads.front(), (BlockSpan{0x0100, 128}));
    EXPECT_EQ(reads.back(), (BlockSpan{0xFF80, 128}));
}

// Failed wake-ups are counted over the whole transfer: nine fail it.
TEST(TransferHandshake, WakeUpRetriesAcrossBothHandshakes) {
    // Wake-ups are numbered across both handshakes. Take {0..4, 6, 7, 8}: the first handshake
    // fails five times and succeeds on wake-up 5, the second fails three times. That is 8 failures
    // in all, and the transfer succeeds. One more failure makes nine and fails it.
    struct Case {
        std::vector<int> dropped; // wake-ups (0-based, in order) that get no answer
        TransferOutcome outcome;
    };
    const Case cases[] = {
        {{}, TransferOutcome::Success},
        {{0}, TransferOutcome::Success},
        {{0, 1, 2, 3, 4, 5, 6, 7}, TransferOutcome::Success},
        {{0, 1, 2, 3, 4, 6, 7, 8}, TransferOutcome::Success},               // 5 + 3
        {{0, 1, 2, 3, 4, 6, 7, 8, 9}, TransferOutcome::CommunicationError}, // 5 + 4
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, TransferOutcome::CommunicationError}, // 9 in a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.dropped));
        Rig rig(TransferDirection::Write);
        int wakeUps = 0;
        // Returning true keeps the radio's reply to that command from reaching the worker. The
        // counter advances only for wake-ups.
        rig.port.dropReply = [&](const std::string& command) {
            if (command != "WAKE") return false;
            const int n = wakeUps++;
            return std::find(c.dropped.begin(), c.dropped.end(), n) != c.dropped.end();
        };
        EXPECT_EQ(rig.Run(), c.outcome);
        // After a communication error the worker shows one message, sends no end command and
        // leaves the staged image untouched.
        if (c.outcome == TransferOutcome::CommunicationError) {
            EXPECT_EQ(rig.panel.messages, std::vector<std::string>{"Communication error"});
            EXPECT_NE(rig.Log().back(), "ENDW");
            EXPECT_EQ(rig.image, rig.before);
            rig.ExpectClosedProperly();
        }
    }
}

TEST(TransferHandshake, RadioThatIgnoresItsFirstWakeUps) {
    for (const int ignored : {3, 9}) {
        SCOPED_TRACE(ignored);
        // A radio that ignores its first three wake-ups is still reached. At nine, the retry limit
        // is spent.
        Rig rig(TransferDirection::Write, RadioFaults{.ignoreWakeUps = ignored});
        const TransferOutcome outcome = rig.Run();
        EXPECT_EQ(outcome,
                  ignored < 9 ? TransferOutcome::Success : TransferOutcome::CommunicationError);
        EXPECT_EQ(std::count(rig.Log().begin(), rig.Log().end(), "WAKE ignored"), ignored);
    }
}

TEST(TransferHandshake, SilentRadioGetsNineWakeUpsAndNothingElse) {
    Rig rig(TransferDirection::Read, RadioFaults{.silent = true});
    EXPECT_EQ(rig.Run(), TransferOutcome::CommunicationError);

    const std::vector<std::uint8_t> wakeUp = {0x02, 'P', 'R', 'O', 'G', 'R', 'A'};
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < 9; ++i) expected.insert(expected.end(), wakeUp.begin(), wakeUp.end());
    EXPECT_EQ(rig.port.sent, expected);
    // Each attempt: 7 bytes 2 ms apart, one receive of 150 ms, then receives
    // until more than 500 ms have passed.
    EXPECT_EQ(rig.port.now, 9 * (7 * 2 + 150 + 4 * 150));
    EXPECT_EQ(rig.panel.messages, std::vector<std::string>{"Communication error"});
    // No block was reached, so no progress label was ever set.
    EXPECT_TRUE(rig.panel.labels.empty());
    EXPECT_EQ(rig.image, rig.before);
    rig.ExpectClosedProperly();
}

TEST(TransferHandshake, UnansweredAcknowledgeAfterIdentification) {
    Rig rig(TransferDirection::Read);
    int acks = 0;
    // Only the first acknowledgement is lost. The transfer fails at once, with no new handshake
    // and no protection read.
    rig.port.dropReply = [&](const std::string& command) { return command == "A" && acks++ == 0; };
    EXPECT_EQ(rig.Run(), TransferOutcome::CommunicationError);
    EXPECT_EQ(rig.Log(), kHandshake);
    EXPECT_EQ(rig.panel.messages, std::vector<std::string>{"Communication error"});
    rig.ExpectClosedProperly();
}

TEST(TransferProtection, AccessCodeAnyCaseOtherTextsEndSilently) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The code is compared without regard to case but otherwise exactly. A missing character, a
    // trailing space or empty input is refused.
    const Case cases[] = {{"6100KX", true}, {"6100kx", true},   {"6100kX", true},
                          {"6100K", false}, {"6100KX ", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RadioImage memory = PatternImage(0x55);
        memory[addr::kReadProtection] = kProtectedValue;
        Rig rig(TransferDirection::Read, {}, memory);
        rig.panel.typedCode = c.typed;
        const TransferOutcome outcome = rig.Run();
        EXPECT_EQ(rig.panel.accessCodeQuestions, 1);
        if (c.accepted) {
            EXPECT_EQ(outcome, TransferOutcome::Success);
            // After an accepted code the read goes on through 0xCC00, so the staged image takes
            // the radio's protected value.
            EXPECT_EQ(rig.image[addr::kReadProtection], kProtectedValue);
        } else {
            // A refused code ends quietly, with no message and no end command.
            EXPECT_EQ(outcome, TransferOutcome::AccessRefused);
            EXPECT_TRUE(rig.panel.messages.empty());
            // No end command: the last thing sent is the check's acknowledgement.
            EXPECT_EQ(rig.Log(), (std::vector<std::string>{"WAKE", "M", "A", "R CC00 80", "A"}));
            EXPECT_EQ(rig.image, rig.before);
            EXPECT_FALSE(rig.panel.succeeded);
        }
        rig.ExpectClosedProperly();
    }
}

TEST(TransferStop, ExitEndsAfterTheCurrentBlock) {
    for (const TransferDirection d : {TransferDirection::Read, TransferDirection::Write}) {
        SCOPED_TRACE(d == TransferDirection::Read ? "read" : "write");
        Rig rig(d);
        // The panel reports each finished block. Setting cancel at position 5 lets that block
        // finish, then the transfer stops.
        rig.panel.onStep = [&](int position) {
            if (position == 5) rig.flags.TransferCancel = true;
        };
        EXPECT_EQ(rig.Run(), TransferOutcome::Stopped);
        EXPECT_EQ(rig.panel.position, 5);
        // A stopped read ends with "ENDW" too.
        EXPECT_EQ(rig.Log().back(), "ENDW");
        const char* blockCommand = d == TransferDirection::Read ? "R " : "W ";
        // Skipping the eight opening entries leaves exactly the five block commands completed
        // before the stop.
        EXPECT_EQ(
            std::count_if(rig.Log().begin() + 8, rig.Log().end(),
                          [&](const std::string& c) { return c.rfind(blockCommand, 0) == 0; }),
            5);
        EXPECT_EQ(rig.image, rig.before); // a read is staged; a write stopped before 0xFF00
        EXPECT_TRUE(rig.panel.messages.empty());
        EXPECT_FALSE(rig.panel.succeeded);
        rig.ExpectClosedProperly();
    }
}

TEST(TransferFailures, ReadFailuresLeaveTheImageAlone) {
    struct Case {
        const char* name;
        RadioFaults faults;
        std::string lastCommand;
        int acksAfterLastBlock;
        // A short reply makes the worker read the same block again, four reads in all, and the log
        // entry for each carries " short".
        std::string blockCommand; // read this often: a short reply is read again, 4 times
        int blockReads;
    };
    const Case cases[] = {
        {"short protection block",
         {.shortReadAt = 0xCC00},
         "R CC00 80 short",
         0,
         "R CC00 80 short",
         4},
        {"short first block", {.shortReadAt = 0x0100}, "R 0100 80 short", 0, "R 0100 80 short", 4},
        {"short middle block", {.shortReadAt = 0x8000}, "R 8000 80 short", 0, "R 8000 80 short", 4},
        {"acknowledgement refused", {.refuseReadAckAt = 0x4000}, "A", 4, "R 4000 80", 1},
        {"silent after a block", {.silentAfter = 0x0180}, "A", 4, "R 0180 80", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(TransferDirection::Read, c.faults);
        EXPECT_EQ(rig.Run(), TransferOutcome::CommunicationError);
        EXPECT_EQ(rig.panel.messages, std::vector<std::string>{"Communication error"});
        EXPECT_EQ(rig.Log().back(), c.lastCommand);
        // Counts the log entries after the last block command. Zero means the run ended on that
        // command. Four means its acknowledgement was sent four times without success.
        const auto lastBlock = std::find_if(rig.Log().rbegin(), rig.Log().rend(),
                                            [](const std::string& s) { return s[0] == 'R'; });
        EXPECT_EQ(lastBlock - rig.Log().rbegin(), c.acksAfterLastBlock);
        EXPECT_EQ(std::count(rig.Log().begin(), rig.Log().end(), c.blockCommand), c.blockReads);
        EXPECT_EQ(rig.image, rig.before);
        EXPECT_FALSE(rig.panel.succeeded);
        rig.ExpectClosedProperly();
    }
}

// The bytes read are the radio's, wherever a late, stray or doubled byte
// comes: a reply that is not whole and alone at its place is read again.
RadioImage ReadRange(const RadioImage& from, const RadioImage& outside) {
    // What a successful read should leave: the radio's bytes from 0x0100 up, and the staged
    // image's own bytes below.
    RadioImage expected = outside;
    std::copy(from.bytes.begin() + 0x0100, from.bytes.end(), expected.bytes.begin() + 0x0100);
    return expected;
}

TEST(TransferFaults, LateStrayAndDoubledBytesNeverShiftABlock) {
    struct Case {
        const char* name;
        RadioFaults faults;
        // From the cases here, a Hold gives how many reply bytes go out at once and how many
        // milliseconds pass before the rest. A default Hold delays nothing.
        ModelPort::Hold (*hold)(const std::string& command);
    };
    const auto none = [](const std::string&) { return ModelPort::Hold{}; };
    // The retry's answer comes after the next command has been sent.
    const auto retryLate = [](const std::string& c) {
        // Static so the state survives between calls. It is set when the radio logs a late
        // acknowledgement and cleared once the next "A" has been held 100 ms.
        static int acks = 0;
        if (c == "A late") acks = 1;
        if (c == "A" && acks == 1) {
            acks = 0;
            return ModelPort::Hold{0, 100};
        }
        return ModelPort::Hold{};
    };
    // A trailing byte of the reply comes after the acknowledgement's discard.
    const auto tailLate = [](const std::string& c) {
        // With the doubled byte, the reply holds back its bytes after the first 132 for 30 ms.
        return c == "R 2000 80 doubled" ? ModelPort::Hold{132, 30} : ModelPort::Hold{};
    };
    const Case cases[] = {
        {"late acknowledgement", {.lateAckAt = 0x4000}, none},
        {"late acknowledgement, the retry's answer later still", {.lateAckAt = 0x4000}, retryLate},
        {"late acknowledgement of the last block", {.lateAckAt = 0xFF80}, none},
        {"stray byte before a reply", {.strayByteAt = 0x4000}, none},
        {"stray byte before the protection block", {.strayByteAt = 0xCC00}, none},
        {"doubled byte", {.doubleByteAt = 0x2000}, none},
        {"doubled byte, its tail late", {.doubleByteAt = 0x2000}, tailLate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(TransferDirection::Read, c.faults);
        rig.port.holdReply = c.hold;
        EXPECT_EQ(rig.Run(), TransferOutcome::Success);
        EXPECT_EQ(rig.image, ReadRange(rig.radio.Memory(), rig.before));
        EXPECT_TRUE(rig.panel.messages.empty());
        // Every one of the 510 blocks is reported, faults or not.
        EXPECT_EQ(rig.panel.position, kReadBlocks);
        rig.ExpectClosedProperly();
    }
}

// A radio (or this computer) that stops for a moment in the middle of a reply
// or before an answer: the transfer waits for it rather than failing.
TEST(TransferFaults, PausesWithinRepliesAreWaitedFor) {
    Rig rig(TransferDirection::Read);
    int blocks = 0;
    rig.port.holdReply = [&](const std::string& c) {
        // The counter includes the protection read "R CC00 80". So every fiftieth R command pauses
        // 400 ms after 60 bytes, and blocks == 7 targets the acknowledgement after the seventh R
        // command.
        if (c.rfind("R ", 0) == 0 && ++blocks % 50 == 0) return ModelPort::Hold{60, 400};
        if (c == "M") return ModelPort::Hold{3, 400};
        if (c == "A" && blocks == 7) return ModelPort::Hold{0, 600};
        return ModelPort::Hold{};
    };
    EXPECT_EQ(rig.Run(), TransferOutcome::Success);
    EXPECT_EQ(rig.image, ReadRange(rig.radio.Memory(), rig.before));
}

TEST(TransferFailures, RefusedWriteBlockEndsWithEndw) {
    struct Case {
        long refusedAt;
        bool stamped;
    };
    // The date is stamped after the block at 0xF380 is accepted and before 0xFF00 is sent, so only
    // refusals at 0xFF00 or later find it in the image.
    for (const Case c : {Case{0x0060, false}, Case{0x8000, false}, Case{0xF380, false},
                         Case{0xFF00, true}, Case{0xFF80, true}}) {
        SCOPED_TRACE(c.refusedAt);
        Rig rig(TransferDirection::Write, RadioFaults{.refuseWriteAt = c.refusedAt});
        EXPECT_EQ(rig.Run(), TransferOutcome::CommunicationError);
        EXPECT_EQ(rig.panel.messages, std::vector<std::string>{"Communication error"});
        const std::vector<std::string>& log = rig.Log();
        ASSERT_GE(log.size(), 2u);
        // Even after a refused block, "ENDW" is sent, and the refused block is the last entry
        // before it.
        EXPECT_EQ(log.back(), "ENDW");
        EXPECT_EQ(log[log.size() - 2].substr(log[log.size() - 2].size() - 7), "refused");
        const std::uint8_t stamp[4] = {0x16, 0x20, 0x03, 0x07};
        EXPECT_EQ(std::equal(stamp, stamp + 4, rig.image.data() + addr::kWriteDate), c.stamped);
        EXPECT_FALSE(rig.panel.succeeded);
        rig.ExpectClosedProperly();
    }
}

TEST(TransferFailures, PortThatCannotBeOpened) {
    Rig rig(TransferDirection::Read);
    // The open result gives success, error kind, system text and group name. Here it fails with
    // "not found".
    rig.port.openResult = {false, PortOpenError::NotFound, "No such file or directory", ""};
    EXPECT_EQ(rig.Run(), TransferOutcome::OpenFailed);
    EXPECT_TRUE(rig.port.sent.empty());
    ASSERT_EQ(rig.panel.messages.size(), 1u);
    EXPECT_EQ(rig.panel.messages[0], "Open port fail\nNo such file or directory");
    // The worker fails before it disables start, so the Start control is left enabled.
    EXPECT_FALSE(rig.panel.startDisabled);
    EXPECT_EQ(rig.image, rig.before);
    rig.ExpectClosedProperly();
}

TEST(TransferMessages, OpenPortFailExplainsPermissions) {
    // A permission failure names the device's group in quotes and mentions dialout. A default
    // result gives only the first line.
    const std::string text =
        OpenPortFailText({false, PortOpenError::Permission, "Permission denied", "uucp"});
    EXPECT_EQ(text.substr(0, text.find('\n')), "Open port fail");
    EXPECT_NE(text.find("\nPermission denied\n"), std::string::npos);
    EXPECT_NE(text.find("\"uucp\""), std::string::npos);
    EXPECT_NE(text.find("dialout"), std::string::npos);
    EXPECT_EQ(OpenPortFailText({}), "Open port fail");
}

TEST(TransferMessages, PercentAndDate) {
    EXPECT_EQ(PercentText(0, 510), "0%");
    // Percentages are truncated: 5 * 100 / 510 is below 1 and shows "0%", while 6 * 100 / 510 is
    // above 1 and shows "1%".
    EXPECT_EQ(PercentText(5, 510), "0%");
    EXPECT_EQ(PercentText(6, 510), "1%");
    EXPECT_EQ(PercentText(489, 490), "99%");
    EXPECT_EQ(PercentText(490, 490), "100%");
    RadioImage image;
    StampWriteDate(image, {1999, 12, 31});
    // 1999 is stamped as 0x99 0x19, the year's last two digits first, then the century, followed
    // by month 0x12 and day 0x31 at 0xFF28 to 0xFF2B.
    EXPECT_EQ(image[0xFF28], 0x99);
    EXPECT_EQ(image[0xFF29], 0x19);
    EXPECT_EQ(image[0xFF2A], 0x12);
    EXPECT_EQ(image[0xFF2B], 0x31);
}

} // namespace
} // namespace vmr
