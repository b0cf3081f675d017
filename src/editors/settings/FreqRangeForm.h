// The "Frequency range" editor: the receive and transmit limits of the nine
// bands in a grid (one row per band), editable only once the access code has
// been entered in the prompt that F11 shows. Closing checks which bands may
// coexist, writes the grid into the band table and sets the band-limit cache.
#pragma once

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/GridForm.h"

#include <string>
#include <string_view>

namespace vmr {

inline constexpr std::string_view kBandAccessCode = "3517QWV";
inline constexpr std::string_view kPasswordErrorText = "Password error!";
inline constexpr std::string_view kBandInvalidText = "Frequency band is invalid!";

// The characters the cell editor takes: digits, the point, the decimal comma
// (read as the point) and backspace.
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
    // Whether any cell differs from the grid as opened (normalised).
    bool Edited() const;

    // Closing by the close button: the cell editor is committed; Unedited when
    // the grid is as opened (nothing is stored, no channel reset), Invalid when
    // the close rules fail on the edited grid (nothing is stored), Valid when
    // the grid may be stored with Store.
    enum class CloseCheck { Unedited, Invalid, Valid };
    CloseCheck CheckClose();
    // The bank A channels that Store would empty: those whose receive
    // frequency lay in a band under the limits at opening and lies in none
    // under the grid's.
    int ChannelsEmptiedByStore() const;
    // Stores the grid into the band table and the cache and empties the
    // channels it leaves outside every band, as one undo step.
    void Store();
    // CheckClose, then Store when the grid is Valid; false when it is Invalid.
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
    BandLimitCache CacheOfGrid() const;
    std::vector<std::string> GridCells() const;

    AppContext& ctx_;
    std::vector<std::string> opened_; // the cells as opened
    BandLimitCache openedLimits_;     // the limits at opening
    int editor_;
};

} // namespace vmr
