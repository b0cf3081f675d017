// The printed page of the main window: the codeplug name as header and the
// page number as footer, in a 12-point Times New Roman (or its metric twin).
// A view may print pages of its own (PagePrinter), such as a table over as many
// pages as it needs, each with the same header and footer.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <span>
#include <string>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace vmr {

// The print font for a device of the given vertical resolution.
QFont PrintFont(const QPaintDevice* device);

// Draws one page's header and footer; the painter is mapped 1:1 to device
// units, and the page is width x height of them.
void DrawCodeplugPage(QPainter& painter, int width, int height, const QString& name, int page,
                      int pages);

// Prints the job of one page onto printer (which may be a PDF file).
// Returns false when the printer cannot be started.
bool PrintCodeplug(QPrinter& printer, const QString& name);

// An editor view that prints pages of its own in place of the one page. The
// main window runs the job (printer, dialogs, the commit of every editor) and
// asks the active view for its pages.
class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // Prints the whole job onto printer, every page with name as header and
    // its number as footer. False: the printer could not be started or a page
    // could not be ended.
    virtual bool PrintPages(QPrinter& printer, const QString& name) = 0;
};

// Where a table goes on a page of width x height device units: between the
// header and the footer, as wide as they are.
QRect TableArea(const QPaintDevice* device, int width, int height);

using TableRow = std::vector<std::string>;

// How a table is set on its pages: the font (the print font, smaller when a
// column's widest text would not fit otherwise), the row height and how many
// data rows fit a page below the column header row.
struct TableLayout {
    QRect area;
    std::vector<int> columnWidths; // device units, adding up to area's width
    QFont font;
    int rowHeight = 1;
    int rowsPerPage = 1;
};
TableLayout LayOutTable(const QPaintDevice* device, const QRect& area,
                        std::vector<int> columnWidths, const TableRow& headers,
                        std::span<const TableRow> rows);

// Draws one page of a table: the page's header and footer, the column header
// row in bold and the rows, each text centred in its cell, with thin grid lines.
void DrawTablePage(QPainter& painter, int width, int height, const QString& name,
                   const TableLayout& layout, const TableRow& headers,
                   std::span<const TableRow> rows, int page, int pages);

} // namespace vmr
