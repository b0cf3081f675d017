// The channel table's tools over a full bank A (800 channels): a value into one
// column of every row, a sort and a fill down, each with its consistency pass
// and undo step, as the table runs them. Each figure is printed with its ratio
// to a 20 ms budget.
#include "app/AppContext.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "editors/channels/TableOps.h"
#include "image/CodeplugFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace vmr;
namespace ch = layout::channel;

std::string g_defaultDat;

struct FullBank {
    AppContext ctx;
    std::vector<int> rows;
    FullBank() {
        LoadDefaultData(g_defaultDat, ctx.image, ctx.tones);
        SeedDefaultSlots(ctx.image, ctx.bandLimits);
        for (int n = 1; n <= kChannelsPerBank; ++n) {
            FillDefaultRecord(ctx.image, RecordOffset(n), 14400000 + 2500 * ((n * 7) % 1200),
                              ctx.bandLimits);
            ChannelRecord r(ctx.image, RecordOffset(n));
            r.Set(ch::kPower, n % 4);
            r.SetName("CH" + std::to_string((n * 13) % 1000));
            rows.push_back(n);
        }
        FinaliseImage(ctx.image, ctx.bandLimits);
    }
};

constexpr double kBudgetMs = 20.0;

void Report(benchmark::State& state, double totalSeconds) {
    const double ms = totalSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["of_budget"] = ms / kBudgetMs;
}

template <class Op> void RunSteps(benchmark::State& state, const char* label, Op op) {
    FullBank bank;
    double total = 0;
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RunTableStep(bank.ctx, label, [&](RadioImage& image) { return op(bank, image, i); });
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++i;
    }
    Report(state, total);
}

void BM_BulkEditOneColumn800Rows(benchmark::State& state) {
    RunSteps(state, "Bulk edit", [](FullBank& b, RadioImage& image, int i) {
        return SetColumns(image, b.ctx.bandLimits, Bank::A, b.rows,
                          {{ProgramForm::kColPower, i % 2 ? "Low" : "High"}});
    });
}
BENCHMARK(BM_BulkEditOneColumn800Rows)->Unit(benchmark::kMillisecond);

void BM_Sort800Rows(benchmark::State& state) {
    RunSteps(state, "Sort", [](FullBank& b, RadioImage& image, int i) {
        return SortChannels(image, b.ctx.bandLimits, Bank::A, {},
                            i % 2 ? ProgramForm::kColName : ProgramForm::kColRx, i % 4 >= 2);
    });
}
BENCHMARK(BM_Sort800Rows)->Unit(benchmark::kMillisecond);

void BM_FillDown800Cells(benchmark::State& state) {
    // The first row's power changes each time, so that every other row takes it.
    RunSteps(state, "Fill down", [](FullBank& b, RadioImage& image, int i) {
        ChannelRecord(image, RecordOffset(1)).Set(ch::kPower, i % 4);
        return FillDown(image, b.ctx.bandLimits, Bank::A, b.rows, ProgramForm::kColPower);
    });
}
BENCHMARK(BM_FillDown800Cells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    g_defaultDat = (std::filesystem::path(argv[0]).parent_path() / "Default.dat").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
