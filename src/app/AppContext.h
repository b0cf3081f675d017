// The program's shared data, owned by the application and handed by reference
// to the main window and to every editor.
#pragma once

#include "app/IniFile.h"
#include "app/Settings.h"
#include "app/UndoHistory.h"
#include "image/BandTable.h"
#include "image/RadioImage.h"

#include <functional>
#include <string>
#include <string_view>

namespace vmr {

// Channel lists as CSV text belong to the channel editor, and the File menu's
// Import channels / Export channels reach them through these hooks, which the
// program hands in (the channels' ChannelDocumentRules) so that the application
// knows no particular editor. A hook left empty does nothing.

// A channel list read for import into a bank (0: A, channels 1-800; 1: B,
// channels 801-1600), before anything is stored.
struct ChannelListImport {
    std::string summary; // the channels to import, the rows refused and why
    int channels = 0;    // how many channels would be stored
    // Stores them and runs the consistency pass.
    std::function<void(RadioImage& image, const BandLimitCache& cache)> apply;
};

struct DocumentRules {
    // Channel lists as CSV text of a bank (0: A, 1: B): the channels in use,
    // and the plan of an import.
    std::string (*exportChannelList)(const RadioImage& image, int bank) = nullptr;
    ChannelListImport (*planChannelList)(const RadioImage& image, const BandLimitCache& cache,
                                         std::string_view csv, int bank) = nullptr;
};

struct AppContext {
    RadioImage image;
    ToneStandardTable tones;
    BandLimitCache bandLimits = BandLimitCache::StartUp();
    AppSettings settings;
    CIniFile ini;
    std::string CurrentFile; // full path of the open codeplug file, empty after New
    // The data were read from the radio and have not been saved to a file since.
    bool DataFromRadio = false;
    DocumentRules rules;
    // The band limits may be edited: the access code was entered during this run.
    bool AccessUnlocked = false;
    // The steps the channel table can take back; cleared whenever other data
    // are loaded (New, Open, Read).
    UndoHistory undo;

    // The data as last opened, saved, read from or written to the radio
    // (app/Document.h: MarkClean, HasUnsavedChanges).
    struct {
        RadioImage image;
        ToneStandardTable tones;
        bool marked = false;
    } clean;
};

} // namespace vmr
