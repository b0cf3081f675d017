// The main window driven as a user drives it, with its event loop turning:
// clicks on the tree, typing into boxes and grid cells, modal editors, Save
// and Open through a scripted prompter. Shared by the journey tests.
#pragma once

#include "ShellTestSupport.h"
#include "app/AppContext.h"
#include "app/Editors.h"
#include "app/qt/CellGrid.h"
#include "app/qt/ChildFrame.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "editors/channels/qt/VfoDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vmr {

class ListPrompter : public test::ScriptedPrompter {
public:
    QString OpenListName(QWidget*, const QString&) override { return listPath; }
    QString listPath;
};

class JourneyTest : public ::testing::Test {
public:
    void SetUp() override {
        test::UseTestFolder(ctx, dir);
        RegisterEditors(registry);
        frame = std::make_unique<CMainFrame>(ctx, registry);
        auto owned = std::make_unique<ListPrompter>();
        prompter = owned.get();
        prompter->answer = Prompter::Answer::No;
        frame->SetPrompter(std::move(owned));
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        Settle();
    }

    // Lets the event loop run the work queued by the last events.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(1);
        }
    }

    bool Marked() const { return frame->isWindowModified(); }

    // A click on the tree item named name, as the user opens an editor.
    void ClickTree(const QString& name) {
        QTreeWidget* tree = frame->Tree();
        const QList<QTreeWidgetItem*> items =
            tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty()) << name.toStdString();
        tree->scrollToItem(items.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(items.front()).center());
        Settle();
    }

    // Opens an editor as the user does, from the tree; the alarm, which no
    // menu, tree item or button opens, by its command.
    void OpenEditor(const char* name) {
        if (QString(name) == "Alarm")
            frame->Command(InfoOf(EditorId::Alarm).commandId);
        else
            ClickTree(name);
        Settle();
    }

    template <class View> View* ViewOf(EditorId id) {
        CMyChildFrame* f = frame->EditorFrame(id);
        return f ? dynamic_cast<View*>(f->View()) : nullptr;
    }

    // A click into the box, everything selected, text typed, Tab to leave.
    static void TypeIntoBox(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        Settle();
    }

    // A click on a grid cell, and Enter when no editor opened with it.
    static void OpenCellEditor(CCellGrid* grid, int row, int col,
                               const std::function<QWidget*()>& shown) {
        ASSERT_NE(grid, nullptr);
        const QPoint at = grid->viewport()->mapFrom(grid, grid->CellRect(row, col).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        Settle();
        if (!shown()) {
            QTest::keyClick(grid, Qt::Key_Return);
            Settle();
        }
    }

    // A click on a grid cell (Enter when no editor opened), the text typed
    // into the editor that shows, Enter.
    static void TypeIntoCell(CCellGrid* grid, int row, int col, const QString& text,
                             const std::function<QWidget*()>& shown) {
        OpenCellEditor(grid, row, col, shown);
        auto* edit = qobject_cast<QLineEdit*>(shown());
        ASSERT_NE(edit, nullptr) << "no editor over the cell";
        ASSERT_TRUE(edit->isVisible());
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Settle();
        ASSERT_EQ(shown(), edit) << "the editor closed while typing";
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
    }

    // A click on a grid cell whose editor is a list, the entry at index
    // chosen, Enter.
    static void ChooseInCell(CCellGrid* grid, int row, int col, int index,
                             const std::function<QWidget*()>& shown) {
        OpenCellEditor(grid, row, col, shown);
        auto* combo = qobject_cast<QComboBox*>(shown());
        ASSERT_NE(combo, nullptr) << "no list over the cell";
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QTest::keyClick(combo, Qt::Key_Return);
        Settle();
    }

    // The VFO dialog, opened from the tree: its receive box typed into, then
    // closed. Returns the box's text as the dialog opened.
    QString EditVfo(const QString& value) {
        QString before;
        WhenModalOpens([&before, value](QWidget* modal) {
            auto* dlg = qobject_cast<CVfoDlg*>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            before = dlg->rxEdit->text();
            if (!value.isEmpty()) {
                QTest::mouseClick(dlg->rxEdit, Qt::LeftButton);
                dlg->rxEdit->selectAll();
                QTest::keyClicks(dlg->rxEdit, value);
                QTest::keyClick(dlg->rxEdit, Qt::Key_Tab);
            }
            dlg->close();
        });
        ClickTree("VFO");
        return before;
    }

    // Runs what a modal editor opened by the next click should do, once it is up.
    void WhenModalOpens(std::function<void(QWidget*)> drive) {
        auto* timer = new QTimer(frame.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, frame.get(), [timer, drive] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            timer->stop();
            timer->deleteLater();
            drive(modal);
        });
        timer->start();
    }

    QByteArray SaveAs(const QString& name) {
        const QString path = dir.filePath(name);
        prompter->savePath = path;
        frame->Command(cmd::kSaveAs);
        Settle();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }

    void Save() {
        frame->Command(cmd::kSave);
        Settle();
    }

    void Open(const QString& name) {
        prompter->openPath = dir.filePath(name);
        frame->Command(cmd::kOpen);
        Settle();
    }

    QTemporaryDir dir;
    AppContext ctx;
    EditorRegistry registry;
    std::unique_ptr<CMainFrame> frame;
    ListPrompter* prompter = nullptr;
};

} // namespace vmr
