// The channel table window: its grid, the cell editors driven by keys and
// clicks, the "Channel edit" button and the view's own radio commands.
#include "editors/channels/qt/ProgramView.h"
#include "app/AppContext.h"
#include "app/Editors.h"
#include "app/qt/CellGrid.h"
#include "app/qt/EditorRegistry.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "image/BandTable.h"
#include "image/Codecs.h"
#include "image/CodeplugFile.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace vmr {

namespace ch = layout::channel;
namespace {

using F = ProgramForm;

// Fixture with only the default data and the seeded slots. Channel 1 is filled and channel 2 is
// empty. Unlike the row tests, it makes no commit at set-up and installs no message runner.
class ProgramViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            LoadDefaultData(std::string(VMR_BIN_DIR) + "/Default.dat", ctx.image, ctx.tones));
        SeedDefaultSlots(ctx.image, ctx.bandLimits);
        view = std::make_unique<CProgramView>(ctx);
        view->resize(1000, 600);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->RefreshFromImage();
        grid = view->Grid();
    }

    QString Text(int row, int col) const { return grid->TextMatrix(row, col); }

    // A left click on a cell, scrolled into view first.
    void Click(int row, int col) {
        // Only data cells are scrolled into view. A header click uses the cell rectangle at the
        // current scroll position. Row 0 clicks go to the column header and column 0 clicks go to
        // the number header.
        if (row > 0 && col > 0) grid->scrollTo(grid->model()->index(row - 1, col - 1));
        const QRect r = grid->CellRect(row, col);
        if (row == 0)
            QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              grid->horizontalHeader()->viewport()->mapFrom(grid, r.center()));
        else if (col == 0)
            QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {},
                              grid->verticalHeader()->viewport()->mapFrom(grid, r.center()));
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->viewport()->mapFrom(grid, r.center()));
    }

    AppContext ctx;
    std::unique_ptr<CProgramView> view;
    CCellGrid* grid = nullptr;
};

TEST_F(ProgramViewTest, GridLayout) {
    // 801 rows are the header plus channels 1 to 800. 12 columns are the number column plus data
    // columns 1 to kLastColumn.
    EXPECT_EQ(grid->Rows(), 801);
    EXPECT_EQ(grid->Cols(), 12);
    EXPECT_EQ(Text(0, 0), "CH");
    EXPECT_EQ(Text(0, F::kColDecodeType), "Decode Type");
    EXPECT_EQ(Text(0, F::kColName), "Name");
    EXPECT_EQ(Text(800, 0), "800");
    // Cell sizes are checked within 15 either way of the expected width and height.
    EXPECT_NEAR(grid->CellWidth(1, F::kColDcsPolarity), 1400, 15);
    EXPECT_NEAR(grid->CellHeight(5, 3), 300, 15);
    EXPECT_EQ(Text(1, F::kColRx), "145.50000");
    EXPECT_EQ(Text(1, F::kColPower), "High");
    EXPECT_EQ(Text(2, F::kColRx), "");
}

TEST_F(ProgramViewTest, TypingIntoACellAndPressingEnter) {
    Click(5, F::kColRx);
    ASSERT_EQ(view->ShownEditor(), view->FreqEditor());
    EXPECT_TRUE(view->FreqEditor()->isVisible());
    EXPECT_TRUE(view->FreqEditor()->hasFocus());
    // The frequency editor refuses the x as it is typed, so the line holds 145.0037.
    QTest::keyClicks(view->FreqEditor(), "14x5.0037"); // x is refused as typed
    EXPECT_EQ(view->FreqEditor()->text(), "145.0037");
    QTest::keyClick(view->FreqEditor(), Qt::Key_Return);

    EXPECT_EQ(view->ShownEditor(), nullptr);
    EXPECT_FALSE(view->FreqEditor()->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    // The typed 145.0037 is shown as 145.00000. Filling the empty channel 5 also copies that value
    // to the transmit column and shows 100.0 in the CTCSS column. The current cell moves on to the
    // transmit column, and the image already holds channel 5.
    EXPECT_EQ(Text(5, F::kColRx), "145.00000");
    EXPECT_EQ(Text(5, F::kColTx), "145.00000");
    EXPECT_EQ(Text(5, F::kColCtcss), "100.0");
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(grid->Col(), F::kColTx);
    EXPECT_FALSE(IsChannelEmpty(ctx.image, 5));

    // Enter in the grid opens the editor of the current cell.
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(view->ShownEditor(), view->FreqEditor());
    EXPECT_EQ(view->FreqEditor()->text(), "145.00000");
    // Reopening the editor selects its whole text, so anything typed next replaces the frequency.
    EXPECT_EQ(view->FreqEditor()->selectedText(), "145.00000");
}

TEST_F(ProgramViewTest, ArrowsWrapAtRowEnds) {
    grid->setFocus();
    // setCurrentCell counts from 0, so (9, kLastColumn - 1) is row 10 at the last data column,
    // kLastColumn.
    grid->setCurrentCell(9, F::kLastColumn - 1); // row 10, column 11
    // Right at the last column wraps to the first data column of the next row. Left at the first
    // data column wraps back to the last column of the row before.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Row(), 11);
    EXPECT_EQ(grid->Col(), F::kColRx);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->Row(), 10);
    EXPECT_EQ(grid->Col(), F::kLastColumn);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 11);
}

TEST_F(ProgramViewTest, ListEditorPicksAnOption) {
    Click(1, F::kColPower);
    ASSERT_EQ(view->ShownEditor(), view->ListEditor());
    QComboBox* list = view->ListEditor();
    // Power offers four choices. Up from High selects Middle 1, and Return commits it and moves
    // the current cell to the scan column.
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentText(), "High");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentText(), "Middle 1");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Text(1, F::kColPower), "Middle 1");
    EXPECT_EQ(grid->Col(), F::kColScan);

    view->CommitToImage();
    // After the commit the record stores Middle 1 as the value 2.
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(1)).Get(ch::kPower), 2);
}

TEST_F(ProgramViewTest, ToneEditorsNormaliseWhenLeft) {
    Click(1, F::kColCtcss);
    ASSERT_EQ(view->ShownEditor(), view->CtcssEditor());
    QComboBox* ctcss = view->CtcssEditor();
    ctcss->lineEdit()->selectAll();
    // The x is refused, so the CTCSS editor holds 88.59 until it is left.
    QTest::keyClicks(ctcss->lineEdit(), "88.59x");
    EXPECT_EQ(ctcss->currentText(), "88.59");
    // Clicking another cell commits the editor before the next one opens.
    Click(1, F::kColDcs);
    // Clicking the DCS cell commits the CTCSS editor, and 88.59 is shown as 88.5.
    EXPECT_EQ(Text(1, F::kColCtcss), "88.5");
    ASSERT_EQ(view->ShownEditor(), view->DcsEditor());
    view->DcsEditor()->lineEdit()->selectAll();
    // The DCS editor takes at most three characters, so the fourth 7 is dropped.
    QTest::keyClicks(view->DcsEditor()->lineEdit(), "7777");
    EXPECT_EQ(view->DcsEditor()->currentText(), "777");
    QTest::keyClick(view->DcsEditor()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Text(1, F::kColDcs), "777");
}

// A short tone or code is taken as typed, not completed to the first list
// entry that starts with it.
TEST_F(ProgramViewTest, ShortTypedTonesAndCodesAreNotCompleted) {
    struct Case {
        int col;
        const char* typed;
        const char* stored;
    };
    // A typed CTCSS tone gets one decimal (71 becomes 71.0). A typed DCS code is padded to three
    // digits (7 becomes 007).
    const Case cases[] = {{F::kColCtcss, "71", "71.0"},
                          {F::kColCtcss, "88", "88.0"},
                          {F::kColDcs, "25", "025"},
                          {F::kColDcs, "23", "023"},
                          {F::kColDcs, "7", "007"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clicking the next cell commits the editor opened in the case before.
        Click(1, c.col);
        auto* combo = qobject_cast<QComboBox*>(view->ShownEditor());
        ASSERT_NE(combo, nullptr);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), c.typed);
        EXPECT_EQ(combo->currentText(), c.typed);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(Text(1, c.col), c.stored);
    }
    view->CommitToImage();
    // The last case leaves DCS 007 in channel 1, which the record holds as 7.
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(1)).Dcs(), 7);
}

TEST_F(ProgramViewTest, ScrollingCommitsAndHidesTheEditor) {
    Click(1, F::kColName);
    ASSERT_EQ(view->ShownEditor(), view->NameEditor());
    // The name editor refuses the "!", so HOME12 remains.
    QTest::keyClicks(view->NameEditor(), "HOME!12");
    EXPECT_EQ(view->NameEditor()->text(), "HOME12");
    // Scrolling 40 steps commits the open name editor and hides it.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 40);
    EXPECT_EQ(view->ShownEditor(), nullptr);
    EXPECT_FALSE(view->NameEditor()->isVisible());
    EXPECT_EQ(Text(1, F::kColName), "HOME12");
}

TEST_F(ProgramViewTest, NumberColumnHighlightsTheRow) {
    // A click on the number highlights the row and opens no editor. A click on a data cell ends
    // the highlight and opens that cell's editor.
    Click(3, 0);
    EXPECT_TRUE(grid->HighlightRows());
    EXPECT_EQ(view->ShownEditor(), nullptr);
    Click(1, F::kColScan);
    EXPECT_FALSE(grid->HighlightRows());
    EXPECT_EQ(view->ShownEditor(), view->ListEditor());
}

// With the row highlighted, Ctrl+End lets the grid move to the far corner on
// its own; the view must follow without the grid and the view moving each
// other's current cell back and forth.
TEST_F(ProgramViewTest, HighlightedRowCtrlEndThenEnterOrClick) {
    for (bool click : {false, true}) {
        SCOPED_TRACE(click ? "click" : "Enter");
        Click(5, 0);
        ASSERT_TRUE(grid->HighlightRows());
        // Ctrl+End moves the grid's own current cell to row 800.
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(grid->Row(), 800);
        if (click)
            Click(800, F::kColPower);
        else
            QTest::keyClick(grid, Qt::Key_Return);
        // Row 800 is empty: its editor can only be the frequency editor.
        EXPECT_EQ(view->ShownEditor(), view->FreqEditor());
        EXPECT_EQ(grid->Row(), 800);
        EXPECT_EQ(grid->Col(), F::kColRx);
        // The form's current row must match the grid's current row after the move.
        EXPECT_EQ(view->form().currentRow, 800);
        // Escape closes the editor, and focus goes back to the grid for the next pass of the loop.
        QTest::keyClick(view->FreqEditor(), Qt::Key_Escape);
        grid->setFocus();
    }
}

// Random mixes of keys, clicks on cells, headers and numbers, typing into the
// cell editors and scrolling: nothing crashes, the grid follows the table, and
// the committed image is consistent. The seeds are printed so a failing run
// can be repeated.
TEST_F(ProgramViewTest, RandomInputKeepsTheTableConsistent) {
    // Each entry pairs a key with its modifiers.
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Return, {}},
                                                          {Qt::Key_Left, {}},
                                                          {Qt::Key_Right, {}},
                                                          {Qt::Key_Up, {}},
                                                          {Qt::Key_Down, {}},
                                                          {Qt::Key_End, Qt::ControlModifier},
                                                          {Qt::Key_Home, Qt::ControlModifier},
                                                          {Qt::Key_PageDown, {}},
                                                          {Qt::Key_PageUp, {}},
                                                          {Qt::Key_Home, {}},
                                                          {Qt::Key_End, {}},
                                                          {Qt::Key_Escape, {}},
                                                          {Qt::Key_Tab, {}}};
    // The texts mix valid and invalid entries: refused characters, an empty string, and values
    // that do not fit the column.
    const QString typing[] = {"145.0037", "88",    "999", "",    "1",        "25",  "71",
                              "HOME!1",   "433.1", "7",   "x.5", "118.0083", "3000"};
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::cout << "[ seed     ] " << seed << std::endl;
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // Returns a number from 0 to n - 1, taken from rng modulo n.
        const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int event = 0; event < 300; ++event) {
            // One event in six uses a row from 793 to 800, near the end of the table. The others
            // use a row from 1 to 30.
            const int row = pick(6) == 0 ? 800 - pick(8) : 1 + pick(30);
            // Cases 0 and 1 both press a key, so keys come up twice as often as the other events.
            switch (pick(7)) {
            case 0:
            case 1: {
                const auto& [key, mods] = keys[pick(static_cast<int>(std::size(keys)))];
                QWidget* target = QApplication::focusWidget();
                // Keys go to the focused widget only if it is inside the view. Otherwise they go
                // to the grid.
                if (!target || !view->isAncestorOf(target)) target = grid;
                QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
                break;
            }
            case 2:
                Click(row, 1 + pick(F::kLastColumn));
                break;
            case 3:
                Click(row, 0);
                break;
            case 4:
                Click(0, 1 + pick(F::kLastColumn));
                break;
            case 5:
                // Typing happens only into a shown line edit or an editable combo box. Any other
                // editor, or no editor at all, makes this event do nothing.
                if (auto* edit = qobject_cast<QLineEdit*>(view->ShownEditor())) {
                    edit->selectAll();
                    QTest::keyClicks(edit, typing[pick(static_cast<int>(std::size(typing)))]);
                } else if (auto* combo = qobject_cast<QComboBox*>(view->ShownEditor());
                           combo && combo->isEditable()) {
                    combo->lineEdit()->selectAll();
                    QTest::keyClicks(combo->lineEdit(),
                                     typing[pick(static_cast<int>(std::size(typing)))]);
                }
                break;
            case 6:
                // Scrolls to a random position from 0 to the scroll bar's maximum.
                grid->verticalScrollBar()->setValue(pick(grid->verticalScrollBar()->maximum() + 1));
                break;
            }
            // The run stops sending events at the first fatal failure.
            ASSERT_FALSE(HasFatalFailure());
        }
        view->CommitToImage();
        int channels = 0;
        for (int n = 1; n <= 800; ++n) channels += IsChannelEmpty(ctx.image, n) ? 0 : 1;
        std::cout << "[ channels ] " << channels << std::endl;
        // After the commit no editor is open, and the grid's current cell matches the form's.
        EXPECT_EQ(view->ShownEditor(), nullptr);
        EXPECT_EQ(grid->Row(), view->form().currentRow);
        EXPECT_EQ(grid->Col(), view->form().currentCol);

        // The pass has run: running it again changes nothing.
        RadioImage again = ctx.image;
        // Running FinaliseImage again on a copy must give the same bytes, so the commit has
        // already applied it in full.
        FinaliseImage(again, ctx.bandLimits);
        EXPECT_TRUE(again == ctx.image);
        for (int n = 1; n <= 800; ++n) {
            SCOPED_TRACE(n);
            if (IsChannelEmpty(ctx.image, n)) {
                // Channel 1 is never left empty, and every empty channel shows a blank frequency.
                EXPECT_NE(n, 1);
                EXPECT_EQ(Text(n, F::kColRx), "");
                continue;
            }
            // Each of the first eight bytes of a filled record must hold two decimal digits, one
            // per nibble. When byte 7 is 0xFF the record has no transmit part, and bytes 4 to 7
            // are not checked.
            for (std::size_t i = 0; i < 8; ++i) {
                const std::uint8_t b = ctx.image[RecordOffset(n) + i];
                if (i >= 4 && ctx.image[RecordOffset(n) + 7] == 0xFF) break; // no transmit
                EXPECT_TRUE((b & 0x0F) <= 9 && (b >> 4) <= 9) << "byte " << i;
            }
            const ChannelRecordView r(ctx.image, RecordOffset(n));
            EXPECT_NE(BandOf(ctx.bandLimits, r.RxFreq()), -1);
            EXPECT_EQ(Text(n, F::kColRx).toStdString(), FormatFreqText(r.RxFreq()));
        }
        // After a failing seed, the remaining seeds are skipped.
        if (HasFailure()) return;
    }
}

TEST_F(ProgramViewTest, ChannelEditCommitsOpensTheDialogAndRefreshes) {
    Click(4, F::kColRx);
    // The frequency is typed but not committed with Return.
    QTest::keyClicks(view->FreqEditor(), "146.52");
    int opened = 0;
    // The runner checks that the pending 146.52 reached the image as 14652000 before the dialog
    // ran. It then renames the channel, as the dialog would.
    view->SetChannelEditRunner([&](AppContext& c, int channel, QWidget*) {
        opened = channel;
        // The grid was committed before the dialog opened.
        EXPECT_EQ(ChannelRecordView(c.image, RecordOffset(4)).RxFreq(), 14652000);
        ChannelRecord(c.image, RecordOffset(4)).SetName("DLG");
    });
    QTest::mouseClick(view->EditButton(), Qt::LeftButton);
    EXPECT_EQ(opened, 4);
    // After the dialog the table is refreshed from the image, and focus is back on the grid.
    EXPECT_EQ(Text(4, F::kColName), "DLG");
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(ProgramViewTest, OwnRadioCommands) {
    std::vector<TransferDirection> runs;
    bool succeed = true;
    int ports = 0;
    // The transfer runner records each direction. A successful Read fills channel 9 at 43500000.
    view->SetRadioDialogs(
        [&](TransferDirection d, AppContext& c, QWidget*) {
            runs.push_back(d);
            if (d == TransferDirection::Read && succeed)
                FillDefaultRecord(c.image, RecordOffset(9), 43500000, c.bandLimits);
            return succeed;
        },
        [&](AppContext&, QWidget*) {
            ++ports;
            return true;
        });

    // Write commits the table first.
    Click(2, F::kColRx);
    // The frequency is left uncommitted, so the value 14510000 in the image after Write shows that
    // Write commits the table first.
    QTest::keyClicks(view->FreqEditor(), "145.1");
    EXPECT_TRUE(view->HandleCommand(cmd::kWrite));
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(2)).RxFreq(), 14510000);

    // A successful Read refreshes the table; a failed one does not.
    EXPECT_TRUE(view->HandleCommand(cmd::kRead));
    EXPECT_EQ(Text(9, F::kColRx), "435.00000");
    succeed = false;
    // Channel 10 is written straight into the image. Its row stays blank because a failed Read
    // does not refresh the table.
    FillDefaultRecord(ctx.image, RecordOffset(10), 43500000, ctx.bandLimits);
    EXPECT_TRUE(view->HandleCommand(cmd::kRead));
    EXPECT_EQ(Text(10, F::kColRx), "");

    EXPECT_TRUE(view->HandleCommand(cmd::kPort));
    EXPECT_EQ(ports, 1);
    EXPECT_EQ(runs,
              (std::vector<TransferDirection>{TransferDirection::Write, TransferDirection::Read,
                                              TransferDirection::Read}));
    // HandleCommand returns true for the commands the view handles itself and false for Save.
    EXPECT_FALSE(view->HandleCommand(cmd::kSave));
}

TEST(ChannelEditorsRegistry, RegistersTheTableAndTheVfoDialog) {
    EditorRegistry registry;
    // Registering the channel editors gives the channel-setting editor a view and the VFO editor a
    // dialog.
    RegisterChannelEditors(registry);
    EXPECT_TRUE(static_cast<bool>(registry.ViewOf(EditorId::ChannelSetting)));
    EXPECT_TRUE(static_cast<bool>(registry.DialogOf(EditorId::Vfo)));
}

} // namespace
} // namespace vmr
