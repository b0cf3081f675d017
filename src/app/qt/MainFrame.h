// The main window: the editors' child windows in a multiple-document area, the
// "Tree Bar" that opens them, the menus, tool bar and status bar, and the file,
// radio and print commands.
#pragma once

#include "app/AppContext.h"
#include "app/Document.h"
#include "app/Editors.h"
#include "app/RecentFiles.h"
#include "app/Shell.h"
#include "app/qt/HelpHook.h"
#include "app/qt/Prompter.h"
#include "app/qt/RadioCommands.h"

#include <QMainWindow>
#include <QPointer>
#include <QPrintPreviewDialog>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPrinter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vmr {

class CBaseFormView;
class CMyChildFrame;
class EditorRegistry;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kTreeBarId = 2000;
    static constexpr int kTreeId = 2001;

    // Builds the window, loads the default data and opens the main editor.
    CMainFrame(AppContext& ctx, const EditorRegistry& registry, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Runs a command (ids in app/Editors.h): the active editor view gets it
    // first, and only when it does not handle it does the main window.
    void Command(int id);

    // Image -> every open editor; every open editor -> image (then the commit
    // flags of the basic settings are cleared, every open editor shows the
    // image as the consistency pass left it, and the mark follows the data).
    void RefreshAllViews();
    void CommitAllViews();
    // Opens or activates the editor's window; runs a modal editor.
    void OpenEditor(EditorId id);

    // The commands of the main window itself.
    void OnNew();
    void OnOpen();
    bool OnSave();
    bool OnSaveAs();
    // Program -> Read: offers to save unsaved edits first (Cancel stops).
    void OnRead();
    void OnWrite();
    void OnPort();
    void OnWriteFleet();
    // File -> "Import channels…" (a summary to confirm first; one undo step) and
    // "Export channels…": bank A as a CSV channel list.
    void OnImportChannels();
    void OnExportChannels();
    // File -> "Export as text…" and "Import from text…": the whole codeplug as a
    // YAML text (MainFrameText.cpp); an import is one undo step.
    void OnExportText();
    void OnImportText();
    void OnPrint();
    void OnPrintPreview();
    void OnPrintSetup();
    void OnAbout();
    void OnHelp();
    // Commits the editors and prints onto printer the active view's own pages
    // (PagePrinter), or else the one page.
    bool PrintTo(QPrinter& printer);
    // A transfer went through (RunTransferDialog): status for the status bar,
    // and a message to show when there is one.
    void OnTransferEnded(const QString& status, const QString& message);
    // A transfer did not go through: the status bar says why; the data stay.
    void OnTransferFailed(const QString& status);
    // Opens a file of the recent files list as Open does.
    void OnOpenRecent(const QString& path);
    const RecentFiles& Recent() const { return recent_; }

    CMyChildFrame* EditorFrame(EditorId id) const;
    CBaseFormView* ActiveView() const;
    QMdiArea* MdiArea() const { return mdi_; }
    QTreeWidget* Tree() const { return tree_; }
    QDockWidget* TreeBar() const { return treeBar_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QLabel* ComPane() const { return comPane_; }
    QLabel* FreqPane() const { return freqPane_; }
    QAction* Action(int id) const;
    QAction* VerifyAfterWriteAction() const { return verifyAction_; }
    HelpHook& Help() { return help_; }
    QPrintPreviewDialog* Preview() const { return preview_; }

    // Test seams: the questions and file dialogs, and the radio link's dialogs.
    void SetPrompter(std::unique_ptr<Prompter> prompter) { prompter_ = std::move(prompter); }
    void SetRadioDialogs(TransferRunner transfer, PortRunner port);
    // Program → "Write to several radios…"; tests put their own in.
    void SetFleetDialog(FleetRunner fleet) { fleet_ = std::move(fleet); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildTreeBar();
    QAction* AddAction(int id, const QString& text, const QKeySequence& key = {});
    void OnTreeClicked(QTreeWidgetItem* item);
    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnChildHelp(CMyChildFrame* frame);
    // The registry's main editor: opened maximised, or activated when open.
    void OpenMainEditor();
    void OpenMainEditorAtTopLeft();
    CMyChildFrame* CreateEditorWindow(EditorId id);
    void RunModalEditor(EditorId id);
    // The main window's Read, once the edits have been dealt with.
    void ReadFromRadio();
    // A view's own Read has replaced the image.
    void OnViewReadImage(CBaseFormView* reader);
    // After a Read the data belong to no file; the title says so.
    void ForgetFileAfterRead();
    // Commits the editors; when the data have changed since they were last
    // saved, asks whether to save them. False: keep the data (Cancel, or the
    // save failed or was cancelled).
    bool MayReplaceData();
    // The data as they are now count as saved, in the form the open editors
    // store them (SettleView); the mark goes.
    void MarkDataClean();
    // Runs run on every open view, the editors that commit last last; the
    // views hear of the changes once all have run.
    void ForEachViewHeld(const std::function<void(CMyChildFrame*)>& run);
    // The view stores all it shows (a commit), no step of its own.
    void SettleView(CBaseFormView* view);
    // The document changed: the open views that did not make the change show
    // it; the modification mark (set exactly when the data differ from the
    // last saved, opened, read or written state) and the Edit menu follow.
    void OnDocumentChanged(const DocumentChange& change);
    // The Edit menu's Undo, Redo, Cut, Copy, Paste and Delete: texts and
    // enabled state as they apply now.
    void UpdateEditActions();
    // Edit -> Undo / Redo of the document's history.
    void OnUndoRedo(bool redo);
    // Edit -> Cut, Copy, Paste, Delete on the focused text box.
    void OnClipboardCommand(int id);
    bool SaveAsFromDialog();
    bool WriteTo(const QString& path);
    QList<CMyChildFrame*> ChildFrames() const; // top window first
    QString Caption() const;
    void ShowStatus(const QString& text);
    void FillWindowMenu();
    // Setting -> "Verify after write", kept in Program.ini.
    void AddVerifyAfterWriteItem(QMenu* setting);
    void OnVerifyAfterWriteToggled(bool on);
    // The File menu's recent files, placed before the separator above Exit.
    void AddRecentFilesBlock(QMenu* file);
    void FillRecentFiles();
    void RememberFile(const QString& path);
    // Program.ini and the menu take the list as it is now.
    void StoreRecentFiles();
    // Opens path into the data as Open does once a file has been chosen.
    void OpenPath(const QString& path);
    // The title (with the modification mark's place) and the mark itself.
    void SetDocumentTitle();
    void SetModified(bool modified);
    void NextPane(bool forward);

    AppContext& ctx_;
    const EditorRegistry& registry_;
    std::array<QPointer<CMyChildFrame>, kEditorCount> frames_;
    QPointer<CMyChildFrame> lastActive_;
    QMdiArea* mdi_ = nullptr;
    QDockWidget* treeBar_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* comPane_ = nullptr;
    QLabel* freqPane_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* recentEnd_ = nullptr; // the separator above Exit
    QList<QAction*> recentActions_;
    QAction* verifyAction_ = nullptr;
    RecentFiles recent_;
    int listenerId_ = 0;
    bool holding_ = false;
    std::vector<DocumentChange> held_;
    bool modified_ = false; // the modification mark
    std::map<int, QAction*> actions_;
    std::unique_ptr<Prompter> prompter_;
    TransferRunner transfer_;
    PortRunner port_;
    FleetRunner fleet_;
    HelpHook help_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<QPrintPreviewDialog> preview_;
};

} // namespace vmr
