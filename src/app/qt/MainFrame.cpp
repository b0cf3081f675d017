/*
 * Runs the program's main window: it builds the actions, menus, toolbar, status bar and tree bar,
 * and hosts each editor as a child window in a multiple-document area. Every command id goes
 * through Command, which offers it first to the active view, then opens the editor it names, and
 * otherwise runs the frame's own handler. Views store edits into the shared context, and the
 * document's change listener refreshes the other views, the title's modified mark and the Edit
 * menu; ForEachViewHeld holds those notices back until a batch of commits is done. File, radio,
 * print and modal-editor commands first commit every open view, so they act on an image that holds
 * the edits still being typed.
 */
#include "app/qt/MainFrame.h"

#include "app/Document.h"
#include "app/qt/AboutDlg.h"
#include "app/qt/BaseFormView.h"
#include "app/qt/ChildFrame.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/FileIo.h"
#include "app/qt/Icons.h"
#include "app/qt/Printing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace vmr {

namespace {

// Converts the std::string values held by the context and the editor tables, read as UTF-8, to a
// QString.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Encodes a path in the local file-system encoding, the form OpenPath hands to the codeplug
// loader.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Turns an editor id into its index in frames_.
std::size_t Slot(EditorId id) {
    return static_cast<std::size_t>(id);
}

} // namespace

// The radio and fleet dialogs start as the default runners, and SetRadioDialogs can later replace
// the transfer and port ones. The build steps below run in order: actions first, because the
// menus, toolbar and tree list them, and the status panes before the COM pane is filled.
CMainFrame::CMainFrame(AppContext& ctx, const EditorRegistry& registry, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), registry_(registry), prompter_(std::make_unique<Prompter>()),
      transfer_(RunTransferDialog), port_(RunPortDialog), fleet_(RunFleetDialog),
      help_(ctx.settings) {
    setObjectName("MainFrame");
    setWindowIcon(MakeIcon(IconKind::App));
    // Maximised over the work area of the desktop, frame and title bar
    // included; restored, it keeps three quarters of it, centred. The title is
    // the model only.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For example, a 1920×1040 work area gives 1440×780, and the move puts that rectangle's
        // centre on the area's centre.
        resize(area.size() * 3 / 4);
        move(area.center() - rect().center());
    }
    // Maximised only after the restored size is set, so leaving the maximised state returns to the
    // centred three-quarter window.
    setWindowState(windowState() | Qt::WindowMaximized);
    SetDocumentTitle();
    // The recent list is loaded before BuildMenus, so the File menu already lists its entries when
    // it is first built.
    recent_.Load(ctx_.ini);

    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(0x8a, 0x94, 0x9e));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // Activation changes drive lastActive_, and they finish the edit in the window being left.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

    // The document tells of every change: the open views that did not make
    // it show it, and the mark and the Edit menu follow.
    listenerId_ = ctx_.listeners.Add([this](const DocumentChange& c) { OnDocumentChanged(c); });

    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildTreeBar();

    // A failed load is only reported: the editors still open, on empty data.
    if (!LoadDefaults(ctx_)) ShowStatus(tr("Default.dat could not be read; the data start empty."));
    OpenMainEditor();
    comPane_->setText(Q(ctx_.settings.ComPort));
    freqPane_->setText(QString());
    // The main editor opens before the mark is cleared, so whatever it tidies on opening counts as
    // the loaded state.
    MarkDataClean();
}

CMainFrame::~CMainFrame() {
    ctx_.listeners.Remove(listenerId_);
    // The focusChanged connection made in BuildActions sits on the application object, which
    // outlives this window, so it is cut first.
    disconnect(qApp, nullptr, this, nullptr);
    // The bars and windows go after this object's members: they must not call
    // back into it on their way out.
    for (QObject* sender :
         std::initializer_list<QObject*>{mdi_, treeBar_, toolBar_, tree_, windowMenu_})
        disconnect(sender, nullptr, this, nullptr);
    // The views inside every sub-window also lose their ImageRead, UserEdited and other links to
    // this frame.
    for (QMdiSubWindow* window : mdi_->subWindowList())
        for (CBaseFormView* view : window->findChildren<CBaseFormView*>())
            disconnect(view, nullptr, this, nullptr);
}

// ---- construction --------------------------------------------------------

QAction* CMainFrame::AddAction(int id, const QString& text, const QKeySequence& key) {
    // Each command is an action parented to the frame, so it lives as long as the frame does;
    // triggering any of them passes its id to Command.
    auto* action = new QAction(text, this);
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, id] { Command(id); });
    // Added to the window itself, so its shortcut works wherever the focus is inside the window,
    // even with the toolbar hidden.
    addAction(action);
    // An id added twice replaces the earlier map entry; the earlier action stays owned by the
    // frame.
    actions_[id] = action;
    return action;
}

// Returns null for an id that was never added. The callers below use the result without checking
// it, so every id they name must come from BuildActions.
QAction* CMainFrame::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::BuildActions() {
    struct Item {
        int id;
        const char* text;
        QKeySequence key;
        const char* tip; // status bar prompt and tool tip
    };
    const Item items[] = {
        {cmd::kNew, "&New(&N)", QKeySequence(Qt::CTRL | Qt::Key_N), "Create a new document\nNew"},
        {cmd::kOpen, "&Open(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O),
         "Open an existing document\nOpen"},
        {cmd::kSave, "&Save(&S)", QKeySequence(Qt::CTRL | Qt::Key_S),
         "Save the active document\nSave"},
        {cmd::kSaveAs, "Save &As(&A)...", {}, "Save the active document with a new name\nSave As"},
        {cmd::kPrint, "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P),
         "Print the active document\nPrint"},
        {cmd::kPrintPreview, "Print Pre&view", {}, "Display full pages\nPrint Preview"},
        {cmd::kPrintSetup,
         "P&rint Setup...",
         {},
         "Change the printer and printing options\nPrint Setup"},
        {cmd::kImportChannels,
         "&Import channels…",
         {},
         "Import channels from a CSV channel list\nImport channels"},
        {cmd::kExportChannels,
         "&Export channels…",
         {},
         "Export the channels as a CSV channel list\nExport channels"},
        {cmd::kExportText,
         "Export as &text…",
         {},
         "Save the whole codeplug as a text (YAML) to read, edit or keep in version "
         "control\nExport as text"},
        {cmd::kImportText,
         "Import fro&m text…",
         {},
         "Load a codeplug text (YAML) into the codeplug\nImport from text"},
        {cmd::kExit, "E&xit(&X)", {}, "Quit the application; prompts to save documents\nExit"},
        {cmd::kUndo, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "Undo the last action\nUndo"},
        {cmd::kRedo, "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y),
         "Redo the previously undone action\nRedo"},
        {cmd::kCut, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X),
         "Cut the selection and put it on the Clipboard\nCut"},
        {cmd::kCopy, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C),
         "Copy the selection and put it on the Clipboard\nCopy"},
        {cmd::kPaste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
         "Insert Clipboard contents\nPaste"},
        {cmd::kDelete, "&Delete", QKeySequence(Qt::Key_Delete), "Erase the selection\nDelete"},
        {cmd::kRead, "Read", {}, "Read\nRead"},
        {cmd::kWrite, "Write", {}, "Write\nWrite"},
        {cmd::kWriteFleet,
         "Write to several radios…",
         {},
         "Write the codeplug to several radios at once, each with its own IDs\nWrite to several "
         "radios"},
        {cmd::kToolBar, "&Toolbar(&T)", {}, "Show or hide the toolbar\nToggle ToolBar"},
        {cmd::kStatusBar, "&Status Bar(&S)", {}, "Show or hide the status bar\nToggle StatusBar"},
        {cmd::kTreeView, "Tree View", {}, "Show or hide the tree bar\nTree View"},
        {cmd::kPort, "Port", {}, "Port\nPort"},
        {cmd::kCascade, "Cascade(&C)", {}, "Arrange windows so they overlap\nCascade Windows"},
        {cmd::kTile, "Tile(&T)", {}, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {cmd::kArrange,
         "Arrange(&A)",
         {},
         "Arrange icons at the bottom of the window\nArrange Icons"},
        {cmd::kAbout,
         "About...",
         {},
         "Display program information, version number and copyright\nAbout"},
        {cmd::kHelp, "&Manual", QKeySequence(Qt::Key_F1),
         "Display help for current task or command\nHelp"},
    };
    // Each tip splits at the newline. "Save the active document\nSave" gives the status tip "Save
    // the active document" and the tool tip "Save". A tip with no newline gets an empty tool tip,
    // because value(1) falls back to an empty string.
    for (const Item& item : items) {
        QAction* a = AddAction(item.id, tr(item.text), item.key);
        const QStringList tip = QString::fromLatin1(item.tip).split('\n');
        a->setStatusTip(tip.value(0));
        a->setToolTip(tip.value(1));
    }
    // Each editor also gets an action under its command id. Its label is the editor's name, or its
    // title when it has no name, so these ids reach Command like the built-in ones.
    for (const EditorInfo& e : kEditors) {
        QAction* a = AddAction(e.commandId, Q(std::string(e.name.empty() ? e.title : e.name)));
        a->setStatusTip(a->text());
    }
    Action(cmd::kNew)->setIcon(MakeIcon(IconKind::New));
    Action(cmd::kOpen)->setIcon(MakeIcon(IconKind::Open));
    Action(cmd::kSave)->setIcon(MakeIcon(IconKind::Save));
    Action(cmd::kRead)->setIcon(MakeIcon(IconKind::Read));
    Action(cmd::kWrite)->setIcon(MakeIcon(IconKind::Write));
    Action(cmd::kPrint)->setIcon(MakeIcon(IconKind::Print));
    Action(cmd::kPort)->setIcon(MakeIcon(IconKind::Port));
    Action(cmd::kAbout)->setIcon(MakeIcon(IconKind::About));
    // The three view toggles start checked, because the toolbar, the status bar and the tree bar
    // are all shown at start.
    for (int id : {cmd::kToolBar, cmd::kStatusBar, cmd::kTreeView}) {
        Action(id)->setCheckable(true);
        Action(id)->setChecked(true);
    }

    // Cut, Copy, Paste and Delete show their keys, but the keys belong to the
    // focused widget (a text box's own clipboard, the channel table's rows):
    // the menu items act only when chosen.
    for (int id : {cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kDelete}) {
        // Taken off the window, so these keys no longer fire from anywhere in it; the Edit menu
        // still lists each action and shows its key.
        removeAction(Action(id));
        Action(id)->setShortcutContext(Qt::WidgetShortcut);
    }
    // Any focus change re-evaluates Undo, Redo and the clipboard items, since these depend on
    // which box holds the focus.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateEditActions(); });

    // F6 and Shift+F6: the next and the previous pane.
    auto* next = new QAction(this);
    // The pane-switching actions have no text and appear in no menu; adding them to the window
    // makes their keys live throughout it.
    next->setShortcut(QKeySequence(Qt::Key_F6));
    connect(next, &QAction::triggered, this, [this] { NextPane(true); });
    auto* prev = new QAction(this);
    prev->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(prev, &QAction::triggered, this, [this] { NextPane(false); });
    addAction(next);
    addAction(prev);
}

void CMainFrame::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(tr("&File"));
    for (int id : {cmd::kNew, cmd::kOpen, cmd::kSave, cmd::kSaveAs}) file->addAction(Action(id));
    file->addSeparator();
    for (int id : {cmd::kPrint, cmd::kPrintPreview, cmd::kPrintSetup}) file->addAction(Action(id));
    file->addSeparator();
    for (int id : {cmd::kImportChannels, cmd::kExportChannels}) file->addAction(Action(id));
    for (int id : {cmd::kExportText, cmd::kImportText}) file->addAction(Action(id));
    // The recent-file entries are placed after the import and export items and before the
    // separator that leads to Exit.
    AddRecentFilesBlock(file);
    file->addSeparator();
    file->addAction(Action(cmd::kExit));

    QMenu* edit = bar->addMenu(tr("&Edit"));
    for (int id : {cmd::kUndo, cmd::kRedo}) edit->addAction(Action(id));
    edit->addSeparator();
    for (int id : {cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kDelete}) edit->addAction(Action(id));
    edit->addSeparator();
    // Enabled states are worked out again each time the menu opens, so the clipboard and Undo
    // state is current when it is read.
    connect(edit, &QMenu::aboutToShow, this, &CMainFrame::UpdateEditActions);
    // Only editors with a name are listed here; editors with only a title stay out of this menu
    // and out of the tree.
    for (const EditorInfo& e : kEditors)
        if (!e.name.empty()) edit->addAction(Action(e.commandId));

    QMenu* program = bar->addMenu(tr("&Program"));
    program->addAction(Action(cmd::kRead));
    program->addAction(Action(cmd::kWrite));
    program->addSeparator();
    program->addAction(Action(cmd::kWriteFleet));

    QMenu* view = bar->addMenu(tr("&View"));
    for (int id : {cmd::kToolBar, cmd::kStatusBar, cmd::kTreeView}) view->addAction(Action(id));

    QMenu* setting = bar->addMenu(tr("&Setting"));
    setting->addAction(Action(cmd::kPort));
    AddVerifyAfterWriteItem(setting);

    windowMenu_ = bar->addMenu(tr("&Window"));
    // Rebuilt each time it opens, so it lists the sub-windows as they are at that moment; it is
    // also filled once now, so it is never empty.
    connect(windowMenu_, &QMenu::aboutToShow, this, &CMainFrame::FillWindowMenu);
    FillWindowMenu();

    QMenu* help = bar->addMenu(tr("&Help"));
    help->addAction(Action(cmd::kHelp));
    help->addSeparator();
    help->addAction(Action(cmd::kAbout));
}

void CMainFrame::FillWindowMenu() {
    // The arrangement actions are owned by the frame, so clear only takes them off the menu. The
    // numbered entries are owned by the menu, so clear deletes them.
    windowMenu_->clear();
    for (int id : {cmd::kCascade, cmd::kTile, cmd::kArrange}) windowMenu_->addAction(Action(id));
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    windowMenu_->addSeparator();
    int n = 1;
    for (QMdiSubWindow* w : windows) {
        // Numbered in creation order, starting from 1: three windows give "&1 …", "&2 …" and "&3
        // …", with the digit as the mnemonic. The active window's entry is checked.
        QAction* a =
            windowMenu_->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == mdi_->currentSubWindow());
        // Choosing an entry makes that window the active one.
        connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
    }
}

void CMainFrame::AddVerifyAfterWriteItem(QMenu* setting) {
    setting->addSeparator();
    verifyAction_ = setting->addAction(tr("Verify after write"));
    verifyAction_->setObjectName("verifyAfterWrite");
    verifyAction_->setStatusTip(tr("Read the radio back after a write and compare it"));
    verifyAction_->setCheckable(true);
    verifyAction_->setChecked(ctx_.settings.VerifyAfterWrite);
    // Connected after the initial setChecked, so loading the setting does not write it straight
    // back to the file.
    connect(verifyAction_, &QAction::toggled, this, &CMainFrame::OnVerifyAfterWriteToggled);
}

void CMainFrame::OnVerifyAfterWriteToggled(bool on) {
    // The in-memory setting changes first, so the choice holds even when the file cannot be
    // written.
    ctx_.settings.VerifyAfterWrite = on;
    if (!SaveVerifyAfterWrite(ctx_.ini, on))
        ShowStatus(
            tr("Program.ini could not be written; the choice holds until the program ends."));
}

void CMainFrame::AddRecentFilesBlock(QMenu* file) {
    // The menu and the separator are remembered, because FillRecentFiles uses the separator as its
    // anchor every time it rebuilds.
    fileMenu_ = file;
    recentEnd_ = file->addSeparator();
    // Rebuilt whenever the menu opens, so the entries always match recent_.
    connect(file, &QMenu::aboutToShow, this, &CMainFrame::FillRecentFiles);
    FillRecentFiles();
}

void CMainFrame::FillRecentFiles() {
    // Guards calls made before AddRecentFilesBlock has set the menu and the anchor, for example a
    // call from StoreRecentFiles.
    if (!fileMenu_ || !recentEnd_) return;
    for (QAction* a : recentActions_) {
        fileMenu_->removeAction(a);
        // Deleted later, not at once: the entry being removed can be the one whose trigger is
        // still running, through OnOpenRecent and StoreRecentFiles.
        a->deleteLater();
    }
    recentActions_.clear();
    // The entries go after the block's separator, before whatever follows it.
    const QList<QAction*> all = fileMenu_->actions();
    const qsizetype at = all.indexOf(recentEnd_);
    // With [... Import from text, anchor, separator, Exit], before is that separator, so the
    // entries sit between the two separators. With the anchor last, before is null and
    // insertAction appends the entries.
    QAction* before = at >= 0 && at + 1 < all.size() ? all[at + 1] : nullptr;
    const std::vector<std::string>& paths = recent_.Paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QString path = Q(paths[i]);
        auto* a = new QAction(Q(RecentMenuText(i, paths[i])), fileMenu_);
        a->setStatusTip(path);
        connect(a, &QAction::triggered, this, [this, path] { OnOpenRecent(path); });
        fileMenu_->insertAction(before, a);
        recentActions_.push_back(a);
    }
    // The anchor separator is hidden while the list is empty, so no double separator shows.
    recentEnd_->setVisible(!paths.empty());
}

void CMainFrame::StoreRecentFiles() {
    // A failed save is only reported; the list in memory still changes, and the menu is rebuilt
    // from it either way.
    if (!recent_.Save(ctx_.ini)) ShowStatus(tr("Program.ini could not be written."));
    FillRecentFiles();
}

void CMainFrame::RememberFile(const QString& path) {
    recent_.Add(path.toStdString());
    StoreRecentFiles();
}

void CMainFrame::OnOpenRecent(const QString& path) {
    // A path that no longer exists comes off the list, and the list is stored, before the user is
    // told.
    if (!QFileInfo(path).exists()) {
        recent_.Remove(path.toStdString());
        StoreRecentFiles();
        prompter_->Tell(this, Caption(),
                        tr("%1 no longer exists; it has been taken off the list.").arg(path));
        return;
    }
    // Existence is checked before the unsaved-changes prompt, so a dead entry never asks to save
    // anything.
    if (!MayReplaceData()) return;
    OpenPath(path);
}

void CMainFrame::BuildToolBar() {
    toolBar_ = new QToolBar(tr("Standard"), this);
    toolBar_->setObjectName("toolBar");
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setMovable(true);
    for (int id : {cmd::kNew, cmd::kOpen, cmd::kSave}) toolBar_->addAction(Action(id));
    toolBar_->addSeparator();
    for (int id : {cmd::kRead, cmd::kWrite}) toolBar_->addAction(Action(id));
    toolBar_->addSeparator();
    for (int id : {cmd::kPrint, cmd::kPort, cmd::kAbout}) toolBar_->addAction(Action(id));
    addToolBar(Qt::TopToolBarArea, toolBar_);
    // isHidden is used rather than the signal's argument, so hiding the whole window, as the print
    // preview does, leaves the menu item checked.
    connect(toolBar_, &QToolBar::visibilityChanged, this,
            [this](bool) { Action(cmd::kToolBar)->setChecked(!toolBar_->isHidden()); });
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    // Each pane is a sunken, centred label added as a permanent widget, so it sits at the right
    // end of the bar in the order it was added.
    auto pane = [&](const QString& name, int width, const QString& text) {
        auto* label = new QLabel(text, bar);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(width);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(label);
        return label;
    };
    // Minimum widths: 50 pixels for the port and 100 for the frequency.
    comPane_ = pane("COM", 50, QString());
    freqPane_ = pane("Freq", 100, QString());
    // The lock indicators of the keyboard; their state is not read here, so
    // they are shown as the platform shows an indicator that is off.
    for (const char* lock : {"CAP", "NUM", "SCRL"}) pane(lock, 34, lock)->setEnabled(false);
    // With no timeout, "Ready" stays until another message replaces it.
    bar->showMessage(tr("Ready"));
}

void CMainFrame::BuildTreeBar() {
    treeBar_ = new QDockWidget(tr("Tree Bar"), this);
    treeBar_->setObjectName("treeBar");
    treeBar_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
    tree_ = new QTreeWidget(treeBar_);
    tree_->setObjectName("tree");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setFrameShadow(QFrame::Sunken);
    tree_->setMinimumWidth(150);
    // The root is labelled with the model name and has one child for each named editor, in
    // kEditors order.
    auto* root = new QTreeWidgetItem(tree_, {Q(ctx_.settings.ModelName)});
    root->setIcon(0, MakeIcon(IconKind::App));
    for (const EditorInfo& e : kEditors) {
        if (e.name.empty()) continue;
        auto* item = new QTreeWidgetItem(root, {Q(std::string(e.name))});
        item->setIcon(0, MakeIcon(IconKind::Editor));
    }
    root->setExpanded(true);
    treeBar_->setWidget(tree_);
    addDockWidget(Qt::LeftDockWidgetArea, treeBar_);
    // The tree bar starts 190 pixels wide.
    resizeDocks({treeBar_}, {190}, Qt::Horizontal);
    // Clicking an item runs its editor's command, through OnTreeClicked.
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { OnTreeClicked(item); });
    // isHidden, as for the toolbar: the item stays checked while the whole window is hidden.
    connect(treeBar_, &QDockWidget::visibilityChanged, this,
            [this](bool) { Action(cmd::kTreeView)->setChecked(!treeBar_->isHidden()); });
}

// ---- commands ------------------------------------------------------------

void CMainFrame::Command(int id) {
    // The radio's data replace the unsaved edits, whichever Read runs.
    if (id == cmd::kRead && !MayReplaceData()) return;
    // What a view changes reaches the other views through the document.
    if (CBaseFormView* view = ActiveView())
        if (view->HandleCommand(id)) return;
    // An id that names an editor, and that the active view did not take, opens that editor.
    if (const auto editor = EditorOfCommand(id)) {
        OpenEditor(*editor);
        return;
    }
    switch (id) {
    case cmd::kNew:
        OnNew();
        break;
    case cmd::kOpen:
        OnOpen();
        break;
    case cmd::kSave:
        OnSave();
        break;
    case cmd::kSaveAs:
        OnSaveAs();
        break;
    case cmd::kPrint:
        OnPrint();
        break;
    case cmd::kPrintPreview:
        OnPrintPreview();
        break;
    case cmd::kPrintSetup:
        OnPrintSetup();
        break;
    case cmd::kImportChannels:
        OnImportChannels();
        break;
    case cmd::kExportChannels:
        OnExportChannels();
        break;
    case cmd::kExportText:
        OnExportText();
        break;
    case cmd::kImportText:
        OnImportText();
        break;
    case cmd::kExit:
        // close goes through closeEvent, which offers to save unsaved changes and can refuse.
        close();
        break;
    case cmd::kUndo:
    case cmd::kRedo:
        OnUndoRedo(id == cmd::kRedo);
        break;
    case cmd::kCut:
    case cmd::kCopy:
    case cmd::kPaste:
    case cmd::kDelete:
        OnClipboardCommand(id);
        break;
    case cmd::kRead:
        ReadFromRadio();
        break;
    case cmd::kWrite:
        OnWrite();
        break;
    case cmd::kPort:
        OnPort();
        break;
    case cmd::kWriteFleet:
        OnWriteFleet();
        break;
    case cmd::kAbout:
        OnAbout();
        break;
    case cmd::kHelp:
        OnHelp();
        break;
    case cmd::kToolBar:
        // setVisible(isHidden()) flips the bar's state, and the check mark is then read back from
        // what actually happened.
        toolBar_->setVisible(toolBar_->isHidden());
        Action(cmd::kToolBar)->setChecked(!toolBar_->isHidden());
        break;
    case cmd::kStatusBar:
        statusBar()->setVisible(statusBar()->isHidden());
        Action(cmd::kStatusBar)->setChecked(!statusBar()->isHidden());
        break;
    case cmd::kTreeView:
        treeBar_->setVisible(treeBar_->isHidden());
        Action(cmd::kTreeView)->setChecked(!treeBar_->isHidden());
        break;
    case cmd::kCascade:
        mdi_->cascadeSubWindows();
        break;
    case cmd::kTile:
        mdi_->tileSubWindows();
        break;
    // Trace: two minimised windows, each 160 wide, go to x = 0 and x = 160, each with its bottom
    // on the viewport's bottom edge. Windows that are not minimised do not move.
    case cmd::kArrange: {
        // Minimised windows in a row along the bottom edge.
        int x = 0;
        for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder)) {
            if (!w->isMinimized()) continue;
            w->move(x, mdi_->viewport()->height() - w->height());
            x += w->width();
        }
        break;
    }
    // Unknown ids, and ids a view does not handle, do nothing.
    default:
        break;
    }
}

void CMainFrame::SetRadioDialogs(TransferRunner transfer, PortRunner port) {
    // Only the transfer and port runners change; the fleet runner and help stay as the constructor
    // set them.
    transfer_ = std::move(transfer);
    port_ = std::move(port);
}

QString CMainFrame::Caption() const {
    return Q(ctx_.settings.ModelName);
}

void CMainFrame::ShowStatus(const QString& text) {
    // The message clears after 15000 ms, that is 15 seconds.
    statusBar()->showMessage(text, 15000);
}

void CMainFrame::OnTransferEnded(const QString& status, const QString& message) {
    // The status is shown whatever happens. The mark is cleared, and a non-empty message also gets
    // a box.
    ShowStatus(status);
    // The radio and the program hold the same data now.
    SetModified(false);
    if (!message.isEmpty()) prompter_->Tell(this, Caption(), message);
}

void CMainFrame::OnTransferFailed(const QString& status) {
    // A failed transfer leaves the modified mark as it was.
    ShowStatus(status);
}

// ---- the modification mark -------------------------------------------------

void CMainFrame::SetDocumentTitle() {
    // "[*]" shows as "*" while there are unsaved changes and as nothing else.
    setWindowTitle(Q(MainWindowTitle(ctx_)) + QStringLiteral("[*]"));
}

void CMainFrame::SetModified(bool modified) {
    // modified_ is the value that changeEvent puts back whenever Qt changes the mark.
    modified_ = modified;
    setWindowModified(modified);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A maximised child window hands its own modified state to the main
    // window as it is activated or maximised; the mark is the data's alone.
    if (event->type() == QEvent::ModifiedChange && isWindowModified() != modified_)
        setWindowModified(modified_);
}

void CMainFrame::OnDocumentChanged(const DocumentChange& change) {
    // holding_ is true inside ForEachViewHeld; held_ collects the changes, and that loop hands
    // them out once it ends.
    if (holding_) {
        // Every view is being finished: each is told once all have been.
        held_.push_back(change);
        return;
    }
    // Each open view is refreshed, except the view that made the change.
    for (CMyChildFrame* f : ChildFrames())
        if (CBaseFormView* view = f->View(); view && !view->MadeBy(change.origin))
            view->DocumentChanged(change);
    // The mark comes from the document's own unsaved state, not from the change, so undoing back
    // to the saved state clears it.
    SetModified(HasUnsavedChanges(ctx_));
    UpdateEditActions();
}

void CMainFrame::ForEachViewHeld(const std::function<void(CMyChildFrame*)>& run) {
    // The old value is kept, so a nested call leaves holding_ set, and only the outermost call
    // hands out what was held.
    const bool was = std::exchange(holding_, true);
    QList<CMyChildFrame*> last;
    for (CMyChildFrame* f : ChildFrames()) {
        if (!f->View()) continue;
        // Editors marked commitsLast run after all the others, in the order ChildFrames gives.
        if (registry_.TraitsOf(f->Editor()).commitsLast)
            last.push_back(f);
        else
            run(f);
    }
    for (CMyChildFrame* f : last) run(f);
    holding_ = was;
    // An inner call stops here, and its changes wait for the outer call.
    if (holding_) return;
    // Each view that did not make all of the changes shows the image now.
    std::vector<DocumentChange> held = std::exchange(held_, {});
    for (CMyChildFrame* f : ChildFrames()) {
        CBaseFormView* view = f->View();
        if (!view) continue;
        const auto other = std::find_if(held.begin(), held.end(), [view](const DocumentChange& c) {
            return !view->MadeBy(c.origin);
        });
        if (other != held.end()) view->DocumentChanged(*other);
    }
    SetModified(HasUnsavedChanges(ctx_));
    UpdateEditActions();
}

void CMainFrame::SettleView(CBaseFormView* view) {
    // What a view's commit tidies (a tone word no tone encodes, text after
    // its padding) is stored as soon as it shows the data, so that its first
    // edit records only itself; like the pass, no step of its own.
    const RadioImage before = ctx_.image;
    const ToneStandardTable tones = ctx_.tones;
    view->CommitToImage();
    NotifyChange(ctx_, before, tones, view);
}

namespace {
// The text box that has the focus, if any.
QLineEdit* FocusedBox() {
    // Null when no widget has the focus or when the focused widget is not a QLineEdit.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}
} // namespace

void CMainFrame::UpdateEditActions() {
    QAction* undo = Action(cmd::kUndo);
    QAction* redo = Action(cmd::kRedo);
    if (!undo || !redo) return;
    undo->setEnabled(ctx_.undo.CanUndo());
    // The label of the next step goes after the verb; with nothing to undo, the item is plain and
    // disabled.
    undo->setText(ctx_.undo.CanUndo() ? tr("&Undo %1").arg(Q(ctx_.undo.UndoLabel())) : tr("&Undo"));
    redo->setEnabled(ctx_.undo.CanRedo());
    redo->setText(ctx_.undo.CanRedo() ? tr("&Redo %1").arg(Q(ctx_.undo.RedoLabel())) : tr("&Redo"));
    const int ids[] = {cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kDelete};
    // A focused text box decides the clipboard items. Cut and Copy also need the Normal echo mode,
    // so a box that masks its text never hands it out.
    if (const QLineEdit* box = FocusedBox()) {
        const bool selected = box->hasSelectedText();
        const bool writable = !box->isReadOnly() && box->isEnabled();
        const bool text = !QApplication::clipboard()->text().isEmpty();
        Action(cmd::kCut)->setEnabled(selected && writable && box->echoMode() == QLineEdit::Normal);
        Action(cmd::kCopy)->setEnabled(selected && box->echoMode() == QLineEdit::Normal);
        Action(cmd::kPaste)->setEnabled(writable && text);
        Action(cmd::kDelete)->setEnabled(selected && writable);
        return;
    }
    // With no text box focused, the active view decides each item; with no view at all, all four
    // are disabled.
    CBaseFormView* view = ActiveView();
    for (int id : ids) Action(id)->setEnabled(view && view->EditCommandEnabled(id));
}

void CMainFrame::OnUndoRedo(bool redo) {
    // An edit being typed is stored first, as a step of its own.
    for (CMyChildFrame* f : ChildFrames())
        if (f->View()) f->View()->FinishEdit();
    if (redo)
        RedoChange(ctx_);
    else
        UndoChange(ctx_);
    UpdateEditActions();
}

void CMainFrame::OnClipboardCommand(int id) {
    QLineEdit* box = FocusedBox();
    // The menu items act only on a focused text box; with any other focus they do nothing.
    if (!box) return;
    switch (id) {
    case cmd::kCut:
        box->cut();
        break;
    case cmd::kCopy:
        box->copy();
        break;
    case cmd::kPaste:
        box->paste();
        break;
    case cmd::kDelete:
        box->del();
        break;
    default:
        break;
    }
}

void CMainFrame::OnNew() {
    // Only a Yes answer goes on; any other answer leaves the data alone.
    if (prompter_->Ask(this, QString::fromLatin1(kNewCaption), QString::fromLatin1(kNewQuestion),
                       false) != Prompter::Answer::Yes)
        return;
    if (!NewDocument(ctx_)) {
        // Nothing was cleared: saying otherwise would mislead.
        prompter_->Tell(this, Caption(),
                        tr("Default.dat cannot be read, so the data have not been cleared."));
        return;
    }
    // The title is set again because NewDocument may have changed what MainWindowTitle shows.
    SetDocumentTitle();
    MarkDataClean();
}

void CMainFrame::MarkDataClean() {
    // The data as loaded, in the form the open editors store them.
    ForEachViewHeld([this](CMyChildFrame* f) { SettleView(f->View()); });
    // The clean point is set after settling, so the tidied data count as unchanged.
    MarkClean(ctx_);
    SetModified(false);
    UpdateEditActions();
}

bool CMainFrame::MayReplaceData() {
    // Commits first, so the unsaved check also sees edits still being typed.
    CommitAllViews();
    if (!HasUnsavedChanges(ctx_)) return true;
    const Prompter::Answer answer =
        prompter_->Ask(this, Caption(),
                       tr("The data have been changed since they were last saved.\n"
                          "Save the changes?"),
                       true);
    if (answer == Prompter::Answer::Cancel) return false;
    // No means discard, so the data may be replaced. Yes returns the save's result, so a cancelled
    // or failed save stops the replacement.
    return answer == Prompter::Answer::No || OnSave();
}

void CMainFrame::OnOpen() {
    // Another file replaces the data: unsaved edits are offered a save first.
    if (!MayReplaceData()) return;
    const QString path = prompter_->OpenFileName(this, Q(ctx_.settings.DataDir));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    OpenPath(path);
}

void CMainFrame::OpenPath(const QString& path) {
    // Stored as an absolute path, so the title, the recent list and later saves all use one form
    // of it.
    const QString full = QFileInfo(path).absoluteFilePath();
    const FileResult r = OpenCodeplug(ctx_, LocalPath(full));
    if (!r.ok) {
        prompter_->Tell(this, Caption(), Q(FileErrorText(r)));
        return;
    }
    ctx_.CurrentFile = full.toStdString();
    SetDocumentTitle();
    // When no editor window is open, the main editor opens and is placed at the top left.
    if (mdi_->subWindowList().isEmpty()) OpenMainEditorAtTopLeft();
    MarkDataClean();
    // The file goes on the recent list only after it has opened.
    RememberFile(full);
}

bool CMainFrame::OnSave() {
    CommitAllViews();
    // A document with a file name saves in place; otherwise the user is asked for a name.
    if (!ctx_.CurrentFile.empty()) return WriteTo(Q(ctx_.CurrentFile));
    return SaveAsFromDialog();
}

bool CMainFrame::OnSaveAs() {
    CommitAllViews();
    return SaveAsFromDialog();
}

bool CMainFrame::SaveAsFromDialog() {
    const QDate today = QDate::currentDate();
    const QString path = prompter_->SaveFileName(
        this, Q(ctx_.settings.DataDir),
        Q(ProposedFileName(ctx_, today.year(), today.month(), today.day())));
    if (path.isEmpty()) return false;
    const QString full = QFileInfo(path).absoluteFilePath();
    // CurrentFile and the title change only after a successful write.
    if (!WriteTo(full)) return false;
    ctx_.CurrentFile = full.toStdString();
    // Once saved under a name, the data no longer count as read from the radio.
    ctx_.DataFromRadio = false;
    SetDocumentTitle();
    return true;
}

bool CMainFrame::WriteTo(const QString& path) {
    const FileResult r = SaveCodeplug(ctx_, NativePath(path));
    if (!r.ok) {
        prompter_->Tell(this, Caption(), Q(FileErrorText(r)));
        return false;
    }
    ShowStatus(tr("Saved %1").arg(path));
    // The mark clears, and the saved path goes to the front of the recent-file handling.
    SetModified(false);
    RememberFile(path);
    return true;
}

void CMainFrame::OnImportChannels() {
    CommitAllViews();
    const QString path = prompter_->OpenListName(this, Q(ctx_.settings.DataDir));
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter_->Tell(this, Caption(), tr("Cannot open %1: %2").arg(path, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    // The bank is chosen after the file has been read; a negative bank means the choice was
    // cancelled.
    const int bank = prompter_->ChooseBank(this, tr("Import channels"));
    if (bank < 0) return;
    const ChannelListImport plan = PlanChannelList(
        ctx_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), bank);
    // With no channels to import, the report is shown with an empty question and nothing is
    // imported.
    if (plan.channels == 0) {
        prompter_->AskAboutReport(this, Caption(), Q(plan.summary), {});
        return;
    }
    if (prompter_->AskAboutReport(this, Caption(), Q(plan.summary), tr("Import the channels?")) !=
        Prompter::Answer::Yes)
        return;
    // The import runs only after a Yes to the report that PlanChannelList produced.
    ImportChannelList(ctx_, plan);
    ShowStatus(tr("Imported %1 channels from %2").arg(plan.channels).arg(path));
}

void CMainFrame::OnExportChannels() {
    CommitAllViews();
    const int bank = prompter_->ChooseBank(this, tr("Export channels"));
    // A negative bank means cancelled, and in that case no file dialog opens.
    if (bank < 0) return;
    const QString path =
        prompter_->SaveListName(this, Q(ctx_.settings.DataDir), QStringLiteral("channels.csv"));
    if (path.isEmpty()) return;
    const std::string text = ExportChannelList(ctx_, bank);
    // The CSV text goes out as its raw bytes, with no conversion.
    const FileResult r =
        WriteFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!r.ok) {
        prompter_->Tell(this, Caption(), Q(FileErrorText(r)));
        return;
    }
    ShowStatus(tr("Saved %1").arg(path));
}

void CMainFrame::OnRead() {
    if (MayReplaceData()) ReadFromRadio();
}

void CMainFrame::ReadFromRadio() {
    // A missing runner, or one that returns false because it was cancelled or failed, leaves the
    // data, the file name and the mark unchanged.
    if (!transfer_ || !transfer_(TransferDirection::Read, ctx_, this)) return;
    // The steps belong to the data the read replaced; every view shows the
    // radio's data.
    DocumentReplaced(ctx_);
    ForgetFileAfterRead();
    if (mdi_->subWindowList().isEmpty()) OpenMainEditorAtTopLeft();
    MarkDataClean();
}

void CMainFrame::OnViewReadImage(CBaseFormView* reader) {
    // The view's read told the document, which has cleared the history and
    // shown the radio's data in every open editor.
    Q_UNUSED(reader);
    ForgetFileAfterRead();
    MarkDataClean();
}

void CMainFrame::ForgetFileAfterRead() {
    // The radio's data belong to no file: Save asks for a name rather than
    // writing them over the file opened before.
    ctx_.CurrentFile.clear();
    ctx_.DataFromRadio = true;
    SetDocumentTitle();
}

void CMainFrame::OnWrite() {
    CommitAllViews();
    // The image and tones are copied before the write, so the change the write stamps into the
    // image can be recorded against them.
    const RadioImage before = ctx_.image;
    const ToneStandardTable tones = ctx_.tones;
    if (transfer_ && transfer_(TransferDirection::Write, ctx_, this)) {
        // The write stamped its date into the image.
        NotifyChange(ctx_, before, tones);
        // The radio now holds these data, so the mark clears.
        MarkDataClean();
    }
}

void CMainFrame::OnWriteFleet() {
    // Every radio gets the document as it stands, the pass run.
    CommitAllViews();
    if (fleet_) fleet_(ctx_, this);
}

void CMainFrame::OnPort() {
    // The COM pane changes only when the port dialog reports that it accepted a port.
    if (port_ && port_(ctx_, this)) comPane_->setText(Q(ctx_.settings.ComPort));
}

void CMainFrame::OnAbout() {
    CAboutDlg dialog(ctx_.settings, this);
    dialog.exec();
}

void CMainFrame::OnHelp() {
    const CBaseFormView* view = ActiveView();
    // The active view's own help context is used, or the main window's context when no editor is
    // active.
    const int context = view ? view->HelpContext() : HelpContextOfWindow(kMainFrameResource);
    QString note;
    // When the page cannot be shown, the reason Show reports goes to the status bar.
    if (!help_.Show(context, &note, view ? view->HelpSection() : std::string_view()))
        ShowStatus(note);
}

void CMainFrame::OnChildHelp(CMyChildFrame* frame) {
    QString note;
    const CBaseFormView* view = frame->View();
    // A frame without a view asks for no help at all.
    if (view && !help_.Show(view->HelpContext(), &note, view->HelpSection())) ShowStatus(note);
}

// ---- printing ------------------------------------------------------------

namespace {
// The active view's own pages, or the main window's one page.
bool PrintDocument(QWidget* view, QPrinter& printer, const QString& name) {
    // Null, or any widget that is not a PagePrinter, falls through to the one-page print of the
    // codeplug.
    if (auto* pages = dynamic_cast<PagePrinter*>(view)) return pages->PrintPages(printer, name);
    return PrintCodeplug(printer, name);
}
} // namespace

bool CMainFrame::PrintTo(QPrinter& printer) {
    CommitAllViews();
    return PrintDocument(ActiveView(), printer, Q(CodeplugName(ctx_)));
}

void CMainFrame::OnPrint() {
    // The printer is made once and then kept, so the choices made in Print Setup and Print carry
    // over to later prints.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer_.get(), this);
    // The selection, page-range and current-page options are turned off; every print is the whole
    // document.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintTo(*printer_)) prompter_->Tell(this, Caption(), tr("The page could not be printed."));
}

void CMainFrame::OnPrintSetup() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

void CMainFrame::OnPrintPreview() {
    // Only one preview is open at a time; asking again brings the open preview to the front.
    if (preview_) {
        preview_->raise();
        preview_->activateWindow();
        return;
    }
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CommitAllViews();
    const QString name = Q(CodeplugName(ctx_));
    preview_ = new QPrintPreviewDialog(printer_.get(), this);
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    preview_->setWindowTitle(tr("Preview"));
    // Guarded: if the view closes while the preview is open, data() is null and the preview
    // repaints the whole codeplug.
    const QPointer<QWidget> view = ActiveView();
    connect(preview_, &QPrintPreviewDialog::paintRequested, this,
            [name, view](QPrinter* printer) { PrintDocument(view.data(), *printer, name); });
    // When the preview closes, the main window, hidden below, comes back and takes the focus.
    connect(preview_, &QDialog::finished, this, [this] {
        show();
        activateWindow();
    });
    // The main window is hidden while the preview fills the screen.
    hide();
    // The whole work area even where no window manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        preview_->setGeometry(screen->availableGeometry());
    preview_->showMaximized();
}

// ---- editors ---------------------------------------------------------------

QList<CMyChildFrame*> CMainFrame::ChildFrames() const {
    QList<CMyChildFrame*> frames;
    // Stacking order runs from bottom to top, so the reverse walk lists the topmost frame first.
    // Sub-windows that are not CMyChildFrame are skipped.
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto* f = qobject_cast<CMyChildFrame*>(*it)) frames.push_back(f);
    return frames;
}

void CMainFrame::RefreshAllViews() {
    for (CMyChildFrame* f : ChildFrames())
        if (f->View()) f->View()->RefreshFromImage();
}

void CMainFrame::CommitAllViews() {
    // Every edit is in the document as soon as it ends: only the box being
    // typed in is finished (each view stores it as a step), the editor that
    // commits last (the channel table, whose consistency pass derives parts
    // of the image from what the others store) after every other one. Then
    // the pass runs once and the views that show what it changed follow.
    // The editor that commits last stores all it holds, as a commit of all
    // editors always has, with the pass when it runs it: no step of its own,
    // like the pass.
    bool finalised = false;
    ForEachViewHeld([&](CMyChildFrame* f) {
        // Every view finishes its typed edit, but only the commitsLast editors are settled here.
        f->View()->FinishEdit();
        const EditorTraits& traits = registry_.TraitsOf(f->Editor());
        if (!traits.commitsLast) return;
        SettleView(f->View());
        // The pass runs when any committing-last editor asks for it on commit; EndCommitAll
        // receives that flag.
        finalised = finalised || traits.finalisesOnCommit;
    });
    EndCommitAll(ctx_, finalised);
    SetModified(HasUnsavedChanges(ctx_));
}

CMyChildFrame* CMainFrame::EditorFrame(EditorId id) const {
    return frames_[Slot(id)].data();
}

CBaseFormView* CMainFrame::ActiveView() const {
    // When the area has no current window, for instance while a dialog holds the focus, the last
    // activated frame is used.
    auto* frame = qobject_cast<CMyChildFrame*>(mdi_->currentSubWindow());
    if (!frame) frame = lastActive_.data();
    return frame ? frame->View() : nullptr;
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window) {
    auto* frame = qobject_cast<CMyChildFrame*>(window);
    // The whole program losing the focus (a dialog, another program) is no
    // change of editor.
    if (!frame && !mdi_->subWindowList().isEmpty()) return;
    // Activating the same frame again changes nothing.
    if (frame == lastActive_) return;
    // The window left ends the edit being typed in it, which stores it.
    if (lastActive_ && lastActive_->View()) lastActive_->View()->FinishEdit();
    lastActive_ = frame;
    // The newly active window shows the image as it stands, including the edits made in other
    // windows.
    if (frame && frame->View()) frame->View()->RefreshFromImage();
}

CMyChildFrame* CMainFrame::CreateEditorWindow(EditorId id) {
    const EditorInfo& info = InfoOf(id);
    const ViewFactory& factory = registry_.ViewOf(id);
    // An editor with no view factory opens nothing and is only reported.
    if (!factory) {
        ShowStatus(
            tr("The %1 editor is not part of this build yet.").arg(Q(std::string(info.title))));
        return nullptr;
    }
    CBaseFormView* view = factory(ctx_, nullptr);
    if (!view) return nullptr;
    auto* frame = new CMyChildFrame(id, view);
    frame->setWindowTitle(Q(std::string(info.title)));
    frame->setWindowIcon(MakeIcon(IconKind::Editor));
    // New windows cascade from the top left corner, like the platform's
    // default placement, and start inside the client area.
    const int n = static_cast<int>(mdi_->subWindowList().size());
    mdi_->addSubWindow(frame);
    frame->resize(info.width, info.height);
    const QSize area = mdi_->viewport()->size();
    // Trace: the fourth window (n = 3) goes to (78, 78); if a window of its size would cross the
    // viewport's right or bottom edge there, it goes to (0, 0). The offset starts again after
    // eight windows.
    int offset = 26 * (n % 8);
    if (offset + info.width > area.width() || offset + info.height > area.height()) offset = 0;
    frame->move(offset, offset);
    // The frame is recorded, so OpenEditor finds it again rather than opening a second window.
    frames_[Slot(id)] = frame;
    connect(frame, &CMyChildFrame::HelpRequested, this, &CMainFrame::OnChildHelp);
    connect(view, &CBaseFormView::ImageRead, this, [this, view] { OnViewReadImage(view); });
    connect(view, &CBaseFormView::UserEdited, this, [this] { UpdateEditActions(); });
    // Steps are labelled with the editor's name as the tree and the menu give it.
    view->AttachDocument(ctx_,
                         info.name.empty() ? std::string(info.title) : std::string(info.name));
    view->RefreshFromImage(); // the first update
    // Opening a window changes no data: what it tidies counts as stored when
    // nothing else had changed.
    const bool clean = ctx_.clean.marked && !HasUnsavedChanges(ctx_);
    SettleView(view);
    if (clean) MarkClean(ctx_);
    SetModified(HasUnsavedChanges(ctx_));
    return frame;
}

void CMainFrame::OpenEditor(EditorId id) {
    const EditorInfo& info = InfoOf(id);
    // Modal editors run as dialogs and have no window. The main editor goes through its own path;
    // any other editor is reused if it is already open.
    if (info.modal) {
        RunModalEditor(id);
        return;
    }
    if (registry_.TraitsOf(id).main) {
        OpenMainEditor();
        return;
    }
    CMyChildFrame* existing = EditorFrame(id);
    // An editor that is already the current window gets no activation and no refocus.
    if (existing && mdi_->currentSubWindow() == existing) return;
    if (existing) {
        mdi_->setActiveSubWindow(existing);
        existing->setFocus();
        return;
    }
    if (CMyChildFrame* frame = CreateEditorWindow(id)) {
        frame->show();
        mdi_->setActiveSubWindow(frame);
        frame->setFocus();
    }
}

void CMainFrame::OpenMainEditor() {
    const std::optional<EditorId> id = registry_.MainEditor();
    if (!id) return;
    if (CMyChildFrame* existing = EditorFrame(*id)) {
        mdi_->setActiveSubWindow(existing);
        return;
    }
    if (CMyChildFrame* frame = CreateEditorWindow(*id)) {
        // Unlike the other editors, the main editor opens maximised.
        frame->showMaximized();
        mdi_->setActiveSubWindow(frame);
        frame->setFocus();
    }
}

void CMainFrame::OpenMainEditorAtTopLeft() {
    OpenMainEditor();
    if (const std::optional<EditorId> id = registry_.MainEditor())
        if (CMyChildFrame* frame = EditorFrame(*id)) frame->move(0, 0);
}

void CMainFrame::RunModalEditor(EditorId id) {
    const DialogRunner& run = registry_.DialogOf(id);
    if (!run) {
        ShowStatus(tr("The %1 editor is not part of this build yet.")
                       .arg(Q(std::string(InfoOf(id).name))));
        return;
    }
    // The dialog works on the image: edits still held by the open editors go
    // there first, or the refresh after it would drop them.
    CommitAllViews();
    // The band limits, image, tones and undo serial are copied before the dialog, so afterClose
    // and the change record can compare against them.
    const BandLimitCache limits = ctx_.bandLimits;
    const RadioImage before = ctx_.image;
    const ToneStandardTable tones = ctx_.tones;
    const std::uint64_t steps = ctx_.undo.Serial();
    run(ctx_, this);
    const EditorTraits& traits = registry_.TraitsOf(id);
    if (traits.afterClose) traits.afterClose(ctx_, limits);
    // Only the editors the traits list are refreshed directly; every other view hears of the
    // change through the document.
    for (EditorId shown : traits.refreshAfterClose)
        if (CMyChildFrame* f = EditorFrame(shown); f && f->View()) f->View()->RefreshFromImage();
    // What the dialog stored is one step (unless it made its own), and every
    // open editor shows it.
    if (ctx_.undo.Serial() == steps)
        RecordChange(ctx_, before, tones, std::string(InfoOf(id).name), nullptr);
    else
        NotifyChange(ctx_, before, tones);
}

void CMainFrame::OnTreeClicked(QTreeWidgetItem* item) {
    if (!item) return;
    // When the item's text names no editor, nothing runs.
    if (const auto id = EditorOfTreeText(item->text(0).toStdString()))
        Command(InfoOf(*id).commandId);
}

void CMainFrame::NextPane(bool forward) {
    QWidget* panes[] = {tree_, mdi_->currentSubWindow()};
    QWidget* focus = QApplication::focusWidget();
    const bool inTree = focus && (focus == tree_ || tree_->isAncestorOf(focus));
    // Trace: moving forward from the tree goes to the current window, and moving forward from
    // anywhere else goes to the tree.
    QWidget* target = panes[(inTree == forward) ? 1 : 0];
    // Nothing happens when no window is current or when the target is the tree and its bar is
    // hidden.
    if (!target || (target == tree_ && treeBar_->isHidden())) return;
    target->setFocus(Qt::ShortcutFocusReason);
}

// ---- closing ---------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The preview is closed first, so the save prompt below shows over a visible main window.
    if (preview_) preview_->close();
    // If the user cancels the unsaved-changes prompt, the close is refused and the window stays
    // open.
    if (!MayReplaceData()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace vmr
