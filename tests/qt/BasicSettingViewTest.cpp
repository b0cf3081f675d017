/*
 * Widget tests for the basic settings view, driven through its Option, TOT and Key tabs. Each test
 * starts from an image filled with 0xFF, with the 0x24 bytes from 0xCC18 zeroed, byte 0xCC2F set
 * to 7 and word 0xCC28 set to 3300; the view is then shown and refreshed from that image. The
 * tests type into or choose from its boxes, then commit, or leave a tab, and read the stored bytes
 * back.
 */
#include "editors/settings/qt/BasicSettingView.h"

#include "ShellTestSupport.h"
#include "app/Editors.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "app/qt/SpinEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vmr {
namespace {

using test::Choose;

using O = BasicOptionForm;

// The view is shown and must become the active window before the refresh, so that focus changes
// and typed keys reach its boxes.
class BasicSettingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.image.Fill(0, kImageSize, 0xFF);
        ctx.image.Fill(0xCC18, 0x24, 0x00);
        ctx.image[0xCC2F] = 7;
        ctx.image.SetWord(0xCC28, 3300);
        view = std::make_unique<CBasicSettingView>(ctx);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->RefreshFromImage();
    }
    QComboBox* List(O::List l) const {
        return view->optionPage->lists[static_cast<std::size_t>(l)];
    }

    AppContext ctx;
    std::unique_ptr<CBasicSettingView> view;
};

TEST_F(BasicSettingViewTest, ThreeTabsWithTheirOwnHelpAndOnlyTheShownOptions) {
    ASSERT_EQ(view->PageCount(), 3);
    EXPECT_EQ(view->Tabs()->tabText(0), "Option");
    EXPECT_EQ(view->Tabs()->tabText(1), "TOT");
    EXPECT_EQ(view->Tabs()->tabText(2), "Key");
    EXPECT_EQ(view->HelpContext(), 151);
    for (int l = 0; l < O::kLists; ++l)
        EXPECT_EQ(List(static_cast<O::List>(l))->isVisible(), l < O::kFirstHidden) << l;
    EXPECT_EQ(List(O::AutoPowerOff)->count(), 5);
    EXPECT_EQ(List(O::SpanExitDelay)->itemText(50), "5.0");
    view->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(view->HelpContext(), 146);
    view->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(view->HelpContext(), 175);
}

// Typing "1x6" keeps only the digits, giving "16". Leaving the box brings it down to 15. One step
// up from 15 wraps round to 1.
TEST_F(BasicSettingViewTest, OptionBoxesValidateOnLeavingAndAtCommit) {
    COptionPage* page = view->optionPage;
    QLineEdit* volume = page->volumeSpin->Edit();
    page->volumeSpin->setFocus();
    volume->selectAll();
    QTest::keyClicks(volume, "1x6");
    EXPECT_EQ(volume->text(), "16");
    page->scramblerEdit->setFocus();
    EXPECT_EQ(volume->text(), "15");
    page->volumeSpin->stepBy(1);
    EXPECT_EQ(volume->text(), "1");

    page->scramblerEdit->selectAll();
    QTest::keyClicks(page->scramblerEdit, "2599");
    Choose(List(O::AutoPowerOff), "1.5");
    // Committing checks the scrambler box even though it still has the focus: the typed 2599 is
    // turned away and the box shows 3300 again.
    view->CommitToImage(); // the scrambler box was never left
    EXPECT_EQ(page->scramblerEdit->text(), "3300");
    EXPECT_EQ(ctx.image.Word(0xCC28), 3300);
    EXPECT_EQ(ctx.image[0xCC2F], 1);
    EXPECT_EQ(ctx.image[0xCC21], 15);
}

TEST_F(BasicSettingViewTest, PriorityListFollowsTheChannelsAtEveryRefresh) {
    // Channel records lie 32 bytes apart from 0x0100, so channel 12's record starts at 0x0100 + 32
    // × 11, and this writes byte 3 of it.
    ctx.image[0x0100 + 32 * 11 + 3] = 0x01; // bank A channel 12 now in use
    ctx.image.SetWord(0xCC18, 12);
    view->RefreshFromImage();
    EXPECT_EQ(List(O::LeftPriority)->currentText(), "12");
    view->CommitToImage();
    EXPECT_EQ(ctx.image.Word(0xCC18), 12);
}

// Stepping down once from "Off" wraps to 30. The typed rekey of 45 ends up stored as 30 once the
// tab is left.
TEST_F(BasicSettingViewTest, TotAndKeyTabsStoreWhenLeft) {
    view->Tabs()->setCurrentIndex(1);
    CTotPage* tot = view->totPage;
    EXPECT_EQ(tot->spins[BasicTotForm::Tot]->Edit()->text(), "Off");
    tot->spins[BasicTotForm::Tot]->stepBy(-1);
    EXPECT_EQ(tot->spins[BasicTotForm::Tot]->Edit()->text(), "30");
    QLineEdit* rekey = tot->spins[BasicTotForm::Rekey]->Edit();
    tot->spins[BasicTotForm::Rekey]->setFocus();
    rekey->selectAll();
    QTest::keyClicks(rekey, "45");
    view->Tabs()->setCurrentIndex(2); // leaving the tab commits it
    EXPECT_EQ(ctx.image[0xCC30], 30);
    EXPECT_EQ(ctx.image[0xCC32], 30);

    CKeyPage* keys = view->keyPage;
    EXPECT_EQ(keys->keys[0]->currentText(), "Off");
    EXPECT_EQ(keys->keys[0]->count(), 13);
    Choose(keys->keys[1], "SCAN");
    view->CommitToImage();
    EXPECT_EQ(ctx.image[0xCC39], 1);
}

// The tree command opens the view on its Option page, already filled from the image that the test
// folder provides.
TEST(BasicSettingViewRegistration, TheTreeCommandOpensTheBasicSettingView) {
    QTemporaryDir dir;
    AppContext ctx;
    test::UseTestFolder(ctx, dir);
    EditorRegistry registry;
    RegisterEditors(registry);
    CMainFrame frame(ctx, registry);
    frame.show();
    frame.Command(InfoOf(EditorId::BasicSetting).commandId);
    auto* view = dynamic_cast<CBasicSettingView*>(frame.ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentPage(), view->optionPage);
    EXPECT_EQ(view->optionPage->scramblerEdit->text(), QString::number(ctx.image.Word(0xCC28)));
}

} // namespace
} // namespace vmr
