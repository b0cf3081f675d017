// File -> "Export as text…" and "Import from text…" in the main window with the
// real channel table: the items' place, a typed cell in the text, an unedited
// text changing nothing, an edited one shown at once and undone in one step, a
// bad one refused with its line and column.
#include "ShellTestSupport.h"
#include "app/Editors.h"
#include "app/qt/CellGrid.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "codeplug/ChannelRecord.h"
#include "editors/channels/qt/ProgramView.h"
#include "image/CodeplugFile.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vmr {
namespace {

// Answers both file questions with the same textPath, so an export writes exactly the file that
// the next import reads; each proposed save name is kept in order for the tests to check.
class TextPrompter : public test::ScriptedPrompter {
public:
    QString OpenTextName(QWidget*, const QString&) override { return textPath; }
    QString SaveTextName(QWidget*, const QString&, const QString& proposed) override {
        saveProposals.push_back(proposed);
        return textPath;
    }
    // Set by SetUp to radio.yaml in the temporary folder; both overrides return it as it stands.
    QString textPath;
};

// The main window with every editor registered, whose first active view must be the channel table;
// the text prompter is installed before the window is shown.
class CodeplugTextMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFolder(ctx, dir);
        RegisterEditors(registry);
        frame = std::make_unique<CMainFrame>(ctx, registry);
        auto owned = std::make_unique<TextPrompter>();
        // The frame takes ownership below, and prompter stays a plain pointer to the same object
        // for reading told, saveProposals and textPath.
        prompter = owned.get();
        frame->SetPrompter(std::move(owned));
        frame->show();
        table = dynamic_cast<CProgramView*>(frame->ActiveView());
        ASSERT_NE(table, nullptr);
        prompter->textPath = dir.filePath("radio.yaml");
    }
    // A failed open is recorded as a test failure, and readAll on the unopened file then gives an
    // empty array.
    QByteArray ReadText() const {
        QFile f(prompter->textPath);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Truncate makes sure that an edited text shorter than the export leaves no tail of the old
    // file behind it.
    void WriteText(const QByteArray& text) const {
        QFile f(prompter->textPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Rows and columns here are the numbers given to setCurrentCell plus one, as in the pairing of
    // row 3 with setCurrentCell(3 - 1, …).
    QString Cell(int row, int col) const { return table->Grid()->TextMatrix(row, col); }

    QTemporaryDir dir;
    AppContext ctx;
    EditorRegistry registry;
    std::unique_ptr<CMainFrame> frame;
    TextPrompter* prompter = nullptr;
    CProgramView* table = nullptr;
};

TEST_F(CodeplugTextMenuTest, ItemsFollowTheChannelListItems) {
    QMenu* file = frame->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* a : file->actions())
        if (!a->isSeparator()) texts << a->text();
    // Separators were dropped above, so value(exportText + 1) is the next real item, and an empty
    // string if there is none.
    const qsizetype exportText = texts.indexOf("Export as &text…");
    ASSERT_GE(exportText, 0) << texts.join('|').toStdString();
    EXPECT_EQ(texts.value(exportText + 1), "Import fro&m text…");
    EXPECT_GT(exportText, texts.indexOf("&Export channels…"));
    EXPECT_LT(exportText, texts.indexOf(frame->Action(cmd::kExit)->text()));
}

TEST_F(CodeplugTextMenuTest, ExportThenImportAnEditedTextThroughTheMenu) {
    // A channel typed but not yet committed is part of the text.
    CCellGrid* grid = table->Grid();
    grid->setFocus();
    // Return opens the frequency editor on channel 3's Rx cell; the typed 146.5 is still
    // uncommitted when the export runs, yet it must appear in channel 3's line.
    grid->setCurrentCell(3 - 1, ProgramForm::kColRx - 1);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClicks(table->FreqEditor(), "146.5");
    frame->Command(cmd::kExportText);
    QByteArray text = ReadText();
    EXPECT_TRUE(text.startsWith("# VMR-417 codeplug as text.")) << text.left(80).toStdString();
    // Offset of the newline before channel 3's entry; the replacement below starts one byte after
    // it.
    const qsizetype line3 = text.indexOf("\n    3: {receive_frequency: 146.50000,");
    ASSERT_GE(line3, 0);
    EXPECT_EQ(prompter->saveProposals.value(0), "VMR-417.yaml");

    // The unedited text changes nothing.
    const RadioImage exported = ctx.image;
    frame->Command(cmd::kImportText);
    EXPECT_TRUE(prompter->told.isEmpty()) << prompter->told.join('\n').toStdString();
    EXPECT_EQ(ctx.image, exported);

    // An edited channel is shown at once and is one undo step.
    const qsizetype end = text.indexOf('\n', line3 + 1);
    text.replace(line3 + 1, end - line3 - 1,
                 "    3: {receive_frequency: 146.523, transmit_frequency: 146.523, "
                 "transmit_power: Low}");
    WriteText(text);
    frame->Command(cmd::kImportText);
    EXPECT_TRUE(prompter->told.isEmpty()) << prompter->told.join('\n').toStdString();
    const ChannelRecordView ch3(ctx.image, RecordOffset(3));
    // The stored count is the shown text without its point: 146.52000 is held as 14652000.
    EXPECT_EQ(ch3.RxFreq(), 14652000); // snapped onto the raster, as typed
    EXPECT_EQ(Cell(3, ProgramForm::kColRx), "146.52000");
    EXPECT_EQ(Cell(3, ProgramForm::kColTx), "146.52000");
    EXPECT_EQ(Cell(3, ProgramForm::kColPower), "Low");
    // The import is a single undo step with this label, so one Undo brings back the exported image
    // byte for byte.
    ASSERT_EQ(ctx.undo.UndoLabel(), "Import from text");
    ASSERT_TRUE(ctx.undo.Undo(ctx.image));
    EXPECT_EQ(ctx.image, exported);

    // Saved, the file holds the bytes of the import.
    frame->Command(cmd::kImportText);
    const RadioImage imported = ctx.image;
    ctx.CurrentFile = dir.filePath("radio.dat").toStdString();
    frame->Command(cmd::kSave);
    RadioImage saved;
    ToneStandardTable tones;
    // The saved file is read back with the codeplug reader and must equal the imported image.
    ASSERT_TRUE(ReadCodeplugFile(ctx.CurrentFile, saved, tones).ok);
    EXPECT_EQ(saved, imported);
}

TEST_F(CodeplugTextMenuTest, ABadTextIsRefusedWithItsLineAndColumn) {
    frame->Command(cmd::kExportText);
    QByteArray text = ReadText();
    // Worked: "  TOT: " takes 7 columns, so the inserted 99 starts at column 8; the old value
    // behind "#" becomes a comment.
    text.replace("\n  TOT: ", "\n  TOT: 99 #");
    // The line number is the count of newlines before the edit plus one, matching the one-based
    // line in the message.
    const int line = static_cast<int>(text.left(text.indexOf("TOT: 99")).count('\n')) + 1;
    WriteText(text);
    const RadioImage before = ctx.image;
    frame->Command(cmd::kImportText);
    ASSERT_EQ(prompter->told.size(), 1);
    EXPECT_TRUE(prompter->told[0].contains(
        QString("line %1, column 8: basic.TOT: 99 lies outside 0..30").arg(line)))
        << prompter->told[0].toStdString();
    // A refused import leaves the image as it was and adds no undo step.
    EXPECT_EQ(ctx.image, before);
    EXPECT_FALSE(ctx.undo.CanUndo());
}

} // namespace
} // namespace vmr
