// The program's shared data, owned by the application and handed by reference
// to the main window and to every editor.
#pragma once

#include "app/DocumentChange.h"
#include "app/IniFile.h"
#include "app/Settings.h"
#include "app/UndoHistory.h"
#include "image/BandTable.h"
#include "image/RadioImage.h"

#include <string>

namespace vmr {

struct AppContext {
    RadioImage image;
    ToneStandardTable tones;
    BandLimitCache bandLimits = BandLimitCache::StartUp();
    AppSettings settings;
    CIniFile ini;
    std::string CurrentFile; // full path of the open codeplug file, empty after New
    // The data were read from the radio and have not been saved to a file since.
    bool DataFromRadio = false;
    // The band limits may be edited: the access code was entered during this run.
    bool AccessUnlocked = false;
    // The document's one history: every change of the image and the tone
    // table made through app/Document.h is a step; cleared whenever other
    // data are loaded (New, Open, Read).
    UndoHistory undo;
    // Who hears of the document's changes (app/Document.h tells them).
    DocumentListeners listeners;

    // The data as last opened, saved, read from or written to the radio
    // (app/Document.h: MarkClean, HasUnsavedChanges).
    struct {
        RadioImage image;
        ToneStandardTable tones;
        bool marked = false;
    } clean;
};

} // namespace vmr
