// The "Frequency range" editor: the receive and transmit limits of the nine
// bands in a grid (one row per band), editable only once the access code has
// been entered in the prompt that F11 shows. Closing checks which bands may
// coexist, writes the grid into the band table and sets the band-limit cache.
#pragma once

#include "app/AppContext.h"
#include "app/GridForm.h"

#include <string>
#include <string_view>

namespace vmr {

inline constexpr std::string_view kBandAccessCode = "3517QWV";
inline constexpr std::string_view kPasswordErrorText = "Password error!";
inline constexpr std::string_view kBandInvalidText = "Frequency band is invalid!";

// The characters the cell editor takes: digits, the point and backspace.
bool LimitKeyAllowed(char c);

class FreqRangeForm : public GridForm {
public:
    static constexpr int kFormId = 195;
    // Grid columns.
    static constexpr int kRxLower = 1, kRxUpper = 2, kTxLower = 3, kTxUpper = 4;

    explicit FreqRangeForm(AppContext& ctx);

    // The in-place cell editor and the access-code box of the prompt.
    TextField cellEdit{.maxLength = 9, .accepts = LimitKeyAllowed};
    TextField password{.maxLength = 8, .visible = false};

    // The prompt (label, password box, "Edit") is shown.
    bool PromptShown() const { return password.visible; }

    // The grid row of band b (0..8) and back.
    static int RowOf(int band) { return band + 1; }
    static int BandOfRow(int row) { return row - 1; }
    // The transmit cells of the receive-only bands, never edited.
    static bool IsLockedCell(int row, int col);

    // Opening: the grid from the band table, normalised; locked or not by the
    // access flag of this run; the prompt hidden.
    void Open();
    // The grid from the band table, normalised.
    void RefreshFromImage() override;
    // Normalises the grid, writes it into the band table and sets the cache.
    void CommitToImage() override;

    void OnF11();
    // "Edit" or Enter in the password box; false for a wrong code (the caller
    // shows kPasswordErrorText; the box keeps its text).
    bool OnSubmitPassword();

    // The close rules on the set bands (a band is set when its Rx lower cell
    // is not empty).
    bool BandSetValid() const;
    // Closing the dialog (also by Escape): the cell editor is committed, then
    // the close rules apply; when they hold the grid is stored and true is
    // returned, else nothing is stored (the caller shows kBandInvalidText).
    bool Close();

    // The count a cell shows, 0 for an empty cell.
    int CellCount(int row, int col) const;

protected:
    int EditorFor(int row, int& col) const override;
    void CommitCell(int editor, int row, int col) override;
    void MoveAfterEnter(int editor, bool emptyText) override;

private:
    void Normalise();
    void SetCount(int row, int col, int count);
    void StoreCache();

    AppContext& ctx_;
    int editor_;
};

} // namespace vmr
