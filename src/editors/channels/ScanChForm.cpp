/*
 * Edits the scan-edge records, one per tab, by loading each record from the radio image into the
 * shared channel fields and storing it back. Opening the view or switching tabs calls
 * RefreshFromImage. Leaving a tab or committing calls CommitToImage, which first runs any pending
 * receive or transmit commit so that typed text is snapped and checked before Store writes it.
 * acceptedRx_, acceptedTx_ and txAtFocus_ hold the last accepted texts, and they are the fallback
 * when a typed frequency lies outside every band. Store keeps the record's stored offset bytes and
 * recomputes the offset direction from the two frequencies.
 */
#include "editors/channels/ScanChForm.h"

#include "image/BandTable.h"
#include "image/Codecs.h"
#include "image/layout/Layout.h"

#include <algorithm>
#include <array>

namespace vmr {

namespace ch = layout::channel;

const Names ScanEntryNames = {"L1", "U1", "L2", "U2", "L3", "U3", "L4", "U4", "L5", "U5"};

Names ScanStepNamesFor(const BandLimitCache& cache, int rx) {
    const int band = BandOf(cache, rx, false);
    if (band == k108M) return StepNames;
    // The 850M band uses the channel editor's own step list for that frequency.
    if (band == k850M) return StepNamesFor(cache, rx);
    // Every other result of BandOf, including -1 for a frequency outside every band, gets the full
    // list minus "8.33".
    Names out;
    for (std::string_view s : StepNames)
        if (s != "8.33") out.push_back(s);
    return out;
}

// Example: with direction 1, rx 145600, tx 145000 and offset 600, tx equals rx - offset, so the
// result stays 1. If tx is later typed as 145100, the match fails and the result becomes 3.
int DeriveScanOffsetDirection(int direction, int rx, int tx, bool hasTx, int offset) {
    if (direction == 3) return 3;
    // This runs after the check for 3, so equal frequencies turn 1 or 2 into 0, but never 3.
    if (hasTx && rx == tx) return 0;
    if (hasTx && direction == 1 && tx == rx - offset) return 1;
    if (hasTx && direction == 2 && tx == rx + offset) return 2;
    return 3;
}

ScanChForm::ScanChForm(AppContext& ctx) : ctx_(ctx) {
    // Part of the record but never shown; still loaded and stored.
    for (ComboField* c : {&txStop, &step, &offsetDirection}) c->visible = false;
    reverseBackup.visible = false;
    offset.visible = false;
    // A list value without a name is stored back unchanged.
    keepUnnamedValues_ = true;
}

// There is no range check here; OnTabChanged keeps currentTab within 0..kEntries-1.
std::size_t ScanChForm::EntryOffset(int t) {
    return layout::scanEdges::kRegion.RecordOffset(t);
}

void ScanChForm::Open() {
    currentTab = 0;
    RefreshFromImage();
}

// Only the receive box stays enabled, so a frequency can be typed to start the entry. Clearing
// acceptedRx_ marks the entry as empty, which OnRxCommit reads as wasEmpty.
void ScanChForm::ShowEmpty() {
    ClearAndDisable();
    rx.text.clear();
    rx.enabled = true;
    acceptedRx_.clear();
    acceptedTx_.clear();
    txAtFocus_.clear();
}

// Keeps the shown step if the new list still has it, and otherwise selects "12.5". Example: "8.33"
// is shown and the receive frequency moves out of the air band; the new list lacks it, SelectText
// leaves current below 0, and "12.5" is chosen.
void ScanChForm::RebuildScanSteps(int rxCount) {
    const std::string shown = step.CurrentText();
    SetItems(step, ScanStepNamesFor(ctx_.bandLimits, rxCount));
    SelectText(step, shown);
    if (step.current < 0) SelectText(step, "12.5");
}

void ScanChForm::RefreshFromImage() {
    const ChannelRecordView rec(ctx_.image, EntryOffset(currentTab));
    if (rec.IsEmpty()) {
        ShowEmpty();
        return;
    }
    EnableAll();
    rx.text = FormatFreqText(rec.RxFreq());
    RebuildScanSteps(rec.RxFreq());
    tx.text = rec.HasTx() ? FormatFreqText(rec.TxFreq()) : std::string();
    LoadCommon(rec);
    ApplyDefaultSelections();
    offset.text = NormaliseOffset(offset.text);
    // Reverse and talk-around are not shown together; reverse wins.
    if (reverse.checked) talkAround.checked = false;
    UpdateSignalDecodeEnable();
    // Matching the accepted texts to the loaded ones means CommitToImage sees no pending edit
    // until the user types.
    acceptedRx_ = rx.text;
    acceptedTx_ = tx.text;
    txAtFocus_ = tx.text;
}

void ScanChForm::CommitToImage() {
    // Ctrl+S, Write or closing the window while a frequency is still being
    // typed: it is stored as leaving its box would store it.
    if (rx.text != acceptedRx_) OnRxCommit();
    if (tx.text != acceptedTx_) OnTxCommit();
    Store();
}

void ScanChForm::Store() {
    ApplyDefaultSelections();
    offset.text = NormaliseOffset(offset.text);
    const std::size_t at = EntryOffset(currentTab);
    const int rxCount = ParseFreqText(rx.text);
    // An empty or out-of-range receive text resets the whole entry to a default record, so nothing
    // typed in the other fields is kept.
    if (rx.text.empty() || rxCount > kMaxFreqCount) {
        FillDefaultRecord(ctx_.image, at, 0, ctx_.bandLimits);
        return;
    }
    ChannelRecord rec(ctx_.image, at);
    // The entry keeps its stored offset: the shown one is never written.
    std::array<std::uint8_t, ch::kOffsetFreq.width> storedOffset{};
    std::ranges::copy(rec.Raw(ch::kOffsetFreq), storedOffset.begin());

    rec.SetRxFreq(rxCount);
    if (tx.text.empty())
        rec.SetNoTx();
    else
        rec.SetTxFreq(ParseFreqText(tx.text));
    StoreCommon(rec);
    // Written after StoreCommon, so whatever StoreCommon put in the offset bytes is replaced by
    // the stored ones.
    std::ranges::copy(storedOffset, rec.MutableRaw(ch::kOffsetFreq).begin());

    rec.SetFlag(ch::kReverse, reverse.checked);
    rec.SetFlag(ch::kTalkAround, talkAround.checked);
    rec.Set(ch::kStep, StepIndexOf(step.CurrentText()));
    const bool hasTx = rec.HasTx();
    // The direction is checked against the restored stored offset, not the shown one. The 0 passed
    // as tx when there is no transmit frequency is never compared, because hasTx is false.
    rec.Set(ch::kOffsetDirection,
            DeriveScanOffsetDirection(rec.Get(ch::kOffsetDirection), rec.RxFreq(),
                                      hasTx ? rec.TxFreq() : 0, hasTx, rec.OffsetFreq()));
}

void ScanChForm::OnTabChanging() {
    // This must run before currentTab changes, since Store writes at EntryOffset(currentTab).
    CommitToImage();
}

void ScanChForm::OnTabChanged(int t) {
    // An out-of-range tab leaves the current tab and its fields unchanged.
    if (t < 0 || t >= kEntries) return;
    currentTab = t;
    RefreshFromImage();
}

void ScanChForm::OnRxCommit() {
    const BandLimitCache& cache = ctx_.bandLimits;
    // Read before anything below changes acceptedRx_; it decides whether this commit starts a new
    // entry.
    const bool wasEmpty = acceptedRx_.empty();
    if (rx.text.empty()) {
        ShowEmpty(); // the entry is reset when it is stored
        return;
    }
    int v = ParseFreqText(rx.text);
    int b = BandOf(cache, v, false);
    // The typed frequency is outside every band. A started entry falls back to its last accepted
    // receive frequency.
    if (b == -1) {
        if (wasEmpty) {
            // Nothing to fall back to: the value is refused, the entry stays empty.
            ShowEmpty();
            return;
        }
        v = ParseFreqText(acceptedRx_);
        b = BandOf(cache, v, false);
    }
    EnableAll();
    UpdateSignalDecodeEnable();
    // The value is snapped into its band before the step list and text are rebuilt from it.
    v = SnapFrequency(v, b);
    RebuildScanSteps(v);
    rx.text = FormatFreqText(v);
    // The transmit frequency follows the receive one when it is empty or when the entry is new.
    if (tx.text.empty() || wasEmpty) {
        tx.text = rx.text;
        acceptedTx_ = tx.text;
    }
    if (wasEmpty) {
        // A new entry gets a default record built around the receive frequency and is reloaded, so
        // the other fields show those defaults.
        FillDefaultRecord(ctx_.image, EntryOffset(currentTab), v, cache);
        RefreshFromImage();
    }
    acceptedRx_ = rx.text;
}

void ScanChForm::OnTxFocus() {
    txAtFocus_ = tx.text;
}

// A committed transmit text ends as one of four things: cleared when there is no receive
// frequency; restored to its text at focus when emptied, so it cannot be cleared here; snapped
// into its band; or, when outside every band, replaced by the text at focus. If that text is also
// outside every band, the receive text is used instead.
void ScanChForm::OnTxCommit() {
    const BandLimitCache& cache = ctx_.bandLimits;
    if (rx.text.empty()) {
        tx.text.clear();
    } else if (tx.text.empty()) {
        tx.text = txAtFocus_;
    } else {
        int v = ParseFreqText(tx.text);
        if (BandOf(cache, v, false) == -1) {
            const int old = ParseFreqText(txAtFocus_);
            if (txAtFocus_.empty()) {
                tx.text.clear(); // nothing to fall back to: refused
                acceptedTx_ = tx.text;
                return;
            }
            if (BandOf(cache, old, false) == -1) {
                tx.text = rx.text;
                acceptedTx_ = tx.text;
                return;
            }
            v = old;
        }
        // Example: a readable value outside every band with a valid text at focus becomes that old
        // value, snapped and reformatted.
        tx.text = FormatFreqText(SnapFrequency(v, BandOf(cache, v, false)));
    }
    acceptedTx_ = tx.text;
}

} // namespace vmr
