/*
 * Tests the five-tone signalling view on its own, filled from the default data file, and then
 * opened through the main window. The standard list fills or clears the tone boxes, and the repeat
 * and group lists give way to each other. The boxes filter typed digits, number boxes are
 * normalised, and switching contact groups stores and refills. Where storage is checked, the tests
 * call CommitToImage or switch contacts and then read single image bytes at fixed offsets.
 */
#include "editors/signalling/qt/FiveToneView.h"

#include "ShellTestSupport.h"
#include "app/Editors.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "app/qt/SpinEdit.h"
#include "image/CodeplugFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vmr {
namespace {

using test::Choose;

// Bases of the image regions the assertions read; each check compares one byte at a base plus a
// small displacement.
constexpr std::size_t kCopy = 0xD280;
constexpr std::size_t kSettings = 0xD2A8;
constexpr std::size_t kContact1 = 0xD2D0;

using F = FiveToneForm;

class T5ViewTest : public ::testing::Test {
protected:
    // The view must be the active window before any typing, so that QTest key clicks reach the
    // focused box; RefreshFromImage then fills every widget from the loaded default data.
    void SetUp() override {
        ASSERT_TRUE(
            LoadDefaultData(std::string(VMR_BIN_DIR) + "/Default.dat", ctx.image, ctx.tones));
        view = std::make_unique<CT5View>(ctx.image, ctx.tones);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->RefreshFromImage();
    }
    // Retype empties the box with select-all and Backspace before typing, so the box's key filter
    // judges each new character on its own and none of the old text remains.
    void Retype(QLineEdit* edit, const QString& keys) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
    }

    AppContext ctx;
    std::unique_ptr<CT5View> view;
};

TEST_F(T5ViewTest, StandardListsAndTonesFollowTheForm) {
    EXPECT_EQ(view->standardList->count(), 16);
    EXPECT_EQ(view->standardList->currentText(), "ZVEI1");
    EXPECT_FALSE(view->functionNameEdit->isVisible());
    EXPECT_FALSE(view->toneEdits[0]->isEnabled());
    EXPECT_EQ(view->toneEdits[10]->Edit()->text(), "2800.0");

    Choose(view->standardList, "USER DEFINDE");
    EXPECT_TRUE(view->toneEdits[0]->isEnabled());
    Choose(view->standardList, "ZVEI3");
    EXPECT_EQ(view->toneEdits[11]->Edit()->text(), "");
    // Worked: with repeat at E, choosing E for the group sets repeat back to A; choosing E for
    // repeat then sets the group to A, so the two lists never hold the same digit.
    Choose(view->repeatList, "E");
    Choose(view->groupList, "E"); // the repeat list gives way
    EXPECT_EQ(view->groupList->currentText(), "E");
    EXPECT_EQ(view->repeatList->currentText(), "A");
    Choose(view->repeatList, "E");
    EXPECT_EQ(view->groupList->currentText(), "A");

    // Digits without a tone, and the repeat digit, cannot be typed.
    Retype(view->codeEdit, "1b2e3a");
    EXPECT_EQ(view->codeEdit->text(), "123A");
    Retype(view->beginIdEdit, "1b2e3f");
    EXPECT_EQ(view->beginIdEdit->text(), "1B2E3F");
    Retype(view->selfIdEdit, "1b2");
    EXPECT_EQ(view->selfIdEdit->text(), "12");

    // The three bytes checked here are read only after CommitToImage; nothing typed above reaches
    // the image before it.
    view->CommitToImage();
    EXPECT_EQ(ctx.image[kCopy], 2);
    EXPECT_EQ(ctx.image[kCopy + 3], 14);
    EXPECT_EQ(ctx.image[kContact1 + 3], 10);
}

// A number box is normalised at two moments: when focus leaves it (125 becomes 120), and by
// CommitToImage while it still has focus (999 becomes 10). The commit then stores the normalised
// value.
TEST_F(T5ViewTest, NumbersAreNormalisedWhenLeftAndWhenCommittedWhileTyped) {
    QLineEdit* pre = view->numberEdits[F::PreCarrier]->Edit();
    Retype(pre, "125");
    view->selfIdEdit->setFocus();
    EXPECT_EQ(pre->text(), "120");

    QLineEdit* reset = view->numberEdits[F::AutoReset]->Edit();
    Retype(reset, "999");
    view->CommitToImage(); // the box still has the focus
    EXPECT_EQ(reset->text(), "10");
    EXPECT_EQ(ctx.image[kSettings + 0x21], 10);
    EXPECT_EQ(ctx.image[kSettings], 12);
}

// Choosing another contact group writes the edited contact into the image first (its alias byte
// becomes 'H') and then refills the boxes from the new contact. An emptied code box shows 12345
// again for contact 1 but stays empty for contact 2.
TEST_F(T5ViewTest, ContactsSwitchAndRefill) {
    Retype(view->aliasEdit, "home");
    EXPECT_EQ(view->aliasEdit->text(), "HOME");
    Retype(view->codeEdit, "5");
    QTest::keyClick(view->codeEdit, Qt::Key_Backspace);
    view->beginIdEdit->setFocus();
    EXPECT_EQ(view->codeEdit->text(), "12345");
    EXPECT_FALSE(view->messageEdit->isEnabled());
    Choose(view->codeTypeList, "Message");
    EXPECT_TRUE(view->messageEdit->isEnabled());

    Choose(view->contactGroupList, "2");
    EXPECT_EQ(ctx.image[kContact1 + 8], 'H');
    EXPECT_EQ(ctx.image[kContact1], 1);
    EXPECT_EQ(ctx.image[kContact1 + 15], 2);
    EXPECT_EQ(view->aliasEdit->text(), "2T-S02");
    Retype(view->codeEdit, "5");
    QTest::keyClick(view->codeEdit, Qt::Key_Backspace);
    view->beginIdEdit->setFocus();
    EXPECT_EQ(view->codeEdit->text(), "");
}

// Goes through the real registry and main window: the command in the FiveTone editor's info must
// make a CT5View the active view, already filled from the document.
TEST(T5ViewRegistration, TheTreeCommandOpensTheFiveToneView) {
    QTemporaryDir dir;
    AppContext ctx;
    test::UseTestFolder(ctx, dir);
    EditorRegistry registry;
    RegisterEditors(registry);
    CMainFrame frame(ctx, registry);
    frame.show();
    frame.Command(InfoOf(EditorId::FiveTone).commandId);
    auto* view = dynamic_cast<CT5View*>(frame.ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->standardList->currentText(), "ZVEI1");
    EXPECT_EQ(view->aliasEdit->text(), "2T-S01");
}

} // namespace
} // namespace vmr
