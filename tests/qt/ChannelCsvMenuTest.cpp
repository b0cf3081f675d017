// File -> "Import channels…" and "Export channels…" in the main window with the
// real channel table: the items' place, the summary to confirm, the refresh of
// the table, the one undo step, and the file written.
#include "ShellTestSupport.h"
#include "app/Editors.h"
#include "app/qt/CellGrid.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "app/qt/Prompter.h"
#include "codeplug/ChannelRecord.h"
#include "editors/channels/qt/ProgramView.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vmr {
namespace {

// A list with CRLF line ends in which one row is refused. Location 5 is a repeater 0.6 MHz below
// 145.6 MHz with an 88.5 tone, location 6 lies outside every band, and location 7 is a plain UHF
// channel.
const char* const kList = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq\r\n"
                          "5,RPT,145.600000,-,0.600000,Tone,88.5\r\n"
                          "6,BAD,1.000000,,,,\r\n"
                          "7,UHF,435.000000,,,,\r\n";

// Answers the open and save questions with listPath and keeps each proposed save name, so that the
// tests can check the default file name.
class ListPrompter : public test::ScriptedPrompter {
public:
    QString OpenListName(QWidget*, const QString&) override { return listPath; }
    QString SaveListName(QWidget*, const QString&, const QString& proposed) override {
        saveProposals.push_back(proposed);
        return listPath;
    }
    QString listPath;
};

class ChannelCsvMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFolder(ctx, dir);
        RegisterEditors(registry);
        frame = std::make_unique<CMainFrame>(ctx, registry);
        auto owned = std::make_unique<ListPrompter>();
        prompter = owned.get();
        frame->SetPrompter(std::move(owned));
        frame->show();
        // With no other view open, the active view must be the channel table, because every test
        // reads its cells.
        table = dynamic_cast<CProgramView*>(frame->ActiveView());
        ASSERT_NE(table, nullptr);
        path = dir.filePath("list.csv");
        prompter->listPath = path;
    }
    void WriteList(const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Cell reads the grid by the form's row and column numbers; Rec reads channel n straight from
    // the image.
    QString Cell(int row, int col) const { return table->Grid()->TextMatrix(row, col); }
    ChannelRecordView Rec(int n) const { return ChannelRecordView(ctx.image, RecordOffset(n)); }

    QTemporaryDir dir;
    AppContext ctx;
    EditorRegistry registry;
    std::unique_ptr<CMainFrame> frame;
    ListPrompter* prompter = nullptr;
    CProgramView* table = nullptr;
    QString path;
};

TEST_F(ChannelCsvMenuTest, ItemsFollowTheFileItemsBeforeExit) {
    QMenu* file = frame->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* a : file->actions())
        if (!a->isSeparator()) texts << a->text();
    // Each with a letter of its own, as the other File items.
    const qsizetype import = texts.indexOf("&Import channels…");
    ASSERT_GE(import, 0) << texts.join('|').toStdString();
    EXPECT_EQ(texts.value(import + 1), "&Export channels…");
    EXPECT_GT(import, texts.indexOf(frame->Action(cmd::kPrintSetup)->text()));
    EXPECT_LT(import, texts.indexOf(frame->Action(cmd::kExit)->text()));
}

// With answer No, the summary is shown once and nothing changes. Only the second command, answered
// Yes, writes the channels.
TEST_F(ChannelCsvMenuTest, ImportShowsTheSummaryAndImportsOnlyWhenConfirmed) {
    WriteList(kList);

    prompter->answer = Prompter::Answer::No;
    frame->Command(cmd::kImportChannels);
    ASSERT_EQ(prompter->asked.size(), 1);
    const QString summary = prompter->asked[0];
    EXPECT_TRUE(summary.contains("2 channels to import into bank A.")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("line 3: frequency 1.000000 MHz lies outside every band"));
    EXPECT_TRUE(Rec(5).IsEmpty());
    EXPECT_TRUE(Cell(5, ProgramForm::kColRx).isEmpty());
    EXPECT_FALSE(ctx.undo.CanUndo());

    prompter->answer = Prompter::Answer::Yes;
    frame->Command(cmd::kImportChannels);
    // Frequencies are stored in units of 10 Hz: 145.6 MHz gives 14560000, and the "-" duplex with
    // an offset of 0.6 gives 145.0 MHz, or 14500000.
    EXPECT_EQ(Rec(5).RxFreq(), 14560000);
    EXPECT_EQ(Rec(5).TxFreq(), 14500000);
    EXPECT_EQ(Rec(7).Name(), "UHF");
    // The table shows the imported channels at once.
    EXPECT_EQ(Cell(5, ProgramForm::kColRx), "145.60000");
    // The CSV "Tone" mode shows in the table as "Ctcss Encode".
    EXPECT_EQ(Cell(5, ProgramForm::kColDecodeType), "Ctcss Encode");
    EXPECT_EQ(Cell(7, ProgramForm::kColName), "UHF");

    // One step takes the whole import back.
    ASSERT_EQ(ctx.undo.UndoCount(), 1u);
    EXPECT_EQ(ctx.undo.UndoLabel(), "Import channels");
    ASSERT_TRUE(ctx.undo.Undo(ctx.image));
    EXPECT_TRUE(Rec(5).IsEmpty());
    EXPECT_TRUE(Rec(7).IsEmpty());
}

// Location 900 is refused, so nothing is left to import. The problem is only told, with no yes/no
// question, and the image stays as it was.
TEST_F(ChannelCsvMenuTest, AListWithNothingToImportIsOnlyReported) {
    WriteList("Location,Frequency\n900,145.5\n");
    // The views are committed first so that the copy taken next matches what the command itself
    // commits before it reads the list.
    frame->CommitAllViews(); // as the command does first
    const RadioImage original = ctx.image;
    frame->Command(cmd::kImportChannels);
    EXPECT_TRUE(prompter->asked.isEmpty());
    ASSERT_EQ(prompter->told.size(), 1);
    EXPECT_TRUE(prompter->told[0].contains("line 2: location 900 outside 1..800 of the bank"));
    EXPECT_EQ(ctx.image, original);

    // A file that cannot be opened is said so.
    prompter->listPath = dir.filePath("none.csv");
    frame->Command(cmd::kImportChannels);
    ASSERT_EQ(prompter->told.size(), 2);
    EXPECT_TRUE(prompter->told[1].contains("none.csv"));
}

TEST_F(ChannelCsvMenuTest, ExportCommitsTheTableAndWritesTheList) {
    // A channel typed but not yet committed is part of the list.
    CCellGrid* grid = table->Grid();
    grid->setFocus();
    // The grid's own cell indices are one less than the form's row and column numbers: this opens
    // the receive cell of channel 3 for typing.
    grid->setCurrentCell(3 - 1, ProgramForm::kColRx - 1);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClicks(table->FreqEditor(), "146.5");
    frame->Command(cmd::kExportChannels);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("Location,Name,Frequency,Duplex,Offset,"));
    // Channel 3 appears in the list with the typed 146.5 MHz, which shows that the export
    // committed the open cell first.
    EXPECT_TRUE(text.contains("\r\n3,,146.500000,,")) << text.toStdString();
    EXPECT_EQ(prompter->saveProposals.value(0), "channels.csv");

    // A folder that does not exist: a message, no file.
    prompter->listPath = dir.filePath("no/such.csv");
    frame->Command(cmd::kExportChannels);
    EXPECT_EQ(prompter->told.size(), 1);
    EXPECT_FALSE(QFile::exists(prompter->listPath));
}

// The user chooses the bank: bank B's channels are 801-1600.
TEST_F(ChannelCsvMenuTest, TheChosenBankIsImportedAndExported) {
    WriteList(kList);
    prompter->bank = 1;
    frame->Command(cmd::kImportChannels);
    ASSERT_EQ(prompter->asked.size(), 1);
    EXPECT_TRUE(prompter->asked[0].contains("2 channels to import into bank B."));
    // Bank B's channel 5 is record kChannelsPerBank + 5. Bank A's channel 5 stays empty.
    EXPECT_EQ(Rec(kChannelsPerBank + 5).RxFreq(), 14560000);
    EXPECT_TRUE(Rec(5).IsEmpty());
    frame->Command(cmd::kExportChannels);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The export of bank B writes location 5 with no bank offset, so locations in the file count
    // from 1 within the chosen bank.
    EXPECT_TRUE(f.readAll().contains("\r\n5,RPT,145.600000,-,"));
    EXPECT_EQ(prompter->bankQuestions, (QStringList{"Import channels", "Export channels"}));

    // Cancelled, nothing happens.
    prompter->bank = -1;
    prompter->asked.clear();
    frame->Command(cmd::kImportChannels);
    EXPECT_TRUE(prompter->asked.isEmpty());
}

// However many rows a list refuses, the summary scrolls in a box of fixed
// size and its buttons stay on a small screen.
TEST(ReportDialogTest, ALongReportKeepsItsButtonsOnTheScreen) {
    QString report;
    // About two thousand report lines, far more than any screen can show at once.
    for (int i = 2; i < 2000; ++i)
        report += QString("  line %1: unknown tone \"88.6\" in rToneFreq\n").arg(i);
    Prompter prompter;
    QSize shown;
    bool buttonsInside = false;
    // The zero-delay timer runs once the modal dialog's own event loop is turned. It measures the
    // dialog, checks that the Yes button lies inside it, then clicks Yes so that AskAboutReport
    // returns.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        shown = dialog->size();
        auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        QPushButton* yes = box->button(QDialogButtonBox::Yes);
        ASSERT_NE(yes, nullptr);
        // The button's rectangle is mapped into the dialog's coordinates, so that it can be
        // compared with the dialog's own rectangle.
        const QRect r(yes->mapTo(dialog, QPoint(0, 0)), yes->size());
        buttonsInside = dialog->rect().contains(r);
        yes->click();
    });
    EXPECT_EQ(prompter.AskAboutReport(nullptr, "VMR", report, "Import the channels?"),
              Prompter::Answer::Yes);
    EXPECT_LT(shown.height(), 600);
    EXPECT_LT(shown.width(), 900);
    EXPECT_TRUE(buttonsInside);
}

} // namespace
} // namespace vmr
