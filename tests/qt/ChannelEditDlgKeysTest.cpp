// The channel edit dialog's number box: Enter there is discarded; the typed
// channel is shown only when the box loses the focus.
#include "../core/ChannelFormFixture.h"
#include "app/AppContext.h"
#include "app/qt/SpinEdit.h"
#include "editors/channels/qt/ChannelEditDlg.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace vmr {
namespace {

TEST(ChannelEditDlgKeys, EnterInTheNumberBoxIsDiscarded) {
    AppContext ctx;
    testing::LoadStartUpState(ctx);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CChannelEditDlg d(ctx, 1);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));

    QLineEdit* box = d.numberSpin->Edit();
    d.numberSpin->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "5");
    d.rxEdit->setText("146.00000"); // channel 1's box, not yet stored
    QTest::keyClick(d.numberSpin, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.form().Channel(), 1);
    EXPECT_EQ(box->text(), "5");
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(1)).RxFreq(), 14550000);

    d.txEdit->setFocus(); // leaving the box moves to the typed channel
    EXPECT_EQ(d.form().Channel(), 5);
    EXPECT_EQ(d.rxEdit->text(), "");
}

} // namespace
} // namespace vmr
