/*
 * Edits the band table as a grid with one row per band. Column 0 holds the band's name, and
 * columns 1 to 4 hold the Rx and Tx lower and upper limits as frequency text, parsed to counts by
 * CellCount. Open loads and normalises the grid, then takes a snapshot of its cells and of the
 * band-limit cache. Cell edits pass through EditorFor and CommitCell, which keep each lower/upper
 * pair inside the band's hard range. On closing, CheckClose compares the grid with the snapshot
 * and checks which bands are set. Store then writes the table and the cache, empties the channels
 * left outside every band and records one undo step.
 */
#include "editors/settings/FreqRangeForm.h"

#include "app/Document.h"

#include "codeplug/BandReset.h"
#include "image/BandTable.h"
#include "image/Codecs.h"
#include "image/OptionTables.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

namespace vmr {

namespace {

namespace bt = layout::bandTable;

// The band table fields of the grid columns 1..4.
constexpr const layout::FieldDef* kColumnFields[] = {nullptr, &bt::kRxLower, &bt::kRxUpper,
                                                     &bt::kTxLower, &bt::kTxUpper};

bool IsReceiveOnly(int band) {
    return !HardBandRanges[static_cast<std::size_t>(band)].txEditable;
}

} // namespace

bool LimitKeyAllowed(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '\b';
}

// The grid has the five headed columns with their widths and one row per band.
FreqRangeForm::FreqRangeForm(AppContext& ctx)
    : GridForm({{"No.", "Rx Lower", "Rx Upper", "Tx Lower", "Tx Upper"},
                {500, 1500, 1500, 1500, 1500},
                kBandCount,
                300}),
      ctx_(ctx) {
    editor_ = AddEditor(cellEdit);
    // Column 0 shows each band's name.
    for (int b = 0; b < kBandCount; ++b) SetCell(RowOf(b), 0, std::string(BandNames[b]));
}

bool FreqRangeForm::IsLockedCell(int row, int col) {
    // Row 0 is outside the bands, and only columns 3 and 4 of a receive-only band are locked.
    return row >= 1 && row <= kBandCount && col >= kTxLower && IsReceiveOnly(BandOfRow(row));
}

int FreqRangeForm::CellCount(int row, int col) const {
    const std::string& text = Cell(row, col);
    return text.empty() ? 0 : ParseFreqText(text);
}

void FreqRangeForm::SetCount(int row, int col, int count) {
    SetCell(row, col, FormatFreqText(count));
}

void FreqRangeForm::Open() {
    // The prompt is hidden and its text cleared on every opening.
    password.visible = false;
    password.text.clear();
    RefreshFromImage();
    // The snapshot is taken after RefreshFromImage, so Edited compares the grid against the
    // normalised grid.
    opened_ = GridCells();
    openedLimits_ = ctx_.bandLimits;
}

std::vector<std::string> FreqRangeForm::GridCells() const {
    std::vector<std::string> cells;
    // The cells are collected row by row, skipping column 0 (the band names).
    for (int r = 1; r <= LastRow(); ++r)
        for (int c = 1; c <= LastColumn(); ++c) cells.push_back(Cell(r, c));
    return cells;
}

bool FreqRangeForm::Edited() const {
    return GridCells() != opened_;
}

void FreqRangeForm::RefreshFromImage() {
    // Any edit in progress is dropped, so it cannot be committed over the reloaded cells.
    CancelEditor();
    for (int b = 0; b < kBandCount; ++b) {
        const layout::ConstRecord rec(ctx_.image, bt::kRegion, b);
        for (int c = kRxLower; c <= kTxUpper; ++c) {
            const layout::FieldDef& f = *kColumnFields[c];
            // Unset limits and locked transmit cells are shown empty.
            const bool set = IsLimitSet(rec, f) && !IsLockedCell(RowOf(b), c);
            SetCell(RowOf(b), c, set ? FormatFreqText(rec.Get(f)) : std::string());
        }
    }
    Normalise();
    enabled = ctx_.AccessUnlocked;
}

// Bands with an empty Rx lower cell are left alone. Example: with min 100 and max 200, Rx lower
// 150 and Rx upper 120 become 100 and 120, because lower >= upper resets the lower. An empty Rx
// upper reads 0, so the lower becomes min and the upper becomes max. A Tx cell outside the new Rx
// pair moves to the nearer end of that pair.
void FreqRangeForm::Normalise() {
    for (int b = 0; b < kBandCount; ++b) {
        const int row = RowOf(b);
        if (Cell(row, kRxLower).empty()) continue;
        const int min = HardBandRanges[static_cast<std::size_t>(b)].minimum;
        const int max = HardBandRanges[static_cast<std::size_t>(b)].maximum;
        int q = CellCount(row, kRxLower);
        int r = CellCount(row, kRxUpper);
        if (q >= r) q = min;
        if (q < min || q >= max) q = min;
        if (r <= min || r > max) r = max;
        SetCount(row, kRxLower, q);
        SetCount(row, kRxUpper, r);
        const int tl = CellCount(row, kTxLower);
        const int tu = CellCount(row, kTxUpper);
        if (!Cell(row, kTxLower).empty() && (tl < q || tl > r)) SetCount(row, kTxLower, q);
        if (!Cell(row, kTxUpper).empty() && (tu < q || tu > r)) SetCount(row, kTxUpper, r);
    }
}

int FreqRangeForm::EditorFor(int row, int& col) const {
    // Column 0 and the locked cells get no editor.
    if (col < kRxLower || IsLockedCell(row, col)) return kNoEditor;
    // An empty band is always started with its Rx lower limit.
    if (Cell(row, kRxLower).empty()) col = kRxLower;
    return editor_;
}

void FreqRangeForm::CommitCell(int, int row, int col) {
    const int band = BandOfRow(row);
    const int min = HardBandRanges[static_cast<std::size_t>(band)].minimum;
    const int max = HardBandRanges[static_cast<std::size_t>(band)].maximum;
    // The edited column picks its pair: columns 1 and 2, or columns 3 and 4.
    const int lowerCol = col <= kRxUpper ? kRxLower : kTxLower;
    const int upperCol = lowerCol + 1;
    const std::string& text = cellEdit.text;

    if (text.empty()) {
        // Clearing either Tx cell clears both Tx cells.
        if (lowerCol == kTxLower) {
            SetCell(row, kTxLower, std::string());
            SetCell(row, kTxUpper, std::string());
            return;
        }
        // The last of the bands that can transmit cannot be cleared.
        const int txBands[] = {k150M, k250M, k450M};
        bool isTxBand = false;
        int othersSet = 0;
        for (int t : txBands) {
            if (t == band)
                isTxBand = true;
            else if (!Cell(RowOf(t), kRxLower).empty())
                ++othersSet;
        }
        if (isTxBand && othersSet == 0) return;
        ClearRow(row);
        return;
    }

    // The typed value is ignored when both cells of the pair are empty.
    if (Cell(row, lowerCol).empty() && Cell(row, upperCol).empty()) {
        // A new pair starts with the whole band; the typed value is not used.
        SetCount(row, lowerCol, min);
        SetCount(row, upperCol, max);
        return;
    }
    // A pair with one cell set counts the other as the band's hard limit.
    const auto partner = [&](int c, int hardLimit) {
        return Cell(row, c).empty() ? hardLimit : SnapToStepGrid(CellCount(row, c));
    };
    const int typed = SnapToStepGrid(ParseFreqText(text));
    // Example: with min 100, max 200 and upper 180, a typed lower of 190 is not below the upper,
    // so it becomes 100.
    if (col == lowerCol) {
        int p = typed;
        const int q = partner(upperCol, max);
        if (p >= q) p = min;
        if (p < min || p >= max) p = min;
        SetCount(row, col, p);
    } else {
        int q = typed;
        const int p = partner(lowerCol, min);
        if (p >= q) q = max;
        if (q <= min || q > max) q = max;
        SetCount(row, col, q);
    }
}

// Enter moves from Rx lower to Rx upper, then to the next row's Rx lower. At Rx upper on the last
// row, or in a Tx column, the cell stays where it is.
void FreqRangeForm::MoveAfterEnter(int, bool) {
    if (currentCol == kRxLower) {
        currentCol = kRxUpper;
    } else if (currentCol == kRxUpper && currentRow < LastRow()) {
        ++currentRow;
        currentCol = kRxLower;
    }
}

void FreqRangeForm::OnF11() {
    password.visible = true;
}

bool FreqRangeForm::OnSubmitPassword() {
    // A wrong code changes nothing. A match unlocks editing for the rest of this run through the
    // context's flag.
    if (password.text != kBandAccessCode) return false;
    ctx_.AccessUnlocked = true;
    enabled = true;
    password.visible = false;
    return true;
}

// Rejects a grid where both 50M and 60M are set, or both 250M and 450M. At least one of 150M, 250M
// and 450M must be set.
bool FreqRangeForm::BandSetValid() const {
    const auto set = [this](int band) { return !Cell(RowOf(band), kRxLower).empty(); };
    if (set(k50M) && set(k60M)) return false;
    if (set(k250M) && set(k450M)) return false;
    return set(k150M) || set(k250M) || set(k450M);
}

FreqRangeForm::CloseCheck FreqRangeForm::CheckClose() {
    // Committing first makes a value still being typed count toward Edited and the close rules.
    CommitEditor();
    if (!Edited()) return CloseCheck::Unedited;
    return BandSetValid() ? CloseCheck::Valid : CloseCheck::Invalid;
}

int FreqRangeForm::ChannelsEmptiedByStore() const {
    // The reset runs on a copy, so this only counts and leaves the image unchanged.
    RadioImage copy = ctx_.image;
    return ResetChannelsLeftOutsideBands(copy, openedLimits_, CacheOfGrid());
}

void FreqRangeForm::Store() {
    // The image before the change is kept for the undo step.
    const RadioImage before = ctx_.image;
    // CommitToImage sets ctx_.bandLimits to the grid's cache, and the reset below compares those
    // new limits with the limits at opening.
    CommitToImage();
    ResetChannelsLeftOutsideBands(ctx_.image, openedLimits_, ctx_.bandLimits);
    RecordChange(ctx_, before, ctx_.tones, "Frequency range", nullptr);
}

bool FreqRangeForm::Close() {
    const CloseCheck check = CheckClose();
    if (check == CloseCheck::Valid) Store();
    return check != CloseCheck::Invalid;
}

// Normalise runs first, so only ordered pairs inside each band's hard range are written.
void FreqRangeForm::CommitToImage() {
    Normalise();
    for (int b = 0; b < kBandCount; ++b) {
        layout::Record rec(ctx_.image, bt::kRegion, b);
        for (int c = kRxLower; c <= kTxUpper; ++c) {
            // The receive-only bands never get transmit limits.
            const int count = IsLockedCell(RowOf(b), c) ? 0 : CellCount(RowOf(b), c);
            rec.Set(*kColumnFields[c], count);
        }
    }
    StoreCache();
}

void FreqRangeForm::StoreCache() {
    ctx_.bandLimits = CacheOfGrid();
}

BandLimitCache FreqRangeForm::CacheOfGrid() const {
    // The cache starts as a copy of the current one, so any member not set below keeps its value.
    BandLimitCache cache = ctx_.bandLimits;
    for (int b = 0; b < kBandCount; ++b) {
        const int lower = CellCount(RowOf(b), kRxLower);
        cache.RxLower[b] = lower;
        cache.RxUpper[b] = CellCount(RowOf(b), kRxUpper);
        const BandRange& hard = HardBandRanges[static_cast<std::size_t>(b)];
        // An empty Rx lower cell reads 0, so the band counts as enabled only if 0 lies in its hard
        // range.
        cache.Enabled[b] = hard.minimum <= lower && lower <= hard.maximum;
    }
    cache.PairEnabled[0] = cache.Enabled[k150M];
    cache.PairEnabled[1] = cache.Enabled[k450M] || cache.Enabled[k250M];
    cache.PairLower[0] = cache.RxLower[k150M];
    cache.PairUpper[0] = cache.RxUpper[k150M];
    // The second pair takes 250M when it is enabled and otherwise 450M; BandSetValid rejects a
    // grid with both set.
    const int second = cache.Enabled[k250M] ? k250M : k450M;
    cache.PairLower[1] = cache.RxLower[second];
    cache.PairUpper[1] = cache.RxUpper[second];
    return cache;
}

} // namespace vmr
