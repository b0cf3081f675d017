// Operations of the channel table over many channels at once: a value stored
// into one column of many channels, fill down, sort, compact, renumber, rename
// from a template, and find. Each works on the records of one bank in the image
// (rows 1..800 of that bank's table) and leaves the consistency pass and the
// undo step to its caller (`RunTableStep`). The first channel of a bank is never
// left empty and keeps a frequency of a transmit band.
#pragma once

#include "app/AppContext.h"
#include "codeplug/ChannelCsv.h"
#include "editors/channels/ProgramForm.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vmr {

constexpr int kBankRows = ProgramForm::kLastRow;

// The channel location (1..1600) of a row (1..800) of a bank's table.
constexpr int ChannelOf(Bank bank, int row) {
    return bank == Bank::A ? row : row + kBankRows;
}

// What an operation over many channels did.
struct TableOutcome {
    int changedChannels = 0; // records that differ afterwards
    int refusedCells = 0;    // cells the rules refused; they kept their value
    std::string refusal;     // why nothing was done ("" when the operation ran)
};

// How many of the rows' channels differ between two images.
int CountChangedChannels(const RadioImage& before, const RadioImage& after, Bank bank,
                         const std::vector<int>& rows);

// A summary for the status bar: "12 channels changed, 2 cells refused".
std::string DescribeOutcome(const TableOutcome& outcome);

// One column's text for many channels, by the rules of a typed cell: a
// frequency is snapped to its band's raster, a list text must be one of the
// column's entries, a tone or code must be one the cell accepts, a name keeps
// what its keys can type. What a typed cell would correct (a frequency outside
// every band, a first channel leaving the transmit bands, a tone out of range)
// is refused here and the cell keeps its value. An empty "Rx Freq" clears the
// channel (the first channel of a bank stays); other columns of an empty
// channel are left alone.
struct ColumnValue {
    int column = 0; // ProgramForm::Column, not kColNumber
    std::string text;
};
TableOutcome SetColumns(RadioImage& image, const BandLimitCache& cache, Bank bank,
                        const std::vector<int>& rows, const std::vector<ColumnValue>& values);

// The text of the first of rows (in row order) in column, stored into the other
// rows as SetColumns does. Refused when the first row is an empty channel.
TableOutcome FillDown(RadioImage& image, const BandLimitCache& cache, Bank bank,
                      std::vector<int> rows, int column);

// The channels of rows (every row of the bank when empty) sorted among those
// locations by one column (receive frequency, name, or any other), stable;
// empty channels go last either way.
TableOutcome SortChannels(RadioImage& image, const BandLimitCache& cache, Bank bank,
                          std::vector<int> rows, int column, bool descending);

// The channels of rows (every row when empty) moved up, in their order, into the
// first of those locations; the gaps of empty channels close at the end.
TableOutcome CompactChannels(RadioImage& image, const BandLimitCache& cache, Bank bank,
                             std::vector<int> rows);

// The channels of rows, in their order, moved to start, start + 1, …; the
// locations they leave become empty. Refused when a location they would take
// holds a channel that is not moving, or the bank has no room.
TableOutcome RenumberChannels(RadioImage& image, const BandLimitCache& cache, Bank bank,
                              std::vector<int> rows, int start);

// A name template: text with fields in braces. {name} the old name, {n} the
// counter ({n:02} zero-padded to 2 digits, {n:3} space-padded), {ch} the
// channel number (same widths), {mhz} the receive frequency in MHz ({mhz:.3f}
// for 3 decimals, 5 by default), {khz} in kHz ({khz:.1f}, 0 decimals by
// default), {band} the band name; "{{" and "}}" are braces.
struct RenameOptions {
    std::string pattern;
    int start = 1;
    int step = 1;
};
struct RenameLine {
    int row = 0;
    std::string oldName;
    std::string newName; // cut to the key set and the name's length
    std::string refused; // the characters the name's keys cannot type, dropped
    bool cut = false;    // the text was longer than a name
};
struct RenamePreview {
    std::string error; // a template that cannot be read ("" when it can)
    std::vector<RenameLine> lines;
};
// The names the template gives the channels of rows (empty channels skipped,
// the counter counting channels only).
RenamePreview PreviewRename(const RadioImage& image, const BandLimitCache& cache, Bank bank,
                            std::vector<int> rows, const RenameOptions& options);
TableOutcome RenameChannels(RadioImage& image, const BandLimitCache& cache, Bank bank,
                            const std::vector<int>& rows, const RenameOptions& options);

// The rows whose channel matches: a frequency (MHz, matched against the receive
// and transmit frequency), a name (any part, case ignored) or a tone (a CTCSS
// tone "88.5" or a DCS code "D023"/"023", where the decode type uses it).
enum class FindBy { Frequency, Name, Tone };
std::vector<int> FindChannels(const RadioImage& image, Bank bank, FindBy by,
                              std::string_view query);
// The first match after row (wrapping round), 0 when none.
int FindNext(const RadioImage& image, Bank bank, FindBy by, std::string_view query, int row);

// Runs op on the image as one undo step under label, followed by the
// consistency pass; a refused operation or one that changes nothing records
// nothing and leaves the image as it was.
TableOutcome RunTableStep(AppContext& ctx, const std::string& label,
                          const std::function<TableOutcome(RadioImage&)>& op);

} // namespace vmr
