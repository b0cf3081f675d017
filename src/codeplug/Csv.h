// Comma-separated text as RFC 4180 writes it: the reader of the channel lists
// and of the per-radio tables of a fleet, and the writer of the lists.
#pragma once

#include <cstddef>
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

} // namespace vmr
