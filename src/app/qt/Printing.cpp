/*
 * Draws the printed pages of a codeplug in device units. PageLayoutFor measures the print font on
 * the device and hands an average character width and the line height to LayOutPage, whose header
 * and footer rectangles DrawCodeplugPage fills with the name and the footer text. PrintCodeplug
 * runs a one-page job with only that frame. For tables, TableArea gives the room between header
 * and footer, LayOutTable fits the font and the row count to it, and DrawTablePage draws one page
 * of rows inside the frame. Each drawing function saves and restores the painter, so the caller's
 * font and pen survive.
 */
#include "app/qt/Printing.h"

#include "app/Shell.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace vmr {

// The family list supplies fallbacks when Times New Roman is missing. A null device counts as 96
// dpi. At 600 dpi the size is 12 * 600 / 72 = 100 pixels; at 96 dpi it is 16.
QFont PrintFont(const QPaintDevice* device) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("Times"), QStringLiteral("serif")});
    font.setStyleHint(QFont::Serif);
    font.setWeight(QFont::Normal);
    // 12 points for the device's vertical resolution.
    const int dpi = device ? device->logicalDpiY() : 96;
    font.setPixelSize(std::max(1, 12 * dpi / 72));
    return font;
}

namespace {
// Rect's right and bottom are exclusive, while QRect's corner form is inclusive, so 1 comes off
// each. Left 0 and right 100 give a QRect 100 units wide.
QRect ToQRect(const Rect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

PageLayout PageLayoutFor(const QPaintDevice* device, int width, int height) {
    const QFontMetrics fm(PrintFont(device), device);
    const QString sample = QString::fromLatin1(kMetricsSample);
    // The sample's whole advance is divided by its length with integer division, giving an average
    // width rather than the width of one glyph.
    const int cw = fm.horizontalAdvance(sample) / static_cast<int>(sample.size());
    return LayOutPage(width, height, cw, fm.height());
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

void DrawCodeplugPage(QPainter& painter, int width, int height, const QString& name, int page,
                      int pages) {
    painter.save();
    const PageLayout layout = PageLayoutFor(painter.device(), width, height);

    QFont bold = PrintFont(painter.device());
    bold.setBold(true);
    painter.setFont(bold);
    painter.setBackgroundMode(Qt::TransparentMode);
    // A pen of width 0 is cosmetic: one device pixel wide under any transform.
    painter.setPen(QPen(Qt::black, 0));

    const QRect header = ToQRect(layout.header);
    painter.drawText(header, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, name);
    painter.drawLine(layout.header.left, layout.header.bottom, layout.header.right,
                     layout.header.bottom);

    painter.drawLine(layout.footer.left, layout.footer.top, layout.footer.right, layout.footer.top);
    painter.drawText(ToQRect(layout.footerText),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(PageFooterText(page, pages)));
    painter.restore();
}

bool PrintCodeplug(QPrinter& printer, const QString& name) {
    printer.setDocName(name);
    // The job's page range is the single page.
    printer.setFromTo(1, 1);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The whole job is one page: the body stays empty.
    DrawCodeplugPage(painter, painter.device()->width(), painter.device()->height(), name, 1, 1);
    // The result of end() is returned, so a job that cannot be finished also reports false.
    return painter.end();
}

QRect TableArea(const QPaintDevice* device, int width, int height) {
    const PageLayout page = PageLayoutFor(device, width, height);
    const int ch = QFontMetrics(PrintFont(device), device).height();
    // Half a line of space below the header line and above the footer line.
    const int top = page.header.bottom + ch / 2;
    // With ch 100 and a header bottom of 500, top is 550. Bottom never drops below top, so a
    // crowded page gives an empty area, never a negative one.
    const int bottom = std::max(top, page.footer.top - ch / 2);
    return QRect(QPoint(page.header.left, top), QPoint(page.header.right - 1, bottom - 1));
}

TableLayout LayOutTable(const QPaintDevice* device, const QRect& area,
                        std::vector<int> columnWidths, const TableRow& headers,
                        std::span<const TableRow> rows) {
    TableLayout layout;
    layout.area = area;
    layout.columnWidths = std::move(columnWidths);
    layout.font = PrintFont(device);
    QFont bold = layout.font;
    bold.setBold(true);
    const QFontMetrics normal(layout.font, device);
    const QFontMetrics strong(bold, device);
    // The widest text of each column against its width, less a little room on
    // both sides: the smallest ratio sets the font.
    const int pad = std::max(1, normal.averageCharWidth() / 2);
    double scale = 1.0;
    for (std::size_t c = 0; c < layout.columnWidths.size(); ++c) {
        int widest = c < headers.size() ? strong.horizontalAdvance(Q(headers[c])) : 0;
        for (const TableRow& row : rows)
            if (c < row.size()) widest = std::max(widest, normal.horizontalAdvance(Q(row[c])));
        const int room = layout.columnWidths[c] - 2 * pad;
        // Only an overflowing column lowers the scale. A column with no text or no room is
        // skipped. Room 180 against widest 240 gives 0.75.
        if (widest > 0 && room > 0 && widest > room)
            scale = std::min(scale, static_cast<double>(room) / widest);
    }
    // The font shrinks to half at most, so wider text can still overflow its cell.
    scale = std::max(scale, 0.5);
    if (scale < 1.0)
        layout.font.setPixelSize(std::max(1, static_cast<int>(layout.font.pixelSize() * scale)));
    const int ch = QFontMetrics(layout.font, device).height();
    // The row is a third taller than the line: ch 30 gives 40.
    layout.rowHeight = std::max(1, ch + ch / 3);
    // The column header row takes the first row of every page.
    layout.rowsPerPage = std::max(1, area.height() / layout.rowHeight - 1);
    return layout;
}

void DrawTablePage(QPainter& painter, int width, int height, const QString& name,
                   const TableLayout& layout, const TableRow& headers,
                   std::span<const TableRow> rows, int page, int pages) {
    DrawCodeplugPage(painter, width, height, name, page, pages);
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QPen(Qt::black, 0));
    QFont bold = layout.font;
    bold.setBold(true);
    const int left = layout.area.left();
    const int top = layout.area.top();
    const int h = layout.rowHeight;
    int right = left;
    for (int w : layout.columnWidths) right += w;
    const auto drawRow = [&](const TableRow& texts, int y) {
        int x = left;
        for (std::size_t c = 0; c < layout.columnWidths.size(); ++c) {
            const int w = layout.columnWidths[c];
            // A missing or empty cell draws nothing but still moves x on by its width.
            if (c < texts.size() && !texts[c].empty())
                painter.drawText(QRect(x, y, w, h), Qt::AlignCenter | Qt::TextSingleLine,
                                 Q(texts[c]));
            x += w;
        }
    };
    painter.setFont(bold);
    drawRow(headers, top);
    painter.setFont(layout.font);
    int y = top + h;
    for (const TableRow& row : rows) {
        drawRow(row, y);
        y += h;
    }
    // The grid: a line above and below every row, and the column edges.
    for (int line = top; line <= y; line += h) painter.drawLine(left, line, right, line);
    int x = left;
    painter.drawLine(x, top, x, y);
    for (int w : layout.columnWidths) {
        x += w;
        painter.drawLine(x, top, x, y);
    }
    painter.restore();
}

} // namespace vmr
