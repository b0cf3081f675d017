// The per-radio table of a fleet: a CSV file with a "port" column naming each
// radio's serial device and one column per field to set on that radio, the
// fields named as "vmrtool dump" names them ("dtmf.self_ID"). An empty cell
// leaves the field as the codeplug has it.
#pragma once

#include "text/CodeplugText.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vmr::text {

struct RadioRow {
    std::string port;
    int line = 0;                        // the row's line in the table, from 1
    std::vector<FieldAssignment> values; // the row's non-empty cells
    std::vector<int> columns;            // each value's column, from 1
};

struct RadioTable {
    std::vector<RadioRow> rows;
    std::vector<Problem> problems; // of the table's shape: header, ports, cell counts
    bool Ok() const { return problems.empty(); }
};

inline constexpr std::string_view kPortColumn = "port";

// Reads the table's shape: the header with its "port" column, one row per
// port, each port once. The values are checked when a row is applied.
RadioTable ParseRadioTable(std::string_view csv);

// Applies a row to a codeplug as ApplyFieldValues does; a problem names the
// row's line and the value's column. Nothing changes on any problem.
LoadResult ApplyRadioRow(const RadioRow& row, RadioImage& image, ToneStandardTable& tones);

// Every radio's image of a fleet: the codeplug, with the radio's row of the
// table applied when there is a table. Every port needs a row; a row for a
// port not named is a note. Problems say what stops the fleet before any
// transfer ("TABLE line 2, column 3: unknown field ...").
struct FleetImages {
    std::vector<std::unique_ptr<RadioImage>> images; // one per port, in order
    std::vector<std::unique_ptr<ToneStandardTable>> tones;
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    bool Ok() const { return problems.empty(); }
};
FleetImages PrepareFleetImages(const RadioImage& image, const ToneStandardTable& tones,
                               const std::vector<std::string>& ports, const RadioTable* table,
                               const std::string& tableName);

} // namespace vmr::text
