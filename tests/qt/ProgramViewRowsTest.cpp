// The channel table's rows in the window: rows chosen with the number column,
// the row commands on keys and on the context menu, undo and redo.
#include "editors/channels/qt/ProgramView.h"

#include "app/AppContext.h"
#include "app/qt/CellGrid.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "image/CodeplugFile.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace vmr {
namespace {

using F = ProgramForm;
using Command = CProgramView::RowCommand;

// Fixture for the row tests: each test starts from the default image with channels 2 to 6 filled
// in and named C2 to C6, a shown and active view, and a list that collects every message the view
// would otherwise have shown.
class ProgramViewRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            LoadDefaultData(std::string(VMR_BIN_DIR) + "/Default.dat", ctx.image, ctx.tones));
        SeedDefaultSlots(ctx.image, ctx.bandLimits);
        // The loop fills channels 2 to 6 at 14500000 + 2500 * n; for n = 2 that is 14505000, and
        // for n = 6 it is 14515000. Channel 7 stays empty, so Names(2, 7) starts as "C2 C3 C4 C5
        // C6 -".
        for (int n = 2; n <= 6; ++n) {
            FillDefaultRecord(ctx.image, RecordOffset(n), 14500000 + 2500 * n, ctx.bandLimits);
            ChannelRecord(ctx.image, RecordOffset(n)).SetName("C" + std::to_string(n));
        }
        view = std::make_unique<CProgramView>(ctx);
        // Messages are collected here instead of being shown, so the refused-command and paste
        // tests can check the exact text, and the other tests can check that no message came.
        view->SetMessageRunner([this](QWidget*, const QString& text) { messages << text; });
        view->resize(1000, 600);
        view->show();
        view->activateWindow();
        // Key and mouse events from QTest need an active window; every test stops here if the
        // window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->RefreshFromImage();
        view->CommitToImage();
        grid = view->Grid();
        grid->setFocus();
    }

    // Data rows and columns count from 1, and row 0 and column 0 are the headers. That is why the
    // helpers below use row - 1 and col - 1 for model indexes.
    QString Text(int row, int col) const { return grid->TextMatrix(row, col); }
    // Joins the names of rows first..last with spaces. A row whose receive frequency cell is blank
    // is an empty channel and shows as "-", whatever its name cell holds.
    QString Names(int first, int last) const {
        QStringList s;
        for (int r = first; r <= last; ++r) {
            const QString t = Text(r, F::kColName);
            s << (Text(r, F::kColRx).isEmpty() ? QString("-") : t);
        }
        return s.join(' ');
    }
    // Clicks the row's number in the vertical header, with the given modifiers. The row is
    // scrolled into view first because CellRect only gives a usable point for a visible cell.
    void ClickNumber(int row, Qt::KeyboardModifiers mods = {}) {
        grid->scrollTo(grid->model()->index(row - 1, 0));
        QWidget* header = grid->verticalHeader()->viewport();
        const QRect r = grid->CellRect(row, 0);
        // CellRect is in grid coordinates, so the point is mapped into the header viewport, which
        // is the widget that gets the click.
        QTest::mouseClick(header, Qt::LeftButton, mods, header->mapFrom(grid, r.center()));
    }
    // Clicks a data cell in the grid viewport after scrolling it into view. In these tests that
    // opens the cell's editor.
    void ClickCell(int row, int col) {
        grid->scrollTo(grid->model()->index(row - 1, col - 1));
        const QRect r = grid->CellRect(row, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->viewport()->mapFrom(grid, r.center()));
    }
    // Replaces a channel's name through the name editor: the click opens it, selectAll makes the
    // typed text replace the old name, and Return commits it. An ASSERT failure here ends only
    // this helper.
    void TypeName(int row, const QString& text) {
        ClickCell(row, F::kColName);
        ASSERT_EQ(view->ShownEditor(), view->NameEditor());
        view->NameEditor()->selectAll();
        QTest::keyClicks(view->NameEditor(), text);
        QTest::keyClick(view->NameEditor(), Qt::Key_Return);
    }

    AppContext ctx;
    std::unique_ptr<CProgramView> view;
    CCellGrid* grid = nullptr;
    // Texts passed to the message runner, in order.
    QStringList messages;
};

TEST_F(ProgramViewRowsTest, NumberColumnClicksShowTheChosenRows) {
    struct Step {
        int row;
        Qt::KeyboardModifiers mods;
        std::vector<int> shown;
    };
    // Each step runs on the state left by the one before. A plain click chooses one row. Shift
    // extends from the last plain click, so 3 to 6 gives {3, 4, 5, 6}. Ctrl adds row 9, and Ctrl
    // again takes row 4 out. The plain click on 7 starts over.
    const Step steps[] = {
        {3, {}, {3}},
        {6, Qt::ShiftModifier, {3, 4, 5, 6}},
        {9, Qt::ControlModifier, {3, 4, 5, 6, 9}},
        {4, Qt::ControlModifier, {3, 5, 6, 9}},
        {7, {}, {7}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        ClickNumber(s.row, s.mods);
        EXPECT_EQ(grid->WholeSelectedRows(), s.shown);
        // Whatever the modifiers, the clicked row becomes the current row, and a number click
        // never opens a cell editor.
        EXPECT_EQ(grid->Row(), s.row);
        EXPECT_EQ(view->ShownEditor(), nullptr);
    }
    // A row command that ends the choice shows the current row alone.
    ClickNumber(3);
    ClickNumber(5, Qt::ShiftModifier);
    // Rows 3 to 5 are chosen and row 5 is current, so after the insert only row 5 is shown as
    // chosen.
    view->OnRowCommand(Command::Insert);
    EXPECT_EQ(grid->WholeSelectedRows(), std::vector<int>{5});
    // A data cell ends the choice: the grid shows no whole row.
    ClickCell(8, F::kColPower);
    EXPECT_TRUE(grid->WholeSelectedRows().empty());
}

TEST_F(ProgramViewRowsTest, KeysOfTheGrid) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QString names2to7;
    };
    // Each case starts from rows 3..4 chosen and runs after the one before it.
    const Case cases[] = {
        {"Delete clears the chosen rows", Qt::Key_Delete, {}, "C2 - - C5 C6 -"},
        {"Ctrl+Z takes it back", Qt::Key_Z, Qt::ControlModifier, "C2 C3 C4 C5 C6 -"},
        {"Ctrl+Y does it again", Qt::Key_Y, Qt::ControlModifier, "C2 - - C5 C6 -"},
        {"Ctrl+Shift+Z as well", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier,
         "C2 - - C5 C6 -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickNumber(3);
        ClickNumber(4, Qt::ShiftModifier);
        // Rows 3 and 4 are chosen again before each key, so every case acts on the same rows.
        QTest::keyClick(grid, static_cast<Qt::Key>(c.key), c.mods);
        EXPECT_EQ(Names(2, 7), c.names2to7);
        // The image follows each key at once, without a commit: channel 3 is empty in the image
        // exactly when its row shows no frequency.
        EXPECT_EQ(IsChannelEmpty(ctx.image, 3), Text(3, F::kColRx).isEmpty());
    }
    // Ctrl+Shift+Z is a redo only where the platform says so; either way one
    // more Ctrl+Z brings the rows back.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    if (Names(2, 7) != "C2 C3 C4 C5 C6 -") QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Names(2, 7), "C2 C3 C4 C5 C6 -");

    // While a cell editor is open the keys are the editor's own.
    ClickCell(2, F::kColName);
    ASSERT_EQ(view->ShownEditor(), view->NameEditor());
    // Inside the name editor, Delete only edits the text, so channel 2 keeps its data.
    QTest::keyClick(view->NameEditor(), Qt::Key_Delete);
    EXPECT_FALSE(IsChannelEmpty(ctx.image, 2));
}

TEST_F(ProgramViewRowsTest, ContextMenuRunsTheRowCommands) {
    QMenu* menu = view->ContextMenu();
    // Separators are skipped, so the 19 expected entries are only the ones that carry a command.
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts,
              (QStringList{"Copy", "Cut", "Paste", "Delete", "Insert empty row", "Remove row",
                           "Move up", "Move down", "Undo", "Redo",
                           // the tools for many channels, after the row commands
                           "Fill down", "Bulk edit...", "Sort...", "Compact", "Renumber from...",
                           "Rename...", "Find...", "Find next", "Go to channel..."}));
    // Each command shows its key.
    QStringList keys;
    // An entry without a shortcut gives an empty string. QKeySequence writes the Delete key as
    // "Del".
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) keys << a->shortcut().toString();
    EXPECT_EQ(keys,
              (QStringList{"Ctrl+C", "Ctrl+X", "Ctrl+V", "Del", "", "", "", "", "Ctrl+Z", "Ctrl+Y",
                           "Ctrl+D", "", "", "", "", "", "Ctrl+F", "F3", "Ctrl+G"}));

    struct Case {
        const char* name;
        int row;
        Command command;
        QString names2to7;
        int rowAfter;
    };
    // The cases run in a chain. Insert at 3 moves C3 to C6 down one row. Remove at 3 pulls them
    // back. Move down at 2 swaps C2 and C3, and the current row follows to 3. Move up at 3 swaps
    // them back. Undo reverts that last move, and redo applies it again.
    const Case cases[] = {
        {"insert", 3, Command::Insert, "C2 - C3 C4 C5 C6", 3},
        {"remove", 3, Command::Remove, "C2 C3 C4 C5 C6 -", 3},
        {"move down", 2, Command::MoveDown, "C3 C2 C4 C5 C6 -", 3},
        {"move up", 3, Command::MoveUp, "C2 C3 C4 C5 C6 -", 2},
        {"undo", 2, Command::Undo, "C3 C2 C4 C5 C6 -", 2},
        {"redo", 2, Command::Redo, "C2 C3 C4 C5 C6 -", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickNumber(c.row);
        // ContextMenu() is called before an action is read, here and below, so that the entries
        // are enabled or disabled for the current row and the current undo state.
        view->ContextMenu();
        QAction* action = view->Action(c.command);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(Names(2, 7), c.names2to7);
        EXPECT_EQ(grid->Row(), c.rowAfter);
    }

    // Entries that do not apply are off.
    ClickNumber(1);
    view->ContextMenu();
    EXPECT_FALSE(view->Action(Command::MoveUp)->isEnabled());
    EXPECT_TRUE(view->Action(Command::MoveDown)->isEnabled());
    ClickNumber(800);
    view->ContextMenu();
    EXPECT_FALSE(view->Action(Command::MoveDown)->isEnabled());
    ctx.undo.Clear();
    view->ContextMenu();
    EXPECT_FALSE(view->Action(Command::Undo)->isEnabled());
    EXPECT_FALSE(view->Action(Command::Redo)->isEnabled());

    // A refused command says why and changes nothing.
    ClickNumber(1);
    // Inserting at row 1 is refused. Because messages has been empty until now, it must then hold
    // exactly the first-channel text, and the rows stay as they were.
    view->Action(Command::Insert)->trigger();
    EXPECT_EQ(messages, QStringList{QString::fromUtf8(F::kFirstChannelText.data(),
                                                      F::kFirstChannelText.size())});
    EXPECT_EQ(Names(2, 7), "C2 C3 C4 C5 C6 -");
}

TEST_F(ProgramViewRowsTest, ClipboardKeysCopyCutAndPasteCsvRows) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    ClickNumber(3);
    ClickNumber(4, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // The CSV uses CRLF line ends. SkipEmptyParts drops the empty piece after the last CRLF,
    // leaving a header line plus one line per chosen row.
    const QStringList lines = clipboard->text().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Location,Name,Frequency,")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("3,C3,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("4,C4,")) << lines[2].toStdString();
    // Copying leaves the table unchanged.
    EXPECT_EQ(Names(2, 6), "C2 C3 C4 C5 C6");

    // Ctrl+V from row 20 on, one step that Ctrl+Z takes back.
    ClickNumber(20);
    // The copied lines carry locations 3 and 4, but they land at rows 20 and 21, from the current
    // row on. One Ctrl+Z removes both rows.
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(20, 22), "C3 C4 -");
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(21)).Name(), "C4");
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Names(20, 22), "- - -");
    EXPECT_TRUE(messages.isEmpty());

    // Ctrl+X copies and clears.
    ClickNumber(5);
    QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(clipboard->text().contains("C5"));
    EXPECT_EQ(Names(4, 6), "C4 - C6");

    // Rows that cannot go in are reported, the others pasted.
    clipboard->setText("Location,Name,Frequency\r\n1,GOOD,146\r\n2,BAD,abc\r\n");
    ClickNumber(30);
    view->ContextMenu();
    ASSERT_TRUE(view->Action(Command::Paste)->isEnabled());
    view->Action(Command::Paste)->trigger();
    EXPECT_EQ(Names(30, 31), "GOOD -");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("line 3")) << messages[0].toStdString();

    // With an empty clipboard, Paste is disabled.
    clipboard->clear();
    view->ContextMenu();
    EXPECT_FALSE(view->Action(Command::Paste)->isEnabled());
}

TEST_F(ProgramViewRowsTest, TypedCellsUndoOneByOne) {
    TypeName(2, "AA");
    TypeName(3, "BB");
    EXPECT_EQ(Names(2, 3), "AA BB");
    // Each name committed with Return is its own undo step, so the two names give a count of 2,
    // and they are undone one at a time.
    EXPECT_EQ(ctx.undo.UndoCount(), 2u);
    // Focus goes back to the grid so that Ctrl+Z is handled by the grid's keys.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Names(2, 3), "AA C3");
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Names(2, 3), "C2 C3");
    // Undo also writes the image, so channel 2's record is back to C2 without a commit.
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(2)).Name(), "C2");
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Names(2, 3), "AA C3");

    // A commit of the window afterwards keeps what can be redone.
    view->CommitToImage();
    EXPECT_EQ(ctx.undo.RedoCount(), 1u);
}

} // namespace
} // namespace vmr
