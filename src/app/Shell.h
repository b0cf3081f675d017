// The main window's texts that need no window: titles, the codeplug name of a
// print job, the page layout of a print job, the About texts and the message of
// a failed file operation. The data themselves and their commands are the
// document's (app/Document.h).
#pragma once

#include "app/AppContext.h"
#include "app/FileWriter.h"
#include "image/CodeplugFile.h"

#include <string>

namespace vmr {

constexpr const char* kVersionText = "Version 2.0.5";
constexpr const char* kNewQuestion = "Clear all data! \ncontinue?";
constexpr const char* kNewCaption = "Warnning";
constexpr const char* kFileFilter = "Param Files (*.dat)";

// The "Model" value of Program.ini, read afresh with ModelName as default.
std::string TitleModel(const AppContext& ctx);
// The main window title: the model, and " [ path ]" while a file is open, or
// " [ read from the radio, not saved ]" for data read and not saved since.
std::string MainWindowTitle(const AppContext& ctx);
constexpr const char* kReadNotSavedTitle = " [ read from the radio, not saved ]";

// The name Save proposes: ModelDataFile, or for data read from the radio and
// not saved since, "<model>-YYYYMMDD.dat" with the date given.
std::string ProposedFileName(const AppContext& ctx, int year, int month, int day);

// The name of the codeplug for a print job: the file name of CurrentFile (or
// ModelDataFile after New) cut before its first "."; no "." gives empty text.
std::string CodeplugName(const AppContext& ctx);

// The text to show for a failed file operation.
std::string FileErrorText(const FileResult& result);

// About box texts.
std::string AboutModelText(const AppSettings& s); // "%s The software apply for %s model"

// Header and footer of the printed page, in device units.
struct Rect {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
struct PageLayout {
    Rect header; // the codeplug name, centred; a line along its bottom edge
    Rect footer; // a line along its top edge; the page text half a line lower
    Rect footerText;
};
PageLayout LayOutPage(int pageWidth, int pageHeight, int charWidth, int charHeight);
std::string PageFooterText(int page, int pages); // "-- Page %d of %d --"
constexpr const char* kMetricsSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";

} // namespace vmr
