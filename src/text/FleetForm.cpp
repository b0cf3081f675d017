/*
 * Keeps one row per serial port for the multi-radio write dialog, and drives a write from
 * preparation to summary. LoadPorts and AddPort build the rows. Prepare checks the ports, parses
 * the optional table and builds one image per checked port. It records in fleetRows_ which row
 * each radio belongs to, then sets running_. OnProgress and OnFinished use that mapping to find
 * the row for a radio index. Summary reads the same rows. Until OnAllFinished clears running_,
 * check boxes cannot be changed and Prepare refuses to start again.
 */
#include "text/FleetForm.h"

#include "text/RadioTable.h"

#include <algorithm>

namespace vmr {

void FleetForm::LoadPorts(const std::vector<SerialPortInfo>& found, const std::string& current) {
    rows_.clear();
    for (const SerialPortInfo& p : found) {
        Row row;
        row.port = p.path;
        row.description = p.Description();
        // A row is checked when the configured port matches either the listed path or its by-id
        // name. An empty current checks no row.
        row.checked = !current.empty() && (p.path == current || p.byId == current);
        rows_.push_back(std::move(row));
    }
    // When the configured port is not among the ports found, it is added as a typed-in, checked
    // row, so the setting still appears in the list.
    if (!current.empty() &&
        std::none_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.checked; }))
        AddPort(current);
}

std::string FleetForm::AddPort(const std::string& path) {
    if (path.empty()) return "Type the device path of the port.";
    for (Row& r : rows_)
        if (r.port == path) {
            r.checked = true;
            return {};
        }
    Row row;
    row.port = path;
    row.checked = true;
    rows_.push_back(std::move(row));
    return {};
}

void FleetForm::SetChecked(std::size_t row, bool checked) {
    // An out-of-range row is ignored. While radios are being written the check boxes stay as they
    // are, so the ports handed to the workers keep matching the checked rows.
    if (row < rows_.size() && !running_) rows_[row].checked = checked;
}

std::vector<std::string> FleetForm::CheckedPorts() const {
    std::vector<std::string> ports;
    for (const Row& r : rows_)
        if (r.checked) ports.push_back(r.port);
    return ports;
}

std::string FleetForm::Prepare(const RadioImage& image, const ToneStandardTable& tones,
                               const std::string& tableText, std::vector<FleetRadio>& radios,
                               std::vector<std::unique_ptr<ToneStandardTable>>& radioTones) {
    if (running_) return "The radios are being written.";
    const std::vector<std::string> ports = CheckedPorts();
    if (ports.empty()) return "Check the ports of the radios to write.";
    text::RadioTable table;
    // The table text is parsed only when a table path is set. With no path, every radio gets the
    // base codeplug unchanged.
    if (!tablePath.empty()) {
        table = text::ParseRadioTable(tableText);
        if (!table.Ok()) {
            std::string out;
            for (const text::Problem& p : table.problems)
                out += tablePath + " " + text::ProblemText(p) + "\n";
            return out + "No radio was written.";
        }
    }
    text::FleetImages prepared = text::PrepareFleetImages(
        image, tones, ports, tablePath.empty() ? nullptr : &table, tablePath);
    if (!prepared.Ok()) {
        std::string out;
        for (const std::string& p : prepared.problems) out += p + "\n";
        return out + "No radio was written.";
    }
    // The outputs are replaced only after every check has passed, so a refused start leaves radios
    // and the earlier mapping untouched.
    radios.clear();
    fleetRows_.clear();
    for (std::size_t i = 0; i < ports.size(); ++i) {
        radios.push_back({ports[i], std::move(prepared.images[i])});
        // Each row whose port matches adds an entry, so fleetRows_[i] gives the row for the i-th
        // radio.
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (rows_[r].port == ports[i]) fleetRows_.push_back(r);
    }
    radioTones = std::move(prepared.tones);
    // Every row is reset, unchecked ones too, so no row shows a result from an earlier run.
    for (Row& r : rows_) {
        r.phase = FleetPhase::Waiting;
        r.percent = 0;
        r.result.clear();
        r.failed = false;
    }
    running_ = true;
    return {};
}

void FleetForm::OnProgress(std::size_t radio, FleetPhase phase, int position, int upper) {
    if (radio >= fleetRows_.size()) return;
    Row& row = rows_[fleetRows_[radio]];
    row.phase = phase;
    // Integer percentage: position 3072 of upper 12288 gives 25. A zero upper gives 0. On Done the
    // percent is left alone, so a failed radio keeps the point it reached; OnFinished sets 100
    // only on success.
    if (phase != FleetPhase::Done) row.percent = upper > 0 ? position * 100 / upper : 0;
}

void FleetForm::OnFinished(std::size_t radio, const FleetRadioResult& result) {
    if (radio >= fleetRows_.size()) return;
    Row& row = rows_[fleetRows_[radio]];
    const FleetEnding e = DescribeEnding(FleetKind::Write, verify, result);
    // ", verified" is added only when the ending reports verified as "yes".
    row.result = e.result + (e.verified == "yes" ? ", verified" : "");
    row.failed = e.failure != FleetFailure::None;
    row.phase = FleetPhase::Done;
    if (!row.failed) row.percent = 100;
}

std::string FleetForm::Summary() const {
    std::size_t total = 0, good = 0;
    std::string failed;
    // Only the radios of the last Prepare are counted. Unchecked rows count neither as written nor
    // as failed.
    for (std::size_t r : fleetRows_) {
        ++total;
        if (!rows_[r].failed) {
            ++good;
            continue;
        }
        if (!failed.empty()) failed += ", ";
        failed += rows_[r].port + " (" + rows_[r].result + ")";
    }
    std::string text = std::to_string(good) + " of " + std::to_string(total) + " radios written" +
                       (verify ? " and verified" : "");
    if (!failed.empty()) text += "; failed: " + failed;
    return text;
}

} // namespace vmr
