// The document that every editor writes through: one typed cell of the channel
// table stored with its undo step, against a full commit of the table; the
// refresh and the commit of every editor of the registry, on the default
// codeplug and on a full one; and an 800-row change undone and done again
// through the main window, the channel table open. After the runs the figures
// are printed again with their ratios to the targets.
#include "app/AppContext.h"
#include "app/Document.h"
#include "app/qt/BaseFormView.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "editors/channels/qt/ProgramView.h"
#include "image/CodeplugFile.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace vmr;
namespace ch = layout::channel;

std::string DefaultDat() {
    return (QCoreApplication::applicationDirPath() + "/Default.dat").toStdString();
}

// Every channel of both banks in use, each unlike its neighbours.
void FillBanks(AppContext& ctx, int shift) {
    for (int n = 1; n <= 2 * kChannelsPerBank; ++n) {
        const int rx = 14400000 + 2500 * ((n + shift) % 1200);
        FillDefaultRecord(ctx.image, RecordOffset(n), rx, ctx.bandLimits);
        ChannelRecord r(ctx.image, RecordOffset(n));
        r.Set(ch::kPower, (n + shift) % 4);
        r.Set(ch::kScan, (n + shift) % 3);
        r.SetCtcss(670 + (n + shift) % 100);
        r.SetName("CH" + std::to_string((n + shift) % 1000));
    }
}

void LoadData(AppContext& ctx, bool full) {
    LoadDefaultData(DefaultDat(), ctx.image, ctx.tones);
    SeedDefaultSlots(ctx.image, ctx.bandLimits);
    DeriveBandLimits(ctx);
    if (full) FillBanks(ctx, 0);
}

double Ms(const std::function<void()>& run, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count() / times;
}

// The channel table, attached to its document as the main window attaches it.
struct Table {
    AppContext ctx;
    std::unique_ptr<CProgramView> view;
    int typed = 0;
    Table() {
        LoadData(ctx, true);
        view = std::make_unique<CProgramView>(ctx);
        view->AttachDocument(ctx, "Channel setting");
        view->resize(1100, 700);
        view->show();
        QCoreApplication::processEvents();
        view->RefreshFromImage();
        QCoreApplication::processEvents();
    }
    // One name typed into a cell and its editor closed: stored with its step.
    void TypeOneCell() {
        ProgramForm& form = view->form();
        form.currentRow = 5;
        form.currentCol = ProgramForm::kColName;
        form.BeginEdit();
        form.nameEdit.text = typed++ % 2 ? "AAA" : "BBB";
        form.CommitEditor();
    }
};

void BM_TypeOneCellWithItsStep(benchmark::State& state) {
    Table t;
    for (auto _ : state) t.TypeOneCell();
}
BENCHMARK(BM_TypeOneCellWithItsStep)->Unit(benchmark::kMillisecond);

void BM_FullTableCommit(benchmark::State& state) {
    Table t;
    for (auto _ : state) t.view->CommitToImage();
}
BENCHMARK(BM_FullTableCommit)->Unit(benchmark::kMillisecond);

// Every view the registry makes, over the default (0) or a full (1) codeplug.
struct Views {
    AppContext ctx;
    EditorRegistry registry;
    std::vector<std::pair<std::string, std::unique_ptr<CBaseFormView>>> views;
    explicit Views(bool full) {
        LoadData(ctx, full);
        RegisterEditors(registry);
        for (const EditorInfo& e : kEditors) {
            const ViewFactory& make = registry.ViewOf(e.id);
            if (!make) continue;
            std::unique_ptr<CBaseFormView> view(make(ctx, nullptr));
            view->resize(900, 600);
            view->show();
            views.emplace_back(std::string(e.title), std::move(view));
        }
        QCoreApplication::processEvents();
    }
};

void BM_RefreshAndCommitEveryForm(benchmark::State& state) {
    Views v(state.range(0) != 0);
    CBaseFormView* view = v.views[static_cast<std::size_t>(state.range(1))].second.get();
    state.SetLabel(v.views[static_cast<std::size_t>(state.range(1))].first +
                   (state.range(0) ? " (full)" : " (default)"));
    for (auto _ : state) {
        view->RefreshFromImage();
        view->CommitToImage();
    }
}

void RegisterFormBenchmarks() {
    EditorRegistry registry;
    RegisterEditors(registry);
    int n = 0;
    for (const EditorInfo& e : kEditors)
        if (registry.ViewOf(e.id)) ++n;
    for (int full = 0; full < 2; ++full)
        for (int i = 0; i < n; ++i)
            benchmark::RegisterBenchmark("BM_RefreshAndCommitEveryForm",
                                         BM_RefreshAndCommitEveryForm)
                ->Args({full, i})
                ->Unit(benchmark::kMillisecond);
}

// The main window with the channel table, an 800-row change in the history.
struct Window {
    AppContext ctx;
    EditorRegistry registry;
    std::unique_ptr<CMainFrame> frame;
    Window() {
        RegisterEditors(registry);
        ctx.settings.DefaultDataPath = DefaultDat();
        frame = std::make_unique<CMainFrame>(ctx, registry);
        frame->show();
        QCoreApplication::processEvents();
        AppContext filled;
        LoadData(filled, true);
        ChangeDocument(ctx, "Import channels", nullptr, [&] {
            for (int n = 1; n <= kChannelsPerBank; ++n)
                std::copy_n(
                    filled.image.bytes.begin() + static_cast<std::ptrdiff_t>(RecordOffset(n)), 32,
                    ctx.image.bytes.begin() + static_cast<std::ptrdiff_t>(RecordOffset(n)));
            FinaliseImage(ctx.image, ctx.bandLimits);
        });
        QCoreApplication::processEvents();
    }
    void UndoRedo() {
        frame->Command(cmd::kUndo);
        frame->Command(cmd::kRedo);
    }
};

void BM_UndoRedoOf800RowImport(benchmark::State& state) {
    Window w;
    for (auto _ : state) w.UndoRedo();
}
BENCHMARK(BM_UndoRedoOf800RowImport)->Unit(benchmark::kMillisecond);

// The figures again, each with its target.
void PrintRatios() {
    std::printf("\n-- figures and targets\n");
    {
        Table t;
        for (int i = 0; i < 5; ++i) t.TypeOneCell();
        const double cell = Ms([&] { t.TypeOneCell(); }, 50);
        const double full = Ms([&] { t.view->CommitToImage(); }, 20);
        std::printf("one typed cell with its step  %7.3f ms  (target 0.5 ms: %.2fx)\n", cell,
                    cell / 0.5);
        std::printf("full table commit             %7.3f ms  cell/full %.2f (target < 0.33)\n",
                    full, cell / full);
    }
    for (int full = 0; full < 2; ++full) {
        Views v(full != 0);
        for (auto& [name, view] : v.views) {
            CBaseFormView* p = view.get();
            const double ms = Ms(
                [p] {
                    p->RefreshFromImage();
                    p->CommitToImage();
                },
                10);
            std::printf("refresh+commit %-16s %s %7.3f ms  (target 2 ms: %.2fx)\n", name.c_str(),
                        full ? "full   " : "default", ms, ms / 2.0);
        }
    }
    {
        Window w;
        w.UndoRedo();
        const double ms = Ms([&] { w.UndoRedo(); }, 10);
        std::printf("undo+redo of an 800-row change %7.3f ms  (target 20 ms: %.2fx)\n", ms,
                    ms / 20.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterFormBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
