/*
 * Runs the main window with every registered editor and checks the help system end to end. F1, the
 * Help buttons and the Help menu open the built-in manual at the page, and on tabbed editors the
 * section, of whatever holds the focus, modal dialogs included. The manual's search, links and
 * contents keep it on its own pages, and its window is kept on the screen. HelpFile points into a
 * fresh temporary folder where no file exists, so the built-in manual is what shows. The last test
 * writes that file and drives HelpHook with a launcher that starts no process.
 */
#include "app/qt/HelpWindow.h"

#include "ShellTestSupport.h"
#include "app/Editors.h"
#include "app/qt/ChildFrame.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/HelpHook.h"
#include "app/qt/MainFrame.h"
#include "editors/channels/qt/ProgramView.h"
#include "link/qt/PasswordDlg.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vmr {
namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        test::UseTestFolder(ctx, dir);
        // Nothing exists at this path until the last test writes a file there.
        ctx.settings.HelpFile = dir.filePath("enHelp.chm").toStdString(); // not installed
        RegisterEditors(registry);
        frame = std::make_unique<CMainFrame>(ctx, registry);
        frame->show();
        frame->activateWindow();
        // Key presses go to the focus widget of the active window, so the frame must be active
        // before F1 is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    // Presses F1 where the keyboard focus of the active window is.
    static void PressF1(QWidget* window) {
        // A dialog that has just opened may have no focus widget, so the key goes to the window
        // itself.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_F1);
    }

    // The page the manual shows, or "" when its window is not shown.
    QString ShownPage() const {
        CHelpWindow* w = frame->Help().Window();
        // A hidden manual counts as no page, so a page left over from an earlier press is never
        // taken for a new one.
        return w && w->isVisible() ? w->CurrentPage() : QString();
    }

    // Runs open (which runs a modal dialog), presses F1 in the dialog, notes
    // the page shown and closes the dialog.
    QString PageOfF1InDialog(const std::function<void()>& open) {
        // The text stays "(no dialog)" if no modal dialog ever appears.
        QString page = "(no dialog)";
        // open() blocks in the dialog's own event loop, so the work inside the dialog comes from a
        // timer that polls every 10 ms until a modal QDialog is active.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            // Stopping first makes the handler run once, even though F1 and done() process further
            // events.
            poll.stop();
            PressF1(dlg);
            page = ShownPage();
            // Closing the manual lets the next call start with it hidden.
            if (frame->Help().Window()) frame->Help().Window()->close();
            // Rejecting ends the dialog's exec, so open() returns and the page can be returned.
            dlg->done(QDialog::Rejected);
        });
        poll.start(10);
        open();
        return page;
    }

    QTemporaryDir dir;
    AppContext ctx;
    EditorRegistry registry;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(HelpWindowTest, F1AndTheHelpButtonInEveryEditorWindowOpenItsPage) {
    const struct {
        EditorId id;
        const char* page;
    } cases[] = {
        {EditorId::ChannelSetting, "channels.html"},
        {EditorId::ScanChannel, "scan.html"},
        {EditorId::BasicSetting, "basic.html"},
        {EditorId::Dtmf, "dtmf.html"},
        {EditorId::TwoTone, "twotone.html"},
        {EditorId::FiveTone, "fivetone.html"},
        {EditorId::Model, "model.html"},
        {EditorId::Alarm, "alarm.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        frame->OpenEditor(c.id);
        CMyChildFrame* child = frame->EditorFrame(c.id);
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(frame->ActiveView(), child->View());
        // Closing the manual first means only this F1 can make ShownPage non-empty.
        if (frame->Help().Window()) frame->Help().Window()->close();
        PressF1(frame.get());
        EXPECT_EQ(ShownPage().toStdString(), c.page);
        // The press must have used the active view's own help context.
        EXPECT_EQ(frame->Help().LastContext(), child->View()->HelpContext());

        // Moving the manual to the index first means the Help button has to bring the editor's
        // page back.
        frame->Help().Window()->ShowPage("index.html");
        child->HelpButton()->click();
        EXPECT_EQ(ShownPage().toStdString(), c.page);
    }
}

TEST_F(HelpWindowTest, F1OnEachTabOpensThatTabsSectionOfItsPage) {
    const struct {
        EditorId editor;
        const char* page;
        std::vector<const char*> sections; // one per tab, in tab order
    } cases[] = {
        {EditorId::BasicSetting, "basic.html", {"option", "tot", "key"}},
        {EditorId::Dtmf, "dtmf.html", {"code", "pttid"}},
        {EditorId::TwoTone, "twotone.html", {"system", "contact"}},
    };
    for (const auto& c : cases) {
        frame->OpenEditor(c.editor);
        auto* view = dynamic_cast<CTabHostView*>(frame->ActiveView());
        ASSERT_NE(view, nullptr) << c.page;
        // The case lists one section per tab, so the tab count must match before indexing.
        ASSERT_EQ(static_cast<size_t>(view->PageCount()), c.sections.size()) << c.page;
        // Last tab first, so that each press has to move the page.
        for (int tab = view->PageCount() - 1; tab >= 0; --tab) {
            view->Tabs()->setCurrentIndex(tab);
            // Resetting to the index makes each press show its page again rather than find it
            // already there.
            if (frame->Help().Window()) frame->Help().Window()->ShowPage("index.html");
            PressF1(frame.get());
            EXPECT_EQ(ShownPage(), c.page) << tab;
            EXPECT_EQ(frame->Help().Window()->CurrentSection().toStdString(),
                      c.sections[static_cast<size_t>(tab)]);
            EXPECT_EQ(frame->Help().LastContext(), view->HelpContext()) << tab;
        }
        // The section is shown: later sections are further down the page.
        CHelpWindow* w = frame->Help().Window();
        // Showing the first and then the last section of the same page compares scroll positions;
        // equal is allowed when the page is too short to scroll.
        w->ShowPage(c.page, c.sections.front());
        const int first = w->Browser()->verticalScrollBar()->value();
        w->ShowPage(c.page, c.sections.back());
        EXPECT_GE(w->Browser()->verticalScrollBar()->value(), first) << c.page;
    }
}

TEST_F(HelpWindowTest, TheHelpMenuOpensTheManualInsideTheScreen) {
    QAction* manual = frame->Action(cmd::kHelp);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->shortcut(), QKeySequence(Qt::Key_F1));
    QMenu* help = nullptr;
    for (QAction* a : frame->menuBar()->actions())
        if (a->text() == "&Help") help = a->menu();
    ASSERT_NE(help, nullptr);
    ASSERT_GE(help->actions().size(), 2);
    EXPECT_EQ(help->actions().first(), manual);
    EXPECT_EQ(help->actions().last()->text(), "About...");

    // A screen smaller than the manual's window, the program near its corner.
    const QRect room = frame->screen()->availableGeometry();
    // The frame sits 100 pixels in from the bottom-right corner of the free area, so a manual
    // placed beside it would fall off the screen.
    frame->move(room.right() - 100, room.bottom() - 100);
    manual->trigger();
    CHelpWindow* w = frame->Help().Window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(ShownPage().isEmpty());
    // frameGeometry includes the window frame, so the whole window, title bar too, must fit.
    EXPECT_TRUE(room.contains(w->frameGeometry()))
        << "manual at " << w->frameGeometry().x() << "," << w->frameGeometry().y() << " size "
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();
    // Moved off the screen by the user, it comes back when asked for again.
    w->move(room.right() + 500, room.bottom() + 500);
    // After being moved 500 pixels past the corner, triggering the command again must bring the
    // window back inside.
    manual->trigger();
    EXPECT_TRUE(room.contains(w->frameGeometry()));
}

TEST_F(HelpWindowTest, F1InEveryModalEditorOpensItsPage) {
    EXPECT_EQ(PageOfF1InDialog([&] { frame->OpenEditor(EditorId::Vfo); }), "vfo.html");
    EXPECT_EQ(PageOfF1InDialog([&] { frame->OpenEditor(EditorId::FrequencyRange); }),
              "freqrange.html");
    frame->OpenEditor(EditorId::ChannelSetting);
    auto* table = dynamic_cast<CProgramView*>(frame->ActiveView());
    ASSERT_NE(table, nullptr);
    // OnChannelEdit runs the channel edit dialog modally, so it has to go through the polling
    // helper.
    EXPECT_EQ(PageOfF1InDialog([&] { table->OnChannelEdit(); }), "channeledit.html");
}

TEST_F(HelpWindowTest, F1InThePortTransferAndPasswordDialogsOpensTheirPages) {
    // The port and read dialogs both lead to start.html.
    EXPECT_EQ(PageOfF1InDialog([&] { frame->Command(cmd::kPort); }), "start.html");
    EXPECT_EQ(PageOfF1InDialog([&] { frame->Command(cmd::kRead); }), "start.html");
    EXPECT_EQ(PageOfF1InDialog([&] {
                  // The password dialog is created and run inside open(), so exec blocks until the
                  // poll rejects it.
                  CPasswordDlg password(frame.get());
                  password.exec();
              }),
              "trouble.html");
}

TEST_F(HelpWindowTest, F1WithNoEditorOpenShowsTheMainWindowPage) {
    // Closing the channel editor's frame, if open, leaves no active view; processEvents lets the
    // close finish before the check.
    frame->Command(cmd::kCascade);
    for (CMyChildFrame* f : {frame->EditorFrame(EditorId::ChannelSetting)})
        if (f) f->close();
    QApplication::processEvents();
    ASSERT_EQ(frame->ActiveView(), nullptr);
    PressF1(frame.get());
    EXPECT_EQ(ShownPage(), "mainwindow.html");
}

TEST_F(HelpWindowTest, SearchFindsPagesAndOpensTheOneChosen) {
    // The help command's context opens the manual at index.html.
    frame->Help().Show(HelpContextOfCommand(cmd::kHelp), nullptr);
    CHelpWindow* w = frame->Help().Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentPage(), "index.html");
    // An open manual does not keep the program running after the main window.
    EXPECT_FALSE(w->testAttribute(Qt::WA_QuitOnClose));

    QTest::keyClicks(w->SearchBox(), "USERMOD Dialout");
    EXPECT_TRUE(w->ResultPages().contains("start.html"))
        << w->ResultPages().join(' ').toStdString();
    EXPECT_TRUE(w->Results()->isVisible());
    QListWidgetItem* hit = nullptr;
    // Each result item keeps its page name in Qt::UserRole.
    for (int i = 0; i < w->Results()->count(); ++i)
        if (w->Results()->item(i)->data(Qt::UserRole).toString() == "start.html")
            hit = w->Results()->item(i);
    ASSERT_NE(hit, nullptr);
    // Emitting itemClicked runs the same handler as a click on the item.
    emit w->Results()->itemClicked(hit);
    EXPECT_EQ(w->CurrentPage(), "start.html");
    EXPECT_TRUE(w->Browser()->toPlainText().contains("dialout"));

    // A query with no match empties the results, and an empty box hides the list.
    w->SearchBox()->setText("nowordlikethis");
    EXPECT_TRUE(w->ResultPages().isEmpty());
    w->SearchBox()->clear();
    EXPECT_FALSE(w->Results()->isVisible());
}

TEST_F(HelpWindowTest, LinksStayInsideTheManualAndTheContentsFollowThePage) {
    frame->Help().Show(HelpContextOfWindow(kMainFrameResource), nullptr);
    CHelpWindow* w = frame->Help().Window();
    ASSERT_NE(w, nullptr);
    // Internal pages open, and a fragment is dropped from the page name; web and file URLs and
    // unknown pages leave the page from the previous case, vmrsim.html, in place.
    const struct {
        const char* link;
        const char* page; // the page shown after following it
    } cases[] = {
        {"trouble.html", "trouble.html"},
        {"vmrsim.html#top", "vmrsim.html"},
        {"https://example.invalid/manual.html", "vmrsim.html"},
        {"file:///etc/passwd", "vmrsim.html"},
        {"nosuchpage.html", "vmrsim.html"},
    };
    for (const auto& c : cases) {
        emit w->Browser()->anchorClicked(QUrl(c.link));
        EXPECT_EQ(w->CurrentPage(), c.page) << c.link;
        // The contents tree's current item follows every page change.
        EXPECT_EQ(w->Contents()->currentItem()->data(0, Qt::UserRole).toString(), c.page);
    }
    // Every page of the contents opens with its own text.
    for (int i = 0; i < w->Contents()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = w->Contents()->topLevelItem(i);
        emit w->Contents()->itemClicked(item, 0);
        EXPECT_EQ(w->CurrentPage(), item->data(0, Qt::UserRole).toString());
        EXPECT_FALSE(w->Browser()->toPlainText().trimmed().isEmpty()) << i;
    }
}

TEST_F(HelpWindowTest, AnInstalledHelpFileGoesToItsViewerAndTheManualStandsIn) {
    // A non-empty file at HelpFile makes the hook treat the help file as installed.
    QFile file(QString::fromStdString(ctx.settings.HelpFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("help");
    file.close();
    // The launcher answers once as if the viewer started and once as if it failed.
    for (const bool viewerStarts : {true, false}) {
        SCOPED_TRACE(viewerStarts);
        HelpHook hook(ctx.settings);
        QStringList launched;
        // The launcher records the command line and reports viewerStarts, so no process is really
        // started.
        hook.SetLauncher([&](const QString& program, const QStringList& args) {
            launched << program + " " + args.join(' ');
            return viewerStarts;
        });
        // Show reports success both when the viewer starts and when the manual is used instead.
        EXPECT_TRUE(hook.Show(HelpContextOfWindow(193), nullptr));
        // Without a viewer on this machine nothing is launched at all.
        if (!launched.isEmpty()) {
            EXPECT_TRUE(launched.first().contains("65729"));
        }
        const bool manual = hook.Window() && hook.Window()->isVisible();
        // The manual shows exactly when nothing was launched or the viewer failed to start, and
        // then window 193's page is vfo.html.
        EXPECT_EQ(manual, !viewerStarts || launched.isEmpty());
        if (manual) {
            EXPECT_EQ(hook.Window()->CurrentPage(), "vfo.html");
        }
    }
}

} // namespace
} // namespace vmr
