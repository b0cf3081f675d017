// The scan channel window: the ten tabs and their records, the receive box's
// commit on Enter anywhere, and a tab change storing what is being typed.
#include "editors/channels/qt/ScanChView.h"
#include "../core/ChannelFormFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vmr {
namespace {

class ScanChViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::LoadStartUpState(ctx);
        ASSERT_FALSE(HasFatalFailure());
        view = std::make_unique<CScanChView>(ctx);
        view->resize(720, 580);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    ChannelRecordView Entry(int t) const {
        return ChannelRecordView(ctx.image, ScanChForm::EntryOffset(t));
    }

    AppContext ctx;
    std::unique_ptr<CScanChView> view;
};

TEST_F(ScanChViewTest, TabsFieldsAndTheEnterKey) {
    QStringList texts;
    for (int i = 0; i < view->tabs->count(); ++i) texts << view->tabs->tabText(i);
    EXPECT_EQ(texts, (QStringList{"L1", "U1", "L2", "U2", "L3", "U3", "L4", "U4", "L5", "U5"}));
    EXPECT_EQ(view->tabs->currentIndex(), 0);
    EXPECT_TRUE(view->rxEdit->isEnabled());
    EXPECT_FALSE(view->txEdit->isEnabled());
    EXPECT_FALSE(view->stepCombo->isVisible());

    view->rxEdit->setFocus();
    QTest::keyClicks(view->rxEdit, "145.02");
    QTest::keyClick(view->rxEdit, Qt::Key_Return);
    EXPECT_EQ(view->rxEdit->text(), "145.02000");
    EXPECT_EQ(view->txEdit->text(), "145.02000");
    EXPECT_EQ(view->powerCombo->currentText(), "High");
    EXPECT_TRUE(view->nameEdit->isEnabled());
    EXPECT_EQ(Entry(0).RxFreq(), 14502000);

    // Enter in another box commits the receive box too.
    view->rxEdit->selectAll();
    QTest::keyClicks(view->rxEdit, "146.0070");
    view->nameEdit->setFocus();
    EXPECT_EQ(view->rxEdit->text(), "146.00625"); // by losing the focus
    view->rxEdit->setFocus();
    view->rxEdit->selectAll();
    QTest::keyClicks(view->rxEdit, "600");
    QTest::keyClick(view->powerCombo, Qt::Key_Return);
    EXPECT_EQ(view->rxEdit->text(), "146.00625");
}

TEST_F(ScanChViewTest, ATabChangeStoresWhatIsBeingTyped) {
    view->tabs->setCurrentIndex(5); // "U3"
    view->rxEdit->setFocus();
    QTest::keyClicks(view->rxEdit, "435.0125");
    view->tabs->setCurrentIndex(6);
    EXPECT_EQ(view->rxEdit->text(), "");
    ASSERT_FALSE(Entry(5).IsEmpty());
    EXPECT_EQ(Entry(5).RxFreq(), 43501250);
    EXPECT_EQ(ScanChForm::EntryOffset(5), 0xC9A0u);

    // A commit from the main window, the box still focused.
    view->rxEdit->setFocus();
    QTest::keyClicks(view->rxEdit, "146.52");
    view->CommitToImage();
    EXPECT_EQ(Entry(6).RxFreq(), 14652000);
    EXPECT_EQ(Entry(6).TxFreq(), 14652000);
    EXPECT_EQ(view->txEdit->text(), "146.52000");
}

} // namespace
} // namespace vmr
