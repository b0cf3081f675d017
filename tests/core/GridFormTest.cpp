// The table editors' shared grid logic: the current cell and its keys, the
// row highlight, opening, committing and cancelling a cell editor, and the
// rows a view must redraw.
#include "app/GridForm.h"

#include <gtest/gtest.h>

namespace vmr {
namespace {

// Three rows of "A" (an edit box) and "B" (a drop list); a row is started
// in column A, and B opens nothing on row 3.
class SmallGrid : public GridForm {
public:
    SmallGrid() : GridForm({{"No.", "A", "B"}, {500, 1000, 1000}, 3}) {
        text_ = AddEditor(edit);
        list_ = AddEditor(list);
        list.items = {"x", "y"};
    }
    TextField edit;
    ComboField list;
    int commits = 0;

    void RefreshFromImage() override {}
    void CommitToImage() override { CommitEditor(); }
    using GridForm::SetCell;

protected:
    int EditorFor(int row, int& col) const override {
        if (Cell(row, 1).empty()) col = 1;
        if (col == 2 && row == 3) return kNoEditor;
        return col == 1 ? text_ : list_;
    }
    void CommitCell(int editor, int row, int col) override {
        ++commits;
        SetCell(row, col, EditorText(editor));
    }

private:
    int text_;
    int list_;
};

TEST(GridFormTest, HeadersAndNumbersFillTheFixedCells) {
    SmallGrid g;
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Columns(), 3);
    EXPECT_EQ(g.Cell(0, 2), "B");
    EXPECT_EQ(g.Cell(3, 0), "3");
    const GridForm::RowRange all = g.TakeChangedRows();
    EXPECT_EQ(all.first, 1);
    EXPECT_EQ(all.last, 3);
    EXPECT_TRUE(g.TakeChangedRows().Empty());
}

TEST(GridFormTest, ChangedCellsAreTakenAsOneSpanOfColumnsPerRow) {
    SmallGrid g;
    ASSERT_EQ(g.TakeChangedCells().size(), 3u); // every row at first
    g.SetCell(3, 2, "y");
    g.SetCell(1, 2, "x");
    g.SetCell(1, 1, "145");
    g.SetCell(2, 1, ""); // as it was: no change
    const std::vector<GridForm::CellSpan> spans = g.TakeChangedCells();
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].row, 1);
    EXPECT_EQ(spans[0].firstCol, 1);
    EXPECT_EQ(spans[0].lastCol, 2);
    EXPECT_EQ(spans[1].row, 3);
    EXPECT_EQ(spans[1].firstCol, 2);
    EXPECT_EQ(spans[1].lastCol, 2);
    EXPECT_TRUE(g.TakeChangedCells().empty());
    EXPECT_TRUE(g.TakeChangedRows().Empty());
}

TEST(GridFormTest, ArrowKeysWrapAtTheRowEndsAndStopAtTheCorners) {
    struct Case {
        int row, col;
        GridForm::Key key;
        int toRow, toCol;
    };
    using K = GridForm::Key;
    const Case cases[] = {
        {1, 1, K::Left, 1, 1},  {1, 2, K::Right, 2, 1}, {2, 1, K::Left, 1, 2},
        {3, 2, K::Right, 3, 2}, {1, 1, K::Up, 1, 1},    {3, 1, K::Down, 3, 1},
        {2, 2, K::Up, 1, 2},    {2, 2, K::Down, 3, 2},
    };
    for (const Case& c : cases) {
        SmallGrid g;
        g.currentRow = c.row;
        g.currentCol = c.col;
        EXPECT_TRUE(g.OnGridKey(c.key));
        EXPECT_EQ(g.currentRow, c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(g.currentCol, c.toCol) << c.row << "," << c.col;
    }
}

TEST(GridFormTest, AnEmptyRowStartsInItsFirstColumnAndEnterMovesOn) {
    SmallGrid g;
    g.OnMouseDown(2, 2);
    EXPECT_EQ(g.ShownEditor(), 0);
    EXPECT_EQ(g.currentCol, 1);
    EXPECT_TRUE(g.edit.visible);
    g.edit.text = "abc";
    g.OnEditorEnter();
    EXPECT_EQ(g.Cell(2, 1), "abc");
    EXPECT_EQ(g.ShownEditor(), GridForm::kNoEditor);
    EXPECT_FALSE(g.edit.visible);
    EXPECT_EQ(g.currentCol, 2);

    // The list opens on the entry equal to the cell.
    g.SetCell(2, 2, "y");
    g.BeginEdit();
    EXPECT_EQ(g.ShownEditor(), 1);
    EXPECT_EQ(g.list.current, 1);
    g.list.current = 0;
    g.CommitEditor();
    EXPECT_EQ(g.Cell(2, 2), "x");
}

TEST(GridFormTest, EditorsCommitOnceAndCancelWithoutCommitting) {
    SmallGrid g;
    g.BeginEdit();
    g.edit.text = "a";
    g.OnScroll();
    g.OnScroll();
    g.CommitEditor();
    EXPECT_EQ(g.commits, 1);
    EXPECT_EQ(g.Cell(1, 1), "a");

    g.BeginEdit();
    g.edit.text = "b";
    g.CancelEditor();
    EXPECT_EQ(g.Cell(1, 1), "a");
    EXPECT_EQ(g.commits, 1);

    // Opening another cell commits the one shown.
    g.BeginEdit();
    g.edit.text = "c";
    g.OnMouseDown(1, 2);
    EXPECT_EQ(g.Cell(1, 1), "c");
    EXPECT_EQ(g.ShownEditor(), 1);
}

TEST(GridFormTest, NumberColumnHighlightsTheRowAndADisabledGridTakesNothing) {
    SmallGrid g;
    g.SetCell(3, 1, "v");
    g.OnMouseDown(3, 0);
    EXPECT_TRUE(g.rowHighlight);
    EXPECT_EQ(g.currentRow, 3);
    EXPECT_EQ(g.ShownEditor(), GridForm::kNoEditor);
    g.OnCurrentCellChanged(3, 2, 2);
    EXPECT_FALSE(g.rowHighlight);
    // A cell without an editor opens nothing.
    g.OnGridKey(GridForm::Key::Enter);
    EXPECT_EQ(g.ShownEditor(), GridForm::kNoEditor);

    g.enabled = false;
    g.OnMouseDown(1, 1);
    g.OnGridKey(GridForm::Key::Down);
    EXPECT_EQ(g.ShownEditor(), GridForm::kNoEditor);
    EXPECT_EQ(g.currentRow, 3);
}

} // namespace
} // namespace vmr
