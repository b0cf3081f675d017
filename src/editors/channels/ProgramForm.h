// The channel table: one grid row per channel of bank A (1..800) and one column
// per frequently used field. The grid texts are a working copy of the image:
// RefreshFromImage fills them, CommitToImage writes them back and runs the
// consistency pass. Creating or clearing a channel writes its default record at
// once. Five cell editors are laid over the current cell while it is edited.
#pragma once

#include "app/AppContext.h"
#include "app/GridForm.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vmr {

class ProgramForm : public GridForm {
public:
    static constexpr int kFormId = 101;
    static constexpr int kRows = 801; // row 0 is the header row
    static constexpr int kColumns = 12;
    static constexpr int kLastRow = kRows - 1;
    static constexpr int kLastColumn = kColumns - 1;

    enum Column : int {
        kColNumber = 0,
        kColRx,
        kColTx,
        kColDecodeType,
        kColCtcss,
        kColDcs,
        kColDcsPolarity,
        kColPower,
        kColScan,
        kColBandwidth,
        kColSignaling,
        kColName,
    };
    static const std::array<std::string_view, kColumns> kHeaders;
    static const std::array<int, kColumns> kColumnTwips;
    static constexpr int kRowTwips = 300;

    // The editor laid over the cell being edited.
    enum class Editor { None, Freq, Name, Ctcss, Dcs, List };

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

    // The text shown for a scan or bandwidth value that has no name.
    static std::string UnnamedValueText(int value);

protected:
    // An empty row can only be started in its "Rx Freq" cell.
    int EditorFor(int row, int& col) const override;
    void FillEditor(int editor, int row, int col) override;
    void CommitCell(int editor, int row, int col) override;
    // One row down after an empty frequency editor, else one column right.
    void MoveAfterEnter(int editor, bool emptyText) override;

private:
    void CommitFreqEditor(int row, int col);
    // Row 1 must keep a frequency of a transmit band.
    std::string Row1Text(int v, const std::string& oldText, std::string newText) const;

    AppContext& ctx_;
};

// The texts of one table row, indexed by ProgramForm::Column (column 0 unused).
using RowTexts = std::array<std::string, ProgramForm::kColumns>;

// The table's store of one row: the record at image offset `at` takes the row's
// texts exactly as StoreRow writes a grid row (an empty "Rx Freq" resets it).
void StoreRowTexts(RadioImage& image, const BandLimitCache& cache, std::size_t at,
                   const RowTexts& cells);

} // namespace vmr
