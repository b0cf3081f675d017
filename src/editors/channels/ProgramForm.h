// The channel table: one grid row per channel of bank A (1..800) and one column
// per frequently used field. The grid texts are a working copy of the image:
// RefreshFromImage fills them, CommitToImage writes them back and runs the
// consistency pass. Creating or clearing a channel writes its default record at
// once. Five cell editors are laid over the current cell while it is edited.
#pragma once

#include "app/AppContext.h"
#include "app/GridForm.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/ChannelTexts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vmr {

class ProgramForm : public GridForm, public ChannelRow {
public:
    static constexpr int kFormId = 101;
    static constexpr int kRows = 801; // row 0 is the header row
    static constexpr int kLastRow = kRows - 1;
    static constexpr int kLastColumn = kColumns - 1;

    // The columns are those of a channel's row texts (ChannelRow).
    static const std::array<std::string_view, kColumns> kHeaders;
    static const std::array<int, kColumns> kColumnTwips;
    static constexpr int kRowTwips = 300;

    // The editor laid over the cell being edited.
    enum class Editor { None, Freq, Name, Ctcss, Dcs, List };
    // The grid's number of an editor (0 the first; None is kNoEditor).
    static constexpr int EditorIndex(Editor e) { return static_cast<int>(e) - 1; }

    explicit ProgramForm(AppContext& ctx);

    // Grid texts (GridForm::Cell); row 0 holds the headers and column 0 the
    // channel numbers.
    bool IsRowEmpty(int row) const { return Cell(row, kColRx).empty(); }

    // Rows 1..800, then the band enable flags; a shown editor is dropped.
    void RefreshFromImage() override;
    // A shown editor first, then rows 1..800, then the consistency pass.
    void CommitToImage() override;
    void LoadRow(int n);
    void StoreRow(int n);

    // The cell editors (GridForm's editors, in this order).
    TextField freqEdit;
    TextField nameEdit;
    ComboField ctcssEdit;
    ComboField dcsEdit;
    ComboField listEdit;
    Editor ActiveEditor() const { return static_cast<Editor>(ShownEditor() + 1); }

    // "Channel edit": commits and returns the channel to open the dialog on.
    int BeginChannelEdit();
    // The dialog closed.
    void EndChannelEdit();
    // The view's own Read finished successfully.
    void AfterRead();

    // What the last edit of many cells did ("3 channels changed, 1 cell
    // refused (kept its value)"), once; "" when there is nothing to tell.
    std::string TakeStatus() { return std::exchange(status_, {}); }

    // Row operations on the chosen rows (GridForm::SelectedRows) or the current
    // row. Each is one undo step, moves whole records of bank A (1..800) and
    // ends as a commit does, with the consistency pass. A refused operation
    // changes nothing and returns its reason; the others return "".
    // Delete: the rows are cleared as clearing their "Rx Freq" does (row 1 stays).
    std::string DeleteRows();
    // An empty channel at the current row; the following channels move down by one.
    std::string InsertEmptyRow();
    // The current channel goes; the following channels move up by one.
    std::string RemoveRow();
    // The current channel changes places with its neighbour; the choice follows it.
    std::string MoveUp();
    std::string MoveDown();

    // The chosen rows that hold a channel as CSV text with its header (an edit
    // being typed is stored first).
    std::string CopyRowsCsv();
    // Copy, then Delete.
    std::string CutRowsCsv();
    // The channel rows of a CSV text go into the table from the current row on,
    // in their order (their locations are not used), as one undo step. Returns
    // what was not pasted and why, "" when every row went in.
    std::string PasteCsv(std::string_view text);

    // The image's undo history, as far as the table is concerned: an edit being
    // typed is stored first, then the step is taken back or done again and the
    // grid reloaded. False when there was nothing to do.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return ctx_.undo.CanUndo(); }
    bool CanRedo() const { return ctx_.undo.CanRedo(); }

    // The row commands of the table's context menu and keys, in menu order.
    enum class RowCommand {
        Copy,
        Cut,
        Paste,
        Delete,
        Insert,
        Remove,
        MoveUp,
        MoveDown,
        Undo,
        Redo
    };
    // Whether the command applies now (Paste: given what the clipboard holds).
    bool RowCommandEnabled(RowCommand command, bool clipboardHasText) const;
    // Runs the command; clipboard is the text a Paste takes, copied receives
    // the text a Copy or Cut puts on the clipboard. Returns a refusal's reason
    // or what a paste left out, "" otherwise.
    std::string RunRowCommand(RowCommand command, std::string_view clipboard, std::string& copied);

    static constexpr std::string_view kBankFullText =
        "Channel 800 is in use: a row can only be inserted when it is empty.";
    static constexpr std::string_view kFirstChannelText =
        "Channel 1 must keep a frequency of a transmit band.";

protected:
    // Cells of one column can be chosen and typed into at once.
    bool SelectsCells() const override { return true; }
    // An empty row can only be started in its "Rx Freq" cell.
    int EditorFor(int row, int& col) const override;
    void FillEditor(int editor, int row, int col) override;
    void CommitCell(int editor, int row, int col) override;
    // One row down after an empty frequency editor, else one column right.
    void MoveAfterEnter(int editor, bool emptyText) override;

private:
    void CommitCellText(int editor, int row, int col);
    // Every row into the image and the consistency pass (a commit without the
    // shown editor), recording nothing.
    void StoreAll();
    // Runs change on the image as one undo step under label: the caller has
    // stored the grid (StoreAll), change runs (what it wants kept of the grid it
    // stores itself), then the grid is reloaded, stored and the consistency pass
    // runs. A change that leaves the image as it was records nothing. Returns
    // whether a step was recorded.
    bool RecordStep(const std::string& label, const std::function<void()>& change);
    // Stores the grid (StoreAll) at the start of a step, keeping the image as
    // it was before for the step.
    void BeginStep();
    std::unique_ptr<RadioImage> stepBefore_;
    // Whether the record that would become channel 1 keeps a transmit band.
    bool FitsChannelOne(int n) const;
    std::string Swap(int row, int other);
    void CommitFreqEditor(int row, int col);
    // Row 1 must keep a frequency of a transmit band.
    std::string Row1Text(int v, const std::string& oldText, std::string newText) const;

    // What each row last loaded and stored, so that a row whose record and
    // texts are as they were is neither formatted nor parsed again: the texts
    // a record's bytes show, and the bytes that storing the row's texts made
    // of a record's bytes under the band limits storedLimits_.
    using RecordCopy = std::array<std::uint8_t, kRecordSize>;
    struct RowMemo {
        bool loaded = false;
        RecordCopy loadedFrom{};
        RowTexts loadedTexts;
        bool stored = false;
        RecordCopy storedFrom{};
        RowTexts storedTexts;
        RecordCopy storedTo{};
    };
    std::vector<RowMemo> memo_;
    BandLimitCache storedLimits_;

    AppContext& ctx_;
    std::string status_;
};

} // namespace vmr
