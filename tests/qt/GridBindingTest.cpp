// The binding of a cell grid to a grid form, with a small form of two columns:
// cells, shading and the enabled state follow the form, an editor opens over
// the clicked cell and commits on Enter, and the view's own moves of the grid
// never come back to the form as user events.
#include "app/qt/GridBinding.h"
#include "app/GridForm.h"
#include "app/qt/CellGrid.h"
#include "app/qt/FormBinder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vmr {
namespace {

class TwoColumns : public GridForm {
public:
    TwoColumns() : GridForm({{"No.", "Tone", "Kind"}, {500, 1000, 1000}, 16}) {
        AddEditor(tone);
        kind.items = {"Two", "Single"};
        AddEditor(kind);
    }
    TextField tone;
    ComboField kind;

    void RefreshFromImage() override {}
    void CommitToImage() override { CommitEditor(); }
    // Shades the tone cell of a row.
    void Shade(int row, bool on) { SetShaded(row, 1, on); }
    using GridForm::SetCell;

protected:
    int EditorFor(int, int& col) const override { return col == 1 ? 0 : 1; }
    void CommitCell(int editor, int row, int col) override {
        SetCell(row, col, EditorText(editor));
    }
};

class GridBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid = new CCellGrid(&host);
        grid->resize(400, 300);
        binding = std::make_unique<CGridBinding>(grid, form, binder);
        edit = new QLineEdit(grid->viewport());
        combo = new QComboBox(grid->viewport());
        binding->BindEditor(0, edit);
        binding->BindEditor(1, combo);
        binder.Load();
        host.resize(400, 300);
        host.show();
        QCoreApplication::processEvents();
    }
    void Click(int row, int col) {
        const QRect r = grid->CellRect(row, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->viewport()->mapFrom(grid, r.center()));
    }

    QWidget host;
    TwoColumns form;
    FormBinder binder;
    CCellGrid* grid = nullptr;
    std::unique_ptr<CGridBinding> binding;
    QLineEdit* edit = nullptr;
    QComboBox* combo = nullptr;
};

TEST_F(GridBindingTest, GridTakesItsShapeAndFollowsTheForm) {
    EXPECT_EQ(grid->Rows(), 17);
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 2), "Kind");
    EXPECT_EQ(grid->TextMatrix(16, 0), "16");
    binder.Run([&] {
        form.SetCell(4, 2, "Single");
        form.Shade(4, true);
        form.currentRow = 9;
        form.enabled = false;
    });
    EXPECT_EQ(grid->TextMatrix(4, 2), "Single");
    EXPECT_EQ(grid->CellBackColor(4, 1), CGridBinding::ShadeColor());
    EXPECT_EQ(grid->Row(), 9);
    EXPECT_FALSE(grid->isEnabled());
    binder.Run([&] {
        form.Shade(4, false);
        form.enabled = true;
    });
    EXPECT_FALSE(grid->CellBackColor(4, 1).isValid());
    EXPECT_TRUE(grid->isEnabled());
}

TEST_F(GridBindingTest, TheGridReadsTheFormAndRedrawsOnlyTheChangedCells) {
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model, binding->Model());
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    binder.Run([&] {
        form.SetCell(4, 2, "Single");
        form.SetCell(5, 2, "Two");
        form.Shade(12, true);
    });
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(changed.count(), 2);
    const auto cells = [&](int i) {
        const auto from = changed[i][0].value<QModelIndex>();
        const auto to = changed[i][1].value<QModelIndex>();
        return std::vector<int>{from.row(), from.column(), to.row(), to.column()};
    };
    // Rows 4 and 5, "Kind"; row 12, "Tone" (model rows and columns from 0).
    EXPECT_EQ(cells(0), (std::vector<int>{3, 1, 4, 1}));
    EXPECT_EQ(cells(1), (std::vector<int>{11, 0, 11, 0}));
    EXPECT_EQ(model->index(3, 1).data().toString(), "Single");
    // Nothing changed, nothing redrawn.
    binder.Run([] {});
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(GridBindingTest, ClickOpensTheEditorOverTheCellAndEnterCommitsIt) {
    Click(3, 1);
    ASSERT_EQ(binding->ShownEditor(), edit);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry().topLeft(),
              grid->viewport()->mapFrom(grid, grid->CellRect(3, 1).topLeft()));
    QTest::keyClicks(edit, "1234.5");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form.Cell(3, 1), "1234.5");
    EXPECT_EQ(grid->TextMatrix(3, 1), "1234.5");
    EXPECT_EQ(binding->ShownEditor(), nullptr);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(grid->Col(), 2);

    // The list opens on the next cell with Enter, and a pick is committed
    // when the grid takes the focus back.
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(binding->ShownEditor(), combo);
    combo->setCurrentIndex(1);
    grid->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Cell(3, 2), "Single");
}

TEST_F(GridBindingTest, TheBindingsOwnMovesNeverRunAHandler) {
    int runs = 0;
    binder.AddAfterLoad(grid, [&] { ++runs; });
    // Moving far away scrolls the grid and moves its current cell: the one
    // run is the one asked for.
    binder.Run([&] { form.currentRow = 16; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(grid->Row(), 16);
    EXPECT_EQ(form.currentRow, 16);
}

} // namespace
} // namespace vmr
