// The channel edit dialog's window: the number box and its spin, the receive
// box creating a channel, the keys it swallows, and storing on close.
#include "editors/channels/qt/ChannelEditDlg.h"
#include "../core/ChannelFormFixture.h"
#include "app/AppContext.h"
#include "app/qt/SpinEdit.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "image/CodeplugFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace vmr {
namespace {

class ChannelEditDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::LoadStartUpState(ctx);
        // An ASSERT inside LoadStartUpState returns only from that helper, so the fatal failure is
        // checked here to stop the test.
        ASSERT_FALSE(HasFatalFailure());
    }
    std::unique_ptr<CChannelEditDlg> Open(int channel) {
        auto d = std::make_unique<CChannelEditDlg>(ctx, channel);
        d->show();
        d->activateWindow();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    QLineEdit* NumberBox(CChannelEditDlg& d) { return d.numberSpin->Edit(); }

    AppContext ctx;
};

TEST_F(ChannelEditDlgTest, SpinWrapsAndTheNumberBoxClamps) {
    auto d = Open(800);
    EXPECT_EQ(NumberBox(*d)->text(), "800");
    d->numberSpin->setFocus();
    // Up from channel 800 wraps round to channel 1, whose stored receive frequency is then shown;
    // Down from 1 wraps back to 800.
    QTest::keyClick(d->numberSpin, Qt::Key_Up);
    EXPECT_EQ(d->form().Channel(), 1);
    EXPECT_EQ(NumberBox(*d)->text(), "1");
    EXPECT_EQ(d->rxEdit->text(), "145.50000");
    QTest::keyClick(d->numberSpin, Qt::Key_Down);
    EXPECT_EQ(d->form().Channel(), 800);

    NumberBox(*d)->selectAll();
    QTest::keyClicks(NumberBox(*d), "9a99"); // digits only, three of them
    EXPECT_EQ(NumberBox(*d)->text(), "999");
    // 999 lies outside the channels, so on leaving the box the dialog stays on channel 800 and the
    // box shows 800 again.
    d->rxEdit->setFocus(); // the box loses the focus
    EXPECT_EQ(d->form().Channel(), 800);
    EXPECT_EQ(NumberBox(*d)->text(), "800");
}

TEST_F(ChannelEditDlgTest, TypingAReceiveFrequencyCreatesTheChannel) {
    auto d = Open(5);
    EXPECT_TRUE(d->rxEdit->isEnabled());
    // On an empty channel only the receive box is enabled; the other fields open once a receive
    // frequency is typed.
    EXPECT_FALSE(d->txEdit->isEnabled());
    EXPECT_FALSE(d->powerCombo->isEnabled());
    d->rxEdit->setFocus();
    QTest::keyClicks(d->rxEdit, "145.02");
    QTest::keyClick(d->rxEdit, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible()); // Enter commits the box and goes no further
    EXPECT_EQ(d->rxEdit->text(), "145.02000");
    // The transmit frequency follows the receive one, and the power and CTCSS lists take their
    // defaults.
    EXPECT_EQ(d->txEdit->text(), "145.02000");
    EXPECT_TRUE(d->powerCombo->isEnabled());
    EXPECT_EQ(d->powerCombo->currentText(), "High");
    EXPECT_EQ(d->ctcssCombo->currentText(), "100.0");
    EXPECT_FALSE(IsChannelEmpty(ctx.image, 5));
}

TEST_F(ChannelEditDlgTest, FieldDependenciesFollowTheLists) {
    auto d = Open(1);
    EXPECT_FALSE(d->signalDecodeCombo->isEnabled());
    d->optionSignalingCombo->setFocus();
    // One step down in the option signalling list selects "2 Tone", which enables the signal
    // decode list and leaves two squelch modes.
    QTest::keyClick(d->optionSignalingCombo, Qt::Key_Down); // "2 Tone"
    EXPECT_EQ(d->optionSignalingCombo->currentText(), "2 Tone");
    EXPECT_TRUE(d->signalDecodeCombo->isEnabled());
    EXPECT_EQ(d->sqlModeCombo->count(), 2);

    d->reverseCheck->setChecked(true);
    QTest::mouseClick(d->talkAroundCheck, Qt::LeftButton);
    EXPECT_TRUE(d->talkAroundCheck->isChecked());
    // Reverse and talk-around exclude each other: checking talk-around clears reverse.
    EXPECT_FALSE(d->reverseCheck->isChecked());
}

TEST_F(ChannelEditDlgTest, EscapeDoesNotCloseAndClosingStores) {
    auto d = Open(1);
    d->nameEdit->setFocus();
    QTest::keyClicks(d->nameEdit, "CALL");
    QTest::keyClick(d->nameEdit, Qt::Key_Escape);
    QTest::keyClick(d->nameEdit, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    d->ctcssCombo->setFocus();
    d->ctcssCombo->lineEdit()->selectAll();
    QTest::keyClicks(d->ctcssCombo->lineEdit(), "88.59");
    d->close(); // the focused box commits, then the channel is stored
    const ChannelRecordView r(ctx.image, RecordOffset(1));
    EXPECT_EQ(r.Name(), "CALL");
    // The CTCSS tone is kept in tenths of a hertz, so the 88.59 typed ends up stored as 885, that
    // is 88.5.
    EXPECT_EQ(r.Ctcss(), 885);
}

// A short tone or code is taken as typed, not completed to the first list
// entry that starts with it, and normalised when the box is left.
TEST_F(ChannelEditDlgTest, ShortTypedTonesAndCodesAreNotCompleted) {
    auto d = Open(1);
    struct Case {
        QComboBox* combo;
        const char* typed;
        const char* shown;
    };
    // The typed text must stay as typed while the box has the focus, such as "7" rather than a
    // longer list entry that starts with 7. Only on leaving the box is it padded to the list's
    // form.
    const Case cases[] = {{d->ctcssCombo, "71", "71.0"},
                          {d->ctcssCombo, "88", "88.0"},
                          {d->dcsCombo, "25", "025"},
                          {d->dcsCombo, "23", "023"},
                          {d->dcsCombo, "7", "007"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.combo->setFocus();
        c.combo->lineEdit()->selectAll();
        QTest::keyClicks(c.combo->lineEdit(), c.typed);
        EXPECT_EQ(c.combo->currentText(), c.typed);
        d->nameEdit->setFocus();
        EXPECT_EQ(c.combo->currentText(), c.shown);
    }
    d->close();
    const ChannelRecordView r(ctx.image, RecordOffset(1));
    // The record keeps the last value typed into each box: CTCSS 88, stored as 880, and DCS 7.
    EXPECT_EQ(r.Ctcss(), 880);
    EXPECT_EQ(r.Dcs(), 7);
}

} // namespace
} // namespace vmr
