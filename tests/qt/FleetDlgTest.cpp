// Program → "Write to several radios…" through the main window against two
// simulated radios: ports checked and typed in, a per-radio table, one
// progress bar and result per radio, the backups, and the GUI kept turning.
#include "link/qt/FleetDlg.h"
#include "ShellTestSupport.h"
#include "TransferSim.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "image/layout/Layout.h"
#include "image/layout/Text.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vmr {
namespace {

// Every byte is 0xFF except the read-protection byte, which is cleared; both simulated radios
// start from this image.
RadioImage Blank() {
    RadioImage m;
    m.Fill(0, kImageSize, 0xFF);
    m[addr::kReadProtection] = 0;
    return m;
}

// The radio's memory as its write left it (saved before the read-back began).
std::string SelfIdOf(const test::SimRadio& radio) {
    // A file that is missing or of the wrong size gives "(no image)", so the assertion fails with
    // a readable value and does not throw.
    QFile f(radio.SavedPath());
    const QByteArray saved = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (saved.size() != static_cast<int>(kImageSize)) return "(no image)";
    RadioImage image;
    std::copy(saved.begin(), saved.end(), image.data());
    return layout::ShownValue(image.data() + layout::dtmf::kSettings.base, layout::dtmf::kSelfId)
        .text;
}

// Two simulated radios are written from one table through the Program menu, with verification on.
// Each radio gets its own self ID and its own backup, while the open document stays unchanged.
TEST(FleetDialog, WritesEachRadioWithItsOwnRowFromTheProgramMenu) {
    test::SimRadio first(Blank());
    test::SimRadio second(Blank());
    ASSERT_FALSE(first.Device().isEmpty());
    ASSERT_FALSE(second.Device().isEmpty());
    QTemporaryDir dir;
    AppContext ctx;
    test::UseTestFolder(ctx, dir);
    ctx.settings.DataDir = dir.filePath("DATA").toStdString();
    // The program's port is the first radio, so the dialog starts with it checked; the second is
    // added by typing in the dialog.
    ctx.settings.ComPort = first.Device().toStdString();
    ctx.settings.VerifyAfterWrite = true;
    EditorRegistry registry;
    registry.RegisterView(
        EditorId::Dtmf,
        [](AppContext& c, QWidget*) { return new test::ByteView(c.image, 0xE001, 32784); },
        {.main = true});
    CMainFrame frame(ctx, registry);
    // The dialog as the program makes it, but offering no system ports: the
    // simulated radios are on pseudo-terminals, which the system does not list.
    frame.SetFleetDialog([](AppContext& c, QWidget* parent) {
        // exec is modal and blocks inside item->trigger(), so all input to the dialog comes from
        // the timer below.
        CFleetDlg dialog(c, {}, {}, parent);
        dialog.exec();
    });
    frame.show();

    const QString table = dir.filePath("fleet.csv");
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each table row selects a radio by its port and gives the dtmf.self_ID value written to
        // that radio alone.
        f.write(("port,dtmf.self_ID\n" + first.Device() + ",101\n" + second.Device() + ",102\n")
                    .toUtf8());
    }

    QAction* item = nullptr;
    for (QAction* menu : frame.menuBar()->actions())
        if (menu->text() == "&Program")
            for (QAction* a : menu->menu()->actions())
                if (a->text() == QStringLiteral("Write to several radios…")) item = a;
    ASSERT_NE(item, nullptr);

    QString summary;
    int ticksWhileRunning = 0;
    bool started = false;
    QElapsedTimer clock;
    clock.start();
    QTimer driver;
    // Runs every 20 ms while the dialog is modal. The first tick adds the second port, sets the
    // table and presses start; later ticks count while the form runs; the first tick after that
    // reads the summary and presses exit.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<CFleetDlg*>(QApplication::activeModalWidget());
        if (!dlg) return;
        if (clock.elapsed() > 90000) { // a loaded machine; never hang
            dlg->reject();
            return;
        }
        if (!started) {
            auto* add = dlg->findChild<QLineEdit*>("addPort");
            add->setFocus();
            QTest::keyClicks(add, second.Device());
            QTest::keyClick(add, Qt::Key_Return);
            dlg->findChild<QLineEdit*>("table")->setText(table);
            dlg->findChild<QPushButton*>("start")->click();
            started = true;
            return;
        }
        // Each counted tick proves the event loop ran during the write; more than 5 means at least
        // about 100 ms of ticks at 20 ms each.
        if (dlg->Form().Running()) {
            ++ticksWhileRunning; // the event loop turns while the radios are written
            return;
        }
        summary = dlg->SummaryText();
        dlg->findChild<QPushButton*>("exit")->click();
    });
    driver.start(20);
    item->trigger();
    // trigger returns only after the dialog has closed, so the timer is stopped before anything is
    // checked.
    driver.stop();

    EXPECT_EQ(summary.toStdString(), "2 of 2 radios written and verified") << summary.toStdString();
    EXPECT_GT(ticksWhileRunning, 5);
    EXPECT_EQ(SelfIdOf(first), "101");
    EXPECT_EQ(SelfIdOf(second), "102");
    // One backup per radio, each named after the model and the device's file name.
    const QStringList backups =
        QDir(dir.filePath("DATA/Backups")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(backups.size(), 2) << backups.join(' ').toStdString();
    for (const QString& device : {first.Device(), second.Device()}) {
        const QString label = "VMR-417-" + QFileInfo(device).fileName() + "-";
        EXPECT_TRUE(std::any_of(backups.begin(), backups.end(), [&](const QString& b) {
            return b.startsWith(label);
        })) << label.toStdString();
    }
    // The document itself is what it was: the rows went to the radios only.
    EXPECT_NE(
        layout::ShownValue(ctx.image.data() + layout::dtmf::kSettings.base, layout::dtmf::kSelfId)
            .text,
        "101");
}

// A table naming an unknown field stops Start before any radio is written. The summary gives the
// line and column and says that nothing was written.
TEST(FleetDialog, ABadTableStopsTheStartAndNamesItsPlace) {
    QTemporaryDir dir;
    AppContext ctx;
    test::UseTestFolder(ctx, dir);
    ctx.settings.ComPort = "/dev/ttyUSB7";
    const QString table = dir.filePath("bad.csv");
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("port,dtmf.selfie\n/dev/ttyUSB7,1\n");
    }
    // This adapter stands in for the system's port list. It becomes row 0, unchecked, described by
    // product, vendor:product and serial; the program's configured port follows as a checked row
    // 1.
    SerialPortInfo adapter;
    adapter.path = "/dev/ttyUSB3";
    adapter.usb = true;
    adapter.vendorId = "0403";
    adapter.productId = "6001";
    adapter.product = "FT232R USB UART";
    adapter.serial = "A10KZ3Q1";
    CFleetDlg dialog(ctx, {adapter}, {});
    auto* radios = dialog.findChild<QTableWidget*>("radios");
    ASSERT_EQ(radios->rowCount(), 2);
    EXPECT_EQ(radios->item(0, 1)->text().toStdString(),
              "FT232R USB UART (0403:6001, serial A10KZ3Q1)");
    EXPECT_EQ(radios->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(radios->item(1, 0)->text().toStdString(), "/dev/ttyUSB7"); // the program's port
    EXPECT_EQ(radios->item(1, 0)->checkState(), Qt::Checked);
    dialog.findChild<QLineEdit*>("table")->setText(table);
    dialog.findChild<QPushButton*>("start")->click();
    // Start was refused, so the form never began to run.
    EXPECT_FALSE(dialog.Form().Running());
    const std::string text = dialog.SummaryText().toStdString();
    EXPECT_NE(text.find("line 2, column 2: unknown field \"dtmf.selfie\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("No radio was written."), std::string::npos) << text;
}

} // namespace
} // namespace vmr
