/*
 * Reads a per-radio CSV table and turns each row into field assignments for one radio's copy of
 * the codeplug. ParseRadioTable checks only the shape: the header, the port column, the cell
 * counts and unique ports. It collects every problem it finds rather than stopping at the first.
 * ApplyRadioRow passes a row to ApplyFieldValues and maps each problem's position back to the
 * row's line and the value's column. PrepareFleetImages copies the base codeplug for each port in
 * order and applies that port's row to the copy.
 */
#include "text/RadioTable.h"

#include "codeplug/Csv.h"

#include <algorithm>
#include <set>

namespace vmr::text {

RadioTable ParseRadioTable(std::string_view text) {
    RadioTable table;
    const csv::Parsed parsed = csv::Parse(text);
    // An unterminated quoted cell is reported, and the records parsed before it are still checked.
    if (parsed.unterminated)
        table.problems.push_back(
            {parsed.unterminated->line, 0, "a quoted cell runs to the end of the table"});
    std::vector<csv::Record> records;
    for (const csv::Record& r : parsed.records) {
        // Blank lines carry no radio.
        bool blank = true;
        // A record counts as blank only when every cell is empty; a record with no cells counts as
        // blank too.
        for (const std::string& f : r.fields) blank = blank && f.empty();
        if (!blank) records.push_back(r);
    }
    if (records.empty()) {
        table.problems.push_back(
            {1, 0, "the table is empty: it needs a header with a port column"});
        return table;
    }
    const csv::Record& header = records.front();
    int portColumn = -1;
    std::set<std::string> names;
    for (std::size_t c = 0; c < header.fields.size(); ++c) {
        const std::string& name = header.fields[c];
        const int column = static_cast<int>(c) + 1;
        // The port column is kept out of the field names. If it appears twice, both a problem and
        // the last position are recorded.
        if (name == kPortColumn) {
            if (portColumn >= 0)
                table.problems.push_back({header.line, column, "the port column is given twice"});
            portColumn = static_cast<int>(c);
        } else if (name.empty()) {
            table.problems.push_back({header.line, column, "a column has no field name"});
        } else if (!names.insert(name).second) {
            table.problems.push_back({header.line, column, "\"" + name + "\" is given twice"});
        }
    }
    if (portColumn < 0)
        table.problems.push_back({header.line, 0, "the header has no \"port\" column"});
    // Rows are not read after a header problem, because their cells could not be matched to
    // fields.
    if (!table.problems.empty()) return table;

    std::set<std::string> ports;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const csv::Record& r = records[i];
        // A header of 4 cells and a row of 3 give "the row has 3 cells, the header 4". The row is
        // skipped and later rows are still checked.
        if (r.fields.size() != header.fields.size()) {
            table.problems.push_back({r.line, 0,
                                      "the row has " + std::to_string(r.fields.size()) +
                                          " cells, the header " +
                                          std::to_string(header.fields.size())});
            continue;
        }
        RadioRow row;
        row.line = r.line;
        row.port = r.fields[static_cast<std::size_t>(portColumn)];
        if (row.port.empty()) {
            table.problems.push_back({r.line, portColumn + 1, "the row names no port"});
            continue;
        }
        // Ports are compared as exact text, so a device path and a by-id name for the same device
        // count as two ports.
        if (!ports.insert(row.port).second) {
            table.problems.push_back(
                {r.line, portColumn + 1, "port " + row.port + " has a row already"});
            continue;
        }
        for (std::size_t c = 0; c < r.fields.size(); ++c) {
            // Empty cells are left out so the field keeps the codeplug's value. values and columns
            // grow together, so the k-th value's column is columns[k].
            if (static_cast<int>(c) == portColumn || r.fields[c].empty()) continue;
            row.values.push_back({header.fields[c], r.fields[c]});
            row.columns.push_back(static_cast<int>(c) + 1);
        }
        table.rows.push_back(std::move(row));
    }
    // Reported only when nothing else is wrong; rows that were rejected have already produced
    // problems.
    if (table.rows.empty() && table.problems.empty())
        table.problems.push_back({header.line, 0, "the table has no radio rows"});
    return table;
}

LoadResult ApplyRadioRow(const RadioRow& row, RadioImage& image, ToneStandardTable& tones) {
    LoadResult r = ApplyFieldValues(row.values, image, tones);
    for (Problem& p : r.problems) {
        const std::size_t k = static_cast<std::size_t>(p.line - 1);
        p.column = p.line > 0 && k < row.columns.size() ? row.columns[k] : 0;
        p.line = row.line;
    }
    return r;
}

FleetImages PrepareFleetImages(const RadioImage& image, const ToneStandardTable& tones,
                               const std::vector<std::string>& ports, const RadioTable* table,
                               const std::string& tableName) {
    FleetImages out;
    for (const std::string& port : ports) {
        // Each port gets its own copies, so a row's values change only that radio. The copies are
        // pushed before the row lookup, which keeps images and tones aligned with ports by index
        // even when there is no row.
        out.images.push_back(std::make_unique<RadioImage>(image));
        out.tones.push_back(std::make_unique<ToneStandardTable>(tones));
        if (!table) continue;
        const auto row = std::find_if(table->rows.begin(), table->rows.end(),
                                      [&](const RadioRow& r) { return r.port == port; });
        // A port without a row is a problem, and its image stays a plain copy of the base.
        if (row == table->rows.end()) {
            out.problems.push_back(tableName + ": no row for port " + port);
            continue;
        }
        const LoadResult r = ApplyRadioRow(*row, *out.images.back(), *out.tones.back());
        for (const Problem& p : r.problems)
            out.problems.push_back(tableName + " " + ProblemText(p));
    }
    // A row for a port that was not named only adds a note; it does not stop the fleet.
    if (table)
        for (const RadioRow& row : table->rows)
            if (std::find(ports.begin(), ports.end(), row.port) == ports.end())
                out.notes.push_back(tableName + " line " + std::to_string(row.line) + ": port " +
                                    row.port + " is not among the ports named; not used");
    return out;
}

} // namespace vmr::text
