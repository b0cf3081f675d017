// The channel table's printed list: printed to PDF through the main window and
// read back as text, page by page.
#include "ShellTestSupport.h"
#include "app/Editors.h"
#include "app/qt/CellGrid.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "codeplug/ChannelRecord.h"
#include "editors/channels/ProgramForm.h"
#include "editors/channels/qt/ProgramView.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vmr {
namespace {

constexpr int kChannels = 150;

// Channel i (0..149) is number 1 + 5 i, receives 145.00000 MHz + i * 12.5 kHz
// and is named "CH" and its number: enough rows for three pages.
int ChannelNumber(int i) {
    return 1 + 5 * i;
}
QString ChannelName(int i) {
    return QStringLiteral("CH%1").arg(ChannelNumber(i));
}
QString ChannelFreq(int i) {
    const int count = 14500000 + i * 1250;
    return QStringLiteral("%1.%2").arg(count / 100000).arg(count % 100000, 5, 10, QChar('0'));
}

// The PDF's pages as text (pdftotext keeps each page's lines in place).
QStringList PdfPages(const QString& path) {
    QProcess run;
    run.start("pdftotext", {"-layout", path, "-"});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << run.readAllStandardError().toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.pop_back();
    return pages;
}

class ChannelListPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFolder(ctx, dir);
        ctx.settings.ModelDataFile = "VMR-417.dat";
        RegisterEditors(registry);
        registry.RegisterView(EditorId::Dtmf, [](AppContext& c, QWidget*) {
            return new test::ByteView(c.image, 0xE001, 32784);
        });
        frame = std::make_unique<CMainFrame>(ctx, registry);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        table = dynamic_cast<CProgramView*>(frame->ActiveView());
        ASSERT_NE(table, nullptr);
        for (int i = 0; i < kChannels; ++i) {
            const std::size_t at = RecordOffset(ChannelNumber(i));
            FillDefaultRecord(ctx.image, at, 14500000 + i * 1250, ctx.bandLimits);
            ChannelRecord(ctx.image, at).SetName(ChannelName(i).toStdString());
        }
        frame->RefreshAllViews();
    }

    // Prints to a PDF file through the main window and reads its pages.
    QStringList Print() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString path = dir.filePath(QStringLiteral("list%1.pdf").arg(++prints));
        printer.setOutputFileName(path);
        EXPECT_TRUE(frame->PrintTo(printer));
        EXPECT_EQ(printer.docName(), "VMR-417");
        return PdfPages(path);
    }

    // The page (1..) whose text holds the word, 0 when none does; -1 when more do.
    static int PageOf(const QStringList& pages, const QString& word) {
        const QRegularExpression re("\\b" + QRegularExpression::escape(word) + "\\b");
        int found = 0;
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains(re)) found = found ? -1 : p + 1;
        return found;
    }

    QTemporaryDir dir;
    AppContext ctx;
    EditorRegistry registry;
    std::unique_ptr<CMainFrame> frame;
    CProgramView* table = nullptr;
    int prints = 0;
};

TEST_F(ChannelListPrintTest, TableActivePrintsEveryChannelOverPagesWithHeaderAndFooter) {
    const QStringList pages = Print();
    const int m = static_cast<int>(pages.size());
    ASSERT_GE(m, 2) << pages.join("\f").toStdString();
    for (int p = 0; p < m; ++p) {
        const QString& page = pages[p];
        EXPECT_TRUE(page.contains("VMR-417")) << p + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("-- Page %1 of %2 --").arg(p + 1).arg(m)))
            << p + 1;
        for (const char* header :
             {"CH", "Rx Freq", "Tx Freq", "Decode Type", "CTCSS", "DCS", "DCS Polarity", "Power",
              "Scan", "Bandwidth", "Signaling", "Name"})
            EXPECT_TRUE(page.contains(header)) << p + 1 << " " << header;
        EXPECT_FALSE(page.contains("145,")) << p + 1; // no locale's decimal comma
    }
    // Every channel once, in channel order, the first on page 1, the last on
    // page m and page 2 holding channels too.
    int last = 1;
    std::vector<int> perPage(static_cast<std::size_t>(m) + 1, 0);
    for (int i = 0; i < kChannels; ++i) {
        const int page = PageOf(pages, ChannelName(i));
        ASSERT_GE(page, 1) << ChannelName(i).toStdString();
        EXPECT_GE(page, last) << ChannelName(i).toStdString();
        last = page;
        ++perPage[static_cast<std::size_t>(page)];
        // The channel's line: number, both frequencies, the defaults, the name.
        const QRegularExpression line(
            QStringLiteral("(^|\\n)\\s*%1\\s+%2\\s+%2\\s+Off\\s+100\\.0\\s+023\\s+Positive\\s+"
                           "High\\s+Allow\\s+Wide\\s+Off\\s+%3\\s*(\\n|$)")
                .arg(ChannelNumber(i))
                .arg(QRegularExpression::escape(ChannelFreq(i)), ChannelName(i)));
        EXPECT_TRUE(pages[page - 1].contains(line)) << ChannelName(i).toStdString();
    }
    EXPECT_EQ(PageOf(pages, ChannelName(0)), 1);
    EXPECT_EQ(PageOf(pages, ChannelName(kChannels - 1)), m);
    EXPECT_GT(perPage[2], 0);
    // Full pages before the last.
    for (int p = 2; p < m; ++p) EXPECT_EQ(perPage[static_cast<std::size_t>(p)], perPage[1]) << p;
}

TEST_F(ChannelListPrintTest, PrintCommitsTheEditorsFirst) {
    // A new channel typed into row 800, its editor still open.
    CCellGrid* grid = table->Grid();
    grid->setFocus();
    grid->setCurrentCell(ProgramForm::kLastRow - 1, ProgramForm::kColRx - 1);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(table->ShownEditor(), table->FreqEditor());
    QTest::keyClicks(table->FreqEditor(), "146.5");
    const QStringList pages = Print();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(
        pages.back().contains(QRegularExpression("\\n\\s*800\\s+146\\.50000\\s+146\\.50000")))
        << pages.back().toStdString();
}

TEST_F(ChannelListPrintTest, AnotherEditorActivePrintsTheOnePage) {
    frame->OpenEditor(EditorId::Dtmf);
    const QStringList pages = Print();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("VMR-417"));
    EXPECT_TRUE(pages[0].contains("-- Page 1 of 1 --"));
    EXPECT_FALSE(pages[0].contains("Rx Freq"));
    EXPECT_FALSE(pages[0].contains(ChannelName(0)));

    // Back on the table, the list again.
    frame->OpenEditor(EditorId::ChannelSetting);
    EXPECT_GE(Print().size(), 2);
}

TEST_F(ChannelListPrintTest, PreviewShowsTheListsPages) {
    frame->Command(cmd::kPrintPreview);
    QPrintPreviewDialog* preview = frame->Preview();
    ASSERT_NE(preview, nullptr);
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_GE(pages->pageCount(), 2);
    preview->close();
    EXPECT_TRUE(frame->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame->Preview(), nullptr);

    frame->OpenEditor(EditorId::Dtmf);
    frame->Command(cmd::kPrintPreview);
    preview = frame->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->findChild<QPrintPreviewWidget*>()->pageCount(), 1);
    preview->close();
}

} // namespace
} // namespace vmr
