// The program's shared data, owned by the application and handed by reference
// to the main window and to every editor.
#pragma once

#include "app/IniFile.h"
#include "app/Settings.h"
#include "app/UndoHistory.h"
#include "image/BandTable.h"
#include "image/RadioImage.h"

#include <string>

namespace vmr {

// The rules of the data that belong to the channel editors and yet govern the
// whole document; the program hands them in (the channels' ChannelDocumentRules)
// so that the application knows no particular editor. A rule left empty does
// nothing.
struct DocumentRules {
    using Pass = void (*)(RadioImage& image, const BandLimitCache& cache);
    Pass finalise = nullptr;  // recomputes the derived areas
    Pass seedSlots = nullptr; // seeds the slot records of fresh default data
    // Resets the channels that lay in a band under the limits before a change
    // of the band limits and lie in none under the limits after it.
    void (*resetOutsideBands)(RadioImage& image, const BandLimitCache& before,
                              const BandLimitCache& after) = nullptr;
};

struct AppContext {
    RadioImage image;
    ToneStandardTable tones;
    BandLimitCache bandLimits = BandLimitCache::StartUp();
    AppSettings settings;
    CIniFile ini;
    std::string CurrentFile; // full path of the open codeplug file, empty after New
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
