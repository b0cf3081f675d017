// The VFO dialog's window: tabs from the band flags, storing on a tab change
// and on close.
#include "editors/channels/qt/VfoDlg.h"
#include "../core/ChannelFormFixture.h"
#include "app/AppContext.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "editors/channels/VfoForm.h"
#include "image/CodeplugFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace vmr {

namespace ch = layout::channel;
namespace {

// Loads the start-up state and stops if that failed. Then it shows the dialog and waits until it
// is active. `Vfo(i)` views the record at `VfoOffset(i)`.
class VfoDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::LoadStartUpState(ctx);
        ASSERT_FALSE(HasFatalFailure());
        dlg = std::make_unique<CVfoDlg>(ctx);
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
    ChannelRecordView Vfo(int i) const { return ChannelRecordView(ctx.image, VfoOffset(i)); }

    AppContext ctx;
    std::unique_ptr<CVfoDlg> dlg;
};

TEST_F(VfoDlgTest, TabsAndTheirRecords) {
    QStringList texts;
    for (int i = 0; i < dlg->tabs->count(); ++i) texts << dlg->tabs->tabText(i);
    // Only these seven tabs appear. Frequencies are stored in units of 10 Hz, so 29.5 MHz is
    // 2950000.
    EXPECT_EQ(texts, (QStringList{"30M", "50M", "150M", "450M", "850M", "150M R", "450M R"}));
    EXPECT_EQ(dlg->rxEdit->text(), "28.00000");

    dlg->rxEdit->setFocus();
    dlg->rxEdit->selectAll();
    QTest::keyClicks(dlg->rxEdit, "29.5");
    QTest::keyClick(dlg->rxEdit, Qt::Key_Return); // nothing: commits on leaving only
    EXPECT_EQ(dlg->rxEdit->text(), "29.5");
    EXPECT_TRUE(dlg->isVisible());
    // Changing the tab stores the "30M" record, `Vfo(0)`. Tab index 2 ("150M") edits `Vfo(4)`, so
    // a tab's index is not its record number.
    dlg->tabs->setCurrentIndex(2); // "150M"
    EXPECT_EQ(Vfo(0).RxFreq(), 2950000);
    EXPECT_EQ(dlg->rxEdit->text(), "136.00000");

    dlg->rxEdit->setFocus();
    dlg->rxEdit->selectAll();
    QTest::keyClicks(dlg->rxEdit, "118.1");
    dlg->stepCombo->setFocus(); // the air band is accepted on this tab
    EXPECT_EQ(dlg->rxEdit->text(), "118.10000");
    dlg->close();
    // Closing the dialog stores the tab that is open. Receive and transmit both take 118.1 MHz.
    EXPECT_EQ(Vfo(4).RxFreq(), 11810000);
    EXPECT_EQ(Vfo(4).TxFreq(), 11810000);
}

TEST_F(VfoDlgTest, OffsetDirectionEnablesTheOffsetBox) {
    dlg->tabs->setCurrentIndex(3); // "450M"
    EXPECT_FALSE(dlg->offsetEdit->isEnabled());
    dlg->rxEdit->setFocus();
    dlg->rxEdit->selectAll();
    QTest::keyClicks(dlg->rxEdit, "438.5");
    dlg->offsetDirectionCombo->setFocus();
    QTest::keyClick(dlg->offsetDirectionCombo, Qt::Key_Down); // "-"
    EXPECT_TRUE(dlg->offsetEdit->isEnabled());
    dlg->close();
    EXPECT_EQ(Vfo(7).RxFreq(), 43850000);
    // The "-" direction is stored as 1, and the transmit frequency is the receive frequency less
    // the offset.
    EXPECT_EQ(Vfo(7).Get(ch::kOffsetDirection), 1);
    EXPECT_EQ(Vfo(7).TxFreq(), Vfo(7).RxFreq() - Vfo(7).OffsetFreq());
}

// While typing, a combo box keeps exactly what was typed. Leaving it completes the value: "71"
// becomes "71.0" and "7" becomes "007".
TEST_F(VfoDlgTest, ShortTypedTonesAndCodesAreNotCompleted) {
    auto* ctcss = dlg->findChild<QComboBox*>("CTCSS tone");
    auto* dcs = dlg->findChild<QComboBox*>("DCS code");
    ASSERT_TRUE(ctcss && dcs);
    struct Case {
        QComboBox* combo;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {ctcss, "71", "71.0"}, {ctcss, "88", "88.0"}, {dcs, "25", "025"}, {dcs, "7", "007"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.combo->setFocus();
        c.combo->lineEdit()->selectAll();
        QTest::keyClicks(c.combo->lineEdit(), c.typed);
        EXPECT_EQ(c.combo->currentText(), c.typed);
        dlg->rxEdit->setFocus();
        EXPECT_EQ(c.combo->currentText(), c.shown);
    }
    dlg->close();
    // Each kind of code keeps its last value: CTCSS 88.0 is stored in tenths as 880, and DCS "007"
    // as 7.
    EXPECT_EQ(Vfo(0).Ctcss(), 880);
    EXPECT_EQ(Vfo(0).Dcs(), 7);
}

} // namespace
} // namespace vmr
