// A channel as texts: the row the channel table shows (and the channel lists
// and the table's tools build on), stored back exactly as the table stores a
// typed row, and the key and list rules every channel editor shares.
#pragma once

#include "image/BandTable.h"
#include "image/OptionTables.h"
#include "image/RadioImage.h"

#include <array>
#include <cstddef>
#include <string>

namespace vmr {

// The characters a frequency box and a DCS box take.
bool FreqKeyAllowed(char c);
bool DcsKeyAllowed(char c);

// The text shown for a stored list value that has no name: "(n)".
std::string UnnamedValueText(int value);

// The step texts offered for a receive frequency: the 850M band has no 2.5,
// 6.25, 7.5 and 8.33 kHz steps, every other band (and no band) has all 13.
Names StepNamesFor(const BandLimitCache& cache, int rx);

// The columns of a channel's row, in the table's order; column 0 is the
// channel number, which the row texts leave empty. The channel table's form
// derives from it, so that its columns are these.
struct ChannelRow {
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
    static constexpr int kColumns = 12;
};

// The entries of a list column; nullptr for the other columns.
const Names* ChannelColumnList(int col);

// The texts of one row, indexed by ChannelRow::Column (column 0 unused).
using RowTexts = std::array<std::string, ChannelRow::kColumns>;

// The texts of the record at `at`; all empty for an empty channel.
RowTexts ChannelRowTexts(const RadioImage& image, std::size_t at);

// The record at image offset `at` takes the row's texts exactly as the table
// stores a typed row (an empty "Rx Freq" resets it). A list text that names
// no entry keeps an unnamed stored value (UnnamedValueText) or stores 0.
void StoreRowTexts(RadioImage& image, const BandLimitCache& cache, std::size_t at,
                   const RowTexts& cells);

} // namespace vmr
