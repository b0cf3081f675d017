/*
 * Edits the VFO records of the image through the shared record fields: one tab per enabled band
 * except 108M, plus up to two tabs whose text ends in " R". Records 0..8 read the band flags and
 * limits; records from 9 up read the pair flags and limits. VfoRecordOfTab finds a tab's record by
 * counting set flags, and the form loads that record. Edits are stored when the tab is about to
 * change and when the form closes. OnTabChanging stores the old tab before OnTabChanged switches,
 * so each tab's edits reach its own record.
 */
#include "editors/channels/VfoForm.h"

#include "image/Codecs.h"

namespace vmr {

namespace ch = layout::channel;

namespace {

bool TabFlag(const BandLimitCache& cache, int j) {
    // Records up to 8 read the band flag; higher records read the pair flag j - 9, so record 9
    // reads PairEnabled[0] and record 10 reads PairEnabled[1].
    return j <= 8 ? cache.Enabled[j] : cache.PairEnabled[j - 9];
}

} // namespace

std::vector<std::string> VfoTabTexts(const BandLimitCache& cache) {
    std::vector<std::string> out;
    for (int b = 0; b < kBandCount; ++b)
        if (b != k108M && cache.Enabled[b]) out.emplace_back(BandNames[b]);
    // The first pair tab is always named after 150M. The second is named after 250M when that band
    // is enabled, else after 450M.
    if (cache.PairEnabled[0]) out.push_back(std::string(BandNames[k150M]) + " R");
    if (cache.PairEnabled[1]) {
        const std::string_view band = cache.Enabled[k250M] ? BandNames[k250M] : BandNames[k450M];
        out.push_back(std::string(band) + " R");
    }
    return out;
}

// Tab p is the (p+1)-th record whose flag is set, not counting 108M. The result is -1 for a
// negative p, or when fewer records are enabled.
int VfoRecordOfTab(const BandLimitCache& cache, int p) {
    if (p < 0) return -1;
    int count = 0;
    for (int j = 0; j < kVfoCount; ++j) {
        if (j == k108M || !TabFlag(cache, j)) continue;
        if (++count == p + 1) return j;
    }
    return -1;
}

VfoLimits VfoLimitsOf(const BandLimitCache& cache, int i) {
    // Band records use their receive limits; records from 9 up use the pair limits at i - 9.
    if (i <= 8) return {cache.RxLower[i], cache.RxUpper[i]};
    return {cache.PairLower[i - 9], cache.PairUpper[i - 9]};
}

VfoForm::VfoForm(AppContext& ctx) : ctx_(ctx) {
    // Part of the record but never shown; still loaded and stored.
    for (TextField* t : {&tx, &name}) t->visible = false;
    for (ComboField* c : {&txStop, &scan, &displayType}) c->visible = false;
    reverseBackup.visible = false;
}

int VfoForm::CurrentRecord() const {
    return VfoRecordOfTab(ctx_.bandLimits, currentTab);
}

void VfoForm::Open() {
    // The tabs are rebuilt from the current band limits on every open. With no tab, the current
    // tab is -1 and the refresh below clears the form.
    tabs = VfoTabTexts(ctx_.bandLimits);
    currentTab = tabs.empty() ? -1 : 0;
    RefreshFromImage();
}

void VfoForm::RefreshFromImage() {
    const int i = CurrentRecord();
    if (i < 0) {
        // No band is enabled: there is no VFO to show.
        ClearAndDisable();
        rx.text.clear();
        rx.enabled = false;
        return;
    }
    LoadVfo(i);
}

void VfoForm::CommitToImage() {
    const int i = CurrentRecord();
    // Nothing is stored while no record is shown.
    if (i >= 0) StoreVfo(i);
}

void VfoForm::LoadVfo(int i) {
    const ChannelRecordView rec(ctx_.image, VfoOffset(i));
    EnableAll();
    // An empty record shows an empty receive box, and the step list is built for frequency 0.
    const int rxCount = rec.IsEmpty() ? 0 : rec.RxFreq();
    rx.text = rec.IsEmpty() ? std::string() : FormatFreqText(rxCount);
    RebuildStepList(ctx_.bandLimits, rxCount);
    tx.text = rec.HasTx() ? FormatFreqText(rec.TxFreq()) : std::string();
    LoadCommon(rec);
    const int d = rec.Get(ch::kOffsetDirection);
    // A stored direction of 3 is shown as the first entry, index 0.
    SelectIndex(offsetDirection, d == 3 ? 0 : d);
    UpdateSignalDecodeEnable();
    ApplyDefaultSelections();
    ValidateRx(i);
    offset.text = NormaliseOffset(offset.text);
    // Reverse and talk around are not shown together; loading a reversed record clears talk
    // around.
    if (reverse.checked) talkAround.checked = false;
    offset.enabled = offsetDirection.current != 0;
}

void VfoForm::ValidateRx(int i) {
    const BandLimitCache& cache = ctx_.bandLimits;
    const VfoLimits lim = VfoLimitsOf(cache, i);
    // A value outside the record's limits becomes the lower limit, except when the 150M record
    // holds a value inside the 108M band. The value is then snapped to its band's raster, and the
    // step list is rebuilt for it.
    int v = ParseFreqText(rx.text);
    // The 150M VFO also tunes the air band, which has no VFO of its own.
    const bool airOn150 = i == k150M && BandOf(cache, v, false) == k108M;
    if (!airOn150 && (v < lim.lower || v > lim.upper)) v = lim.lower;
    v = SnapFrequency(v, BandOf(cache, v, false));
    RebuildStepList(cache, v);
    rx.text = FormatFreqText(v);
}

void VfoForm::StoreVfo(int i) {
    // The defaults and the receive check run first, so the frequency stored is the corrected one.
    ApplyDefaultSelections();
    ValidateRx(i);
    offset.text = NormaliseOffset(offset.text);

    ChannelRecord rec(ctx_.image, VfoOffset(i));
    const int rxCount = ParseFreqText(rx.text);
    rec.SetRxFreq(rxCount);
    StoreCommon(rec);
    const int direction = SelectedOr0(offsetDirection);
    rec.Set(ch::kOffsetDirection, direction);
    rec.SetFlag(ch::kReverse, reverse.checked);
    rec.SetFlag(ch::kTalkAround, talkAround.checked);
    rec.Set(ch::kStep, StepIndexOf(step.CurrentText()));

    // The transmit frequency comes from the receive frequency, offset and direction, and the
    // direction returned replaces the one just stored. If it differs from the selection, the combo
    // and the offset box's enabled state follow it.
    const TxFromOffset t =
        ComputeTxFromOffset(ctx_.bandLimits, rxCount, ParseFreqText(offset.text), direction);
    rec.Set(ch::kOffsetDirection, t.direction);
    rec.SetTxFreq(t.tx);
    tx.text = FormatFreqText(t.tx);
    if (t.direction != direction) {
        SelectIndex(offsetDirection, t.direction);
        offset.enabled = t.direction != 0;
    }
}

void VfoForm::OnTabChanging() {
    CommitToImage();
}

void VfoForm::OnTabChanged(int p) {
    currentTab = p >= 0 && p < static_cast<int>(tabs.size()) ? p : -1;
    RefreshFromImage();
}

void VfoForm::OnRxCommit() {
    const int i = CurrentRecord();
    // Only checks and corrects the box; nothing is stored until the tab changes or the form
    // closes.
    if (i >= 0) ValidateRx(i);
}

void VfoForm::OnOffsetCommit() {
    offset.text = NormaliseOffset(offset.text);
}

void VfoForm::OnOffsetDirectionChanged() {
    offset.enabled = offsetDirection.current > 0;
}

void VfoForm::Close() {
    // Stores the record of the current tab, if there is one.
    CommitToImage();
}

} // namespace vmr
