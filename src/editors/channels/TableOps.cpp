/*
 * Runs table operations on one bank of channel records in a radio image: setting cells, filling
 * down, sorting, compacting, renumbering, renaming from a template, and finding. Chosen rows are
 * first cleaned to sorted, unique rows in 1..kBankRows. Whole records of kRecordSize bytes are
 * then read and written at OffsetOf(bank, row). Each operation reports a TableOutcome: changed
 * channels counted by a before/after byte comparison, refused cells, or a refusal text that is
 * returned before anything is written. Row 1 may never be cleared and must hold a record whose
 * receive frequency has a transmit class. RunTableStep applies an operation to a copy of the
 * context image and commits it with an undo record only when it changed something.
 */
#include "editors/channels/TableOps.h"

#include "app/Document.h"

#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "image/Codecs.h"
#include "image/OptionTables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <set>

namespace vmr {

namespace ch = layout::channel;

namespace {

using P = ProgramForm;
using Bytes = std::array<std::uint8_t, kRecordSize>;

std::size_t OffsetOf(Bank bank, int row) {
    // The row is mapped to its channel number through ChannelOf, and then to that channel's record
    // offset.
    return RecordOffset(ChannelOf(bank, row));
}

Bytes BytesAt(const RadioImage& image, std::size_t at) {
    Bytes b;
    std::copy_n(image.data() + at, kRecordSize, b.begin());
    return b;
}

void PutBytes(RadioImage& image, std::size_t at, const Bytes& b) {
    std::copy(b.begin(), b.end(), image.data() + at);
}

bool IsEmptyAt(const RadioImage& image, std::size_t at) {
    return ChannelRecordView(image, at).IsEmpty();
}

// The rows 1..800 of the list, in order, each once; every row when the list is
// empty and allowEmpty.
std::vector<int> CleanRows(std::vector<int> rows, bool allWhenEmpty) {
    // An empty list means the whole bank; for example, with 800 rows it becomes 1, 2, …, 800.
    if (rows.empty() && allWhenEmpty) {
        rows.resize(kBankRows);
        for (int r = 1; r <= kBankRows; ++r) rows[static_cast<std::size_t>(r - 1)] = r;
        return rows;
    }
    // Example: {5, 0, 3, 5, 801} becomes {3, 5}.
    std::erase_if(rows, [](int r) { return r < 1 || r > kBankRows; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Whether a record can be the first channel of a bank.
bool FitsFirst(const BandLimitCache& cache, const Bytes& b) {
    // The record is copied into a scratch image, so the record view can read it without touching
    // the real image.
    RadioImage scratch{};
    PutBytes(scratch, 0, b);
    const ChannelRecordView rec(scratch, 0);
    return !rec.IsEmpty() && TxClassOf(cache, rec.RxFreq()) != -1;
}

// Whether text reads as something other than the fallback a normalise function
// gives for anything it cannot read.
bool Readable(std::string_view text, const std::string& normalised, std::string_view fallback,
              int fallbackNumber) {
    // Example for CTCSS: "100" normalises to the fallback "100.0" but is accepted because AtoI
    // gives 100. Text that normalises to "100.0" and does not read as 100 is refused as
    // unreadable.
    return !text.empty() && (normalised != fallback || AtoI(text) == fallbackNumber);
}

// The text one cell of a channel stores for typed, by the typed cell's rules;
// nothing when the rules refuse it.
std::optional<std::string> CellText(const BandLimitCache& cache, bool firstRow, int column,
                                    std::string_view typed, const RowTexts& row) {
    switch (column) {
    case P::kColRx:
    case P::kColTx: {
        // An empty transmit cell returns the row's current transmit text, so it changes nothing.
        if (typed.empty() && column == P::kColTx) return row[P::kColTx]; // kept, as typed
        const int v = ParseFreqText(typed);
        // Text that parses to zero or less is refused before the band lookup.
        if (v <= 0) return std::nullopt;
        const int band = BandOf(cache, v, false);
        if (band == -1) return std::nullopt;
        const int snapped = SnapFrequency(v, band);
        // A channel in row 1 must keep a frequency with a transmit class, as FitsFirst also
        // requires.
        if (firstRow && TxClassOf(cache, snapped) == -1) return std::nullopt;
        return FormatFreqText(snapped);
    }
    case P::kColCtcss: {
        std::string t = NormaliseCtcssText(typed);
        if (!Readable(typed, t, "100.0", 100)) return std::nullopt;
        return t;
    }
    case P::kColDcs: {
        std::string t = NormaliseDcsText(typed);
        if (!Readable(typed, t, "023", 23)) return std::nullopt;
        return t;
    }
    case P::kColName: {
        std::string kept;
        // Characters the name keys do not allow are dropped silently, not refused.
        for (char c : typed)
            if (NameKeyAllowed(c)) kept.push_back(c);
        return StorableName(kept);
    }
    default:
        // List columns accept only an exact entry of their list. Columns with neither a list nor a
        // case above are always refused.
        if (const Names* list = ChannelColumnList(column)) {
            if (IndexOf(*list, typed) < 0) return std::nullopt;
            return std::string(typed);
        }
        return std::nullopt;
    }
}

} // namespace

// A row counts once if any byte of its record differs, so rewriting a record with identical bytes
// is not counted.
int CountChangedChannels(const RadioImage& before, const RadioImage& after, Bank bank,
                         const std::vector<int>& rows) {
    int n = 0;
    for (int r : rows) {
        const std::size_t at = OffsetOf(bank, r);
        if (!std::equal(before.data() + at, before.data() + at + kRecordSize, after.data() + at))
            ++n;
    }
    return n;
}

std::string DescribeOutcome(const TableOutcome& outcome) {
    if (!outcome.refusal.empty()) return outcome.refusal;
    // Example: 1 changed and 2 refused gives "1 channel changed, 2 cells refused (kept their
    // values)".
    const auto count = [](int n, std::string_view one, std::string_view many) {
        return std::to_string(n) + " " + std::string(n == 1 ? one : many);
    };
    std::string text = count(outcome.changedChannels, "channel changed", "channels changed");
    if (outcome.refusedCells > 0)
        text += ", " + count(outcome.refusedCells, "cell refused (kept its value)",
                             "cells refused (kept their values)");
    return text;
}

// Values are applied in order to each row. texts tracks the row as edited so far, and
// StoreRowTexts writes it once at the end of the row.
TableOutcome SetColumns(RadioImage& image, const BandLimitCache& cache, Bank bank,
                        const std::vector<int>& chosen, const std::vector<ColumnValue>& values) {
    const std::vector<int> rows = CleanRows(chosen, false);
    const RadioImage before = image;
    TableOutcome out;
    for (int r : rows) {
        const std::size_t at = OffsetOf(bank, r);
        RowTexts texts = ChannelRowTexts(image, at);
        bool store = false;
        for (const ColumnValue& v : values) {
            // Values for the number column or beyond the last column are skipped without being
            // counted as refused.
            if (v.column <= P::kColNumber || v.column > P::kLastColumn) continue;
            // Recomputed for each value, because an earlier value may have started or cleared this
            // channel.
            const bool empty = texts[P::kColRx].empty();
            if (v.column == P::kColRx && v.text.empty()) {
                // Clearing the receive frequency clears the channel.
                if (r == 1) {
                    ++out.refusedCells;
                } else if (!empty) {
                    // Clearing also drops any cell edits made earlier in this row; later values
                    // see an empty channel.
                    FillEmptyRecord(image, at, cache);
                    texts = RowTexts{};
                    store = false;
                }
                continue;
            }
            if (empty) {
                // On an empty channel, non-receive values are skipped uncounted. So a new channel
                // gets them only when its receive value comes first in values.
                if (v.column != P::kColRx) continue; // a channel starts with its frequency
                const std::optional<std::string> rx =
                    CellText(cache, r == 1, v.column, v.text, texts);
                if (!rx) {
                    ++out.refusedCells;
                    continue;
                }
                FillDefaultRecord(image, at, ParseFreqText(*rx), cache);
                // The new default record was written directly. It is reloaded so that later
                // columns in this pass edit it, and it is counted by the byte comparison even if
                // store stays false.
                texts = ChannelRowTexts(image, at);
                continue;
            }
            const std::optional<std::string> text =
                CellText(cache, r == 1, v.column, v.text, texts);
            if (!text) {
                ++out.refusedCells;
                continue;
            }
            texts[static_cast<std::size_t>(v.column)] = *text;
            store = true;
        }
        // Every cell is stored through the row's texts, so cells edited here and cells left alone
        // are written back together.
        if (store) StoreRowTexts(image, cache, at, texts);
    }
    out.changedChannels = CountChangedChannels(before, image, bank, rows);
    return out;
}

TableOutcome FillDown(RadioImage& image, const BandLimitCache& cache, Bank bank,
                      std::vector<int> chosen, int column) {
    const std::vector<int> rows = CleanRows(std::move(chosen), false);
    // Fewer than two rows leaves nothing to fill and returns an empty outcome.
    if (rows.size() < 2) return {};
    const RowTexts first = ChannelRowTexts(image, OffsetOf(bank, rows.front()));
    if (first[P::kColRx].empty()) return {0, 0, "The first chosen channel is empty."};
    // The lowest chosen row is the source. Its cell text passes the same per-cell rules in every
    // target row, and refused targets are counted.
    return SetColumns(image, cache, bank, {rows.begin() + 1, rows.end()},
                      {{column, first[static_cast<std::size_t>(column)]}});
}

namespace {

// The order of two channels by one column; empty channels compare last.
struct SortEntry {
    // The whole record is kept, so sorting moves complete records, not single fields.
    Bytes bytes;
    bool empty = false;
    long long number = 0; // frequencies, tones, codes, list positions
    std::string text;     // names, upper-cased
};

SortEntry MakeEntry(const RadioImage& image, std::size_t at, int column) {
    SortEntry e;
    e.bytes = BytesAt(image, at);
    e.empty = IsEmptyAt(image, at);
    if (e.empty) return e;
    const ChannelRecordView rec(image, at);
    const RowTexts texts = ChannelRowTexts(image, at);
    switch (column) {
    case P::kColRx:
        e.number = rec.RxFreq();
        break;
    case P::kColTx:
        // A channel without a transmit frequency sorts before any frequency.
        e.number = rec.HasTx() ? rec.TxFreq() : -1;
        break;
    case P::kColCtcss:
        e.number = rec.Ctcss();
        break;
    case P::kColDcs:
        e.number = rec.Dcs();
        break;
    case P::kColName:
        e.text = ToUpper(rec.Name());
        break;
    default:
        if (const Names* list = ChannelColumnList(column)) {
            const int i = IndexOf(*list, texts[static_cast<std::size_t>(column)]);
            // Values not in the list sort after every list entry.
            e.number = i < 0 ? static_cast<long long>(list->size()) : i;
        }
        break;
    }
    return e;
}

// Writes records into the locations of rows, in order; the first row of a bank
// must keep a channel of a transmit band.
TableOutcome PlaceRecords(RadioImage& image, const BandLimitCache& cache, Bank bank,
                          const std::vector<int>& rows, const std::vector<Bytes>& records) {
    // Rows are sorted, so records.front() is what row 1 would receive. The check runs only when
    // row 1 is among the rows.
    if (!rows.empty() && rows.front() == 1 && !FitsFirst(cache, records.front()))
        return {0, 0, std::string(P::kFirstChannelText)};
    const RadioImage before = image;
    for (std::size_t i = 0; i < rows.size(); ++i)
        PutBytes(image, OffsetOf(bank, rows[i]), records[i]);
    return {CountChangedChannels(before, image, bank, rows), 0, {}};
}

} // namespace

TableOutcome SortChannels(RadioImage& image, const BandLimitCache& cache, Bank bank,
                          std::vector<int> chosen, int column, bool descending) {
    const std::vector<int> rows = CleanRows(std::move(chosen), true);
    std::vector<SortEntry> entries;
    entries.reserve(rows.size());
    for (int r : rows) entries.push_back(MakeEntry(image, OffsetOf(bank, r), column));
    // Stable sort keeps channels with equal keys in their current order. Empty channels go last
    // even in descending order. Only the name column fills text, so for other columns ties on
    // number stay equal.
    std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        if (a.empty != b.empty) return b.empty;
        if (a.empty) return false;
        const int c =
            a.number != b.number ? (a.number < b.number ? -1 : 1) : a.text.compare(b.text);
        return descending ? c > 0 : c < 0;
    });
    std::vector<Bytes> records;
    records.reserve(entries.size());
    for (const SortEntry& e : entries) records.push_back(e.bytes);
    return PlaceRecords(image, cache, bank, rows, records);
}

TableOutcome CompactChannels(RadioImage& image, const BandLimitCache& cache, Bank bank,
                             std::vector<int> chosen) {
    // Example: rows 1–5 with rows 2 and 4 empty become the channels of 1, 3 and 5 in rows 1–3. Row
    // 4 keeps its own empty bytes, and row 5 gets a fresh empty record.
    const std::vector<int> rows = CleanRows(std::move(chosen), true);
    std::vector<Bytes> records;
    for (int r : rows)
        if (!IsEmptyAt(image, OffsetOf(bank, r)))
            records.push_back(BytesAt(image, OffsetOf(bank, r)));
    const std::size_t kept = records.size();
    // The locations left over keep an empty record (their own where they had one).
    for (std::size_t i = kept; i < rows.size(); ++i) {
        const std::size_t at = OffsetOf(bank, rows[i]);
        if (IsEmptyAt(image, at)) {
            records.push_back(BytesAt(image, at));
        } else {
            RadioImage scratch{};
            FillEmptyRecord(scratch, 0, cache);
            records.push_back(BytesAt(scratch, 0));
        }
    }
    // If every chosen row is empty and row 1 is chosen, FitsFirst fails and the whole compaction
    // is refused.
    return PlaceRecords(image, cache, bank, rows, records);
}

TableOutcome RenumberChannels(RadioImage& image, const BandLimitCache& cache, Bank bank,
                              std::vector<int> chosen, int start) {
    // Only non-empty chosen channels move, and they keep their row order.
    std::vector<int> moving;
    for (int r : CleanRows(std::move(chosen), false))
        if (!IsEmptyAt(image, OffsetOf(bank, r))) moving.push_back(r);
    if (moving.empty()) return {};
    const int count = static_cast<int>(moving.size());
    // Example: with 800 rows, 3 channels from start 799 need rows up to 801 and are refused.
    if (start < 1 || start + count - 1 > kBankRows)
        return {0, 0,
                "There is no room for " + std::to_string(count) + " channels from channel " +
                    std::to_string(start) + "."};
    const std::set<int> from(moving.begin(), moving.end());
    // Row 1 cannot be vacated, since the bank must keep a first channel.
    if (from.contains(1) && start != 1) return {0, 0, std::string(P::kFirstChannelText)};
    // Target rows may overlap the moving channels, but no other channel may be overwritten.
    for (int t = start; t < start + count; ++t)
        if (!from.contains(t) && !IsEmptyAt(image, OffsetOf(bank, t)))
            return {0, 0, "Channel " + std::to_string(t) + " is in use."};

    std::vector<Bytes> records;
    for (int r : moving) records.push_back(BytesAt(image, OffsetOf(bank, r)));
    if (start == 1 && !FitsFirst(cache, records.front()))
        return {0, 0, std::string(P::kFirstChannelText)};

    const RadioImage before = image;
    // Sources are cleared before targets are written, so overlapping ranges come out right.
    // Example: moving rows 3 and 5 to start 4 clears rows 3 and 5, then writes rows 4 and 5.
    for (int r : moving) FillEmptyRecord(image, OffsetOf(bank, r), cache);
    std::vector<int> touched = moving;
    for (int i = 0; i < count; ++i) {
        PutBytes(image, OffsetOf(bank, start + i), records[static_cast<std::size_t>(i)]);
        touched.push_back(start + i);
    }
    // Changes are counted over sources and targets together, with overlapping rows counted once.
    return {CountChangedChannels(before, image, bank, CleanRows(touched, false)), 0, {}};
}

namespace {

// One piece of a name template: literal text, or a field with its format.
struct Piece {
    enum Kind { Literal, Name, Counter, Channel, Mhz, Khz, BandName } kind = Literal;
    std::string text;  // Literal
    int width = 0;     // Counter, Channel
    bool zero = false; // Counter, Channel: pad with zeros
    int decimals = -1; // Mhz, Khz (-1: the default)
};

struct Template {
    std::vector<Piece> pieces;
    std::string error;
};

// Example: "05" gives zero padding to width 5, and "5" gives space padding to width 5. A single
// "0" gives width 0 with no padding.
bool ParseWidth(std::string_view format, Piece& p) {
    if (format.empty()) return true;
    if (format.size() > 2 ||
        !std::all_of(format.begin(), format.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    p.zero = format.size() == 2 && format[0] == '0';
    p.width = AtoI(format);
    return true;
}

// Accepts exactly ".Nf" with N from 0 to most. Mhz allows up to 5 decimals and khz up to 2.
bool ParseDecimals(std::string_view format, Piece& p, int most) {
    if (format.empty()) return true;
    if (format.size() != 3 || format[0] != '.' || format[2] != 'f' || format[1] < '0' ||
        format[1] - '0' > most)
        return false;
    p.decimals = format[1] - '0';
    return true;
}

// Example: "CH{n:03} {mhz:.3f}" parses into the literal "CH", a counter of width 3 with zero
// padding, the literal " ", and a frequency in MHz with 3 decimals. On error, pieces may be
// partial; callers must check error first.
Template ParseTemplate(std::string_view pattern) {
    Template t;
    std::string literal;
    const auto flush = [&] {
        if (!literal.empty()) t.pieces.push_back({Piece::Literal, literal});
        literal.clear();
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                literal.push_back('}');
                ++i;
                continue;
            }
            t.error = "A \"}\" without its \"{\" (write \"}}\" for the character).";
            return t;
        }
        if (c != '{') {
            literal.push_back(c);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            literal.push_back('{');
            ++i;
            continue;
        }
        // The field runs to the first "}", so a "{" inside a field becomes part of its key and is
        // reported as unknown.
        const std::size_t end = pattern.find('}', i);
        if (end == std::string_view::npos) {
            t.error = "A \"{\" without its \"}\" (write \"{{\" for the character).";
            return t;
        }
        const std::string_view field = pattern.substr(i + 1, end - i - 1);
        const std::size_t colon = field.find(':');
        const std::string_view key = field.substr(0, colon);
        const std::string_view format =
            colon == std::string_view::npos ? std::string_view{} : field.substr(colon + 1);
        Piece p;
        bool ok = true;
        if (key == "name") {
            p.kind = Piece::Name;
            ok = format.empty();
        } else if (key == "n" || key == "ch") {
            p.kind = key == "n" ? Piece::Counter : Piece::Channel;
            ok = ParseWidth(format, p);
        } else if (key == "mhz") {
            p.kind = Piece::Mhz;
            ok = ParseDecimals(format, p, 5);
        } else if (key == "khz") {
            p.kind = Piece::Khz;
            ok = ParseDecimals(format, p, 2);
        } else if (key == "band") {
            p.kind = Piece::BandName;
            ok = format.empty();
        } else {
            t.error = "Unknown field {" + std::string(field) +
                      "}: use {name}, {n}, {ch}, {mhz}, {khz} or {band}.";
            return t;
        }
        if (!ok) {
            t.error = "The format of {" + std::string(field) + "} cannot be read.";
            return t;
        }
        flush();
        t.pieces.push_back(p);
        // Skips the closing brace; the loop's ++i then moves past it.
        i = end;
    }
    flush();
    return t;
}

// The width includes the sign. Example: -5 with width 4 gives "-005" with zeros and "  -5" with
// spaces.
std::string Padded(long long n, int width, bool zero) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    const std::size_t sign = n < 0 ? 1 : 0;
    if (static_cast<int>(digits.size() + sign) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size() - sign, zero ? '0' : ' ');
    if (n < 0) digits.insert(zero ? 0 : digits.find_first_not_of(' '), 1, '-');
    return digits;
}

// count (in units of 10 Hz) divided by 10^scale, rounded to decimals places.
std::string Decimal(long long count, int scale, int decimals) {
    long long divisor = 1;
    for (int i = decimals; i < scale; ++i) divisor *= 10;
    const long long q = (count + divisor / 2) / divisor;
    long long unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    std::string text = std::to_string(q / unit);
    if (decimals > 0) text += "." + Padded(q % unit, decimals, true);
    return text;
}

std::string Render(const Template& t, const BandLimitCache& cache, const ChannelRecordView& rec,
                   long long counter, int channel) {
    std::string out;
    for (const Piece& p : t.pieces) {
        switch (p.kind) {
        case Piece::Literal:
            out += p.text;
            break;
        case Piece::Name:
            out += rec.Name();
            break;
        case Piece::Counter:
            out += Padded(counter, p.width, p.zero);
            break;
        case Piece::Channel:
            out += Padded(channel, p.width, p.zero);
            break;
        case Piece::Mhz:
            // MHz defaults to 5 decimals and kHz to 0.
            out += Decimal(rec.RxFreq(), 5, p.decimals < 0 ? 5 : p.decimals);
            break;
        case Piece::Khz:
            out += Decimal(rec.RxFreq(), 2, p.decimals < 0 ? 0 : p.decimals);
            break;
        case Piece::BandName: {
            const int b = BandOf(cache, rec.RxFreq(), false);
            // A frequency outside every band adds no text.
            if (b >= 0) out += BandNames[static_cast<std::size_t>(b)];
            break;
        }
        }
    }
    return out;
}

} // namespace

RenamePreview PreviewRename(const RadioImage& image, const BandLimitCache& cache, Bank bank,
                            std::vector<int> chosen, const RenameOptions& options) {
    RenamePreview preview;
    const Template t = ParseTemplate(options.pattern);
    if (!t.error.empty()) {
        preview.error = t.error;
        return preview;
    }
    // The counter advances only for non-empty rows, since empty rows are skipped before it.
    long long counter = options.start;
    for (int r : CleanRows(std::move(chosen), false)) {
        const ChannelRecordView rec(image, OffsetOf(bank, r));
        if (rec.IsEmpty()) continue;
        RenameLine line;
        line.row = r;
        line.oldName = rec.Name();
        for (char c : Render(t, cache, rec, counter, ChannelOf(bank, r))) {
            if (!NameKeyAllowed(c)) {
                // Each refused character is listed once and dropped from the name.
                if (line.refused.find(c) == std::string::npos) line.refused.push_back(c);
                continue;
            }
            // Characters past kNameLength are dropped, and cut records that this happened.
            if (line.newName.size() == kNameLength) {
                line.cut = true;
                continue;
            }
            line.newName.push_back(c);
        }
        preview.lines.push_back(std::move(line));
        counter += options.step;
    }
    return preview;
}

TableOutcome RenameChannels(RadioImage& image, const BandLimitCache& cache, Bank bank,
                            const std::vector<int>& rows, const RenameOptions& options) {
    // Rebuilt from the same inputs, so the names written are the ones the preview showed.
    const RenamePreview preview = PreviewRename(image, cache, bank, rows, options);
    if (!preview.error.empty()) return {0, 0, preview.error};
    int changed = 0;
    for (const RenameLine& line : preview.lines) {
        // The count is of names changed; identical names are not written.
        if (line.newName == line.oldName) continue;
        ChannelRecord(image, OffsetOf(bank, line.row)).SetName(line.newName);
        ++changed;
    }
    return {changed, 0, {}};
}

namespace {

bool Matches(const RadioImage& image, std::size_t at, FindBy by, std::string_view query) {
    const ChannelRecordView rec(image, at);
    // Empty channels and empty queries never match. This also keeps query.front() below valid.
    if (rec.IsEmpty() || query.empty()) return false;
    switch (by) {
    case FindBy::Frequency: {
        const int v = ParseFreqText(query);
        // A frequency matches either the receive or the transmit frequency.
        return v > 0 && (rec.RxFreq() == v || (rec.HasTx() && rec.TxFreq() == v));
    }
    case FindBy::Name:
        return ToUpper(rec.Name()).find(ToUpper(query)) != std::string::npos;
    case FindBy::Tone: {
        // Decode types 1 and 2 use CTCSS, and 3 uses DCS.
        const int decode = rec.Get(ch::kDecodeType) & 3;
        const bool usesCtcss = decode == 1 || decode == 2, usesDcs = decode == 3;
        const char first = query.front();
        // A query starting with "D", "d" or "0" is matched as DCS only. Example: "D023" is
        // compared by its digits "023".
        const bool dcsOnly = first == 'D' || first == 'd' || first == '0';
        const std::string_view digits = first == 'D' || first == 'd' ? query.substr(1) : query;
        if (usesDcs && !digits.empty() && NormaliseDcsText(digits) == DcsToText(rec.Dcs()) &&
            Readable(digits, NormaliseDcsText(digits), "023", 23))
            return true;
        if (dcsOnly || !usesCtcss) return false;
        const std::string tone = NormaliseCtcssText(query);
        return Readable(query, tone, "100.0", 100) && tone == CtcssToText(rec.Ctcss());
    }
    }
    return false;
}

} // namespace

std::vector<int> FindChannels(const RadioImage& image, Bank bank, FindBy by,
                              std::string_view query) {
    std::vector<int> rows;
    for (int r = 1; r <= kBankRows; ++r)
        if (Matches(image, OffsetOf(bank, r), by, query)) rows.push_back(r);
    return rows;
}

int FindNext(const RadioImage& image, Bank bank, FindBy by, std::string_view query, int row) {
    for (int i = 1; i <= kBankRows; ++i) {
        // Starts after row and wraps, so the starting row is checked last. Example: row 800 checks
        // 1 first, and row 0 starts at 1. The result is 0 when nothing matches.
        const int r = (row - 1 + i) % kBankRows + 1;
        if (Matches(image, OffsetOf(bank, r), by, query)) return r;
    }
    return 0;
}

TableOutcome RunTableStep(AppContext& ctx, const std::string& label,
                          const std::function<TableOutcome(RadioImage&)>& op) {
    // The operation works on a copy, so a refusal or no change leaves ctx.image untouched.
    RadioImage work = ctx.image;
    TableOutcome out = op(work);
    if (!out.refusal.empty()) return out;
    FinaliseImage(work, ctx.bandLimits);
    // An operation that changes nothing after finalising records no undo step.
    if (work == ctx.image) return out;
    const RadioImage before = ctx.image;
    ctx.image = work;
    // The image before the change is passed, so the change can be undone under the label.
    RecordChange(ctx, before, ctx.tones, label, nullptr);
    return out;
}

} // namespace vmr
