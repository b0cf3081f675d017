// The alarm and DTMF views: their bindings, the code grid's editors, and the
// command that alone opens the alarm editor.
#include "ShellTestSupport.h"

#include "app/qt/CellGrid.h"
#include "app/qt/ChildFrame.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "app/qt/SpinEdit.h"
#include "editors/settings/qt/AlarmView.h"
#include "editors/signalling/qt/DtmfView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vmr {

void RegisterEditors(EditorRegistry& registry);

namespace {

constexpr std::size_t kCodes = 0xD760;

TEST(AlarmView, OnlyItsCommandOpensItAndItsListFollowsTheCodeTable) {
    QTemporaryDir dir;
    AppContext ctx;
    test::UseTestFolder(ctx, dir);
    EditorRegistry registry;
    RegisterEditors(registry);
    CMainFrame frame(ctx, registry);
    frame.SetPrompter(std::make_unique<test::ScriptedPrompter>());
    frame.show();

    ctx.image.Fill(kCodes, 16 * 24, 0xFF);
    ctx.image[kCodes + 24 * 2] = 0x00; // row 3, its number starting with "0"
    ctx.image[0xCC76] = 3;
    frame.Command(32782);
    CMyChildFrame* child = frame.EditorFrame(EditorId::Alarm);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), "Alarm");
    auto* view = qobject_cast<CAlarmView*>(child->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->emiCodeList->count(), 2);
    EXPECT_EQ(view->emiCodeList->currentText(), "3");

    // A row made while the view is open shows at its next refresh.
    ctx.image[kCodes + 24 * 10] = 1;
    ctx.image[0xCC76] = 11;
    view->RefreshFromImage();
    EXPECT_EQ(view->emiCodeList->currentText(), "11");

    // The boxes take digits only; a typed cycle count is checked on commit.
    view->cycleSpin->Edit()->selectAll();
    QTest::keyClicks(view->cycleSpin->Edit(), "3x00");
    EXPECT_EQ(view->cycleSpin->Edit()->text(), "300");
    frame.CommitAllViews();
    EXPECT_EQ(ctx.image[0xCC71], 5);
    EXPECT_EQ(ctx.image[0xCC76], 11);
}

class DtmfViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        image.Fill(0, kImageSize, 0xFF);
        image[kCodes + 23] = 0; // row 1: "None", number "12"
        image[kCodes + 0] = 1;
        image[kCodes + 1] = 2;
        view = std::make_unique<CDtmfView>(image);
        view->resize(900, 600);
        view->show();
        QCoreApplication::processEvents();
        page = view->codePage;
    }
    void Click(int row, int col) {
        CCellGrid* grid = page->grid;
        const QRect r = grid->CellRect(row, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->viewport()->mapFrom(grid, r.center()));
    }

    RadioImage image;
    std::unique_ptr<CDtmfView> view;
    CDtmfCodePage* page = nullptr;
};

TEST_F(DtmfViewTest, SettingsAreBoundAndUpperCasedAsTyped) {
    EXPECT_EQ(page->speedList->currentText(), "50");
    EXPECT_EQ(page->delimiterList->currentText(), "D");
    EXPECT_FALSE(page->beepCheck->isVisible());
    QTest::keyClicks(page->selfIdEdit, "12ab*d#");
    EXPECT_EQ(page->selfIdEdit->text(), "12AB#"); // group "*" and delimiter "D" refused
    // Picking the group code's character as delimiter moves the group code.
    const int star = page->delimiterList->findText("*");
    page->delimiterList->setCurrentIndex(star);
    emit page->delimiterList->activated(star); // as a pick by the user
    EXPECT_EQ(page->groupCodeList->currentText(), "D");
    view->CommitToImage();
    EXPECT_EQ(image[0xD6B4], 13);
    EXPECT_EQ(image[0xD6B5], 14);
    EXPECT_EQ(image[0xD6B8 + 2], 10);
}

TEST_F(DtmfViewTest, GridEditorsOpenTypeFirstAndCommitBeforeASave) {
    EXPECT_EQ(page->grid->TextMatrix(1, 2), "12");
    Click(4, 3); // an untyped row starts with its type
    ASSERT_EQ(page->ShownEditor(), page->typeEditor);
    page->typeEditor->setCurrentIndex(2); // "ANI"
    page->grid->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->grid->TextMatrix(4, 2), "000004");
    EXPECT_EQ(page->grid->TextMatrix(4, 3), "DTMF04");

    // Enter in the grid opens the editor of the current cell.
    Click(4, 2);
    ASSERT_EQ(page->ShownEditor(), page->numEditor);
    page->numEditor->selectAll();
    QTest::keyClicks(page->numEditor, "7d*a");
    EXPECT_EQ(page->numEditor->text(), "7*A"); // the delimiter stays out of an ANI number
    // Saved with the editor still open.
    view->CommitToImage();
    EXPECT_EQ(image[kCodes + 24 * 3 + 0], 7);
    EXPECT_EQ(image[kCodes + 24 * 3 + 1], 14);
    EXPECT_EQ(image[kCodes + 24 * 3 + 2], 10);
    EXPECT_EQ(image[kCodes + 24 * 3 + 23], 1);

    Click(1, 1);
    ASSERT_EQ(page->ShownEditor(), page->typeEditor);
    QTest::keyClick(page->grid, Qt::Key_Return);
    EXPECT_TRUE(view->isVisible());
}

TEST_F(DtmfViewTest, LeavingATabStoresItsPage) {
    page->stunCodeEdit->setText("123");
    view->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(image[0xD6C8], 1);
    CDtmfPttIdPage* ptt = view->pttIdPage;
    QTest::keyClicks(ptt->upEdits[2], "ab9x");
    EXPECT_EQ(ptt->upEdits[2]->text(), "AB9");
    ptt->typeLists[2]->setCurrentIndex(2);
    view->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(image[0xD6E0 + 64], 10);
    EXPECT_EQ(image[0xD6B6], 0b00'10'00'00);
}

} // namespace
} // namespace vmr
