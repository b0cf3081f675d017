/*
 * Tests printing at two levels. The page functions draw onto a recording device of 4800 by 6600
 * pixels at 600 dpi, which keeps every text with its position and every line. Frame tests register
 * one DTMF byte view, so they can check that printing and preview commit the edit first. They then
 * check the PDF file and the preview window.
 */
#include "ShellTestSupport.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "app/qt/Printing.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextItem>

#include <gtest/gtest.h>

namespace vmr {
namespace {

// A paint device that keeps the texts and lines drawn on it.
class RecordingEngine : public QPaintEngine {
public:
    // Every call other than text and lines is accepted and dropped.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        texts << item.text();
        textPoints << p;
    }
    void drawLines(const QLineF* drawn, int count) override {
        for (int i = 0; i < count; ++i) lines << drawn[i];
    }
    void drawLines(const QLine* drawn, int count) override {
        for (int i = 0; i < count; ++i) lines << QLineF(drawn[i]);
    }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    QList<QPointF> textPoints;
    QList<QLineF> lines;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // 4800 by 6600 pixels at 600 dpi is an 8 by 11 inch page; unlisted metrics give 0.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 4800;
        case PdmHeight:
            return 6600;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 600;
        case PdmDepth:
            return 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Gives a scaled pixel ratio of 1, matching PdmDevicePixelRatio.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
    // mutable because paintEngine is const but must hand out a writable engine.
    mutable RecordingEngine engine;
};

TEST(PrintPage, HeaderNameAndFooterAreDrawnWithTheirLines) {
    RecordingDevice device;
    QPainter painter(&device);
    DrawCodeplugPage(painter, 4800, 6600, "VMR-417", 1, 1);
    painter.end();
    const RecordingEngine& e = device.engine;
    ASSERT_EQ(e.texts, QStringList({"VMR-417", "-- Page 1 of 1 --"}));
    // 400 pixels at 600 dpi is two thirds of an inch from the top.
    EXPECT_LT(e.textPoints[0].y(), 400);  // at the top
    EXPECT_GT(e.textPoints[1].y(), 6000); // at the bottom
    ASSERT_EQ(e.lines.size(), 2);
    EXPECT_DOUBLE_EQ(e.lines[0].y1(), e.lines[0].y2()); // horizontal
    EXPECT_LT(e.lines[0].y1(), 400);
    EXPECT_GT(e.lines[1].y1(), 6000);
    // The footer line stays more than 30 pixels above the bottom edge.
    EXPECT_LT(e.lines[1].y1(), 6600 - 30);
}

TEST(PrintPage, TablePageHasHeaderRowRowsAndGrid) {
    RecordingDevice device;
    QPainter painter(&device);
    const QRect area = TableArea(&device, 4800, 6600);
    ASSERT_GT(area.height(), 0);
    const TableRow headers = {"CH", "Rx Freq", "Name"};
    const std::vector<TableRow> rows = {{"1", "145.50000", "HOME"}, {"7", "438.12500", ""}};
    const int w = area.width();
    const TableLayout layout =
        LayOutTable(&device, area, {w / 4, w / 2, w - w / 4 - w / 2}, headers, rows);
    EXPECT_GT(layout.rowsPerPage, 2);
    // Page 2 of 3 must show in the footer text.
    DrawTablePage(painter, 4800, 6600, "VMR-417", layout, headers, rows, 2, 3);
    painter.end();
    const RecordingEngine& e = device.engine;
    // Page header and footer first, then the table row by row (no empty cell).
    EXPECT_EQ(e.texts, QStringList({"VMR-417", "-- Page 2 of 3 --", "CH", "Rx Freq", "Name", "1",
                                    "145.50000", "HOME", "7", "438.12500"}));
    for (qsizetype i = 2; i < e.texts.size(); ++i) {
        EXPECT_GT(e.textPoints[i].y(), area.top()) << i;
        EXPECT_LT(e.textPoints[i].y(), area.bottom()) << i;
    }
    // Besides the page's two lines: one above and below every row (header row
    // included) across the table, and the four column edges down it.
    int across = 0, down = 0;
    // The first two lines are the page's own, so counting starts after them.
    for (qsizetype i = 2; i < e.lines.size(); ++i) {
        const QLineF& l = e.lines[i];
        if (l.y1() == l.y2()) {
            ++across;
            EXPECT_DOUBLE_EQ(l.x1(), area.left());
            EXPECT_DOUBLE_EQ(l.x2(), area.left() + w);
        } else {
            ++down;
            EXPECT_DOUBLE_EQ(l.y1(), area.top());
            // Three rows (header and two data rows) of rowHeight each give the column lines'
            // length.
            EXPECT_DOUBLE_EQ(l.y2(), area.top() + 3 * layout.rowHeight);
        }
    }
    // Three rows need four lines across; three columns need four edges down.
    EXPECT_EQ(across, 4);
    EXPECT_EQ(down, 4);
}

TEST(PrintPage, FontIsTimesOrItsMetricTwin) {
    RecordingDevice device;
    const QFont font = PrintFont(&device);
    // 12 points at 600 dpi is 12 × 600 / 72 = 100 pixels.
    EXPECT_EQ(font.pixelSize(), 100); // 12 points at 600 dpi
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(family.contains("Times") || family.contains("Liberation Serif") ||
                family.contains("Tinos") || family.contains("Nimbus Roman") ||
                QFontInfo(font).styleHint() == QFont::Serif)
        << family.toStdString();
}

class PrintFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame is never shown here; PrintTo works on a hidden window.
        const std::string d = dir.path().toStdString();
        ctx.settings.ModelName = "VMR-417";
        ctx.settings.ModelDataFile = "VMR-417.dat";
        ctx.settings.DefaultDataPath = std::string(VMR_BIN_DIR) + "/Default.dat";
        ctx.ini.SetPath(d + "/Program.ini");
        registry.RegisterView(EditorId::Dtmf, [this](AppContext& c, QWidget*) {
            return view = new test::ByteView(c.image, 0xE001, 32784);
        });
        frame = std::make_unique<CMainFrame>(ctx, registry);
    }
    QTemporaryDir dir;
    AppContext ctx;
    EditorRegistry registry;
    test::ByteView* view = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(PrintFrameTest, PrintToPdfCommitsTheEditorsAndWritesOnePage) {
    frame->OpenEditor(EditorId::Dtmf);
    view->edit->setText("17");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    ASSERT_TRUE(frame->PrintTo(printer));
    EXPECT_EQ(ctx.image[0xE001], 17);
    EXPECT_EQ(printer.docName(), "VMR-417");
    QFile pdf(dir.filePath("page.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A page object is followed by either a newline or a space, so both forms are counted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    // The document title, as the PDF keeps it (UTF-16, big-endian).
    QByteArray title;
    // Putting a zero byte before each ASCII byte gives its UTF-16 big-endian form.
    for (char c : QByteArray("VMR-417")) title.append('\0').append(c);
    EXPECT_TRUE(bytes.contains(title));
}

TEST_F(PrintFrameTest, PreviewReplacesTheMainWindowUntilItCloses) {
    frame->show();
    frame->OpenEditor(EditorId::Dtmf);
    view->edit->setText("18");
    frame->Command(cmd::kPrintPreview);
    QPrintPreviewDialog* preview = frame->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(ctx.image[0xE001], 18); // committed first
    EXPECT_EQ(preview->windowTitle(), "Preview");
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(frame->isVisible());
    // A full-screen window, not a small dialog.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // 9/10 of the available area in each direction.
    EXPECT_GE(preview->width(), area.width() * 9 / 10);
    EXPECT_GE(preview->height(), area.height() * 9 / 10);
    // A second preview command returns the open preview.
    frame->Command(cmd::kPrintPreview); // already open: no second one
    EXPECT_EQ(frame->Preview(), preview);
    // Closing the preview shows the main window again.
    preview->close();
    EXPECT_TRUE(frame->isVisible());
}

} // namespace
} // namespace vmr
