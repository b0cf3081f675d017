/*
 * The main channel table view: a cell grid bound to ProgramForm through CGridBinding, with cell
 * editors laid over the grid's viewport. A context menu holds the row commands and the table
 * tools. An event filter on the grid handles their keys, and the view also takes the main window's
 * edit, transfer and print commands. Changes to the form go through Run, which is binder_.Run. A
 * table tool first commits the grid to the image, runs its TableOps step, then refreshes the form
 * from the image. The tools and the channel edit dialog work on bank A only.
 */
#include "editors/channels/qt/ProgramView.h"

#include "app/Editors.h"
#include "app/qt/CellGrid.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/GridBinding.h"
#include "app/qt/Printing.h"
#include "editors/channels/ChannelFields.h"
#include "editors/channels/ChannelListPrint.h"
#include "editors/channels/qt/ChannelEditDlg.h"
#include "editors/channels/qt/ChannelWidgets.h"
#include "editors/channels/qt/TableToolsDlg.h"
#include "editors/channels/qt/VfoDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vmr {

using F = ProgramForm;

CProgramView::CProgramView(AppContext& ctx, QWidget* parent)
    : CBoundView<ProgramForm>(ProgramForm::kFormId, parent, ctx), ctx_(ctx),
      transfer_(RunTransferDialog), port_(RunPortDialog), editRunner_(RunChannelEditDialog) {
    setObjectName("channelTable");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout();
    editButton_ = new QPushButton(tr("Channel edit"), this);
    editButton_->setObjectName("channelEditButton");
    editButton_->setAutoDefault(false);
    top->addWidget(editButton_);
    top->addStretch(1);
    layout->addLayout(top);
    grid_ = new CCellGrid(this);
    grid_->setObjectName("channelGrid");
    layout->addWidget(grid_, 1);
    setFocusProxy(grid_);

    // The grid binding must exist before SetUpEditors binds the editors to it. SetUpRowCommands
    // creates menu_, to which SetUpTableTools then appends, so the order of these calls matters.
    gridBinding_ = std::make_unique<CGridBinding>(grid_, form_, binder_);
    SetUpEditors();
    SetUpRowCommands();
    SetUpTableTools();
    // What an edit of many cells did goes to the status bar.
    binder_.AddAfterLoad(this, [this] {
        const std::string status = form_.TakeStatus();
        if (!status.empty()) ShowStatus(QString::fromStdString(status));
    });
    connect(editButton_, &QPushButton::clicked, &binder_, [this] { OnChannelEdit(); });
}

CProgramView::~CProgramView() = default;

void CProgramView::SetUpEditors() {
    // The editors are children of the viewport, so they sit over the cells. Each is bound to one
    // of the form's editor indexes.
    QWidget* over = grid_->viewport();
    freqEdit_ = new QLineEdit(over);
    freqEdit_->setObjectName("frequencyEditor");
    nameEdit_ = new QLineEdit(over);
    nameEdit_->setObjectName("nameEditor");
    ctcssEdit_ = new QComboBox(over);
    ctcssEdit_->setObjectName("ctcssEditor");
    dcsEdit_ = new QComboBox(over);
    dcsEdit_->setObjectName("dcsEditor");
    listEdit_ = new QComboBox(over);
    listEdit_->setObjectName("listEditor");
    gridBinding_->BindEditor(F::EditorIndex(F::Editor::Freq), freqEdit_);
    gridBinding_->BindEditor(F::EditorIndex(F::Editor::Name), nameEdit_);
    gridBinding_->BindEditor(F::EditorIndex(F::Editor::Ctcss), ctcssEdit_);
    gridBinding_->BindEditor(F::EditorIndex(F::Editor::Dcs), dcsEdit_);
    gridBinding_->BindEditor(F::EditorIndex(F::Editor::List), listEdit_);
    // The CTCSS and DCS cell editors take the same length and character limits as the dialog's
    // boxes. The Load call at the end fills the editors from the form.
    LimitComboText(ctcssEdit_, ChannelFields::kCtcssMaxLength, ChannelFields::kCtcssAccepts);
    LimitComboText(dcsEdit_, ChannelFields::kDcsMaxLength, ChannelFields::kDcsAccepts);
    binder_.Load();
}

namespace {

using RowCommand = CProgramView::RowCommand;

struct RowCommandText {
    RowCommand command;
    const char* text;
    const char* key; // shown in the menu; the grid's key filter runs it
};

// Actions are pushed in this order, and Action indexes them by RowCommand value, so the order must
// follow the enum.
const RowCommandText kRowCommands[] = {
    {RowCommand::Copy, "Copy", "Ctrl+C"},         {RowCommand::Cut, "Cut", "Ctrl+X"},
    {RowCommand::Paste, "Paste", "Ctrl+V"},       {RowCommand::Delete, "Delete", "Del"},
    {RowCommand::Insert, "Insert empty row", ""}, {RowCommand::Remove, "Remove row", ""},
    {RowCommand::MoveUp, "Move up", ""},          {RowCommand::MoveDown, "Move down", ""},
    {RowCommand::Undo, "Undo", "Ctrl+Z"},         {RowCommand::Redo, "Redo", "Ctrl+Y"},
};

} // namespace

void CProgramView::SetUpRowCommands() {
    // The default message is an information box; a refusal from a row command is shown through it.
    message_ = [](QWidget* parent, const QString& text) {
        QMessageBox::information(parent, QString(), text);
    };
    menu_ = new QMenu(this);
    for (const RowCommandText& c : kRowCommands) {
        QAction* a = menu_->addAction(tr(c.text));
        if (*c.key) {
            a->setShortcut(QKeySequence(QString::fromLatin1(c.key)));
            // With a widget shortcut context, the key fires only while the action's own widget has
            // focus. The grid's keys are therefore handled by eventFilter, and the menu just
            // displays them.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        const RowCommand command = c.command;
        connect(a, &QAction::triggered, this, [this, command] { OnRowCommand(command); });
        actions_.push_back(a);
        // A separator follows Delete and another follows Move down.
        if (command == RowCommand::Delete || command == RowCommand::MoveDown) menu_->addSeparator();
    }
    grid_->installEventFilter(this);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // ContextMenu refreshes the enabled state of every action before the menu pops up at the
    // click.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { ContextMenu()->popup(grid_->mapToGlobal(pos)); });
}

void CProgramView::SetUpTableTools() {
    // Asks for a channel between 1 and kLastRow, starting at value, in steps of 1. It returns
    // whether the dialog was accepted.
    number_ = [](QWidget* parent, const QString& title, int& value) {
        bool ok = false;
        value = QInputDialog::getInt(parent, title, tr("Channel:"), value, 1, ProgramForm::kLastRow,
                                     1, &ok);
        return ok;
    };
    // The tools follow the row commands after a separator, and another separator follows Rename.
    menu_->addSeparator();
    for (const TableToolEntry& t : kTableTools) {
        QAction* a = menu_->addAction(tr(std::string(t.text).c_str()));
        // The key is shown in the menu; the grid's key filter runs it.
        if (!t.keys.empty()) {
            a->setShortcut(QKeySequence(
                QString::fromLatin1(t.keys.data(), static_cast<qsizetype>(t.keys.size()))));
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        const TableTool tool = t.tool;
        connect(a, &QAction::triggered, this, [this, tool] { OnTableTool(tool); });
        toolActions_.push_back(a);
        if (tool == TableTool::Rename) menu_->addSeparator();
    }
}

QAction* CProgramView::ToolAction(TableTool tool) const {
    // Tool actions are pushed in kTableTools order, which is the enum's order.
    return toolActions_[static_cast<std::size_t>(tool)];
}

bool CProgramView::ToolOfKey(const QKeyEvent* event, TableTool& tool) {
    // The platform's standard Find sequence counts as Find, even when it differs from the listed
    // Ctrl+F.
    if (event->matches(QKeySequence::Find)) {
        tool = TableTool::Find;
        return true;
    }
    // The keypad flag is removed from the modifiers, so a key typed on the keypad matches too.
    // Only single-chord key texts can match; for example, F3 gives Find next and Ctrl+G gives Go
    // to.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    for (const TableToolEntry& t : kTableTools) {
        if (t.keys.empty()) continue;
        const QKeySequence key(
            QString::fromLatin1(t.keys.data(), static_cast<qsizetype>(t.keys.size())));
        if (key.count() == 1 &&
            key[0] == QKeyCombination(mods, static_cast<Qt::Key>(event->key()))) {
            tool = t.tool;
            return true;
        }
    }
    return false;
}

void CProgramView::ShowStatus(const QString& text) {
    // The message stays for 15000 ms; when the view's window is not a QMainWindow, the text is
    // dropped.
    if (auto* main = qobject_cast<QMainWindow*>(window()))
        main->statusBar()->showMessage(text, 15000);
}

void CProgramView::OnTableTool(TableTool tool) {
    // The grid as typed is in the image before any tool reads it.
    Run([this] { form_.CommitToImage(); });
    // Bulk edit, Renumber and Rename take the chosen rows as they are. Sort and Compact take the
    // tool scope, which is the whole bank unless more than one row is chosen.
    const TableChoice choice = ChoiceOf(form_);
    const std::vector<int>& chosen = choice.rows;
    const std::vector<int> scope = ToolRows(choice);
    // Runs the operation as one undo step and turns its outcome into status text.
    const auto step = [this](const std::string& label,
                             const std::function<TableOutcome(RadioImage&)>& op) {
        return QString::fromStdString(DescribeOutcome(RunTableStep(ctx_, label, op)));
    };
    QString status;
    int goTo = 0;
    switch (tool) {
    case TableTool::FillDown:
        status = step("Fill down", [&](RadioImage& image) {
            return FillDownChoice(image, ctx_.bandLimits, Bank::A, choice);
        });
        break;
    case TableTool::BulkEdit:
        status = RunBulkEditDialog(ctx_, Bank::A, chosen, this);
        break;
    case TableTool::Sort:
        status = RunSortDialog(ctx_, Bank::A, scope, this);
        break;
    case TableTool::Compact:
        status = step("Compact", [&](RadioImage& image) {
            return CompactChannels(image, ctx_.bandLimits, Bank::A, scope);
        });
        break;
    case TableTool::Renumber: {
        // The renumber start defaults to the current row. Cancelling the prompt runs nothing and
        // leaves no status.
        int start = form_.currentRow;
        if (number_ && number_(this, tr("Renumber from"), start))
            status = step("Renumber", [&](RadioImage& image) {
                return RenumberChannels(image, ctx_.bandLimits, Bank::A, chosen, start);
            });
        break;
    }
    case TableTool::Rename:
        status = RunRenameDialog(ctx_, Bank::A, chosen, this);
        break;
    case TableTool::Find:
    case TableTool::FindNext:
        // Find next with an earlier query searches again at once; otherwise the Find dialog asks,
        // and cancelling it leaves goTo at 0 without a message.
        if (tool == TableTool::FindNext && !find_.query.empty()) {
            goTo = find_.Next(ctx_.image, Bank::A, form_.currentRow);
        } else if (RunFindDialog(find_, this)) {
            goTo = find_.Next(ctx_.image, Bank::A, form_.currentRow);
        } else {
            break;
        }
        // Matches are searched after the current row; no match sets the not-found status.
        if (goTo == 0) status = QString::fromStdString(find_.NotFoundText());
        break;
    case TableTool::GoTo: {
        int row = form_.currentRow;
        if (number_ && number_(this, tr("Go to channel"), row)) goTo = row;
        break;
    }
    }
    // The form is refreshed from the image after every tool, including a cancelled one. A find or
    // go-to result clears the row selection and moves the current cell to that row, on column 1 at
    // the least.
    Run([&] {
        form_.RefreshFromImage();
        if (goTo > 0) {
            form_.ClearRowSelection();
            form_.currentRow = goTo;
            if (form_.currentCol < 1) form_.currentCol = 1;
        }
    });
    if (!status.isEmpty()) ShowStatus(status);
    grid_->setFocus(Qt::OtherFocusReason);
}

QAction* CProgramView::Action(RowCommand command) const {
    // Only correct while kRowCommands lists the commands in enum order.
    return actions_[static_cast<std::size_t>(command)];
}

QMenu* CProgramView::ContextMenu() {
    // An editor still open is stored first, so that Undo sees it.
    Run([this] { form_.CommitEditor(); });
    const bool clipboardHasText = !QGuiApplication::clipboard()->text().isEmpty();
    // Action i stands for RowCommand i. Paste depends on the clipboard holding text.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->setEnabled(
            form_.RowCommandEnabled(static_cast<RowCommand>(i), clipboardHasText));
    const TableChoice choice = ChoiceOf(form_);
    for (const TableToolEntry& t : kTableTools)
        ToolAction(t.tool)->setEnabled(TableToolEnabled(t.tool, choice));
    return menu_;
}

void CProgramView::OnRowCommand(RowCommand command) {
    std::string refused;
    std::string copied;
    // The clipboard text is read only for Paste, and it is read before the form runs the command.
    const std::string pasted = command == RowCommand::Paste
                                   ? QGuiApplication::clipboard()->text().toStdString()
                                   : std::string();
    Run([&] { refused = form_.RunRowCommand(command, pasted, copied); });
    // Text copied by the command goes to the clipboard only when it is non-empty.
    if (!copied.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(copied));
    if (!refused.empty() && message_) message_(this, QString::fromStdString(refused));
}

bool CProgramView::RowCommandOfKey(const QKeyEvent* event, RowCommand& command) const {
    struct KeyOf {
        QKeySequence::StandardKey key;
        RowCommand command;
    };
    // The platform's standard sequences are tried first. Ctrl+Y is added for redo where the
    // platform's Redo sequence is another key. Delete counts only with no modifiers other than the
    // keypad flag.
    static const KeyOf kKeys[] = {
        {QKeySequence::Copy, RowCommand::Copy},   {QKeySequence::Cut, RowCommand::Cut},
        {QKeySequence::Paste, RowCommand::Paste}, {QKeySequence::Undo, RowCommand::Undo},
        {QKeySequence::Redo, RowCommand::Redo},
    };
    for (const KeyOf& k : kKeys) {
        if (event->matches(k.key)) {
            command = k.command;
            return true;
        }
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Y && mods == Qt::ControlModifier) {
        command = RowCommand::Redo;
        return true;
    }
    if (event->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        command = RowCommand::Delete;
        return true;
    }
    return false;
}

bool CProgramView::eventFilter(QObject* watched, QEvent* event) {
    // Accepting ShortcutOverride keeps a window shortcut from taking the key, so it arrives as a
    // KeyPress. The command runs on the KeyPress only, so it runs once. Row command keys are
    // checked before tool keys.
    if (watched == grid_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        RowCommand command{};
        if (RowCommandOfKey(key, command)) {
            // The grid's key, not a shortcut of the main window's.
            event->accept();
            if (event->type() == QEvent::KeyPress) OnRowCommand(command);
            return true;
        }
        TableTool tool{};
        if (ToolOfKey(key, tool)) {
            event->accept();
            if (event->type() == QEvent::KeyPress) OnTableTool(tool);
            return true;
        }
    }
    return CBoundView<ProgramForm>::eventFilter(watched, event);
}

QWidget* CProgramView::ShownEditor() const {
    return gridBinding_->ShownEditor();
}

void CProgramView::Run(const std::function<void()>& handler) {
    binder_.Run(handler);
}

void CProgramView::OnChannelEdit() {
    int channel = 1;
    // The form names the channel the dialog opens on; the default is 1.
    Run([&] { channel = form_.BeginChannelEdit(); });
    // What the dialog stores is one step of the document.
    const RadioImage before = ctx_.image;
    const ToneStandardTable tones = ctx_.tones;
    if (editRunner_) editRunner_(ctx_, channel, this);
    Run([this] { form_.EndChannelEdit(); });
    RecordChange(ctx_, before, tones, "Channel edit", &form_);
    grid_->setFocus(Qt::OtherFocusReason);
}

void CProgramView::SetRadioDialogs(TransferRunner transfer, PortRunner port) {
    transfer_ = std::move(transfer);
    port_ = std::move(port);
}

namespace {
// The table's row command behind an Edit menu command.
bool RowCommandOf(int commandId, ProgramForm::RowCommand& command) {
    using R = ProgramForm::RowCommand;
    // Maps the Edit menu commands that the table handles to row commands; any other id gives
    // false.
    switch (commandId) {
    case cmd::kUndo:
        command = R::Undo;
        return true;
    case cmd::kRedo:
        command = R::Redo;
        return true;
    case cmd::kCut:
        command = R::Cut;
        return true;
    case cmd::kCopy:
        command = R::Copy;
        return true;
    case cmd::kPaste:
        command = R::Paste;
        return true;
    case cmd::kDelete:
        command = R::Delete;
        return true;
    default:
        return false;
    }
}

// A text box has the focus (a cell editor): its own clipboard applies.
bool BoxHasFocus() {
    // Only a QLineEdit counts as a text box here.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
}
} // namespace

bool CProgramView::EditCommandEnabled(int commandId) const {
    RowCommand command;
    // Commands without a row command are reported as disabled.
    if (!RowCommandOf(commandId, command)) return false;
    return form_.RowCommandEnabled(command, !QGuiApplication::clipboard()->text().isEmpty());
}

bool CProgramView::HandleCommand(int commandId) {
    if (RowCommand command; RowCommandOf(commandId, command)) {
        const bool undo = commandId == cmd::kUndo || commandId == cmd::kRedo;
        // Cut, Copy, Paste and Delete return false while a text box has focus, leaving the box's
        // own clipboard handling to act. Undo and Redo always go to the table.
        if (!undo && BoxHasFocus()) return false;
        OnRowCommand(command);
        return true;
    }
    switch (commandId) {
    case cmd::kWrite:
        // Only this table is committed before the transfer.
        CommitToImage();
        if (transfer_) transfer_(TransferDirection::Write, ctx_, this);
        return true;
    case cmd::kRead:
        // Only a read reported as successful updates the form and emits ImageRead.
        if (transfer_ && transfer_(TransferDirection::Read, ctx_, this)) {
            Run([this] { form_.AfterRead(); });
            emit ImageRead();
        }
        return true;
    case cmd::kPort:
        if (port_) port_(ctx_, this);
        return true;
    case cmd::kPrint:
    case cmd::kPrintPreview:
        // The main window's print path (its printer, its preview, the commit
        // of every editor) prints this table's pages: PrintPages.
        return false;
    default:
        return false;
    }
}

bool CProgramView::PrintPages(QPrinter& printer, const QString& name) {
    // The channels as the image holds them now, laid out on the printer's page.
    const ChannelList list = BuildChannelList(ctx_);
    printer.setDocName(name);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const int width = painter.device()->width();
    const int height = painter.device()->height();
    // Column widths are scaled to the table area. Rows are split into pages using the number of
    // rows that fit on one page.
    const QRect area = TableArea(painter.device(), width, height);
    const TableLayout layout =
        LayOutTable(painter.device(), area, ScaleColumnWidths(list.columnTwips, area.width()),
                    list.headers, list.rows);
    const std::vector<ChannelListPage> pages =
        SplitChannelPages(list.rows.size(), layout.rowsPerPage);
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        // A failed new page ends the painter and fails the print. Pages are numbered from 1, out
        // of count.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        const ChannelListPage& p = pages[static_cast<std::size_t>(i)];
        DrawTablePage(painter, width, height, name, layout, list.headers,
                      std::span<const TableRow>(list.rows).subspan(p.first, p.count), i + 1, count);
    }
    // The result is the painter's end result, so a failure while finishing is reported too.
    return painter.end();
}

void RegisterChannelEditors(EditorRegistry& registry) {
    // The channel table is registered as a view, with the flags given here; the VFO editor is
    // registered as a modal dialog.
    registry.RegisterView(
        EditorId::ChannelSetting,
        [](AppContext& ctx, QWidget* parent) { return new CProgramView(ctx, parent); },
        {.main = true, .commitsLast = true, .finalisesOnCommit = true});
    registry.RegisterDialog(EditorId::Vfo,
                            [](AppContext& ctx, QWidget* parent) { RunVfoDialog(ctx, parent); });
}

} // namespace vmr
