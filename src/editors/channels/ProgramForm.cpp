#include "editors/channels/ProgramForm.h"

#include "app/ComboFunctions.h"
#include "app/Document.h"
#include "codeplug/ChannelCsv.h"
#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "editors/channels/TableOps.h"
#include "image/Codecs.h"
#include "image/OptionTables.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

#include <algorithm>

namespace vmr {

const std::array<std::string_view, ProgramForm::kColumns> ProgramForm::kHeaders = {
    "CH",           "Rx Freq", "Tx Freq", "Decode Type", "CTCSS",     "DCS",
    "DCS Polarity", "Power",   "Scan",    "Bandwidth",   "Signaling", "Name"};

const std::array<int, ProgramForm::kColumns> ProgramForm::kColumnTwips = {
    500, 1100, 1100, 1200, 900, 1000, 1400, 1000, 900, 1000, 1000, 1100};

namespace {

constexpr int kHard450Minimum = 40000000; // 400.00000 MHz

} // namespace

namespace {

GridForm::Shape TableShape() {
    GridForm::Shape shape;
    shape.headers.assign(ProgramForm::kHeaders.begin(), ProgramForm::kHeaders.end());
    shape.columnTwips.assign(ProgramForm::kColumnTwips.begin(), ProgramForm::kColumnTwips.end());
    shape.dataRows = ProgramForm::kRows - 1;
    shape.rowTwips = ProgramForm::kRowTwips;
    return shape;
}

} // namespace

ProgramForm::ProgramForm(AppContext& ctx)
    : GridForm(TableShape()), memo_(static_cast<std::size_t>(kRows)), ctx_(ctx) {
    freqEdit.maxLength = 9;
    freqEdit.accepts = FreqKeyAllowed;
    nameEdit.maxLength = 6;
    nameEdit.accepts = NameKeyAllowed;
    ctcssEdit.items.assign(CtcssToneList.begin(), CtcssToneList.end());
    ctcssEdit.editable = true;
    dcsEdit.items.assign(DcsCodeList.begin(), DcsCodeList.end());
    dcsEdit.editable = true;
    // In the order of Editor.
    AddEditor(freqEdit);
    AddEditor(nameEdit);
    AddEditor(ctcssEdit);
    AddEditor(dcsEdit);
    AddEditor(listEdit);
}

void ProgramForm::LoadRow(int n) {
    static_assert(std::tuple_size_v<RecordCopy> == kRecordSize);
    const BandLimitCache& cache = ctx_.bandLimits;
    const std::size_t at = RecordOffset(n);
    if (n == 1 && ChannelRecordView(ctx_.image, at).IsEmpty()) {
        // Channel 1 is never empty.
        const int t = FirstEnabledTxBand(cache);
        const int f = t == -1 || cache.RxLower[t] <= 0 ? kHard450Minimum : cache.RxLower[t];
        FillDefaultRecord(ctx_.image, at, f, cache);
    }
    // The texts depend on the record's bytes alone (an empty record shows an
    // empty row): bytes as last loaded show the texts made then.
    RowMemo& memo = memo_[static_cast<std::size_t>(n)];
    const std::uint8_t* bytes = &ctx_.image[at];
    if (!memo.loaded || !std::equal(memo.loadedFrom.begin(), memo.loadedFrom.end(), bytes)) {
        memo.loadedTexts = ChannelRowTexts(ctx_.image, at);
        std::copy_n(bytes, kRecordSize, memo.loadedFrom.begin());
        memo.loaded = true;
    }
    for (int c = 1; c < kColumns; ++c) {
        const std::string& text = memo.loadedTexts[static_cast<std::size_t>(c)];
        if (Cell(n, c) != text) SetCell(n, c, text);
    }
}

void ProgramForm::StoreRow(int n) {
    // What a store makes depends on the row's texts, the record's bytes and
    // the band limits alone: the same three make the same bytes again.
    if (!(storedLimits_ == ctx_.bandLimits)) {
        for (RowMemo& m : memo_) m.stored = false;
        storedLimits_ = ctx_.bandLimits;
    }
    const std::size_t at = RecordOffset(n);
    std::uint8_t* bytes = &ctx_.image[at];
    RowMemo& memo = memo_[static_cast<std::size_t>(n)];
    const auto sameTexts = [&] {
        for (int c = 0; c < kColumns; ++c)
            if (Cell(n, c) != memo.storedTexts[static_cast<std::size_t>(c)]) return false;
        return true;
    };
    if (memo.stored && std::equal(memo.storedFrom.begin(), memo.storedFrom.end(), bytes) &&
        sameTexts()) {
        std::copy(memo.storedTo.begin(), memo.storedTo.end(), bytes);
        return;
    }
    RowTexts cells;
    for (int c = 0; c < kColumns; ++c) cells[static_cast<std::size_t>(c)] = Cell(n, c);
    std::copy_n(bytes, kRecordSize, memo.storedFrom.begin());
    StoreRowTexts(ctx_.image, ctx_.bandLimits, at, cells);
    std::copy_n(bytes, kRecordSize, memo.storedTo.begin());
    memo.storedTexts = std::move(cells);
    memo.stored = true;
}

void ProgramForm::StoreAll() {
    for (int n = 1; n <= kLastRow; ++n) StoreRow(n);
    FinaliseImage(ctx_.image, ctx_.bandLimits);
}

void ProgramForm::RefreshFromImage() {
    CancelEditor(); // the image is the truth now
    for (int n = 1; n <= kLastRow; ++n) LoadRow(n);
    RecomputeBandEnables(ctx_.bandLimits, ctx_.image);
}

void ProgramForm::CommitToImage() {
    CommitEditor(); // an edit in progress is part of the grid
    // Not a step of its own: a typed cell was recorded when its editor closed,
    // and what else the pass changes follows from other editors' changes.
    StoreAll();
}

void ProgramForm::BeginStep() {
    // The step starts from the image as it was: what storing the grid tidies
    // is part of it, so that undoing it gives back exactly those bytes.
    stepBefore_ = std::make_unique<RadioImage>(ctx_.image);
    StoreAll();
}

bool ProgramForm::RecordStep(const std::string& label, const std::function<void()>& change) {
    // The grid as stored by the caller (BeginStep).
    const RadioImage before = stepBefore_ ? *stepBefore_ : ctx_.image;
    stepBefore_.reset();
    change();
    for (int n = 1; n <= kLastRow; ++n) LoadRow(n);
    StoreAll();
    return RecordChange(ctx_, before, ctx_.tones, label, this);
}

int ProgramForm::EditorFor(int row, int& col) const {
    if (IsRowEmpty(row)) col = kColRx; // a channel starts with its frequency
    switch (col) {
    case kColNumber:
        return kNoEditor;
    case kColRx:
    case kColTx:
        return EditorIndex(Editor::Freq);
    case kColCtcss:
        return EditorIndex(Editor::Ctcss);
    case kColDcs:
        return EditorIndex(Editor::Dcs);
    case kColName:
        return EditorIndex(Editor::Name);
    default:
        return EditorIndex(Editor::List);
    }
}

void ProgramForm::FillEditor(int editor, int row, int col) {
    // The list editor takes the entries of the column it opens on.
    if (editor == EditorIndex(Editor::List)) SetItems(listEdit, *ChannelColumnList(col));
    GridForm::FillEditor(editor, row, col);
}

std::string ProgramForm::Row1Text(int v, const std::string& oldText, std::string newText) const {
    const BandLimitCache& cache = ctx_.bandLimits;
    if (TxClassOf(cache, v) != -1) return newText;
    if (!oldText.empty() && TxClassOf(cache, ParseFreqText(oldText)) != -1) return oldText;
    const int t = FirstEnabledTxBand(cache);
    // Without an enabled transmit band there is nothing valid to offer: the cell
    // keeps what it had rather than losing channel 1's frequency.
    if (t == -1) return oldText;
    return FormatFreqText(cache.RxLower[t]);
}

void ProgramForm::CommitFreqEditor(int row, int col) {
    const BandLimitCache& cache = ctx_.bandLimits;
    const std::string oldRx = Cell(row, kColRx);
    const std::string oldTx = Cell(row, kColTx);

    int v = ParseFreqText(freqEdit.text);
    std::string text;
    if (v != 0) {
        const int b = BandOf(cache, v, false);
        if (b == -1) {
            const int first = FirstConfiguredBand(cache, false);
            // No band has both limits set: nothing to correct to, the cell is
            // left as it was.
            if (first == -1) return;
            v = cache.RxLower[first];
        }
        v = SnapFrequency(v, b);
        text = FormatFreqText(v);
    }

    if (col == kColRx) {
        if (!text.empty()) {
            if (oldRx.empty()) {
                FillDefaultRecord(ctx_.image, RecordOffset(row), v, cache);
                LoadRow(row);
            } else {
                SetCell(row, kColRx, row == 1 ? Row1Text(v, oldRx, text) : text);
            }
        } else if (row != 1) {
            ClearRow(row);
            if (!oldRx.empty()) FillDefaultRecord(ctx_.image, RecordOffset(row), 0, cache);
        }
        return;
    }
    if (oldRx.empty())
        SetCell(row, kColTx, std::string());
    else if (!text.empty())
        SetCell(row, kColTx, row == 1 ? Row1Text(v, oldTx, text) : text);
}

void ProgramForm::CommitCell(int editor, int row, int col) {
    // A typed cell goes into the image as soon as its editor closes: one step.
    // With other cells of its column chosen, what it took goes into them too,
    // by the same rules, in the same step.
    std::vector<int> others = SelectedCellRows(col);
    const bool many = CellSelected(row, col) && others.size() > 1;
    std::erase(others, row);
    if (!many) {
        // The other rows show what the image holds already: only this row is
        // stored, and the pass runs, as one step.
        const RadioImage before = ctx_.image;
        CommitCellText(editor, row, col);
        StoreRow(row);
        LoadRow(row);
        StoreRow(row);
        FinaliseImage(ctx_.image, ctx_.bandLimits);
        if (!RecordChange(ctx_, before, ctx_.tones, "Typing", this)) return;
        // A row whose record the pass changed too shows it.
        const std::size_t first = RecordOffset(1);
        const std::size_t end = RecordOffset(kLastRow) + (RecordOffset(2) - first);
        for (const ByteRange& r : ctx_.undo.LastImageRanges()) {
            if (r.end <= first || r.begin >= end) continue;
            const int from =
                static_cast<int>((std::max(r.begin, first) - first) / (RecordOffset(2) - first)) +
                1;
            const int to =
                static_cast<int>((std::min(r.end, end) - 1 - first) / (RecordOffset(2) - first)) +
                1;
            for (int n = from; n <= to; ++n)
                if (n != row) LoadRow(n);
        }
        return;
    }
    BeginStep();
    RecordStep(many ? "Typing into many cells" : "Typing", [&] {
        CommitCellText(editor, row, col);
        StoreRow(row);
        if (!many) return;
        TableOutcome out =
            SetColumns(ctx_.image, ctx_.bandLimits, Bank::A, others, {{col, Cell(row, col)}});
        ++out.changedChannels; // the typed one
        status_ = DescribeOutcome(out);
    });
}

void ProgramForm::CommitCellText(int editor, int row, int col) {
    const bool hasRx = !IsRowEmpty(row);
    switch (static_cast<Editor>(editor + 1)) {
    case Editor::Freq:
        CommitFreqEditor(row, col);
        break;
    case Editor::Ctcss:
        SetCell(row, col, NormaliseCtcssText(ctcssEdit.text));
        break;
    case Editor::Dcs:
        SetCell(row, col, NormaliseDcsText(dcsEdit.text));
        break;
    case Editor::Name:
        SetCell(row, col, hasRx ? StorableName(nameEdit.text) : std::string());
        break;
    case Editor::List:
        // A list left without a selection (a value that has no name) keeps the cell.
        if (!hasRx)
            SetCell(row, col, std::string());
        else if (listEdit.current >= 0)
            SetCell(row, col, listEdit.CurrentText());
        break;
    case Editor::None:
        break;
    }
}

void ProgramForm::MoveAfterEnter(int editor, bool emptyText) {
    if (static_cast<Editor>(editor + 1) == Editor::Freq && emptyText) {
        if (currentRow < kLastRow) ++currentRow;
    } else if (currentCol < kLastColumn) {
        ++currentCol;
    }
}

int ProgramForm::BeginChannelEdit() {
    CommitEditor();
    CommitToImage();
    return currentRow;
}

void ProgramForm::EndChannelEdit() {
    RefreshFromImage();
}

namespace {

using layout::channel::kBankA;

// Channel n's whole record (n = 1..800).
std::uint8_t* RecordBytes(RadioImage& image, int n) {
    return &image[kBankA.RecordOffset(n - 1)];
}

// Copies channel from's record over channel to's.
void CopyRecord(RadioImage& image, int from, int to) {
    std::copy_n(RecordBytes(image, from), layout::channel::kRecordSize, RecordBytes(image, to));
}

void SwapRecords(RadioImage& image, int a, int b) {
    std::swap_ranges(RecordBytes(image, a), RecordBytes(image, a) + layout::channel::kRecordSize,
                     RecordBytes(image, b));
}

} // namespace

bool ProgramForm::FitsChannelOne(int n) const {
    const ChannelRecordView rec(ctx_.image, RecordOffset(n));
    return !rec.IsEmpty() && TxClassOf(ctx_.bandLimits, rec.RxFreq()) != -1;
}

std::string ProgramForm::DeleteRows() {
    CommitEditor();
    BeginStep();
    const std::vector<int> rows = SelectedRows();
    RecordStep("Delete", [&] {
        for (int r : rows) {
            if (r == 1) continue; // channel 1 is never empty
            ClearRow(r);
            StoreRow(r);
        }
    });
    return {};
}

std::string ProgramForm::InsertEmptyRow() {
    CommitEditor();
    BeginStep();
    const int at = currentRow;
    if (at == 1) return std::string(kFirstChannelText);
    if (!IsChannelEmpty(ctx_.image, kBankRows)) return std::string(kBankFullText);
    RecordStep("Insert row", [&] {
        for (int n = kBankRows; n > at; --n) CopyRecord(ctx_.image, n - 1, n);
        FillEmptyRecord(ctx_.image, RecordOffset(at), ctx_.bandLimits);
    });
    ClearRowSelection();
    return {};
}

std::string ProgramForm::RemoveRow() {
    CommitEditor();
    BeginStep();
    const int at = currentRow;
    if (at == 1 && !FitsChannelOne(2)) return std::string(kFirstChannelText);
    RecordStep("Remove row", [&] {
        for (int n = at; n < kBankRows; ++n) CopyRecord(ctx_.image, n + 1, n);
        FillEmptyRecord(ctx_.image, RecordOffset(kBankRows), ctx_.bandLimits);
    });
    ClearRowSelection();
    return {};
}

std::string ProgramForm::Swap(int row, int other) {
    CommitEditor();
    BeginStep();
    if (other < 1 || other > kBankRows) return {};
    if ((row == 1 && !FitsChannelOne(other)) || (other == 1 && !FitsChannelOne(row)))
        return std::string(kFirstChannelText);
    const bool chosen = HasRowSelection();
    RecordStep("Move", [&] { SwapRecords(ctx_.image, row, other); });
    currentRow = other;
    if (chosen) SelectRows(other, other);
    return {};
}

std::string ProgramForm::MoveUp() {
    return Swap(currentRow, currentRow - 1);
}

std::string ProgramForm::MoveDown() {
    return Swap(currentRow, currentRow + 1);
}

std::string ProgramForm::CopyRowsCsv() {
    CommitEditor();
    StoreAll();
    return ExportChannelsCsv(ctx_.image, Bank::A, SelectedRows());
}

std::string ProgramForm::CutRowsCsv() {
    std::string text = CopyRowsCsv();
    DeleteRows();
    return text;
}

std::string ProgramForm::PasteCsv(std::string_view text) {
    CommitEditor();
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return "The clipboard holds no channel rows.";
    BeginStep();
    // The rows go in from the current row on, whatever locations they came from;
    // the plan then applies the rules of the rows they land on (channel 1's).
    const CsvImportPlan plan =
        PlanChannelPaste(ctx_.image, ctx_.bandLimits, Bank::A, text, currentRow);
    RecordStep("Paste", [&] { ApplyChannelImport(ctx_.image, ctx_.bandLimits, Bank::A, plan); });
    if (!plan.records.empty()) {
        ClearRowSelection();
        currentRow = plan.records.back().location;
    }
    if (plan.refused.empty() && !plan.records.empty()) return {};
    if (plan.refused.empty()) return "The clipboard holds no channel rows.";
    std::string out = std::to_string(plan.records.size()) + " of " +
                      std::to_string(plan.records.size() + plan.refused.size()) +
                      " rows pasted. Not pasted:\n";
    for (const CsvRefusal& r : plan.refused)
        out += "line " + std::to_string(r.line) + ": " + r.reason + "\n";
    return out;
}

bool ProgramForm::RowCommandEnabled(RowCommand command, bool clipboardHasText) const {
    if (!enabled) return false;
    switch (command) {
    case RowCommand::Paste:
        return clipboardHasText;
    case RowCommand::MoveUp:
        return currentRow > 1;
    case RowCommand::MoveDown:
        return currentRow < kLastRow;
    case RowCommand::Undo:
        return CanUndo();
    case RowCommand::Redo:
        return CanRedo();
    default:
        return true;
    }
}

std::string ProgramForm::RunRowCommand(RowCommand command, std::string_view clipboard,
                                       std::string& copied) {
    switch (command) {
    case RowCommand::Copy:
        copied = CopyRowsCsv();
        return {};
    case RowCommand::Cut:
        copied = CutRowsCsv();
        return {};
    case RowCommand::Paste:
        return PasteCsv(clipboard);
    case RowCommand::Delete:
        return DeleteRows();
    case RowCommand::Insert:
        return InsertEmptyRow();
    case RowCommand::Remove:
        return RemoveRow();
    case RowCommand::MoveUp:
        return MoveUp();
    case RowCommand::MoveDown:
        return MoveDown();
    case RowCommand::Undo:
        Undo();
        return {};
    case RowCommand::Redo:
        Redo();
        return {};
    }
    return {};
}

bool ProgramForm::Undo() {
    CommitEditor();
    if (!UndoChange(ctx_, this)) return false;
    RefreshFromImage();
    return true;
}

bool ProgramForm::Redo() {
    CommitEditor();
    if (!RedoChange(ctx_, this)) return false;
    RefreshFromImage();
    return true;
}

void ProgramForm::AfterRead() {
    // The radio's band limits, not the ones of the data held before the read:
    // every correction and the consistency pass depend on them.
    DeriveBandLimits(ctx_);
    EnsureFirstChannels(ctx_.image, ctx_.bandLimits);
    RefreshFromImage();
    DocumentReplaced(ctx_); // the steps were made on other data; every view follows
}

} // namespace vmr
