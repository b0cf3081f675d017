// Channel lists as CSV, in the generic column layout that channel list tools
// share (Location, Name, Frequency, Duplex, Offset, Tone, ...). Export writes
// the channels in use of one bank; import plans the records first (refusing bad
// rows with their line and reason), and then stores them as the channel table
// would store the same values typed, followed by the consistency pass. The
// column mapping is written down in docs/CSV.md.
#pragma once

#include "app/AppContext.h"
#include "codeplug/ChannelRecord.h"
#include "image/BandTable.h"
#include "image/RadioImage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmr {

// RFC 4180 fields and records.
namespace csv {

struct Record {
    int line = 0; // the line the record starts on, from 1
    std::vector<std::string> fields;
    std::vector<bool> quoted; // by field: it was written in quotes
};

// A record (its text from its first character to its line end) or a field
// longer than this is not read: no channel list needs one, and reading it
// would cost memory without end.
inline constexpr std::size_t kMaxRecordLength = 64 * 1024;

// Reads the records of a text one at a time, so that a list of any length
// costs the memory of one record beside the text.
class Reader {
public:
    enum class Fault {
        None,
        Unterminated, // a quoted field runs to the end of the text
        TooLong,      // a record longer than kMaxRecordLength
    };

    // A leading UTF-8 byte-order mark is skipped.
    explicit Reader(std::string_view text);
    // The next record; false at the end of the text or at a fault, which
    // ends the reading (fault() and faultLine() say which and where; for an
    // unterminated field rec holds the record as far as it went).
    bool Next(Record& rec);
    Fault fault() const { return fault_; }
    int faultLine() const { return faultLine_; }

private:
    std::string_view text_;
    std::size_t i_ = 0;
    int line_ = 1;
    Fault fault_ = Fault::None;
    int faultLine_ = 0;
};

struct Parsed {
    std::vector<Record> records;
    // Set when a quoted field runs to the end of the text; records holds the
    // records before it.
    std::optional<Record> unterminated;
    // The line of a record too long to read; records holds those before it.
    std::optional<int> tooLongAt;
};

// Splits text into records: fields separated by commas, quoted fields may hold
// commas, doubled quotes and line breaks; CRLF or LF line ends; a leading UTF-8
// byte-order mark is skipped.
Parsed Parse(std::string_view text);

// One field as written: quoted when it holds a comma, a quote, CR or LF, or
// begins or ends with a space or tab (which a reader would trim).
std::string Quote(std::string_view field);
// One record with its CRLF line end.
std::string Line(const std::vector<std::string>& fields);

} // namespace csv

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
CsvImportPlan PlanChannelImport(const AppContext& ctx, Bank bank, std::string_view csv);
// The same for rows pasted into the table: the rows with text go to the
// locations from firstLocation on, in their order, whatever their Location
// cells say (the column must still be there).
CsvImportPlan PlanChannelPaste(const AppContext& ctx, Bank bank, std::string_view csv,
                               int firstLocation);

// Stores the planned records, then runs the consistency pass.
void ApplyChannelImport(RadioImage& image, const BandLimitCache& cache, Bank bank,
                        const CsvImportPlan& plan);
void ApplyChannelImport(AppContext& ctx, Bank bank, const CsvImportPlan& plan);

// What an import would do, for the user to confirm: the channels to import,
// the rows refused with line and reason, the notes.
std::string ImportSummaryText(const CsvImportPlan& plan, Bank bank);

} // namespace vmr
