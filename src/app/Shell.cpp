/*
 * Builds the main window's texts and the print page geometry from the AppContext and settings,
 * without touching any window. TitleModel rereads Program.ini on every call, so the title follows
 * a changed Model value.
 */
#include "app/Shell.h"

namespace vmr {

std::string TitleModel(const AppContext& ctx) {
    return ctx.ini.GetString("Setup", "Model", ctx.settings.ModelName);
}

std::string MainWindowTitle(const AppContext& ctx) {
    std::string title = TitleModel(ctx);
    // An open file takes precedence over the read-from-radio mark.
    if (!ctx.CurrentFile.empty())
        title += " [ " + ctx.CurrentFile + " ]";
    else if (ctx.DataFromRadio)
        title += kReadNotSavedTitle;
    return title;
}

std::string ProposedFileName(const AppContext& ctx, int year, int month, int day) {
    // A date-stamped name is proposed only when no file is open and the data came from the radio.
    if (!ctx.CurrentFile.empty() || !ctx.DataFromRadio) return ctx.settings.ModelDataFile;
    const auto two = [](int n) {
        // Two digits: 3 gives "03" and 14 gives "14". The year is not padded: 2024, 3, 9 gives
        // "VMR-417-20240309.dat".
        return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
    };
    return ctx.settings.ModelName + "-" + std::to_string(year) + two(month) + two(day) + ".dat";
}

std::string CodeplugName(const AppContext& ctx) {
    std::string name = ctx.CurrentFile.empty() ? ctx.settings.ModelDataFile : ctx.CurrentFile;
    // Only the file's own name: a "." in a folder name must not cut it.
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // The first dot of the name cuts it, so "a.b.dat" gives "a".
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::string FileErrorText(const FileResult& result) {
    // An empty error text is replaced by kNoErrorText.
    return result.error.empty() ? kNoErrorText : result.error;
}

std::string AboutModelText(const AppSettings& s) {
    return s.CompanyName + " The software apply for " + s.ModelName + " model";
}

PageLayout LayOutPage(int pageWidth, int pageHeight, int charWidth, int charHeight) {
    PageLayout p{};
    // The header is indented four character widths from each side and is two lines tall at the
    // top. For example, a page 2400 wide with 20-unit characters gives 80 to 2320.
    p.header = {4 * charWidth, 0, pageWidth - 4 * charWidth, 2 * charHeight};
    // The footer is one line tall, ending 30 units above the page's bottom.
    const int footerBottom = pageHeight - 30;
    p.footer = {4 * charWidth, footerBottom - charHeight, pageWidth - 4 * charWidth, footerBottom};
    // The footer text is the footer rectangle moved down half a line, so its bottom reaches below
    // the footer.
    p.footerText = {p.footer.left, p.footer.top + charHeight / 2, p.footer.right,
                    p.footer.bottom + charHeight / 2};
    return p;
}

std::string PageFooterText(int page, int pages) {
    return "-- Page " + std::to_string(page) + " of " + std::to_string(pages) + " --";
}

} // namespace vmr
