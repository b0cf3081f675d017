/*
 * Tests for the two-tone view on an image whose bytes are all 0xFF. The fixture shows the view,
 * waits until it is active, loads it from the image and keeps pointers to its system and contact
 * pages. A system is written to the image only when its tab is left. A decode format chosen in one
 * list is taken out of the others. Contact cells are edited through editors that the grid shows on
 * a click, and `CommitToImage` stores what is still pending.
 */
#include "editors/signalling/qt/TwoToneView.h"

#include "ShellTestSupport.h"
#include "app/Editors.h"
#include "app/qt/CellGrid.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/GridBinding.h"
#include "app/qt/MainFrame.h"
#include "app/qt/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace vmr {
namespace {

using test::Choose;

// Image offsets of the first system and the first contact. Systems are 32 bytes apart, so system 3
// starts at `kSystem1 + 64`. Contacts are 16 bytes apart.
constexpr std::size_t kSystem1 = 0xCF80;
constexpr std::size_t kContact1 = 0xD180;

class T2ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With every byte at 0xFF all records are empty, so the view shows its defaults.
        ctx.image.Fill(0, kImageSize, 0xFF);
        view = std::make_unique<CT2View>(ctx);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->RefreshFromImage();
        system = view->systemPage;
        contact = view->contactPage;
    }
    void ShowContacts() {
        view->Tabs()->setCurrentIndex(1);
        ASSERT_EQ(view->CurrentPage(), contact);
        contact->grid->setFocus();
    }
    // Mouse events go to the grid's viewport, so the cell centre is mapped from grid coordinates
    // into viewport coordinates.
    void ClickCell(int row, int col) {
        CCellGrid* grid = contact->grid;
        const QRect r = grid->CellRect(row, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->viewport()->mapFrom(grid, r.center()));
    }
    QString Cell(int row, int col) const { return contact->grid->TextMatrix(row, col); }

    AppContext ctx;
    std::unique_ptr<CT2View> view;
    CTwoToneSystemPage* system = nullptr;
    CTwoToneContactPage* contact = nullptr;
};

TEST_F(T2ViewTest, SystemPageShowsSixteenTabsAndStoresTheSystemLeft) {
    ASSERT_EQ(view->PageCount(), 2);
    EXPECT_EQ(view->Tabs()->tabText(0), "System");
    EXPECT_EQ(view->Tabs()->tabText(1), "Contact");
    ASSERT_EQ(system->systemTabs->count(), 16);
    EXPECT_EQ(system->systemTabs->tabText(15), "16");
    EXPECT_FALSE(system->beepCheck->isVisible());
    EXPECT_TRUE(system->sideToneCheck->isVisible());

    // Typing: tones take digits and a decimal point or comma only; leaving
    // the box normalises (35.00 Hz is out of range: the default).
    system->numberEdits[TwoToneSystemForm::ToneA]->setFocus();
    QLineEdit* toneA = system->numberEdits[TwoToneSystemForm::ToneA]->Edit();
    toneA->selectAll();
    QTest::keyClicks(toneA, "35x,00");
    EXPECT_EQ(toneA->text(), "35,00");
    system->aliasEdit->setFocus();
    // Leaving the box normalises it. The 'x' was already refused while typing, and 35.00 is out of
    // range, so the default 321.7 is shown.
    EXPECT_EQ(toneA->text(), "321.7");
    QTest::keyClicks(system->aliasEdit, "ab-1");
    EXPECT_EQ(system->aliasEdit->text(), "AB-1");

    // Leaving system 1 stores its alias, padded with 0xFF. The alias box now shows system 3, which
    // is still empty.
    system->systemTabs->setCurrentIndex(2);
    EXPECT_EQ(std::memcmp(ctx.image.data() + kSystem1, "AB-1", 4), 0);
    EXPECT_EQ(ctx.image[kSystem1 + 4], 0xFF);
    EXPECT_EQ(ctx.image[kSystem1 + 64], 0xFF); // system 3 untouched until left
    EXPECT_EQ(system->aliasEdit->text(), "");

    system->systemTabs->setCurrentIndex(0);
    EXPECT_EQ(system->aliasEdit->text(), "AB-1");
    // Offset 24 of a system holds decode 1. Its default "A-B" is stored as 0x12.
    EXPECT_EQ(ctx.image[kSystem1 + 64 + 24], 0x12); // system 3 stored on leaving
}

// Decode 1 has no "Off" entry. Once decode 2 takes "C-A", that format is gone from lists 1 and 4.
TEST_F(T2ViewTest, ChoosingADecodeFormatTakesItFromTheOtherLists) {
    QComboBox* decode1 = system->formatLists[0];
    QComboBox* decode2 = system->formatLists[1];
    EXPECT_EQ(decode1->currentText(), "A-B");
    EXPECT_EQ(decode1->findText("Off"), -1);
    EXPECT_EQ(decode2->findText("A-B"), -1);
    Choose(decode2, "C-A");
    EXPECT_EQ(decode1->findText("C-A"), -1);
    EXPECT_EQ(system->formatLists[3]->findText("C-A"), -1);
    EXPECT_EQ(decode2->currentText(), "C-A");
    Choose(system->responseLists[1], "Reply");
    view->CommitToImage();
    EXPECT_EQ(ctx.image[kSystem1 + 25], 0x31);
    EXPECT_EQ(ctx.image[kSystem1 + 28], 0xFB); // decode 2: 2, the others 3 as loaded
}

TEST_F(T2ViewTest, ContactGridFillsRowsShadesSingleAndShowsTheRange) {
    ShowContacts();
    EXPECT_EQ(contact->rangeLabel->text(), "Tone range: 288 - 3116Hz");
    EXPECT_EQ(contact->grid->TextMatrix(0, 1), "First");

    // Row 0 is the header, so row 9 is contact 9. Clicking the alias column of an empty row opens
    // the editor for its first tone instead.
    ClickCell(9, 5); // an empty row edits its "First"
    ASSERT_EQ(contact->ShownEditor(), contact->toneEdit);
    QTest::keyClicks(contact->toneEdit, "3500");
    QTest::keyClick(contact->toneEdit, Qt::Key_Return);
    EXPECT_EQ(contact->ShownEditor(), nullptr);
    // 3500 is above the range, so both tones are set to 3116.0, the top of it. Format "Two",
    // system 1 and the alias "2T-09" are filled in as well.
    EXPECT_EQ(Cell(9, 1), "3116.0");
    EXPECT_EQ(Cell(9, 2), "3116.0");
    EXPECT_EQ(Cell(9, 3), "Two");
    EXPECT_EQ(Cell(9, 4), "1");
    EXPECT_EQ(Cell(9, 5), "2T-09");

    ClickCell(9, 3);
    ASSERT_EQ(contact->ShownEditor(), contact->formatList);
    Choose(contact->formatList, "Single");
    contact->grid->setFocus();
    EXPECT_EQ(Cell(9, 3), "Single");
    // "Single" shades the second-tone column, and a click on it then opens no editor.
    EXPECT_EQ(contact->grid->CellBackColor(9, 2), CGridBinding::ShadeColor());
    ClickCell(9, 2);
    EXPECT_EQ(contact->ShownEditor(), nullptr);

    ClickCell(9, 4);
    ASSERT_EQ(contact->ShownEditor(), contact->systemList);
    EXPECT_EQ(contact->systemList->currentText(), "1");
    Choose(contact->systemList, "7");
    contact->grid->setFocus();

    view->CommitToImage();
    // Contact 9 is record index 8: 16 bytes times 8 from the first contact.
    const std::size_t c = kContact1 + 16 * 8;
    // The tone is stored in tenths of a hertz: 3116.0 Hz becomes 31160.
    EXPECT_EQ(ctx.image.Word(c + 8), 31160);
    EXPECT_EQ(ctx.image[c + 12], 1);
    EXPECT_EQ(ctx.image[c + 13], 7);
    EXPECT_EQ(ctx.image[kContact1 + 12], 0); // an empty contact
    EXPECT_EQ(ctx.image[kContact1 + 13], 1);
}

// The editor registry's command for the two-tone editor opens a `CT2View` on its system page. The
// alias box shows "2T-S01".
TEST(T2ViewRegistration, TheTreeCommandOpensTheTwoToneView) {
    QTemporaryDir dir;
    AppContext ctx;
    test::UseTestFolder(ctx, dir);
    EditorRegistry registry;
    RegisterEditors(registry);
    CMainFrame frame(ctx, registry);
    frame.show();
    frame.Command(InfoOf(EditorId::TwoTone).commandId);
    auto* view = dynamic_cast<CT2View*>(frame.ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentPage(), view->systemPage);
    EXPECT_EQ(view->systemPage->aliasEdit->text(), "2T-S01");
}

} // namespace
} // namespace vmr
