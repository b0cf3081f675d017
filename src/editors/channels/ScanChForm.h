// The scan channel view: the ten scan-edge records ("L1", "U1" .. "L5", "U5"),
// one tab each, shown with the fields of the channel edit dialog. It differs
// from that dialog in its receive and transmit commits, its step list (the
// 8.33 kHz step in the air band only) and its store, which derives the offset
// direction from the frequencies and never writes the offset bytes.
#pragma once

#include "app/AppContext.h"
#include "app/FormState.h"
#include "editors/channels/ChannelFields.h"
#include "image/OptionTables.h"

#include <string>

namespace vmr {

extern const Names ScanEntryNames;

// The step texts a scan entry offers for a receive frequency: all 13 in the
// air band, none of 2.5, 6.25, 7.5 and 8.33 in the 850M band, and every step
// but 8.33 in any other band and outside every band.
Names ScanStepNamesFor(const BandLimitCache& cache, int rx);

// The offset direction a scan entry is stored with: 3 stays 3; equal
// frequencies give 0; 1 and 2 stay only while tx follows from the offset.
int DeriveScanOffsetDirection(int direction, int rx, int tx, bool hasTx, int offset);

class ScanChForm : public EditorForm, public ChannelFields {
public:
    static constexpr int kFormId = 194;
    static constexpr int kEntries = 10;

    explicit ScanChForm(AppContext& ctx);

    int currentTab = 0;

    // The image offset of the record of tab t.
    static std::size_t EntryOffset(int t);
    // The receive text as last accepted; empty while the entry is empty.
    const std::string& AcceptedRx() const { return acceptedRx_; }

    // The first update: tab 0 selected and loaded.
    void Open();
    // Loads the record of the selected tab.
    void RefreshFromImage() override;
    // Stores the record of the selected tab; a frequency still being typed in
    // a box is committed first, as leaving the box would.
    void CommitToImage() override;

    void OnTabChanging();     // stores the entry being left
    void OnTabChanged(int t); // loads the entry of the new tab
    void OnRxCommit();        // loss of focus, or Enter anywhere in the view
    void OnTxFocus();         // remembers the text to restore
    void OnTxCommit();

private:
    void ShowEmpty();
    void RebuildScanSteps(int rxCount);
    void Store();

    AppContext& ctx_;
    std::string acceptedRx_;
    std::string txAtFocus_;
    std::string acceptedTx_; // the transmit text after the last load or commit
};

} // namespace vmr
