// Several radios at once over models of the radio: each worker on its own,
// a failing radio leaving the others be, a stop reaching every radio.
#include "LinkTestPort.h"

#include "link/Fleet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vmr {
namespace {

using test::ModelPort;

// The sink as a person watching would see it, and a hook to press Ctrl+C.
class Watcher : public FleetSink {
public:
    // Guards phases and finished, which each radio's worker updates.
    std::mutex mutex;
    // For each radio, the phases in the order they began.
    std::map<std::size_t, std::vector<FleetPhase>> phases;
    // Finished calls per radio; the tests expect exactly one each.
    std::map<std::size_t, int> finished;
    // Test hook run on every progress report.
    std::function<void(std::size_t radio, int position)> onProgress;

    void Progress(std::size_t radio, FleetPhase phase, int position, int, std::int64_t) override {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            auto& seen = phases[radio];
            // Only a change of phase is appended, so many reports while writing leave a single
            // Writing entry.
            if (seen.empty() || seen.back() != phase) seen.push_back(phase);
        }
        // Called after the lock is released, so a hook that blocks, as the stop test's does, can't
        // hold up other radios' reports.
        if (onProgress) onProgress(radio, position);
    }
    void Finished(std::size_t radio, const FleetRadioResult&) override {
        const std::lock_guard<std::mutex> lock(mutex);
        ++finished[radio];
    }
};

// For each fault set, a model of the radio starting from memory all 0xFF, and a FleetRadio named
// "radio<i>" with its own copy of the image.
struct Fleet {
    std::vector<std::unique_ptr<RadioModel>> models;
    std::vector<FleetRadio> radios;
    FleetOptions options;

    explicit Fleet(const std::vector<RadioFaults>& faults, const RadioImage& image) {
        for (std::size_t i = 0; i < faults.size(); ++i) {
            auto blank = std::make_unique<RadioImage>();
            blank->Fill(0, kImageSize, 0xFF);
            models.push_back(std::make_unique<RadioModel>(*blank, faults[i]));
            radios.push_back({"radio" + std::to_string(i), std::make_unique<RadioImage>(image)});
        }
        // A fixed date, so every run writes the same bytes.
        options.today = [] { return WriteDate{2024, 5, 17}; };
        // Port names are "radio<i>": substr(5) drops "radio", so "radio3" opens model 3.
        options.makePort = [this](const std::string& port) -> std::unique_ptr<LinkPort> {
            return std::make_unique<ModelPort>(*models[std::stoul(port.substr(5))]);
        };
    }
};

// Bytes a full write sends: the sum of every write block's length.
long WrittenBytes() {
    long n = 0;
    for (const BlockSpan& b : WriteBlockList()) n += b.length;
    return n;
}

TEST(Fleet, EachRadioIsWrittenAndVerifiedWhateverTheOthersDo) {
    RadioImage image = test::PatternImage(3);
    image[addr::kReadProtection] = 0;
    RadioFaults refusing;
    refusing.refuseWriteAt = 0x0800;
    RadioFaults isProtected;
    isProtected.readProtected = true;
    RadioFaults silent;
    silent.silent = true;
    // Radios 1, 3 and 4 each fail in their own way; 0, 2 and 5 have no fault.
    Fleet fleet({{}, refusing, {}, isProtected, silent, {}}, image);
    fleet.options.verify = true;
    fleet.options.accessCode = "6100KY"; // wrong
    Watcher watcher;
    std::atomic<bool> cancel{false};
    const std::vector<FleetRadioResult> results =
        RunFleet(fleet.radios, fleet.options, watcher, cancel);

    ASSERT_EQ(results.size(), 6u);
    // The fault-free radios write, verify and match their models in full despite their neighbours'
    // failures.
    for (std::size_t i : {0u, 2u, 5u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].outcome, TransferOutcome::Success);
        EXPECT_TRUE(results[i].Verified());
        EXPECT_TRUE(results[i].Succeeded(true));
        EXPECT_EQ(results[i].bytes, WrittenBytes()); // every block went
        EXPECT_TRUE(CompareWritten(*fleet.radios[i].image, fleet.models[i]->Memory()).empty());
        EXPECT_EQ(watcher.phases[i],
                  (std::vector<FleetPhase>{FleetPhase::Writing, FleetPhase::Verifying,
                                           FleetPhase::Done}));
    }
    EXPECT_EQ(results[1].outcome, TransferOutcome::CommunicationError);
    EXPECT_EQ(results[1].message, kCommunicationError);
    // A radio whose write is refused still ends with the end command.
    EXPECT_EQ(fleet.models[1]->Log().back(), "ENDW");
    EXPECT_EQ(results[3].outcome, TransferOutcome::AccessRefused);
    // codeMissing stays false because a code was given, even though it was wrong.
    EXPECT_FALSE(results[3].codeMissing);
    EXPECT_EQ(results[4].outcome, TransferOutcome::CommunicationError);
    // Every radio, failed or not, is reported finished exactly once.
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(watcher.finished[i], 1) << i;
}

TEST(Fleet, AProtectedRadioWithoutACodeIsRefusedWithoutAsking) {
    RadioFaults isProtected;
    isProtected.readProtected = true;
    Fleet fleet({isProtected}, test::PatternImage(1));
    fleet.options.direction = TransferDirection::Read;
    Watcher watcher;
    std::atomic<bool> cancel{false};
    const auto results = RunFleet(fleet.radios, fleet.options, watcher, cancel);
    EXPECT_EQ(results[0].outcome, TransferOutcome::AccessRefused);
    // No code was given at all, so codeMissing is set.
    EXPECT_TRUE(results[0].codeMissing);
}

TEST(Fleet, AReadReplacesEachImageOnlyWhenItsRadioWasReadWhole) {
    const RadioImage start = test::PatternImage(9);
    RadioFaults shortRead;
    // This model cuts its read short at 0x2000.
    shortRead.shortReadAt = 0x2000;
    Fleet fleet({{}, shortRead}, start);
    fleet.options.direction = TransferDirection::Read;
    Watcher watcher;
    std::atomic<bool> cancel{false};
    const auto results = RunFleet(fleet.radios, fleet.options, watcher, cancel);
    EXPECT_EQ(results[0].outcome, TransferOutcome::Success);
    // A whole read is kReadBlocks blocks of 128 bytes, and the image is replaced by the blank
    // model's bytes.
    EXPECT_EQ(results[0].bytes, kReadBlocks * 128);
    EXPECT_EQ((*fleet.radios[0].image)[0x2000], 0xFF);
    EXPECT_EQ(results[1].outcome, TransferOutcome::CommunicationError);
    // A read that failed part way leaves the radio's image exactly as it was.
    EXPECT_TRUE(*fleet.radios[1].image == start);
}

TEST(Fleet, AStopEndsEveryRadioWithItsEndCommand) {
    Fleet fleet({{}, {}, {}, {}}, test::PatternImage(5));
    fleet.options.verify = true;
    Watcher watcher;
    std::atomic<bool> cancel{false};
    // Ctrl+C once every radio is well under way.
    std::atomic<int> underWay{0};
    // Each worker reaching position 20 counts itself and waits for all four, so cancel is set with
    // every radio mid-write. Run one radio after another, this wait would never end.
    watcher.onProgress = [&](std::size_t, int position) {
        if (position != 20) return;
        ++underWay;
        while (underWay.load() < 4) std::this_thread::yield();
        cancel = true;
    };
    const auto results = RunFleet(fleet.radios, fleet.options, watcher, cancel);
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].outcome, TransferOutcome::Stopped);
        EXPECT_TRUE(results[i].stopped);
        // Verify was asked for but never ran, as the stop came during writing.
        EXPECT_FALSE(results[i].verifyRan);
        EXPECT_EQ(fleet.models[i]->Log().back(), "ENDW");
        // Fewer bytes than a full write.
        EXPECT_LT(results[i].bytes, WrittenBytes());
    }
}

} // namespace
} // namespace vmr
