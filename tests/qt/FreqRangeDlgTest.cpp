// The "Frequency range" dialog's window: F11 and the access code, the grid and
// its cell editor, and closing (title bar or Escape) through the close rules.
#include "editors/settings/qt/FreqRangeDlg.h"
#include "../core/ChannelFormFixture.h"
#include "ShellTestSupport.h"
#include "app/qt/CellGrid.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vmr {
namespace {

using F = FreqRangeForm;

class FreqRangeDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::LoadStartUpState(ctx);
        ASSERT_FALSE(HasFatalFailure());
    }
    void Show() {
        dlg = std::make_unique<CFreqRangeDlg>(ctx, prompter);
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
    void Click(int row, int col) {
        CCellGrid* grid = dlg->grid;
        const QRect r = grid->CellRect(row, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->viewport()->mapFrom(grid, r.center()));
    }
    int StoredRxLower(int band) const {
        return layout::ConstRecord(ctx.image, layout::bandTable::kRegion, band)
            .Get(layout::bandTable::kRxLower);
    }

    AppContext ctx;
    test::ScriptedPrompter prompter;
    std::unique_ptr<CFreqRangeDlg> dlg;
};

TEST_F(FreqRangeDlgTest, F11AndTheAccessCode) {
    Show();
    EXPECT_EQ(dlg->windowTitle(), "Frequency range");
    EXPECT_FALSE(dlg->grid->isEnabled());
    EXPECT_FALSE(dlg->passwordEdit->isVisible());
    EXPECT_FALSE(dlg->promptLabel->isVisible());
    EXPECT_FALSE(dlg->editButton->isVisible());
    EXPECT_EQ(dlg->grid->TextMatrix(F::RowOf(k150M), 1), "136.00000");

    QTest::keyClick(dlg->grid, Qt::Key_F11);
    EXPECT_TRUE(dlg->passwordEdit->isVisible());
    EXPECT_TRUE(dlg->editButton->isVisible());
    EXPECT_TRUE(dlg->passwordEdit->hasFocus());
    EXPECT_EQ(dlg->passwordEdit->echoMode(), QLineEdit::Password);

    QTest::keyClicks(dlg->passwordEdit, "3517qwv");
    QTest::keyClick(dlg->passwordEdit, Qt::Key_Return);
    EXPECT_EQ(prompter.told, QStringList{"|Password error!"});
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->passwordEdit->hasFocus());
    EXPECT_EQ(dlg->passwordEdit->text(), "3517qwv");
    EXPECT_FALSE(dlg->grid->isEnabled());

    dlg->passwordEdit->clear();
    QTest::keyClicks(dlg->passwordEdit, "3517QWV");
    dlg->editButton->click();
    EXPECT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(dlg->grid->isEnabled());
    EXPECT_FALSE(dlg->passwordEdit->isVisible());
    EXPECT_TRUE(ctx.AccessUnlocked);
}

TEST_F(FreqRangeDlgTest, CellEditorOverTheGrid) {
    ctx.AccessUnlocked = true;
    Show();
    EXPECT_TRUE(dlg->grid->isEnabled());
    Click(F::RowOf(k108M), F::kTxLower);
    EXPECT_FALSE(dlg->cellEdit->isVisible());

    Click(F::RowOf(k150M), F::kRxLower);
    ASSERT_TRUE(dlg->cellEdit->isVisible());
    EXPECT_EQ(dlg->cellEdit->text(), "136.00000");
    EXPECT_EQ(dlg->cellEdit->selectedText(), "136.00000");
    QTest::keyClicks(dlg->cellEdit, "145.0070x");
    EXPECT_EQ(dlg->cellEdit->text(), "145.0070");
    QTest::keyClick(dlg->cellEdit, Qt::Key_Return);
    EXPECT_FALSE(dlg->cellEdit->isVisible());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->grid->TextMatrix(F::RowOf(k150M), F::kRxLower), "145.00625");
    EXPECT_EQ(dlg->grid->Col(), F::kRxUpper);

    // The title bar close with the editor open: committed, then stored.
    QTest::keyClick(dlg->grid, Qt::Key_Return);
    ASSERT_TRUE(dlg->cellEdit->isVisible());
    dlg->cellEdit->selectAll();
    QTest::keyClicks(dlg->cellEdit, "150");
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(layout::ConstRecord(ctx.image, layout::bandTable::kRegion, k150M)
                  .Get(layout::bandTable::kRxUpper),
              15000000);
    EXPECT_EQ(StoredRxLower(k150M), 14500625);
    EXPECT_EQ(ctx.bandLimits.RxLower[k150M], 14500625);
}

// Escape, from the grid or the editor, is a close: the close rules apply and
// the dialog stays open while they fail.
// However the stored bands break the close rules, there is always a way out:
// Escape, and the close button on an unedited grid, leave without storing.
TEST_F(FreqRangeDlgTest, EscapeAndAnUneditedCloseLeaveWithoutStoring) {
    ctx.AccessUnlocked = true;
    layout::Record(ctx.image, layout::bandTable::kRegion, k60M)
        .Set(layout::bandTable::kRxLower, 7000000); // 50M and 60M: invalid
    layout::Record(ctx.image, layout::bandTable::kRegion, k60M)
        .Set(layout::bandTable::kRxUpper, 8000000);
    const RadioImage before = ctx.image;
    Show();
    QTest::keyClick(dlg->grid, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(prompter.told.isEmpty());
    EXPECT_TRUE(ctx.image == before);

    Show();
    dlg->close(); // the title bar's close
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(ctx.image == before);

    // Edited and typed into, Escape still leaves and stores nothing.
    Show();
    Click(F::RowOf(k30M), F::kRxLower);
    ASSERT_TRUE(dlg->cellEdit->isVisible());
    dlg->cellEdit->setText("27");
    QTest::keyClick(dlg->cellEdit, Qt::Key_Return);
    QTest::keyClick(dlg->grid, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(ctx.image == before);
}

// An edited grid that breaks the close rules: the user corrects it (No) or
// discards the edits (Yes).
TEST_F(FreqRangeDlgTest, AnInvalidEditIsCorrectedOrDiscarded) {
    ctx.AccessUnlocked = true;
    layout::Record(ctx.image, layout::bandTable::kRegion, k60M)
        .Set(layout::bandTable::kRxLower, 7000000);
    layout::Record(ctx.image, layout::bandTable::kRegion, k60M)
        .Set(layout::bandTable::kRxUpper, 8000000);
    const RadioImage before = ctx.image;
    Show();
    Click(F::RowOf(k30M), F::kRxLower);
    dlg->cellEdit->setText("27");
    QTest::keyClick(dlg->cellEdit, Qt::Key_Return);
    prompter.answer = Prompter::Answer::No; // go back and correct
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(prompter.told, QStringList{"|Frequency band is invalid!"});
    EXPECT_TRUE(ctx.image == before);

    // Clearing 60M makes the set valid: the close stores it.
    Click(F::RowOf(k60M), F::kRxLower);
    ASSERT_TRUE(dlg->cellEdit->isVisible());
    dlg->cellEdit->clear();
    QTest::keyClick(dlg->cellEdit, Qt::Key_Return);
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(StoredRxLower(k60M), 0);

    // Discarding: nothing stored.
    ctx.image = before;
    Show();
    Click(F::RowOf(k30M), F::kRxLower);
    dlg->cellEdit->setText("27");
    QTest::keyClick(dlg->cellEdit, Qt::Key_Return);
    prompter.answer = Prompter::Answer::Yes;
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(ctx.image == before);
}

// Storing limits that leave channels outside every band asks first.
TEST_F(FreqRangeDlgTest, ChannelsToBeEmptiedAreConfirmed) {
    ctx.AccessUnlocked = true;
    FillDefaultRecord(ctx.image, RecordOffset(4), 44500000, ctx.bandLimits);
    const RadioImage before = ctx.image;
    Show();
    for (const auto& [col, text] : {std::pair{F::kRxLower, "430"}, std::pair{F::kRxUpper, "440"}}) {
        Click(F::RowOf(k450M), col);
        ASSERT_TRUE(dlg->cellEdit->isVisible());
        dlg->cellEdit->setText(text);
        QTest::keyClick(dlg->cellEdit, Qt::Key_Return);
    }
    prompter.answer = Prompter::Answer::No;
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_TRUE(prompter.asked[0].contains("1 channel(s)")) << prompter.asked[0].toStdString();
    EXPECT_TRUE(ctx.image == before);
    prompter.answer = Prompter::Answer::Yes;
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(IsChannelEmpty(ctx.image, 4));
}

// Typing never moves the current cell (no keyboard search onto "450M").
TEST_F(FreqRangeDlgTest, TypedCharactersDoNotMoveTheCurrentCell) {
    Show(); // locked: no editor opens
    dlg->grid->setFocus();
    dlg->grid->setCurrentCell(F::RowOf(k150M) - 1, F::kRxUpper - 1);
    const int row = dlg->grid->Row();
    for (const char* typed : {"4", "8", "1"}) {
        QTest::keyClicks(dlg->grid, typed);
        EXPECT_EQ(dlg->grid->Row(), row) << typed;
    }
}

} // namespace
} // namespace vmr
