/*
 * Reads comma-separated records one at a time from a text view, keeping the read position and the
 * line count between calls. Parse calls Next until it returns false, then asks the reader which
 * fault, if any, ended it. Quote and Line write fields in a form this reader reads back unchanged.
 */
#include "codeplug/Csv.h"

namespace vmr {

namespace csv {

Reader::Reader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
}

bool Reader::Next(Record& rec) {
    rec.fields.clear();
    rec.quoted.clear();
    // Once a fault is set, every later call returns false, so reading stops at the first fault.
    if (fault_ != Fault::None || i_ >= text_.size()) return false;
    const std::string_view text = text_;
    std::size_t& i = i_;
    const std::size_t start = i;
    rec.line = line_;
    // Counts from the record's first character, quoted line breaks included. For a record starting
    // at offset 100, the fault comes once i passes 100 + 65536.
    const auto tooLong = [&] {
        if (i - start <= kMaxRecordLength) return false;
        fault_ = Fault::TooLong;
        faultLine_ = rec.line;
        return true;
    };
    std::string field;
    for (;;) {
        bool quoted = false;
        if (i < text.size() && text[i] == '"') {
            quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char c = text[i++];
                if (c == '"') {
                    if (i < text.size() && text[i] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        closed = true;
                        break;
                    }
                } else {
                    // A line break inside quotes advances line_, so the next record's line number
                    // stays right while rec.line keeps the line this record began on.
                    if (c == '\n') ++line_;
                    field += c;
                }
                if (tooLong()) return false;
            }
            if (!closed) {
                // The partial field is kept so that Parse can report the record as far as it went.
                rec.fields.push_back(std::move(field));
                rec.quoted.push_back(true);
                fault_ = Fault::Unterminated;
                faultLine_ = rec.line;
                return false;
            }
        }
        // The unquoted part (or what follows a closing quote) up to the separator.
        const std::size_t from = i;
        while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') ++i;
        if (tooLong()) return false;
        // Text after a closing quote is added to the quoted field, so "ab"cd reads as abcd.
        field.append(text.substr(from, i - from));
        rec.fields.push_back(std::move(field));
        rec.quoted.push_back(quoted);
        field.clear();
        // A last record without a line end is still returned.
        if (i >= text.size()) return true;
        if (text[i] == ',') {
            ++i;
            continue;
        }
        // A lone CR also ends a record; the LF after it is optional.
        if (text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        ++line_;
        return true;
    }
}

Parsed Parse(std::string_view text) {
    Parsed out;
    Reader reader(text);
    Record rec;
    while (reader.Next(rec)) out.records.push_back(rec);
    // Only after an unterminated field does rec hold the partial record that Parse reports.
    if (reader.fault() == Reader::Fault::Unterminated) out.unterminated = rec;
    if (reader.fault() == Reader::Fault::TooLong) out.tooLongAt = reader.faultLine();
    return out;
}

std::string Quote(std::string_view field) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (field.find_first_of(",\"\r\n") == std::string_view::npos &&
        (field.empty() || (!blank(field.front()) && !blank(field.back()))))
        return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        // Each quote is doubled, so a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string Line(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out += ',';
        out += Quote(fields[i]);
    }
    return out + "\r\n";
}

} // namespace csv

} // namespace vmr
