// The "Channel setting" window: the channel table of bank A in a cell grid
// below the "Channel edit" button, with its five cell editors. The rules are
// ProgramForm's; this view shows the form's cells and editors and passes the
// grid's keys, clicks and scrolling on to it.
#pragma once

#include "app/qt/BaseFormView.h"
#include "app/qt/Printing.h"
#include "app/qt/RadioCommands.h"
#include "editors/channels/ProgramForm.h"
#include "editors/channels/TableToolForms.h"

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vmr {

class CCellGrid;
class CGridBinding;
class EditorRegistry;

class CProgramView : public CBoundView<ProgramForm>, public PagePrinter {
    Q_OBJECT
public:
    explicit CProgramView(AppContext& ctx, QWidget* parent = nullptr);
    ~CProgramView() override;

    // Read, Write and Port are this view's own while it is the active one;
    // Print and Print Preview go to the main window, which prints this view's
    // pages.
    bool HandleCommand(int commandId) override;
    // Undo, Redo, Cut, Copy, Paste and Delete of the Edit menu are the
    // table's row commands (a focused cell editor keeps its own clipboard).
    bool EditCommandEnabled(int commandId) const override;

    // The channels in use as a table with this table's columns, over as many
    // pages as they need.
    bool PrintPages(QPrinter& printer, const QString& name) override;

    // The "Channel edit" button: commit, the dialog on the current row, refresh.
    void OnChannelEdit();

    // The dialogs the view runs; tests put their own in.
    using EditRunner = std::function<void(AppContext&, int channel, QWidget*)>;
    void SetRadioDialogs(TransferRunner transfer, PortRunner port);
    void SetChannelEditRunner(EditRunner run) { editRunner_ = std::move(run); }

    CCellGrid* Grid() const { return grid_; }
    QPushButton* EditButton() const { return editButton_; }
    QLineEdit* FreqEditor() const { return freqEdit_; }
    QLineEdit* NameEditor() const { return nameEdit_; }
    QComboBox* CtcssEditor() const { return ctcssEdit_; }
    QComboBox* DcsEditor() const { return dcsEdit_; }
    QComboBox* ListEditor() const { return listEdit_; }
    // The editor widget shown over the grid, or nullptr.
    QWidget* ShownEditor() const;

    // The row commands, also on the grid's context menu and on keys while the
    // grid has the focus (Delete, Ctrl+Z, Ctrl+Y, ...).
    using RowCommand = ProgramForm::RowCommand;
    void OnRowCommand(RowCommand command);
    // The grid's context menu with its entries enabled as they apply now.
    QMenu* ContextMenu();
    QAction* Action(RowCommand command) const;
    // Shows a refused row command's reason; tests put their own in.
    using MessageRunner = std::function<void(QWidget*, const QString&)>;
    void SetMessageRunner(MessageRunner run) { message_ = std::move(run); }

    // The table's tools (fill down, bulk edit, sort, compact, renumber, rename,
    // find, go to), below the row commands on the context menu and on their
    // keys while the grid has the focus. Each change is one undo step; its
    // outcome goes to the status bar.
    void OnTableTool(TableTool tool);
    QAction* ToolAction(TableTool tool) const;
    // Asks for a channel number (Renumber from, Go to); tests put their own in.
    using NumberRunner = std::function<bool(QWidget*, const QString& title, int& value)>;
    void SetNumberRunner(NumberRunner run) { number_ = std::move(run); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Each typed cell, paste and row command is a step of the form's own.
    bool StoresItself() const override { return true; }

private:
    void SetUpEditors();
    void SetUpRowCommands();
    void SetUpTableTools();
    // The tool of a key pressed in the grid, or false.
    static bool ToolOfKey(const QKeyEvent* event, TableTool& tool);
    void ShowStatus(const QString& text);
    // The row command of a key pressed in the grid, or false.
    bool RowCommandOfKey(const QKeyEvent* event, RowCommand& command) const;
    // Runs a form handler through the binder (the grid follows the form).
    void Run(const std::function<void()>& handler);

    AppContext& ctx_;
    CCellGrid* grid_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QLineEdit* freqEdit_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QComboBox* ctcssEdit_ = nullptr;
    QComboBox* dcsEdit_ = nullptr;
    QComboBox* listEdit_ = nullptr;
    std::unique_ptr<CGridBinding> gridBinding_;
    TransferRunner transfer_;
    PortRunner port_;
    EditRunner editRunner_;
    MessageRunner message_;
    QMenu* menu_ = nullptr;
    std::vector<QAction*> actions_;
    std::vector<QAction*> toolActions_;
    NumberRunner number_;
    FindForm find_;
};

// Registers the channel table (a child window) and the VFO editor (a dialog).
void RegisterChannelEditors(EditorRegistry& registry);

} // namespace vmr
