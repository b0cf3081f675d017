/*
 * Turns a radio image and its tone table into YAML text and reads such text back. Writing puts out
 * a header with a crc32 of the serialized codeplug, then every region that has fields: channel
 * banks list only the channels in use plus "blank" ranges, while settings and rows are listed in
 * full. Bits no field names follow as hex by address, and the tone table comes last. Reading
 * collects every value into a Reader and checks each one against its field before anything is
 * stored. Problems carry a line and column, and the caller's image and tone table are only
 * assigned once a load has gone through.
 */
#include "text/CodeplugText.h"

#include "codeplug/ChannelRecord.h"
#include "codeplug/ChannelTexts.h"
#include "codeplug/Consistency.h"
#include "image/BandTable.h"
#include "image/Codecs.h"
#include "image/CodeplugFile.h"
#include "image/OptionTables.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"
#include "image/layout/Text.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vmr::text {

namespace {

using layout::FieldDef;
using layout::Shape;
using layout::TextRegion;
namespace ch = layout::channel;

// Indexed by a nibble, so digits come out in upper case.
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kHexLine = 16;  // bytes on one hex line
// A run needs at least this many equal bytes; shorter runs are written byte by byte.
constexpr std::size_t kRunLength = 8; // equal bytes written as one "HH*N"
constexpr std::string_view kRawKey = "raw";
constexpr std::string_view kToneTableKey = "tone_standard_table";
constexpr std::string_view kBlankKey = "blank";
// The YAML tag that marks a value given in its raw form; Scalar accepts it only where the caller
// asks for the raw flag.
constexpr std::string_view kRawTag = "!raw";

// The high nibble comes first, so 0x3A gives "3A".
std::string Hex2(std::uint8_t b) {
    return {kHexDigits[b >> 4], kHexDigits[b & 0x0F]};
}

// Four digits from the low sixteen bits of v, high byte first: 0x1F40 gives "1F40".
std::string Hex4(std::size_t v) {
    return Hex2(static_cast<std::uint8_t>(v >> 8)) + Hex2(static_cast<std::uint8_t>(v & 0xFF));
}

// A decimal number of digits alone.
std::optional<int> ParseWholeNumber(std::string_view t) {
    // Text with a dot is refused even when the decimal parser takes it, so "3.0" is not a whole
    // number here.
    const auto v = ParseScaledDecimal(t, 0, 999'999'999, false);
    if (!v || t.find('.') != std::string_view::npos) return std::nullopt;
    return static_cast<int>(*v);
}

// A hexadecimal number of at most eight digits.
std::optional<std::uint32_t> ParseHexNumber(std::string_view t) {
    // Eight digits at most keep the value inside 32 bits while digits are shifted in.
    if (t.empty() || t.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : t) {
        const std::uint8_t d = HexCharToCode(c);
        // Any code above 15 marks a character that is not a hex digit.
        if (d > 15) return std::nullopt;
        // Each digit enters at the low end: "1F" gives 0x1, then 0x1F.
        v = v << 4 | d;
    }
    return v;
}

// Bitwise CRC-32, low bit first: it starts from all ones, xors each byte into the low bits, and
// shifts eight times. On each shift the polynomial is xored in when the dropped bit was 1; (0u -
// (crc & 1u)) is either all ones or zero, so no branch is taken. The result is complemented, so an
// empty vector gives 0.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Eight hex digits, most significant byte first: 0x0A1B2C3D gives "0A1B2C3D". Run reads exactly
// this form back.
std::string Crc32Text(std::uint32_t crc) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8)
        s += Hex2(static_cast<std::uint8_t>((crc >> shift) & 0xFF));
    return s;
}

// ------------------------------------------------------------------ writing

bool IsWordChar(char c) {
    // ASCII letters and digits only, with no dependence on the locale.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether a list name can stand unquoted: no YAML indicator, nothing a YAML
// 1.1 reader would take for a truth value or null.
bool PlainSafe(std::string_view s) {
    // A name must start with a letter or digit and must not end in a space, because a trailing
    // space would be lost from a plain YAML scalar.
    if (s.empty() || !IsWordChar(s.front()) || s.back() == ' ') return false;
    // After the first character, only word characters and the punctuation listed here may appear.
    for (char c : s)
        if (!IsWordChar(c) && std::string_view(" ._/+&|()-").find(c) == std::string_view::npos)
            return false;
    // Compared without case, so "Yes" or "OFF" are quoted too.
    for (std::string_view word : {"y", "n", "yes", "no", "on", "off", "true", "false", "null"})
        if (EqualsNoCase(s, word)) return false;
    return true;
}

// Only the double quote and backslash are escaped; every other character goes through as it is, so
// a"b becomes "a\"b".
std::string DoubleQuoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// A key made of letters, digits, underscores and hyphens stands bare; any other key is quoted.
std::string KeyText(std::string_view key) {
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return IsWordChar(c) || c == '_' || c == '-'; })
               ? std::string(key)
               : DoubleQuoted(key);
}

// A raw value keeps its tag and bare text. Values marked quoted, and every tone in BCD form, are
// always written in double quotes. Names from a list, DTMF text and fields with a name for zero
// are quoted only when PlainSafe refuses them. All other values are written plain.
std::string ValueYaml(const std::uint8_t* record, const FieldDef& field) {
    const layout::ValueText v = layout::ShownValue(record, field);
    if (v.raw) return std::string(kRawTag) + " " + v.text;
    if (v.quoted || field.codec == layout::Codec::ToneBcd) return DoubleQuoted(v.text);
    if (field.domain.kind == layout::Domain::Kind::List ||
        field.domain.kind == layout::Domain::Kind::Dtmf || !field.domain.zeroName.empty())
        return PlainSafe(v.text) ? v.text : DoubleQuoted(v.text);
    return v.text;
}

// One line per record, "{key: value, ...}", with the fields in their layout order.
std::string FlowRecord(const std::uint8_t* record, std::span<const FieldDef> fields) {
    std::string s = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) s += ", ";
        s += KeyText(layout::KeyOf(fields, i)) + ": " + ValueYaml(record, fields[i]);
    }
    return s + "}";
}

// Hex lines of bytes [begin, end) keyed by their address (offset + base):
// sixteen bytes to a line at most, a run of equal bytes as "HH*N".
void HexLines(const std::uint8_t* bytes, std::size_t begin, std::size_t end,
              std::string_view indent, std::string& out) {
    // The line holds up to sixteen bytes, and lineStart is the address of its first byte; flush
    // writes nothing while the line is empty.
    std::string line;
    std::size_t lineStart = begin;
    std::size_t count = 0;
    const auto flush = [&] {
        if (count) out += std::string(indent) + Hex4(lineStart) + ": " + line + "\n";
        line.clear();
        count = 0;
    };
    for (std::size_t a = begin; a < end;) {
        std::size_t run = 1;
        while (a + run < end && bytes[a + run] == bytes[a]) ++run;
        // A long run closes the current line and gets a line of its own at the run's start, with N
        // in decimal: twenty FF bytes from 0x0100 give "0100: FF*20". The address then moves past
        // the run.
        if (run >= kRunLength) {
            flush();
            out += std::string(indent) + Hex4(a) + ": " + Hex2(bytes[a]) + "*" +
                   std::to_string(run) + "\n";
            a += run;
            lineStart = a;
            continue;
        }
        // After a run, or after a flush, the next byte opens a new line at its own address.
        if (count == 0) lineStart = a;
        line += (count ? " " : "") + Hex2(bytes[a]);
        ++count;
        ++a;
        // A line also ends before a multiple of sixteen, so lines realign after a run. Starting at
        // 0x0105, the first line holds 0x0105 to 0x010F and the next one starts at 0x0110.
        if (count == kHexLine || a % kHexLine == 0) flush();
    }
    flush();
}

// "2-5, 9, 11-800" of the record numbers (from 1) set in marks.
std::string RangesText(const std::vector<bool>& marks) {
    // Neighbouring set marks join into one range, and lone marks stand as single numbers. Marks
    // set at indexes 1 to 4 and 8 give "2-5, 9". The result is empty when no mark is set; ReadBank
    // parses this form back.
    std::string s;
    for (std::size_t i = 0; i < marks.size();) {
        if (!marks[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < marks.size() && marks[j + 1]) ++j;
        s += (s.empty() ? "" : ", ") + std::to_string(i + 1);
        if (j > i) s += "-" + std::to_string(j + 1);
        i = j + 1;
    }
    return s;
}

// True for n of zero.
bool AllFF(const std::uint8_t* p, std::size_t n) {
    return std::all_of(p, p + n, [](std::uint8_t b) { return b == 0xFF; });
}

// The record an unlisted channel of a bank gets: the table's empty row.
std::array<std::uint8_t, kRecordSize> EmptyRowBytes() {
    // The empty row is built on a scratch image from the start-up band limits. Writing leaves out
    // channels that equal it, and reading puts it back where they were left out.
    auto scratch = std::make_unique<RadioImage>();
    FillEmptyRecord(*scratch, 0, BandLimitCache::StartUp());
    std::array<std::uint8_t, kRecordSize> out{};
    std::memcpy(out.data(), scratch->data(), kRecordSize);
    return out;
}

// For each channel: one in use becomes a row. One not in use that is all FF joins the blank
// ranges. One not in use that equals the empty row is left out. Any other unused record is still
// written as a row, so its bytes come back on loading.
void WriteBank(const RadioImage& image, const TextRegion& r, std::string& out) {
    const auto empty = EmptyRowBytes();
    std::vector<bool> blank(r.region.count, false);
    std::string rows;
    for (int i = 0; i < r.region.count; ++i) {
        const std::uint8_t* rec = image.data() + r.region.RecordOffset(i);
        if (!layout::ChannelInUse(image, r.region, i)) {
            if (AllFF(rec, kRecordSize)) {
                blank[static_cast<std::size_t>(i)] = true;
                continue;
            }
            if (std::equal(empty.begin(), empty.end(), rec)) continue;
        }
        rows += "    " + std::to_string(i + 1) + ": " + FlowRecord(rec, r.fields) + "\n";
    }
    // The bank's name is the part after the first dot, so "channel.A" gives "A"; a key with no dot
    // gives npos + 1, which is zero, so the whole key is used.
    const std::string bank(r.key.substr(r.key.find('.') + 1));
    const std::string ranges = RangesText(blank);
    // An empty bank is written as "{}" so that its value reads back as a mapping; a bare key would
    // read as null, and Entries refuses that.
    if (rows.empty() && ranges.empty()) {
        out += "  " + bank + ": {}\n";
        return;
    }
    out += "  " + bank + ":\n";
    if (!ranges.empty()) out += "    " + std::string(kBlankKey) + ": " + ranges + "\n";
    out += rows;
}

} // namespace

// The crc32 covers the serialized codeplug of this image and tone table. Run compares it with the
// exact rebuild of the text to tell an unedited text from an edited one.
std::string WriteCodeplugText(const RadioImage& image, const ToneStandardTable& tones) {
    std::string out;
    out += "# " + std::string(kRadioName) +
           " codeplug as text. Load it back with \"vmrtool load\" or File > Import from text.\n";
    out += "# Unedited, it loads back byte for byte (crc32 below); edited, the values that\n";
    out += "# differ go through the program's rules. A bank lists its channels in use.\n";
    out += "radio: " + std::string(kRadioName) + "\n";
    out += "format: " + std::to_string(kFormatVersion) + "\n";
    out += "crc32: " + Crc32Text(Crc32(SerializeCodeplug(image, tones))) + "\n";

    // Consecutive banks share one top heading ("channel:" over "  A:" and "  B:"); any other
    // region clears lastTop, so only banks that follow one another share a heading.
    std::string_view lastTop;
    for (const TextRegion& r : layout::TextRegions()) {
        // Regions without fields are skipped here, and Run's key map leaves them out as well, so
        // writing and reading agree on the keys.
        if (r.fields.empty()) continue;
        if (r.shape == Shape::Channels) {
            const std::string_view top = r.key.substr(0, r.key.find('.'));
            if (top != lastTop) out += std::string(top) + ":\n";
            lastTop = top;
            WriteBank(image, r, out);
            continue;
        }
        lastTop = {};
        out += std::string(r.key) + ":\n";
        for (int i = 0; i < r.region.count; ++i) {
            const std::uint8_t* rec = image.data() + r.region.RecordOffset(i);
            // In a region of rows, each record is one numbered flow mapping, numbered from 1.
            if (r.shape == Shape::Rows) {
                out += "  " + std::to_string(i + 1) + ": " + FlowRecord(rec, r.fields) + "\n";
                continue;
            }
            // A region with one record lists its fields straight under its key, which matches the
            // single-record path of ReadRegion. A region with several records gets a numbered
            // sub-mapping for each record, with deeper indent.
            const std::string indent = r.region.count == 1 ? "  " : "    ";
            if (r.region.count > 1) out += "  " + std::to_string(i + 1) + ":\n";
            for (std::size_t f = 0; f < r.fields.size(); ++f)
                out += indent + KeyText(layout::KeyOf(r.fields, f)) + ": " +
                       ValueYaml(rec, r.fields[f]) + "\n";
        }
    }

    // The bytes with bits no field names, by address.
    out += std::string(kRawKey) + ":\n";
    // named gives one mask per image byte, with the set bits belonging to fields. Bytes that are
    // 0xFF there belong wholly to fields and are left out, while every run of bytes with an
    // unnamed bit is written as whole bytes.
    const std::vector<std::uint8_t> named = layout::NamedBits();
    std::string_view lastRegion;
    for (std::size_t a = 0; a < kImageSize;) {
        if (named[a] == 0xFF) {
            ++a;
            continue;
        }
        std::size_t end = a;
        while (end < kImageSize && named[end] != 0xFF) ++end;
        // A YAML comment names the region where a run starts, once for each change of region;
        // reading ignores it.
        for (const TextRegion& r : layout::TextRegions())
            if (a >= r.region.base && a < r.region.End()) {
                if (r.key != lastRegion) out += "  # " + std::string(r.key) + "\n";
                lastRegion = r.key;
                break;
            }
        // Whole bytes are written, named bits included; ApplyBytes takes only the unnamed bits
        // back.
        HexLines(image.data(), a, end, "  ", out);
        a = end;
    }
    out += std::string(kToneTableKey) + ":\n";
    // The tone table is written in full, every byte.
    HexLines(tones.bytes.data(), 0, kToneTableSize, "  ", out);
    return out;
}

std::string ProblemText(const Problem& problem) {
    if (problem.line == 0) return problem.message;
    return "line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) +
           ": " + problem.message;
}

bool IsCodeplugText(std::string_view bytes) {
    // A file exactly the size of a binary codeplug or of an image is taken as binary. Any other
    // file is text when it holds no NUL byte, and that includes an empty one.
    if (bytes.size() == kCodeplugSize || bytes.size() == kImageSize) return false;
    return std::none_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

// ------------------------------------------------------------------ reading

namespace {

// One value of the text, for one field of one record.
struct Value {
    // Points at the field's definition in its region's list of fields.
    const FieldDef* field;
    std::string text;
    // Whether the value came tagged as raw.
    bool raw;
    // Where the value stood, for problems the rules find later.
    YAML::Mark mark;
};

// The values given for one record.
struct RecordValues {
    const TextRegion* region;
    // Record index, counted from 0.
    int index;
    // The record's own position, used for a rule's problem when no value of the record names the
    // field involved.
    YAML::Mark mark;
    std::vector<Value> values;
};

struct Bank {
    const TextRegion* region;
    // One flag per channel index, set by the "blank" ranges.
    std::vector<bool> blank;
    // The channels the text lists; these always win over the blank ranges.
    std::set<int> listed; // record indexes
};

struct Byte {
    // An address in the image or in the tone table, depending on which list holds the byte.
    std::size_t address;
    std::uint8_t value;
};

struct Entry {
    std::string key;
    YAML::Mark keyMark;
    YAML::Node value;
};

// Run or RunAssignments first gathers records_, banks_ and the hex bytes, and stops if any problem
// was found. It then builds its result from copies of base_ and baseTones_. The public entry
// points pass the same objects as base and as output, and the output is assigned only at the end,
// so base_ stays as it was while it is read.
class Reader {
public:
    Reader(const RadioImage& image, const ToneStandardTable& tones)
        : base_(image), baseTones_(tones) {}

    LoadResult Run(std::string_view text, RadioImage& image, ToneStandardTable& tones);
    LoadResult RunAssignments(const std::vector<FieldAssignment>& values, RadioImage& image,
                              ToneStandardTable& tones);

private:
    // What differs from the base goes through the rules, then the pass.
    LoadResult ApplyEdited(RadioImage& image, ToneStandardTable& tones);
    // YAML marks count from 0, while problems count from 1.
    void Fail(const YAML::Mark& mark, std::string message) {
        result_.problems.push_back({mark.line + 1, mark.column + 1, std::move(message)});
    }
    // The keys of a mapping, each once; a key given twice is a problem.
    std::vector<Entry> Entries(const YAML::Node& node, std::string_view what);
    std::optional<std::string> Scalar(const YAML::Node& node, std::string_view what,
                                      bool* raw = nullptr);
    void ReadRegion(const TextRegion& r, const YAML::Node& node, const std::string& path);
    void ReadBank(const TextRegion& r, const YAML::Node& node, const std::string& path);
    void ReadFields(const TextRegion& r, int index, const YAML::Node& node,
                    const std::string& path);
    void ReadHex(const YAML::Node& node, std::string_view what, std::size_t size, bool image,
                 std::vector<Byte>& out);
    std::optional<int> RecordNumber(const Entry& e, const TextRegion& r, const std::string& path);

    // The record as the text gives it: its start, then every value exactly.
    void ExactRecord(const RecordValues& rv, std::uint8_t* record) const;
    void ApplyExact(RadioImage& image, ToneStandardTable& tones) const;
    void ApplyBytes(RadioImage& image, ToneStandardTable& tones) const;
    void ApplyTyped(RadioImage& image);
    void TypedChannel(const RecordValues& rv, RadioImage& image, const BandLimitCache& cache);

    const RadioImage& base_;
    const ToneStandardTable& baseTones_;
    LoadResult result_;
    // Set only by a valid crc32; without it the exact path is never taken.
    std::optional<std::uint32_t> crc_;
    std::vector<RecordValues> records_;
    std::vector<Bank> banks_;
    std::vector<Byte> rawBytes_;
    std::vector<Byte> toneBytes_;
    std::vector<std::uint8_t> named_ = layout::NamedBits();
    // The same empty row that WriteCodeplugText leaves out.
    std::array<std::uint8_t, kRecordSize> emptyRow_ = EmptyRowBytes();
};

// A value that is not a mapping gives one problem and no entries, so callers simply see nothing to
// read. Keys that are not scalars are skipped. For a repeated key the first one is kept and each
// later one is reported. Entries keep the order of the text.
std::vector<Entry> Reader::Entries(const YAML::Node& node, std::string_view what) {
    std::vector<Entry> out;
    if (!node.IsMap()) {
        Fail(node.Mark(), std::string(what) + " must be a mapping of keys and values");
        return out;
    }
    std::set<std::string> seen;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!it->first.IsScalar()) {
            Fail(it->first.Mark(), "a key of " + std::string(what) + " must be a plain word");
            continue;
        }
        const std::string key = it->first.Scalar();
        if (!seen.insert(key).second) {
            Fail(it->first.Mark(), "\"" + key + "\" is given twice in " + std::string(what));
            continue;
        }
        out.push_back({key, it->first.Mark(), it->second});
    }
    return out;
}

// Null, mapping and list each get their own message. In yaml-cpp an untagged plain scalar has the
// tag "?" and a quoted one has "!". The raw tag is accepted only when the caller passes raw; any
// other tag is a problem.
std::optional<std::string> Reader::Scalar(const YAML::Node& node, std::string_view what,
                                          bool* raw) {
    if (!node.IsScalar()) {
        Fail(node.Mark(),
             std::string(what) + (node.IsNull()
                                      ? " has no value"
                                      : " must be a single value, not " +
                                            std::string(node.IsMap() ? "a mapping" : "a list")));
        return std::nullopt;
    }
    const std::string& tag = node.Tag();
    if (raw) *raw = tag == kRawTag;
    if (tag != "?" && tag != "!" && !(raw && tag == kRawTag)) {
        Fail(node.Mark(), std::string(what) + ": unknown tag " + tag);
        return std::nullopt;
    }
    return node.Scalar();
}

// One to four decimal digits making 1 to count, such as "0012" or "12"; the result is an index
// from 0, so "12" gives 11.
std::optional<int> Reader::RecordNumber(const Entry& e, const TextRegion& r,
                                        const std::string& path) {
    int n = 0;
    bool digits = !e.key.empty() && e.key.size() <= 4;
    for (char c : e.key) {
        if (c < '0' || c > '9') digits = false;
        n = n * 10 + (c - '0');
    }
    if (!digits || n < 1 || n > r.region.count) {
        Fail(e.keyMark, "\"" + e.key + "\" is not a record of " + path + " (1.." +
                            std::to_string(r.region.count) + ")");
        return std::nullopt;
    }
    return n - 1;
}

// The last field whose key matches is the one taken. Each value is first stored on a zeroed
// scratch record only to learn whether the field can take it, and a refused value is reported and
// dropped. The record is kept even when none of its values was accepted.
void Reader::ReadFields(const TextRegion& r, int index, const YAML::Node& node,
                        const std::string& path) {
    RecordValues rv{&r, index, node.Mark(), {}};
    for (const Entry& e : Entries(node, path)) {
        const FieldDef* field = nullptr;
        for (std::size_t f = 0; f < r.fields.size(); ++f)
            if (layout::KeyOf(r.fields, f) == e.key) field = &r.fields[f];
        if (!field) {
            Fail(e.keyMark, "unknown field \"" + e.key + "\" in " + path);
            continue;
        }
        bool raw = false;
        const auto text = Scalar(e.value, path + "." + e.key, &raw);
        if (!text) continue;
        // The value must be one the field can take; it is stored later.
        std::array<std::uint8_t, 64> scratch{};
        const std::string error = layout::StoreValue(scratch.data(), *field, *text, raw);
        if (!error.empty()) {
            Fail(e.value.Mark(), path + "." + e.key + ": " + error);
            continue;
        }
        rv.values.push_back({field, *text, raw, e.value.Mark()});
    }
    records_.push_back(std::move(rv));
}

// Under "blank", the items are split at commas with spaces removed, and each item is "N" or "N-M".
// "2-5, 9" marks indexes 1 to 4 and 8. A bad item is reported while the other items still apply.
// Any other key is a channel number whose fields are read.
void Reader::ReadBank(const TextRegion& r, const YAML::Node& node, const std::string& path) {
    Bank bank{&r, std::vector<bool>(r.region.count, false), {}};
    for (const Entry& e : Entries(node, path)) {
        if (e.key == kBlankKey) {
            const auto text = Scalar(e.value, path + "." + e.key);
            if (!text) continue;
            // "2-5, 9, 11-800"
            std::string item;
            const auto mark = [&](const std::string& range) {
                const std::size_t dash = range.find('-');
                const auto lo = ParseWholeNumber(range.substr(0, dash));
                const auto hi =
                    dash == std::string::npos ? lo : ParseWholeNumber(range.substr(dash + 1));
                if (!lo || !hi || *lo < 1 || *hi < *lo || *hi > r.region.count) {
                    Fail(e.value.Mark(), path + ".blank: \"" + range + "\" is not a range of 1.." +
                                             std::to_string(r.region.count));
                    return;
                }
                for (int i = *lo; i <= *hi; ++i) bank.blank[static_cast<std::size_t>(i - 1)] = true;
            };
            // The comma added at the end flushes the last item.
            for (char c : *text + ",") {
                if (c == ',') {
                    if (!item.empty()) mark(item);
                    item.clear();
                } else if (c != ' ') {
                    item += c;
                }
            }
            continue;
        }
        const auto index = RecordNumber(e, r, path);
        if (!index) continue;
        bank.listed.insert(*index);
        ReadFields(r, *index, e.value, path + "." + e.key);
    }
    // A channel listed is the listed one, whatever the blank ranges say.
    for (int i : bank.listed) bank.blank[static_cast<std::size_t>(i)] = false;
    banks_.push_back(std::move(bank));
}

void Reader::ReadRegion(const TextRegion& r, const YAML::Node& node, const std::string& path) {
    // A bank, a single record given straight as fields, or numbered records, matching the three
    // shapes the writer uses.
    if (r.shape == Shape::Channels) return ReadBank(r, node, path);
    if (r.region.count == 1) return ReadFields(r, 0, node, path);
    for (const Entry& e : Entries(node, path))
        if (const auto index = RecordNumber(e, r, path))
            ReadFields(r, *index, e.value, path + "." + e.key);
}

// Each key is a hex address below size, and its value is a list of tokens split at spaces or tabs,
// each "HH" or "HH*N". These fill consecutive addresses from the key, so "0100: FF*20" gives
// 0x0100 to 0x0113. After the first bad token, the rest of that entry is skipped.
void Reader::ReadHex(const YAML::Node& node, std::string_view what, std::size_t size, bool image,
                     std::vector<Byte>& out) {
    for (const Entry& e : Entries(node, what)) {
        const auto start = e.key.size() <= 4 ? ParseHexNumber(e.key) : std::nullopt;
        if (!start || *start >= size) {
            Fail(e.keyMark, "\"" + e.key + "\" is not an address of " + std::string(what) +
                                " (hex, 0000.." + Hex4(size - 1) + ")");
            continue;
        }
        const auto text = Scalar(e.value, std::string(what) + "." + e.key);
        if (!text) continue;
        std::size_t a = *start;
        std::string token;
        bool bad = false;
        const auto take = [&](const std::string& t) {
            const std::size_t star = t.find('*');
            const auto byte = ParseHexNumber(t.substr(0, star));
            std::optional<std::size_t> count = 1;
            if (star != std::string::npos) {
                const auto c = ParseWholeNumber(t.substr(star + 1));
                count = c && *c > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(*c))
                                    : std::nullopt;
            }
            // Exactly two hex digits must stand before the star, so "F" or "0FF" are refused, and
            // N is decimal and at least 1.
            if (!byte || *byte > 0xFF || t.substr(0, star).size() != 2 || !count) {
                Fail(e.value.Mark(), std::string(what) + "." + e.key + ": \"" + t +
                                         "\" is not a hex byte (HH, or HH*N for N of them)");
                bad = true;
                return;
            }
            for (std::size_t k = 0; k < *count && !bad; ++k, ++a) {
                if (a >= size) {
                    Fail(e.value.Mark(), std::string(what) + "." + e.key + ": runs past the end");
                    bad = true;
                    return;
                }
                // In the image, a byte wholly owned by fields cannot be given as hex; the writer
                // never puts such a byte out.
                if (image && named_[a] == 0xFF) {
                    Fail(e.value.Mark(), std::string(what) + "." + e.key + ": byte " + Hex4(a) +
                                             " is a field's; give it by the field's name");
                    bad = true;
                    return;
                }
                out.push_back({a, static_cast<std::uint8_t>(*byte)});
            }
        };
        for (char c : *text + " ") {
            if (bad) break;
            if (c == ' ' || c == '\t') {
                if (!token.empty()) take(token);
                token.clear();
            } else {
                token += c;
            }
        }
    }
}

void Reader::ExactRecord(const RecordValues& rv, std::uint8_t* record) const {
    // StoreValue's error is not checked here, because every value was checked when it was read.
    for (const Value& v : rv.values) layout::StoreValue(record, *v.field, v.text, v.raw);
}

// The bytes the text gives as hex: the unnamed bits of the image and the tone table.
void Reader::ApplyBytes(RadioImage& image, ToneStandardTable& tones) const {
    for (const Byte& b : rawBytes_) {
        const std::uint8_t keep = named_[b.address];
        image[b.address] = static_cast<std::uint8_t>((image[b.address] & keep) | (b.value & ~keep));
    }
    for (const Byte& b : toneBytes_) tones[b.address] = b.value;
}

void Reader::ApplyExact(RadioImage& image, ToneStandardTable& tones) const {
    // Unlisted channels are rebuilt the way WriteBank left them out: blank ones as all FF, the
    // others as the empty row.
    for (const Bank& bank : banks_)
        for (int i = 0; i < bank.region->region.count; ++i) {
            if (bank.listed.count(i)) continue;
            std::uint8_t* rec = image.data() + bank.region->region.RecordOffset(i);
            if (bank.blank[static_cast<std::size_t>(i)])
                std::fill(rec, rec + kRecordSize, std::uint8_t{0xFF});
            else
                std::copy(emptyRow_.begin(), emptyRow_.end(), rec);
        }
    for (const RecordValues& rv : records_) {
        std::uint8_t* rec = image.data() + rv.region->region.RecordOffset(rv.index);
        // A channel the base does not hold starts as an empty row.
        if (rv.region->shape == Shape::Channels &&
            !layout::ChannelInUse(base_, rv.region->region, rv.index))
            std::copy(emptyRow_.begin(), emptyRow_.end(), rec);
        ExactRecord(rv, rec);
    }
    // Hex bytes come last, over the records.
    ApplyBytes(image, tones);
}

bool IsChannelLayout(const TextRegion& r) {
    // Rows count as channel records here, along with banks.
    return r.shape != Shape::Settings;
}

// Whether field f of two records holds the same bits.
bool SameField(const std::uint8_t* a, const std::uint8_t* b, const FieldDef& f) {
    // A one-byte field compares only its mask bits, while a wider field compares whole bytes.
    const std::uint8_t mask = f.width == 1 ? f.Mask() : std::uint8_t{0xFF};
    for (std::size_t k = 0; k < f.width; ++k)
        if (((a[f.offset + k] ^ b[f.offset + k]) & mask) != 0) return false;
    return true;
}

// given is the current record with the text's values stored exactly, and old is the record as the
// image holds it. Only the fields that changed run through the channel rules. The work is done on
// a copy of the whole image, and the record is copied back only at the end, so any problem leaves
// the image's record as it was.
void Reader::TypedChannel(const RecordValues& rv, RadioImage& image, const BandLimitCache& cache) {
    const std::size_t at = rv.region->region.RecordOffset(rv.index);
    // What the text gives, exactly, over the record as it is.
    std::array<std::uint8_t, kRecordSize> given{};
    std::memcpy(given.data(), image.data() + at, kRecordSize);
    ExactRecord(rv, given.data());
    // The value that gives field f, found by offset and high, supplies the position for a problem
    // about f; otherwise the record's own position is used.
    const auto mark = [&](const FieldDef& f) {
        for (const Value& v : rv.values)
            if (v.field->offset == f.offset && v.field->high == f.high) return v.mark;
        return rv.mark;
    };
    // Byte 3 of the receive frequency decides use: neither 0xFF nor 0x00.
    const auto inUse = [](const std::uint8_t* p) { return p[3] != 0xFF && p[3] != 0x00; };
    // A record that holds no channel is stored as given: no rule applies to it.
    if (!inUse(given.data() + ch::kRxFreq.offset)) {
        std::memcpy(image.data() + at, given.data(), kRecordSize);
        return;
    }
    const auto checked = [&](int v, const FieldDef& f,
                             std::string_view what) -> std::optional<int> {
        // A band of -1 means no band holds the frequency; otherwise the frequency is snapped to
        // that band's grid.
        const int band = BandOf(cache, v, false);
        if (band == -1) {
            Fail(mark(f),
                 std::string(what) + " " + FormatFreqText(v) + " MHz lies outside every band");
            return std::nullopt;
        }
        return SnapFrequency(v, band);
    };
    const std::uint8_t* old = image.data() + at;
    const bool wasInUse = inUse(old + ch::kRxFreq.offset);
    const auto changed = [&](const FieldDef& f) { return !SameField(old, given.data(), f); };
    const bool rxChanged = changed(ch::kRxFreq), txChanged = changed(ch::kTxFreq);
    const bool offsetChanged = changed(ch::kOffsetFreq);
    const bool directionChanged = changed(ch::kOffsetDirection);

    auto scratch = std::make_unique<RadioImage>(image);
    ChannelRecord rec(*scratch, at);
    std::optional<int> rx = layout::GetField(given.data(), ch::kRxFreq);
    // Only a changed frequency is checked and snapped; an unchanged one is kept as it stands.
    if (rxChanged) rx = checked(*rx, ch::kRxFreq, "receive frequency");
    if (!rx) return;
    // A new channel: the defaults of its frequency first, as a typed one gets.
    if (!wasInUse) FillDefaultRecord(*scratch, at, *rx, cache);
    std::uint8_t* w = scratch->data() + at;
    const std::array<std::uint8_t, kRecordSize> start = [&] {
        std::array<std::uint8_t, kRecordSize> a{};
        std::memcpy(a.data(), w, kRecordSize);
        return a;
    }();
    // Every field the text gives differently from the start is stored as given.
    for (const Value& v : rv.values)
        if (const FieldDef& f = *v.field; !SameField(start.data(), given.data(), f))
            for (std::size_t k = 0; k < f.width; ++k) {
                const std::uint8_t mask = f.width == 1 ? f.Mask() : std::uint8_t{0xFF};
                w[f.offset + k] = static_cast<std::uint8_t>((w[f.offset + k] & ~mask) |
                                                            (given[f.offset + k] & mask));
            }
    rec.SetRxFreq(*rx);
    // The rules of the values typed.
    if (txChanged && rec.HasTx()) {
        const auto tx = checked(rec.TxFreq(), ch::kTxFreq, "transmit frequency");
        if (!tx) return;
        rec.SetTxFreq(*tx);
    }
    // An offset of four FF bytes means no offset and is kept; one above kMaxOffset is a problem;
    // any other is snapped to the step grid.
    if (offsetChanged && !rec.IsEmpty()) {
        const int off = layout::GetField(given.data(), ch::kOffsetFreq);
        if (AllFF(given.data() + ch::kOffsetFreq.offset, 4)) {
            // no offset: kept as given
        } else if (off > kMaxOffset) {
            return Fail(mark(ch::kOffsetFreq), "offset " + FormatFreqText(off) +
                                                   " MHz above the largest, " +
                                                   FormatFreqText(kMaxOffset) + " MHz");
        } else {
            rec.SetOffsetFreq(SnapToStepGrid(off));
        }
    }
    // The step must be an index into StepNames and also one of the names offered for the receive
    // frequency.
    if (changed(ch::kStep)) {
        const int step = rec.Get(ch::kStep);
        const Names offered = StepNamesFor(cache, rec.RxFreq());
        if (step >= static_cast<int>(StepNames.size()) ||
            IndexOf(offered, StepNames[static_cast<std::size_t>(step)]) < 0)
            return Fail(mark(ch::kStep), "frequency step " + StepText(step) +
                                             " is not offered for " + FormatFreqText(rec.RxFreq()) +
                                             " MHz");
    }
    const int direction = rec.Get(ch::kOffsetDirection);
    // A changed direction of 1 or 2 without a new transmit frequency has the transmit frequency
    // computed from the offset; the direction that computation returns is stored as well.
    if (directionChanged && !txChanged && (direction == 1 || direction == 2)) {
        const TxFromOffset t =
            ComputeTxFromOffset(cache, rec.RxFreq(), rec.OffsetFreq(), direction);
        rec.SetTxFreq(t.tx);
        rec.Set(ch::kOffsetDirection, t.direction);
    }
    // Any change of frequency, offset or direction derives the direction again from what the
    // record now holds.
    if (rxChanged || txChanged || offsetChanged || directionChanged) DeriveOffsetDirection(rec);
    if (changed(ch::kDecodeType) || changed(ch::kOptionSignaling) || changed(ch::kSqlMode))
        ConstrainSqlMode(rec);
    std::memcpy(image.data() + at, w, kRecordSize);
}

// Values are counted, not records: each stored value that changes bits adds one. The band limits
// are then refreshed from the new settings before any channel is handled.
void Reader::ApplyTyped(RadioImage& image) {
    // Settings first: the band table decides the channels' bands.
    for (const RecordValues& rv : records_) {
        if (IsChannelLayout(*rv.region)) continue;
        std::uint8_t* rec = image.data() + rv.region->region.RecordOffset(rv.index);
        for (const Value& v : rv.values) {
            std::array<std::uint8_t, 64> before{};
            std::memcpy(before.data(), rec, rv.region->region.recordSize);
            layout::StoreValue(rec, *v.field, v.text, v.raw);
            if (!SameField(before.data(), rec, *v.field)) ++result_.valuesChanged;
        }
    }
    BandLimitCache cache = BandLimitCache::StartUp();
    RefreshBandLimits(cache, image);
    RecomputeBandEnables(cache, image);
    for (const Bank& bank : banks_)
        for (int i = 0; i < bank.region->region.count; ++i) {
            // Unlike the exact path, an unlisted channel that is not in use and not blank is left
            // untouched here.
            if (bank.listed.count(i)) continue;
            const std::size_t at = bank.region->region.RecordOffset(i);
            std::uint8_t* rec = image.data() + at;
            if (bank.blank[static_cast<std::size_t>(i)]) {
                if (!AllFF(rec, kRecordSize)) {
                    std::fill(rec, rec + kRecordSize, std::uint8_t{0xFF});
                    ++result_.valuesChanged;
                }
            } else if (layout::ChannelInUse(image, bank.region->region, i)) {
                FillEmptyRecord(image, at, cache); // a channel left out: cleared as Delete does
                ++result_.valuesChanged;
            }
        }
    // A channel whose exact values match what the image holds is skipped; any other channel goes
    // through TypedChannel and counts once when its bytes changed.
    for (const RecordValues& rv : records_) {
        if (!IsChannelLayout(*rv.region)) continue;
        const std::size_t at = rv.region->region.RecordOffset(rv.index);
        std::array<std::uint8_t, kRecordSize> before{};
        std::memcpy(before.data(), image.data() + at, kRecordSize);
        std::array<std::uint8_t, kRecordSize> given = before;
        ExactRecord(rv, given.data());
        if (given == before) continue; // the text says what the base holds
        TypedChannel(rv, image, cache);
        if (!std::equal(before.begin(), before.end(), image.data() + at)) ++result_.valuesChanged;
    }
}

// A YAML parse error is the only problem reported, and the image is left as it was. Each top-level
// key is handled by its kind. A key with parts is recognised by the region "key.A". After any
// problem, nothing is applied.
LoadResult Reader::Run(std::string_view text, RadioImage& image, ToneStandardTable& tones) {
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        Fail(e.mark, "not YAML: " + e.msg);
        return result_;
    }
    std::optional<int> version;
    std::map<std::string, const TextRegion*> regions;
    for (const TextRegion& r : layout::TextRegions())
        if (!r.fields.empty()) regions[std::string(r.key)] = &r;
    std::set<std::string> seen;
    for (const Entry& e : Entries(root, "the text")) {
        if (e.key == "radio") {
            const auto t = Scalar(e.value, "radio");
            // Only a radio name that differs is a problem; leaving the key out is allowed.
            if (t && *t != kRadioName)
                Fail(e.value.Mark(),
                     "the text is for a " + *t + ", not a " + std::string(kRadioName));
        } else if (e.key == "format") {
            const auto t = Scalar(e.value, "format");
            if (!t) continue;
            version = ParseWholeNumber(*t);
            // The version must be from 1 to kFormatVersion.
            if (!version || *version < 1)
                Fail(e.value.Mark(), "format \"" + *t + "\" is not a version number");
            else if (*version > kFormatVersion)
                Fail(e.value.Mark(), "format version " + *t +
                                         " is newer than this program reads (version " +
                                         std::to_string(kFormatVersion) + "); update the program");
        } else if (e.key == "crc32") {
            const auto t = Scalar(e.value, "crc32");
            const auto v = t && t->size() == 8 ? ParseHexNumber(*t) : std::nullopt;
            if (t && !v) Fail(e.value.Mark(), "crc32 \"" + *t + "\" is not 8 hex digits");
            if (v) crc_ = static_cast<std::uint32_t>(*v);
        } else if (e.key == kRawKey) {
            ReadHex(e.value, kRawKey, kImageSize, true, rawBytes_);
        } else if (e.key == kToneTableKey) {
            ReadHex(e.value, kToneTableKey, kToneTableSize, false, toneBytes_);
        } else if (const auto it = regions.find(e.key); it != regions.end()) {
            ReadRegion(*it->second, e.value, e.key);
        } else if (regions.count(e.key + ".A")) {
            // A key with parts: "channel" holds "A" and "B".
            for (const Entry& sub : Entries(e.value, e.key)) {
                const auto r = regions.find(e.key + "." + sub.key);
                if (r == regions.end()) {
                    Fail(sub.keyMark, "unknown key \"" + sub.key + "\" in " + e.key);
                    continue;
                }
                ReadRegion(*r->second, sub.value, e.key + "." + sub.key);
            }
        } else {
            Fail(e.keyMark, "unknown key \"" + e.key + "\"");
        }
    }
    // A missing format is reported only when the text has no other problem.
    if (result_.problems.empty() && !version)
        result_.problems.push_back({1, 1, "the text names no format version (format: 1)"});
    if (!result_.Ok()) return result_;

    // The text as written, byte for byte.
    auto exact = std::make_unique<RadioImage>(base_);
    auto exactTones = std::make_unique<ToneStandardTable>(baseTones_);
    ApplyExact(*exact, *exactTones);
    // A matching crc means the text is unedited: the exact rebuild is taken byte for byte and none
    // of the channel rules run.
    if (crc_ && Crc32(SerializeCodeplug(*exact, *exactTones)) == *crc_) {
        image = *exact;
        tones = *exactTones;
        result_.unedited = true;
        return result_;
    }

    return ApplyEdited(image, tones);
}

// Settings and channels go through the rules first, then the hex bytes are applied over them. When
// any value changed, the band limits are refreshed and FinaliseImage runs. A problem from the
// rules returns before the caller's image or tones are touched.
LoadResult Reader::ApplyEdited(RadioImage& image, ToneStandardTable& tones) {
    auto work = std::make_unique<RadioImage>(base_);
    auto workTones = std::make_unique<ToneStandardTable>(baseTones_);
    ApplyTyped(*work);
    if (!result_.Ok()) return result_;
    ApplyBytes(*work, *workTones);
    if (result_.valuesChanged > 0) {
        BandLimitCache cache = BandLimitCache::StartUp();
        RefreshBandLimits(cache, *work);
        RecomputeBandEnables(cache, *work);
        FinaliseImage(*work, cache);
    }
    image = *work;
    tones = *workTones;
    return result_;
}

// A name as the dump writes it: the region's key, the record's number when the
// region has several, the field's key.
LoadResult Reader::RunAssignments(const std::vector<FieldAssignment>& values, RadioImage& image,
                                  ToneStandardTable& tones) {
    // The position of assignment k is line k, which Fail reports as line k + 1. The region is the
    // one with the longest key that, followed by a dot, starts the name, so "channel.A.12.<field>"
    // picks "channel.A", record 12, index 11. A region with one record takes the field key
    // straight after the dot. These never take the exact path and never touch unlisted channels.
    for (std::size_t k = 0; k < values.size(); ++k) {
        YAML::Mark mark;
        mark.line = static_cast<int>(k);
        mark.column = -1;
        const std::string& name = values[k].field;
        const TextRegion* region = nullptr;
        for (const TextRegion& r : layout::TextRegions())
            if (!r.fields.empty() && name.size() > r.key.size() + 1 &&
                name.compare(0, r.key.size(), r.key) == 0 && name[r.key.size()] == '.' &&
                (!region || r.key.size() > region->key.size()))
                region = &r;
        if (!region) {
            Fail(mark, "unknown field \"" + name + "\"");
            continue;
        }
        std::string rest = name.substr(region->key.size() + 1);
        int index = 0;
        if (region->region.count > 1) {
            const std::size_t dot = rest.find('.');
            // A record number has at most four characters before its dot.
            const auto n = dot == std::string::npos || dot > 4
                               ? std::nullopt
                               : ParseWholeNumber(rest.substr(0, dot));
            if (!n || *n < 1 || *n > region->region.count) {
                Fail(mark, "unknown field \"" + name + "\": " + std::string(region->key) +
                               " has records 1.." + std::to_string(region->region.count));
                continue;
            }
            index = *n - 1;
            rest = rest.substr(dot + 1);
        }
        const FieldDef* field = nullptr;
        for (std::size_t f = 0; f < region->fields.size(); ++f)
            if (layout::KeyOf(region->fields, f) == rest) field = &region->fields[f];
        if (!field) {
            Fail(mark, "unknown field \"" + name + "\"");
            continue;
        }
        std::string text = values[k].value;
        // A value starting with "!raw " is stored raw, with that prefix removed.
        const bool raw = text.rfind(std::string(kRawTag) + " ", 0) == 0;
        if (raw) text = text.substr(kRawTag.size() + 1);
        std::array<std::uint8_t, 64> scratch{};
        const std::string error = layout::StoreValue(scratch.data(), *field, text, raw);
        if (!error.empty()) {
            Fail(mark, name + ": " + error);
            continue;
        }
        // Assignments to the same record collect into one entry; records_ is searched again for
        // each assignment, and rv is set again after a push.
        auto rv = std::find_if(records_.begin(), records_.end(), [&](const RecordValues& r) {
            return r.region == region && r.index == index;
        });
        if (rv == records_.end()) {
            records_.push_back({region, index, mark, {}});
            rv = records_.end() - 1;
        }
        if (std::any_of(rv->values.begin(), rv->values.end(),
                        [&](const Value& v) { return v.field == field; })) {
            Fail(mark, name + " is given twice");
            continue;
        }
        rv->values.push_back({field, text, raw, mark});
    }
    if (!result_.Ok()) return result_;
    return ApplyEdited(image, tones);
}

} // namespace

bool ParseFieldAssignment(std::string_view text, FieldAssignment& out) {
    // The name ends at the first '=', so "a.b=x=y" gives the value "x=y". An empty name is
    // refused, but an empty value is allowed.
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    out.field = std::string(text.substr(0, eq));
    out.value = std::string(text.substr(eq + 1));
    return true;
}

LoadResult ApplyFieldValues(const std::vector<FieldAssignment>& values, RadioImage& image,
                            ToneStandardTable& tones) {
    // The same image and tones serve as base and as output; on any problem both are left as they
    // were.
    return Reader(image, tones).RunAssignments(values, image, tones);
}

LoadResult LoadCodeplugText(std::string_view text, RadioImage& image, ToneStandardTable& tones) {
    // The base is the image as it is now: unedited text rebuilds it byte for byte when the crc32
    // matches, and edited text changes it through the rules.
    return Reader(image, tones).Run(text, image, tones);
}

} // namespace vmr::text
