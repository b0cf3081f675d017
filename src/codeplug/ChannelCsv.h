// Channel lists as CSV, in the generic column layout that channel list tools
// share (Location, Name, Frequency, Duplex, Offset, Tone, ...). Export writes
// the channels in use of one bank; import plans the records first (refusing bad
// rows with their line and reason), and then stores them as the channel table
// would store the same values typed, followed by the consistency pass. The
// column mapping is written down in docs/CSV.md.
#pragma once

#include "codeplug/ChannelRecord.h"
#include "codeplug/Csv.h"
#include "image/BandTable.h"
#include "image/RadioImage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmr {

enum class Bank { A, B };

// "A" or "B" (either case); nullopt for anything else.
std::optional<Bank> ParseBank(std::string_view text);
// The image offset of a bank's channel at location 1..800.
std::size_t BankRecordOffset(Bank bank, int location);

// The 21 columns an export writes, in this order.
inline constexpr std::array<std::string_view, 21> kCsvColumns = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// The nominal output of each power level (by PowerNames), as a list in watts
// names it; watt values in an imported list go to the nearest level.
inline constexpr std::array<std::string_view, 4> kPowerWatts = {"5W", "10W", "25W", "50W"};

// A name a spreadsheet would take for a formula (beginning with "=", "+",
// "-" or "@") is exported after a "'"; the import takes the "'" off again.
std::string GuardedName(std::string_view name);
std::string UnguardedName(std::string_view cell);

// Every channel in use of the bank, by location; the header is always written.
std::string ExportChannelsCsv(const RadioImage& image, Bank bank);
// The given locations (1..800) that hold a channel, in the order given.
std::string ExportChannelsCsv(const RadioImage& image, Bank bank,
                              const std::vector<int>& locations);

struct CsvRefusal {
    int line;
    std::string reason;
};

// Something the import changes or drops without refusing the row; line 0 is
// about the whole list.
struct CsvNote {
    int line;
    std::string text;
};

struct CsvImportRecord {
    int line;
    int location; // 1..800 in the bank
    std::array<std::uint8_t, kRecordSize> bytes;
};

struct CsvImportPlan {
    std::vector<CsvImportRecord> records;
    std::vector<CsvRefusal> refused;
    std::vector<CsvNote> notes;
};

// Reads a list and works out the record of every good row; the image is not
// changed. The band limits are those the channels are checked against.
CsvImportPlan PlanChannelImport(const RadioImage& image, const BandLimitCache& cache, Bank bank,
                                std::string_view csv);
// The same for rows pasted into the table: the rows with text go to the
// locations from firstLocation on, in their order, whatever their Location
// cells say (the column must still be there).
CsvImportPlan PlanChannelPaste(const RadioImage& image, const BandLimitCache& cache, Bank bank,
                               std::string_view csv, int firstLocation);

// Stores the planned records, then runs the consistency pass.
void ApplyChannelImport(RadioImage& image, const BandLimitCache& cache, Bank bank,
                        const CsvImportPlan& plan);

// What an import would do, for the user to confirm: the channels to import,
// the rows refused with line and reason, the notes.
std::string ImportSummaryText(const CsvImportPlan& plan, Bank bank);

} // namespace vmr
