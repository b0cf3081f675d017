// The document: the image and tone table of AppContext with the file they came
// from, the copy as last saved, and the commands that load, save and replace
// them. It runs the codeplug's rules itself (src/codeplug: the consistency
// pass, the band reset, channel lists as CSV); the document knows no editor.
#pragma once

#include "app/AppContext.h"
#include "codeplug/ChannelCsv.h"
#include "image/CodeplugFile.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vmr {

// Clears bits 0 and 1 of the commit flags, as every commit of all editors does last.
void ClearCommitFlags(RadioImage& image);

// The end of a commit of every open editor, before the data are saved, sent,
// printed or replaced. The derived areas are recomputed exactly once: when an
// editor's commit has just run the consistency pass (the one that commits
// last), passRan is true; otherwise, that editor being closed, the pass runs
// here. Then the commit flags are cleared, and the listeners hear what changed.
void EndCommitAll(AppContext& ctx, bool passRan);

// Loads Default.dat into the image and the tone table and, when it was read,
// seeds the slot records with the start-up band limits and then reloads the
// limits from the loaded band table. Returns whether Default.dat was read.
bool LoadDefaults(AppContext& ctx);

// New: the default data with no file. False (and nothing changed but what
// Default.dat replaced) when Default.dat cannot be read.
bool NewDocument(AppContext& ctx);

// Opens a codeplug file: loads it (a file of the wrong size is refused and
// nothing changes), restores the tone standards and reloads the band limits.
// CurrentFile becomes path on success.
FileResult OpenCodeplug(AppContext& ctx, const std::string& path);

// Writes the data to path atomically; on success they count as saved. path is
// the file system's spelling; CurrentFile is left to the caller.
FileResult SaveCodeplug(AppContext& ctx, const std::filesystem::path& path);

// After the frequency range editor: every bank A channel whose receive
// frequency lay in a band under the limits before it and lies in none under the
// limits now gets the default record.
void ResetChannelsOutsideBands(AppContext& ctx, const BandLimitCache& before);

// File -> "Export channels": the channels in use of a bank (0: A, channels
// 1-800; 1: B, channels 801-1600) as CSV text.
std::string ExportChannelList(const AppContext& ctx, int bank);

// A channel list read for import into a bank (0: A, 1: B), before anything is
// stored.
struct ChannelListImport {
    Bank bank = Bank::A;
    CsvImportPlan plan;
    std::string summary; // the channels to import, the rows refused and why
    int channels = 0;    // how many channels would be stored
};
ChannelListImport PlanChannelList(const AppContext& ctx, std::string_view csv, int bank);

// Stores a planned channel list and runs the consistency pass, as one step of
// the undo history, "Import channels", and tells the listeners.
void ImportChannelList(AppContext& ctx, const ChannelListImport& plan);

// ---- changes ----------------------------------------------------------------
// Every change of the image or the tone table goes through the document: it is
// one step of ctx.undo under a readable label ("Basic setting: TOT"), and the
// listeners (ctx.listeners: the main window, which refreshes the open views)
// hear which ranges changed. origin is the form that made the change (its view
// shows it already), nullptr for the program.

// Runs change as one step; false (nothing recorded or told) when it changed
// nothing.
bool ChangeDocument(AppContext& ctx, std::string label, const void* origin,
                    const std::function<void()>& change);
// Records a change already made (before: the image and tones as they were) as
// one step and tells the listeners.
bool RecordChange(AppContext& ctx, const RadioImage& before, const ToneStandardTable& tonesBefore,
                  std::string label, const void* origin);
// Tells the listeners of a change that is no step of its own (the pass before
// a save, the write date).
void NotifyChange(AppContext& ctx, const RadioImage& before, const ToneStandardTable& tonesBefore,
                  const void* origin = nullptr);
// The data were replaced (New, Open, Read): the history is cleared, the band
// limits derived from the new band table, and the listeners told.
void DocumentReplaced(AppContext& ctx);
// Takes back or does again one step of the history (the band limits follow
// the band table); false when there is none.
bool UndoChange(AppContext& ctx, const void* origin = nullptr);
bool RedoChange(AppContext& ctx, const void* origin = nullptr);
// The band limits and their Enabled flags, derived from the image's band table.
void DeriveBandLimits(AppContext& ctx);

// Remembers the data as they are now opened, saved, read from or written to
// the radio; HasUnsavedChanges tells whether closing the program would lose
// changes since then. The derived areas and the commit flags are left out of
// the comparison: they follow from the rest.
void MarkClean(AppContext& ctx);
bool HasUnsavedChanges(const AppContext& ctx);

} // namespace vmr
