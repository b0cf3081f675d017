// The program's shared data, owned by the application and handed by reference
// to the main window and to every editor.
#pragma once

#include "app/IniFile.h"
#include "app/Settings.h"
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
    Pass finalise = nullptr;          // recomputes the derived areas
    Pass seedSlots = nullptr;         // seeds the slot records of fresh default data
    Pass resetOutsideBands = nullptr; // resets the channels that lie in no band
};

struct AppContext {
    RadioImage image;
    ToneStandardTable tones;
    BandLimitCache bandLimits = BandLimitCache::StartUp();
    AppSettings settings;
    CIniFile ini;
    std::string CurrentFile; // full path of the open codeplug file, empty after New
    DocumentRules rules;

    // The data as last opened, saved, read from or written to the radio
    // (app/Document.h: MarkClean, HasUnsavedChanges).
    struct {
        RadioImage image;
        ToneStandardTable tones;
        bool marked = false;
    } clean;
};

} // namespace vmr
