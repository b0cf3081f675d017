/*
 * Drives one CCellGrid directly. SetUp builds a 6-column, 801-row grid with centred columns,
 * header texts in row 0 and row numbers in column 0, then shows it, and each test starts from that
 * state. The model counts only data rows, so grid cell (r, c) is model index (r-1, c-1). The tests
 * check texts, which cells can be current, twip sizes and cell rectangles, the MouseDown,
 * CellChanged and Scrolled signals, the key handler hook, highlight, back colour, redraw and
 * enable, and an editor laid over a cell.
 */
#include "app/qt/CellGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vmr {
namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(500, 300);
        // Row 0 is the header and rows 1 to 800 hold data, far more than fit in 300 pixels, so the
        // vertical scroll bar has range to move in ScrollingIsReported.
        grid.SetRows(801);
        grid.SetCols(6);
        for (int c = 0; c < 6; ++c) grid.SetColAlignment(c, Qt::AlignCenter);
        grid.SetTextMatrix(0, 0, "No.");
        grid.SetTextMatrix(0, 1, "Rx");
        for (int r = 1; r <= 800; ++r) grid.SetTextMatrix(r, 0, QString::number(r));
        // Showing the grid and processing events lays out the geometry before any test reads
        // CellRect, header widths or viewport mappings.
        grid.show();
        QCoreApplication::processEvents();
    }
    CCellGrid grid;
};

TEST_F(GridTest, FixedRowAndColumnCountAndHoldTheirTexts) {
    EXPECT_EQ(grid.Rows(), 801);
    EXPECT_EQ(grid.Cols(), 6);
    // 801 grid rows minus the fixed row 0 give 800 model rows, and grid cell (3,2) is model index
    // (2,1), which is why the alignment check reads that index.
    EXPECT_EQ(grid.model()->rowCount(), 800);
    EXPECT_EQ(grid.TextMatrix(0, 0), "No.");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Rx");
    EXPECT_EQ(grid.TextMatrix(17, 0), "17");
    grid.SetTextMatrix(3, 2, "145.12500");
    EXPECT_EQ(grid.TextMatrix(3, 2), "145.12500");
    EXPECT_EQ(grid.model()->index(2, 1).data(Qt::TextAlignmentRole).toInt(), Qt::AlignCenter);
    grid.SetTextMatrix(3, 2, "");
    EXPECT_EQ(grid.TextMatrix(3, 2), "");
    // Row 900 lies past the last row, 800, and reading it returns empty text.
    EXPECT_EQ(grid.TextMatrix(900, 2), ""); // outside: empty, no crash
}

TEST_F(GridTest, CurrentCellIsNeverAFixedOne) {
    // The first current cell is (1,1), the first data cell, and never the fixed (0,0).
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    grid.SetRow(5);
    grid.SetCol(3);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 3);
    // Row 0 and column 0 are refused, so the current cell stays (5,3) and SetText writes there.
    grid.SetRow(0);
    grid.SetCol(0);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 3);
    grid.SetText("x");
    EXPECT_EQ(grid.TextMatrix(5, 3), "x");
}

TEST_F(GridTest, SizesInTwipsAndCellPositions) {
    // 1440 twips are one inch, so column 2 is logicalDpiX pixels wide, and row 4 at 720 twips is
    // half an inch; Qt's own indices leave out the fixed header, hence columnWidth(1) and
    // rowHeight(3).
    grid.SetColWidth(2, 1440); // one inch
    grid.SetRowHeight(4, 720);
    EXPECT_EQ(grid.columnWidth(1), grid.logicalDpiX());
    EXPECT_EQ(grid.rowHeight(3), grid.logicalDpiY() / 2);
    // Twips read back through whole pixels, so 20 twips of rounding are allowed.
    EXPECT_NEAR(grid.CellWidth(4, 2), 1440, 20);
    EXPECT_NEAR(grid.CellHeight(4, 2), 720, 20);
    // Column 0 is drawn by the vertical header, so its width becomes the header's: 720 twips, half
    // an inch.
    grid.SetColWidth(0, 720);
    EXPECT_EQ(grid.verticalHeader()->width(), grid.logicalDpiX() / 2);
    // Neighbouring cells touch with no gap, including the header column and the header row.
    const QRect a = grid.CellRect(1, 1), b = grid.CellRect(1, 2);
    EXPECT_EQ(a.right() + 1, b.left());
    EXPECT_EQ(grid.CellRect(1, 0).right() + 1, a.left() - 0);
    EXPECT_EQ(grid.CellRect(0, 1).bottom() + 1, a.top());
}

TEST_F(GridTest, ClickOnTheNumberColumnReportsColumnZeroAndMovesTheRow) {
    QSignalSpy down(&grid, &CCellGrid::MouseDown);
    grid.SetCol(2);
    const QRect r = grid.CellRect(3, 0);
    // Column 0 belongs to the vertical header, so the press goes to the header's viewport.
    QTest::mousePress(grid.verticalHeader()->viewport(), Qt::LeftButton, {},
                      grid.verticalHeader()->viewport()->mapFrom(&grid, r.center()));
    ASSERT_EQ(down.count(), 1);
    // The signal's third and fourth arguments are row and column; the header click reports column
    // 0, moves the row to 3 and keeps column 2 current.
    EXPECT_EQ(down[0][2].toInt(), 3);
    EXPECT_EQ(down[0][3].toInt(), 0);
    EXPECT_EQ(grid.MouseCol(), 0);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(GridTest, ClickOnADataCellMakesItCurrentThenReportsIt) {
    QSignalSpy down(&grid, &CCellGrid::MouseDown);
    QSignalSpy changed(&grid, &CCellGrid::CellChanged);
    const QRect r = grid.CellRect(2, 4);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {},
                      grid.viewport()->mapFrom(&grid, r.center()));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][2].toInt(), 2);
    EXPECT_EQ(down[0][3].toInt(), 4);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 4);
    // CellChanged may be emitted more than once during the press, so only the last emission is
    // checked.
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last()[0].toInt(), 2);
    EXPECT_EQ(changed.last()[1].toInt(), 4);
}

TEST_F(GridTest, ScrollingIsReported) {
    QSignalSpy scrolled(&grid, &CCellGrid::Scrolled);
    // A programmatic scroll bar move is enough to emit Scrolled.
    grid.verticalScrollBar()->setValue(50);
    EXPECT_GE(scrolled.count(), 1);
}

TEST_F(GridTest, KeyHandlerRunsFirst) {
    int enters = 0;
    grid.SetKeyHandler([&](QKeyEvent* e) {
        // Returning true consumes the key and false passes it on: Return is counted once, and Down
        // still moves row 4 to 5.
        if (e->key() != Qt::Key_Return) return false;
        ++enters;
        return true;
    });
    grid.SetRow(4);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(grid.Row(), 5);
}

TEST_F(GridTest, HighlightColourRedrawAndEnable) {
    grid.SetRow(6);
    grid.SetHighlightRows(true);
    // Highlighting selects all five data cells of row 6, columns 1 to 5.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 5);
    grid.SetHighlightRows(false);
    EXPECT_LE(grid.selectionModel()->selectedIndexes().size(), 1);

    grid.SetCellBackColor(2, 3, QColor(Qt::yellow));
    EXPECT_EQ(grid.CellBackColor(2, 3), QColor(Qt::yellow));
    // A cell with no colour set returns an invalid QColor.
    EXPECT_FALSE(grid.CellBackColor(2, 2).isValid());

    grid.SetRedraw(false);
    EXPECT_FALSE(grid.updatesEnabled());
    grid.SetRedraw(true);
    EXPECT_TRUE(grid.updatesEnabled());
    grid.setEnabled(false);
    EXPECT_FALSE(grid.isEnabled());
}

TEST_F(GridTest, CellEditorIsLaidOverTheCell) {
    QLineEdit editor;
    // The editor's geometry is in viewport coordinates, so it is mapped to grid coordinates before
    // comparing it with CellRect.
    grid.ShowCellEditor(&editor, 2, 3);
    EXPECT_EQ(editor.parentWidget(), grid.viewport());
    EXPECT_TRUE(editor.isVisible());
    const QRect cell = grid.CellRect(2, 3);
    EXPECT_EQ(grid.viewport()->mapTo(&grid, editor.geometry().topLeft()), cell.topLeft());
    EXPECT_EQ(editor.size(), cell.size());
    // The editor lives on the stack, so it is detached from the viewport instead of being left as
    // a child of the grid.
    editor.setParent(nullptr);
}

} // namespace
} // namespace vmr
