#include "app/Document.h"

#include "app/FileWriter.h"
#include "codeplug/BandReset.h"
#include "codeplug/Consistency.h"

namespace vmr {

namespace {

void Normalise(const AppContext& ctx, RadioImage& image) {
    FinaliseImage(image, ctx.bandLimits);
    ClearCommitFlags(image);
}

} // namespace

void ClearCommitFlags(RadioImage& image) {
    image[addr::kCommitFlags] = static_cast<std::uint8_t>(image[addr::kCommitFlags] & ~0x03);
}

void EndCommitAll(AppContext& ctx, bool passRan) {
    if (!passRan) FinaliseImage(ctx.image, ctx.bandLimits);
    ClearCommitFlags(ctx.image);
}

bool LoadDefaults(AppContext& ctx) {
    const bool read = LoadDefaultData(ctx.settings.DefaultDataPath, ctx.image, ctx.tones);
    if (!read) return false;
    // The slot records are seeded against the start-up limits, whatever file
    // was open before; from then on every frequency is checked against the
    // band table of the fresh data, as after Open.
    ctx.bandLimits = BandLimitCache::StartUp();
    SeedDefaultSlots(ctx.image, ctx.bandLimits);
    RefreshBandLimits(ctx.bandLimits, ctx.image);
    ctx.undo.Clear();
    return true;
}

bool NewDocument(AppContext& ctx) {
    if (!LoadDefaults(ctx)) return false;
    ctx.CurrentFile.clear();
    ctx.DataFromRadio = false;
    return true;
}

FileResult OpenCodeplug(AppContext& ctx, const std::string& path) {
    // Only a regular file is read: a pipe would wait for a writer for ever.
    if (FileResult kind = CheckInputPath(path); !kind.ok) return kind;
    FileResult r = ReadCodeplugFile(path, ctx.image, ctx.tones);
    if (!r.ok) return r;
    RestoreToneStandards(ctx.tones);
    RefreshBandLimits(ctx.bandLimits, ctx.image);
    ctx.CurrentFile = path;
    ctx.DataFromRadio = false;
    ctx.undo.Clear();
    return r;
}

FileResult SaveCodeplug(AppContext& ctx, const std::filesystem::path& path) {
    FileResult r = WriteCodeplugFile(path, ctx.image, ctx.tones);
    if (r.ok) MarkClean(ctx);
    return r;
}

void ResetChannelsOutsideBands(AppContext& ctx, const BandLimitCache& before) {
    ResetChannelsLeftOutsideBands(ctx.image, before, ctx.bandLimits);
}

namespace {

Bank BankOf(int index) {
    return index == 1 ? Bank::B : Bank::A;
}

} // namespace

std::string ExportChannelList(const AppContext& ctx, int bank) {
    return ExportChannelsCsv(ctx.image, BankOf(bank));
}

ChannelListImport PlanChannelList(const AppContext& ctx, std::string_view csv, int bankIndex) {
    ChannelListImport out;
    out.bank = BankOf(bankIndex);
    out.plan = PlanChannelImport(ctx.image, ctx.bandLimits, out.bank, csv);
    out.summary = ImportSummaryText(out.plan, out.bank);
    out.channels = static_cast<int>(out.plan.records.size());
    return out;
}

void ImportChannelList(AppContext& ctx, const ChannelListImport& plan) {
    const RadioImage before = ctx.image;
    ApplyChannelImport(ctx.image, ctx.bandLimits, plan.bank, plan.plan);
    ctx.undo.Record(before, ctx.image, "Import channels");
}

void MarkClean(AppContext& ctx) {
    ctx.clean.image = ctx.image;
    ctx.clean.tones = ctx.tones;
    ctx.clean.marked = true;
}

bool HasUnsavedChanges(const AppContext& ctx) {
    if (!ctx.clean.marked) return false;
    if (!(ctx.clean.tones == ctx.tones)) return true;
    if (ctx.clean.image == ctx.image) return false;
    RadioImage before = ctx.clean.image;
    RadioImage now = ctx.image;
    Normalise(ctx, before);
    Normalise(ctx, now);
    return !(before == now);
}

} // namespace vmr
