// The "Write to several radios" dialog's state and rules, without a window:
// the ports found with their descriptions and check boxes, ports typed in,
// the optional per-radio table, the verify choice, each radio's progress and
// result, and the closing summary.
#pragma once

#include "image/RadioImage.h"
#include "link/Fleet.h"
#include "link/PortList.h"

#include <string>
#include <vector>

namespace vmr {

class FleetForm {
public:
    struct Row {
        std::string port;
        std::string description;
        bool checked = false;
        FleetPhase phase = FleetPhase::Waiting;
        int percent = 0;
        std::string result; // empty until the radio has ended
        bool failed = false;
    };

    // The ports the system lists, each with its description; the port the
    // program is set to is checked.
    void LoadPorts(const std::vector<SerialPortInfo>& found, const std::string& current);
    // A port typed in (a pseudo-terminal, a by-id name): added checked. Returns
    // what is wrong, or an empty string.
    std::string AddPort(const std::string& path);
    void SetChecked(std::size_t row, bool checked);

    const std::vector<Row>& Rows() const { return rows_; }
    std::vector<std::string> CheckedPorts() const;

    std::string tablePath; // the per-radio table, empty for none
    bool verify = true;

    // "Start": the radios to write, each with its image (the table's row
    // applied), in radios; empty text, or what stops the start (no port
    // checked, a bad table: every problem on its own line). tableText is the
    // table file's content when tablePath is set.
    std::string Prepare(const RadioImage& image, const ToneStandardTable& tones,
                        const std::string& tableText, std::vector<FleetRadio>& radios,
                        std::vector<std::unique_ptr<ToneStandardTable>>& radioTones);
    bool Running() const { return running_; }

    // What the workers report, applied on the dialog's thread; radio counts
    // the radios given by Prepare.
    void OnProgress(std::size_t radio, FleetPhase phase, int position, int upper);
    void OnFinished(std::size_t radio, const FleetRadioResult& result);
    void OnAllFinished() { running_ = false; }
    // The row shown for a radio of the running fleet.
    std::size_t RowOfRadio(std::size_t radio) const { return fleetRows_[radio]; }

    // "4 of 6 radios written and verified; failed: /dev/ttyUSB1 (communication
    // error), ...".
    std::string Summary() const;

private:
    std::vector<Row> rows_;
    std::vector<std::size_t> fleetRows_;
    bool running_ = false;
};

} // namespace vmr
