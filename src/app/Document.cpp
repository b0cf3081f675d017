/*
 * Carries out the document commands over the shared AppContext: loading defaults, opening and
 * saving files, planning and importing channel lists, and recording changes. An edit runs through
 * ChangeDocument or RecordChange, which hand snapshots of image and tones to ctx.undo. A change
 * that is no step of its own goes through NotifyChange, which computes its own byte diff. All of
 * these end in Tell, which sends listeners a DocumentChange with the changed ranges. A wholesale
 * replacement goes through DocumentReplaced instead, which clears the history and rederives the
 * band limits before telling. The clean copy from MarkClean is compared only after both sides are
 * normalised.
 */
#include "app/Document.h"

#include "app/FileWriter.h"
#include "codeplug/BandReset.h"
#include "codeplug/Consistency.h"
#include "image/layout/Layout.h"

#include <cstring>
#include <utility>

namespace vmr {

namespace {

// Brings a copy of the image to the state a commit leaves: the derived areas are recomputed
// against the current band limits, then the two commit flag bits are cleared.
void Normalise(const AppContext& ctx, RadioImage& image) {
    FinaliseImage(image, ctx.bandLimits);
    ClearCommitFlags(image);
}

} // namespace

void ClearCommitFlags(RadioImage& image) {
    // Masking with ~0x03 keeps bits 2 to 7 as they are, so a flag byte of 0x07 becomes 0x04.
    image[addr::kCommitFlags] = static_cast<std::uint8_t>(image[addr::kCommitFlags] & ~0x03);
}

void EndCommitAll(AppContext& ctx, bool passRan) {
    // The snapshot comes before both steps, so listeners hear of the pass run here as well as of
    // the cleared flags.
    const RadioImage before = ctx.image;
    if (!passRan) FinaliseImage(ctx.image, ctx.bandLimits);
    ClearCommitFlags(ctx.image);
    NotifyChange(ctx, before, ctx.tones);
}

bool LoadDefaults(AppContext& ctx) {
    const bool read = LoadDefaultData(ctx.settings.DefaultDataPath, ctx.image, ctx.tones);
    if (!read) return false;
    // The slot records are seeded against the start-up limits, whatever file
    // was open before; from then on every frequency is checked against the
    // band table of the fresh data, as after Open.
    ctx.bandLimits = BandLimitCache::StartUp();
    SeedDefaultSlots(ctx.image, ctx.bandLimits);
    // DocumentReplaced runs after the seeding: the history is cleared with the seeded slots in
    // place, and the limits are rederived from the loaded band table, replacing the start-up ones
    // set above.
    DocumentReplaced(ctx);
    return true;
}

bool NewDocument(AppContext& ctx) {
    // CurrentFile and DataFromRadio change only after the defaults loaded, so a failed New keeps
    // the current file name.
    if (!LoadDefaults(ctx)) return false;
    ctx.CurrentFile.clear();
    ctx.DataFromRadio = false;
    return true;
}

FileResult OpenCodeplug(AppContext& ctx, const std::string& path) {
    // Only a regular file is read: a pipe would wait for a writer for ever.
    if (FileResult kind = CheckInputPath(path); !kind.ok) return kind;
    // A failed read returns before the tone standards are restored and before CurrentFile changes,
    // so the previous file name and history remain.
    FileResult r = ReadCodeplugFile(path, ctx.image, ctx.tones);
    if (!r.ok) return r;
    RestoreToneStandards(ctx.tones);
    ctx.CurrentFile = path;
    ctx.DataFromRadio = false;
    DocumentReplaced(ctx);
    return r;
}

FileResult SaveCodeplug(AppContext& ctx, const std::filesystem::path& path) {
    FileResult r = WriteCodeplugFile(path, ctx.image, ctx.tones);
    // Only a successful write moves the clean copy; after a failure HasUnsavedChanges still
    // compares with the last saved data.
    if (r.ok) MarkClean(ctx);
    return r;
}

void ResetChannelsOutsideBands(AppContext& ctx, const BandLimitCache& before) {
    ResetChannelsLeftOutsideBands(ctx.image, before, ctx.bandLimits);
}

namespace {

Bank BankOf(int index) {
    // Every index other than 1, negative or out-of-range ones included, selects bank A.
    return index == 1 ? Bank::B : Bank::A;
}

} // namespace

std::string ExportChannelList(const AppContext& ctx, int bank) {
    return ExportChannelsCsv(ctx.image, BankOf(bank));
}

ChannelListImport PlanChannelList(const AppContext& ctx, std::string_view csv, int bankIndex) {
    ChannelListImport out;
    out.bank = BankOf(bankIndex);
    // ctx is const here, so planning stores nothing; only ImportChannelList applies the plan.
    out.plan = PlanChannelImport(ctx.image, ctx.bandLimits, out.bank, csv);
    out.summary = ImportSummaryText(out.plan, out.bank);
    out.channels = static_cast<int>(out.plan.records.size());
    return out;
}

void ImportChannelList(AppContext& ctx, const ChannelListImport& plan) {
    // origin is nullptr, so every open view refreshes, the one that started the import included.
    ChangeDocument(ctx, "Import channels", nullptr,
                   [&] { ApplyChannelImport(ctx.image, ctx.bandLimits, plan.bank, plan.plan); });
}

namespace {

// Half-open overlap test: a range meets the table when it starts before the table's end and ends
// after its base; a range ending exactly at the base does not touch it.
bool TouchesBandTable(const std::vector<ByteRange>& ranges) {
    const std::size_t begin = layout::bandTable::kRegion.base;
    const std::size_t end = layout::bandTable::kRegion.End();
    for (const ByteRange& r : ranges)
        if (r.begin < end && begin < r.end) return true;
    return false;
}

void Tell(AppContext& ctx, std::vector<ByteRange> ranges, bool tones, const void* origin) {
    DocumentChange change;
    change.ranges = std::move(ranges);
    change.tones = tones;
    change.origin = origin;
    // A change with no ranges, unchanged tones and no replacement reaches no listener.
    if (!change.Empty()) ctx.listeners.Notify(change);
}

// Identical 64-byte blocks are skipped with one memcmp; elsewhere the scan is byte by byte, and
// each run of differing bytes becomes one half-open range, e.g. differences at bytes 70 to 72 give
// {70, 73}.
std::vector<ByteRange> Differences(const RadioImage& a, const RadioImage& b) {
    std::vector<ByteRange> out;
    std::size_t i = 0;
    while (i < kImageSize) {
        // The bound check sends a final partial block to the byte-wise path.
        if (i + 64 <= kImageSize && std::memcmp(a.bytes.data() + i, b.bytes.data() + i, 64) == 0) {
            i += 64;
            continue;
        }
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < kImageSize && a[i] != b[i]) ++i;
        out.push_back({start, i});
    }
    return out;
}

} // namespace

bool ChangeDocument(AppContext& ctx, std::string label, const void* origin,
                    const std::function<void()>& change) {
    const RadioImage before = ctx.image;
    const ToneStandardTable tones = ctx.tones;
    change();
    // When ctx.undo.Record refuses the step, RecordChange returns false before Tell, so no
    // listener hears of it.
    return RecordChange(ctx, before, tones, std::move(label), origin);
}

bool RecordChange(AppContext& ctx, const RadioImage& before, const ToneStandardTable& tonesBefore,
                  std::string label, const void* origin) {
    if (!ctx.undo.Record(before, tonesBefore, ctx.image, ctx.tones, std::move(label))) return false;
    // The ranges and the tone flag are those of the step just recorded, so listeners see what the
    // history stored.
    Tell(ctx, ctx.undo.LastImageRanges(), ctx.undo.LastChangedTones(), origin);
    return true;
}

void NotifyChange(AppContext& ctx, const RadioImage& before, const ToneStandardTable& tonesBefore,
                  const void* origin) {
    Tell(ctx, Differences(before, ctx.image), !(tonesBefore == ctx.tones), origin);
}

void DocumentReplaced(AppContext& ctx) {
    // The history is cleared first, so no undo step can bring back bytes of the previous data.
    ctx.undo.Clear();
    DeriveBandLimits(ctx);
    DocumentChange change;
    change.replaced = true;
    change.tones = true;
    ctx.listeners.Notify(change);
}

namespace {

bool Apply(AppContext& ctx, bool redo, const void* origin) {
    if (!(redo ? ctx.undo.Redo(ctx.image, ctx.tones) : ctx.undo.Undo(ctx.image, ctx.tones)))
        return false;
    // The limits are rederived only when the step touched the band table; undoing a channel edit
    // leaves them as they are.
    if (TouchesBandTable(ctx.undo.LastImageRanges())) DeriveBandLimits(ctx);
    Tell(ctx, ctx.undo.LastImageRanges(), ctx.undo.LastChangedTones(), origin);
    return true;
}

} // namespace

bool UndoChange(AppContext& ctx, const void* origin) {
    return Apply(ctx, false, origin);
}

bool RedoChange(AppContext& ctx, const void* origin) {
    return Apply(ctx, true, origin);
}

void DeriveBandLimits(AppContext& ctx) {
    // The limits are refreshed before the Enabled flags are recomputed from them.
    RefreshBandLimits(ctx.bandLimits, ctx.image);
    RecomputeBandEnables(ctx.bandLimits, ctx.image);
}

void MarkClean(AppContext& ctx) {
    ctx.clean.image = ctx.image;
    ctx.clean.tones = ctx.tones;
    ctx.clean.marked = true;
}

bool HasUnsavedChanges(const AppContext& ctx) {
    // Before the first MarkClean the data never count as unsaved.
    if (!ctx.clean.marked) return false;
    if (!(ctx.clean.tones == ctx.tones)) return true;
    // Equal raw copies answer early, sparing two image copies and two normalisations.
    if (ctx.clean.image == ctx.image) return false;
    RadioImage before = ctx.clean.image;
    RadioImage now = ctx.image;
    Normalise(ctx, before);
    Normalise(ctx, now);
    return !(before == now);
}

} // namespace vmr
