/*
 * Turns an image into text lines and text back into fields, driven by a table of regions in
 * address order. DumpLines writes a Settings region as one key.field = value line per field, a
 * Rows or Channels region as one line per record (Channels only for records in use), and a region
 * without fields, and the tone table, as raw hex lines. FieldValueText and ShownValue render a
 * field by its codec and domain, and fall back to hex when the bytes do not decode. StoreValue
 * parses text back into a field and returns an error text, or an empty one on success. DiffLines
 * compares two images field by field while marking the bits that fields name, then reports the
 * remaining differing bits as raw runs, all sorted by address.
 */
#include "image/layout/Text.h"

#include "image/Codecs.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace vmr::layout {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kRawLine = 16; // bytes shown on one raw line

// High nibble first, in upper case: 0x3A gives "3A".
std::string Hex2(std::uint8_t b) {
    return {kHexDigits[b >> 4], kHexDigits[b & 0x0F]};
}

// Only the low 16 bits are shown: 0x1234 gives "1234", and 0x12345 gives "2345".
std::string Hex4(std::size_t v) {
    return Hex2(static_cast<std::uint8_t>((v >> 8) & 0xFF)) +
           Hex2(static_cast<std::uint8_t>(v & 0xFF));
}

// The gap goes only between bytes: {0x01, 0xAB} gives "01 AB", and n of 0 gives an empty string.
std::string HexBytes(const std::uint8_t* p, std::size_t n, std::string_view gap = " ") {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        if (i) s += gap;
        s += Hex2(p[i]);
    }
    return s;
}

// A field's bytes as one word of hex digits, so that a row splits at spaces.
std::string HexWord(const std::uint8_t* p, std::size_t n) {
    return HexBytes(p, n, "");
}

// Bytes a codec cannot decode, shown as they are.
std::string Undecoded(const std::uint8_t* p, std::size_t n) {
    return "[" + HexWord(p, n) + "]";
}

// Every nibble must be 0..9, so 0x25 passes and 0x2A fails; an empty range counts as BCD.
bool IsBcd(const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if ((p[i] >> 4) > 9 || (p[i] & 0x0F) > 9) return false;
    return true;
}

// Characters up to the first 0xFF, in double quotes; anything not printable
// (and the quote and backslash themselves) as \xNN.
template <typename CharOf> std::string Quoted(const std::uint8_t* p, std::size_t n, CharOf charOf) {
    std::string s = "\"";
    for (std::size_t i = 0; i < n && p[i] != 0xFF; ++i) {
        const char c = charOf(p[i]);
        // charOf returns 0 for a byte it cannot show; such a byte, a quote or a backslash is
        // written as \x and the byte's hex, so 0x22 becomes \x22.
        if (c != 0 && c != '"' && c != '\\')
            s += c;
        else
            s += "\\x" + Hex2(p[i]);
    }
    return s + "\"";
}

// Zeros are added up to width and a longer number is kept whole: 7 at width 2 gives "07", and 123
// at width 2 gives "123".
std::string Padded(std::size_t index, int width) {
    std::string s = std::to_string(index);
    if (s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

// The regions in address order, the same set as kRegions.
const TextRegion kTextRegions[] = {
    {"unsent_low", unsent::kLow, {}, Shape::Settings},
    {"five-tone_coefficients", coefficients::kFiveTone, coefficients::kFiveToneFields,
     Shape::Settings},
    {"two-tone_coefficients", coefficients::kTwoTone, coefficients::kTwoToneFields,
     Shape::Settings},
    {"channel.A", channel::kBankA, channel::kFields, Shape::Channels},
    {"channel.B", channel::kBankB, channel::kFields, Shape::Channels},
    {"scan_edge", scanEdges::kRegion, channel::kFields, Shape::Rows},
    {"vfo", vfo::kRegion, channel::kFields, Shape::Rows},
    {"work_state", workState::kRegion, workState::kFields, Shape::Settings},
    {"basic", basic::kRegion, basic::kFields, Shape::Settings},
    {"alarm", alarm::kRegion, alarm::kFields, Shape::Settings},
    {"bank_A_presence_map", bankMaps::kPresenceA, {}, Shape::Settings},
    {"bank_A_scan_map", bankMaps::kScanA, {}, Shape::Settings},
    {"bank_A_priority_map", bankMaps::kPriorityA, {}, Shape::Settings},
    {"bank_B_presence_map", bankMaps::kPresenceB, {}, Shape::Settings},
    {"bank_B_scan_map", bankMaps::kScanB, {}, Shape::Settings},
    {"bank_B_priority_map", bankMaps::kPriorityB, {}, Shape::Settings},
    {"two-tone_system", twoTone::kSystems, twoTone::kFields, Shape::Settings},
    {"two-tone_contact", twoTone::contact::kRegion, twoTone::contact::kFields, Shape::Settings},
    {"five-tone_standard", fiveTone::standard::kCopy, fiveTone::standard::kFields, Shape::Settings},
    {"five-tone", fiveTone::kSettings, fiveTone::kFields, Shape::Settings},
    {"five-tone_contact", fiveTone::contact::kRegion, fiveTone::contact::kFields, Shape::Settings},
    {"five-tone_function", fiveTone::function::kRegion, fiveTone::function::kFields,
     Shape::Settings},
    {"dtmf", dtmf::kSettings, dtmf::kFields, Shape::Settings},
    {"dtmf_ptt_id", dtmf::pttId::kRegion, dtmf::pttId::kFields, Shape::Settings},
    {"dtmf_code", dtmf::code::kRegion, dtmf::code::kFields, Shape::Settings},
    {"vfo_copy", vfo::kCopy, channel::kFields, Shape::Rows},
    {"slot_frequencies", slotFrequencies::kRegion, slotFrequencies::kFields, Shape::Settings},
    {"work_state_copies", workState::kCopies, {}, Shape::Settings},
    {"unsent_high", unsent::kHigh, {}, Shape::Settings},
    {"identity", identity::kRegion, identity::kFields, Shape::Settings},
    {"write_date", writeDate::kRegion, writeDate::kFields, Shape::Settings},
    {"band", bandTable::kRegion, bandTable::kFields, Shape::Settings},
};

// The tone table lies outside the image, so its lines carry this label instead of a region key.
constexpr std::string_view kToneTableLabel = "tone_standard_table";

// The record's key: the region's, with the record number (from 1) when the
// region has more than one.
std::string RecordKey(const TextRegion& r, int index) {
    // A region of 100 or more records gets three digits, so index 4 of a 200-record region keyed
    // "k" gives "k.005"; smaller regions give "k.05".
    if (r.region.count == 1) return std::string(r.key);
    return std::string(r.key) + "." +
           Padded(static_cast<std::size_t>(index) + 1, r.region.count >= 100 ? 3 : 2);
}

// The field's value as one number (a field of at most two bytes).
bool IsNumberCodec(const FieldDef& f) {
    // A Byte, Option or Word field wider than two bytes is shown and stored as hex instead.
    return (f.codec == Codec::Byte || f.codec == Codec::Option || f.codec == Codec::Word) &&
           f.width <= 2;
}

bool IsCtcss(const FieldDef& f) {
    // The two tone kinds are told apart by name only: a ToneBcd field named as channel::kCtcss is
    // CTCSS, and any other ToneBcd field is DCS.
    return f.name == channel::kCtcss.name;
}

int Capacity(const FieldDef& f) {
    // The largest storable value: a bit range gives its mask shifted down (mask 0x30 with low 4
    // gives 3); otherwise one byte gives 0xFF and any wider field 0xFFFF.
    if (f.IsBitRange()) return f.Mask() >> f.low;
    return f.width == 1 ? 0xFF : 0xFFFF;
}

// The raw text of a field: its bytes in hex, a bit range its value.
// A number of at most a byte in hex, without leading zeros ("3", "1F").
std::string HexNumber(int v) {
    // Only the low byte is shown, and one leading zero is dropped: 0x03 gives "3", and 0x00 gives
    // "0".
    const std::string s = Hex2(static_cast<std::uint8_t>(v & 0xFF));
    return s[0] == '0' ? s.substr(1) : s;
}

ValueText Raw(const std::uint8_t* record, const FieldDef& f) {
    // The true member marks the text as raw, which FieldValueText turns into "(n)" and
    // DiffRaw-free callers can show as hex.
    if (f.IsBitRange()) return {HexNumber(GetField(record, f)), true};
    return {HexWord(record + f.offset, f.width), true};
}

std::string NumberText(int v, int decimals) {
    // The decimal point goes decimals places from the right and the fraction is zero-filled: 12345
    // with 2 gives "123.45", and 5 with 2 gives "0.05".
    if (decimals == 0) return std::to_string(v);
    int scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    std::string frac = std::to_string(v % scale);
    frac.insert(0, static_cast<std::size_t>(decimals) - frac.size(), '0');
    return std::to_string(v / scale) + "." + frac;
}

// A number's text in the domain, or nothing when the domain cannot say it.
std::optional<std::string> DomainText(const Domain& d, int v) {
    switch (d.kind) {
    case Domain::Kind::List: {
        const NameList& names = *d.names;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // codes, when set, gives each name's stored value; otherwise names count up from
            // first, so with first 1 the third name stands for 3.
            const int code = d.codes ? d.codes[i] : d.first + static_cast<int>(i);
            if (code == v) return std::string(names[i]);
        }
        return std::nullopt;
    }
    case Domain::Kind::Flag:
        if (v == 0 || v == 1) return std::string(v ? "true" : "false");
        return std::nullopt;
    case Domain::Kind::Dtmf:
        if (v >= 0 && v < 16) return std::string(1, DtmfCodeToChar(v));
        return std::nullopt;
    case Domain::Kind::Number:
        break;
    }
    // A Number outside its range has no text, so the caller shows it raw; 0 shows as zeroName when
    // one is set.
    if (d.HasRange() && (v < d.minimum || v > d.maximum)) return std::nullopt;
    if (v == 0 && !d.zeroName.empty()) return std::string(d.zeroName);
    return NumberText(v, d.decimals);
}

// Digit codes up to the first 0xFF, 0xFF after it; nothing when a code is not
// a digit or a byte after the end is not 0xFF.
std::optional<std::string> DigitText(const std::uint8_t* p, std::size_t n, bool dtmf) {
    // bytes 01 02 FF FF give two characters, while 01 FF 02 gives nothing, because a byte after
    // the first 0xFF is not 0xFF.
    std::string s;
    std::size_t i = 0;
    for (; i < n && p[i] != 0xFF; ++i) {
        if (p[i] > 15) return std::nullopt;
        s += dtmf ? DtmfCodeToChar(p[i]) : CodeToHexChar(p[i]);
    }
    for (; i < n; ++i)
        if (p[i] != 0xFF) return std::nullopt;
    return s;
}

// Same rule as DigitText for printable ASCII 0x20..0x7E; any other byte before the first 0xFF, or
// a byte after it that is not 0xFF, gives nothing.
std::optional<std::string> PlainText(const std::uint8_t* p, std::size_t n) {
    std::string s;
    std::size_t i = 0;
    for (; i < n && p[i] != 0xFF; ++i) {
        if (p[i] < 0x20 || p[i] > 0x7E) return std::nullopt;
        s += static_cast<char>(p[i]);
    }
    for (; i < n; ++i)
        if (p[i] != 0xFF) return std::nullopt;
    return s;
}

std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view t) {
    // An odd length, or a character that HexCharToCode maps above 15, gives nothing; empty text
    // gives an empty vector.
    if (t.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < t.size(); i += 2) {
        const std::uint8_t hi = HexCharToCode(t[i]), lo = HexCharToCode(t[i + 1]);
        if (hi > 15 || lo > 15) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return out;
}

std::string ListOfNames(const NameList& names) {
    std::string s;
    for (std::string_view n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

// The number a value's text stands for in the field's domain.
std::optional<int> ParseNumber(const FieldDef& f, std::string_view t, std::string& error) {
    const Domain& d = f.domain;
    const std::string shown(t);
    // "(n)": a stored value as the program shows one it has no name for.
    if (t.size() > 2 && t.front() == '(' && t.back() == ')') {
        // The value may be anything up to the field's capacity, even one the domain has no name
        // for or its range excludes, so a "(n)" written by FieldValueText parses back.
        const auto v = ParseScaledDecimal(t.substr(1, t.size() - 2), 0, Capacity(f), false);
        if (!v) error = "\"" + shown + "\" is no stored value of this field";
        return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
    }
    switch (d.kind) {
    case Domain::Kind::List: {
        const NameList& names = *d.names;
        // The first pass wants an exact match and the second ignores case, so an exact name wins
        // over one differing only in case.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < names.size(); ++i)
                if (pass == 0 ? names[i] == t : EqualsNoCase(names[i], t))
                    return d.codes ? d.codes[i] : d.first + static_cast<int>(i);
        error = "\"" + shown + "\" is not one of: " + ListOfNames(names);
        return std::nullopt;
    }
    case Domain::Kind::Flag:
        for (std::string_view on : {"true", "on", "yes", "1"})
            if (EqualsNoCase(t, on)) return 1;
        for (std::string_view off : {"false", "off", "no", "0"})
            if (EqualsNoCase(t, off)) return 0;
        error = "\"" + shown + "\" is neither true nor false";
        return std::nullopt;
    case Domain::Kind::Dtmf:
        // ToUpper lets lower-case a-d match; a code of 16 or more means the character is no DTMF
        // digit.
        if (t.size() == 1 && DtmfCharToCode(ToUpper(t)[0]) < 16)
            return DtmfCharToCode(ToUpper(t)[0]);
        error = "\"" + shown + "\" is not one DTMF digit (0-9, A-D, *, #)";
        return std::nullopt;
    case Domain::Kind::Number:
        break;
    }
    // zeroName stands for 0 and skips the range check below.
    if (!d.zeroName.empty() && EqualsNoCase(t, d.zeroName)) return 0;
    const auto v = ParseScaledDecimal(t, d.decimals, 1'000'000'000LL, false);
    // Without a domain range the field's capacity is the bound, so a whole one-byte field takes
    // 0..255.
    const int lo = d.HasRange() ? d.minimum : 0;
    const int hi = d.HasRange() ? d.maximum : Capacity(f);
    if (!v) {
        error = "\"" + shown + "\" is not a number" +
                (d.decimals ? " with at most " + std::to_string(d.decimals) + " decimal" : "") +
                (d.zeroName.empty() ? "" : " or \"" + std::string(d.zeroName) + "\"");
        return std::nullopt;
    }
    if (*v < lo || *v > hi) {
        error = shown + " lies outside " + NumberText(lo, d.decimals) + ".." +
                NumberText(hi, d.decimals);
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

std::string Row(const std::uint8_t* record, std::span<const FieldDef> fields) {
    std::string s;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) s += ' ';
        // Fields are joined in their list order with single spaces, each as key=value.
        s += KeyOf(fields, i) + "=" + FieldValueText(record, fields[i]);
    }
    return s;
}

// Raw lines of bytes [begin, end) of an array, 16 to a line, starting at a
// multiple of 16 (or at begin).
void DumpRaw(std::string_view label, const std::uint8_t* bytes, std::size_t begin, std::size_t end,
             std::vector<std::string>& out) {
    for (std::size_t a = begin; a < end;) {
        // next is the following multiple of 16, capped at end: begin 0x0A and end 0x30 give lines
        // for 0x0A-0x0F, 0x10-0x1F and 0x20-0x2F.
        const std::size_t next = std::min(end, (a / kRawLine + 1) * kRawLine);
        out.push_back(std::string(label) + "." + Hex4(a) + " = " + HexBytes(bytes + a, next - a));
        a = next;
    }
}

// Bits of each image byte that some field names, for the raw comparison.
using Coverage = std::array<std::uint8_t, kImageSize>;

void Cover(Coverage& covered, std::size_t recordOffset, const FieldDef& f) {
    // A one-byte field marks only its mask bits, and a wider field every bit of each byte; bits
    // are ORed in, so overlapping fields accumulate.
    const std::uint8_t mask = f.width == 1 ? f.Mask() : std::uint8_t{0xFF};
    for (std::size_t i = 0; i < f.width; ++i) covered[recordOffset + f.offset + i] |= mask;
}

const TextRegion* RegionAt(std::size_t address) {
    // The first region in table order whose [base, End()) holds the address, or null for an
    // address no region spans, which DiffRaw labels "unlisted".
    for (const TextRegion& r : kTextRegions)
        if (address >= r.region.base && address < r.region.End()) return &r;
    return nullptr;
}

struct DiffLine {
    std::size_t address; // the image address, or kImageSize + table offset
    std::string text;
};

// Runs of bytes whose differing bits are not covered, cut at region borders
// and every 16 bytes.
void DiffRaw(std::string_view fixedLabel, const std::uint8_t* a, const std::uint8_t* b,
             std::size_t size, const std::uint8_t* covered, std::size_t order,
             std::vector<DiffLine>& out) {
    const auto differs = [&](std::size_t i) {
        // A byte differs only in bits no field covers; a null covered array leaves every bit
        // uncovered, as for the tone table.
        return ((a[i] ^ b[i]) & static_cast<std::uint8_t>(~(covered ? covered[i] : 0))) != 0;
    };
    const auto labelAt = [&](std::size_t i) -> std::string_view {
        if (!fixedLabel.empty()) return fixedLabel;
        const TextRegion* r = RegionAt(i);
        return r ? r->key : std::string_view("unlisted");
    };
    for (std::size_t i = 0; i < size;) {
        if (!differs(i)) {
            ++i;
            continue;
        }
        const std::string_view label = labelAt(i);
        std::size_t end = i + 1;
        while (end < size && end - i < kRawLine && differs(end) && labelAt(end) == label) ++end;
        // order offsets the sort key, so tone table runs, passed kImageSize, sort after all image
        // lines.
        out.push_back({order + i, "raw " + std::string(label) + " " + Hex4(i) + "-" +
                                      Hex4(end - 1) + ": " + HexBytes(a + i, end - i) + " -> " +
                                      HexBytes(b + i, end - i)});
        i = end;
    }
}

} // namespace

std::span<const TextRegion> TextRegions() {
    return kTextRegions;
}

std::string KeyOf(std::span<const FieldDef> fields, std::size_t i) {
    const FieldDef& f = fields[i];
    std::string key = FieldKey(f.name);
    // Duplicate names are counted within this field list only.
    const bool shared = std::count_if(fields.begin(), fields.end(),
                                      [&](const FieldDef& g) { return g.name == f.name; }) > 1;
    if (!shared) return key;
    // A shared name gets the low byte of its offset in hex and, for a bit range, its high-low
    // bits, e.g. "name@0C:5-4".
    key += "@" + Hex2(static_cast<std::uint8_t>(f.offset));
    if (f.IsBitRange()) key += ":" + std::to_string(f.high) + "-" + std::to_string(f.low);
    return key;
}

bool ChannelInUse(const RadioImage& image, const RegionDef& region, int index) {
    // The fourth receive-frequency byte alone decides: 0xFF or 0x00 there makes the record empty,
    // so DumpLines skips it and DiffLines treats it as empty.
    const std::uint8_t b = image[region.Address(channel::kRxFreq, index) + 3];
    return b != 0xFF && b != 0x00;
}

std::vector<std::uint8_t> NamedBits() {
    // Marks bits like Cover, but over every record of every region in the table, with no skipping
    // of empty channels.
    std::vector<std::uint8_t> named(kImageSize, 0);
    for (const TextRegion& r : kTextRegions)
        for (int i = 0; i < r.region.count; ++i)
            for (const FieldDef& f : r.fields) {
                const std::uint8_t mask = f.width == 1 ? f.Mask() : std::uint8_t{0xFF};
                for (std::size_t k = 0; k < f.width; ++k)
                    named[r.region.RecordOffset(i) + f.offset + k] |= mask;
            }
    return named;
}

ValueText ShownValue(const std::uint8_t* record, const FieldDef& field) {
    const std::uint8_t* p = record + field.offset;
    const std::size_t n = field.width;
    // Stays empty when the codec cannot decode the bytes, in which case Raw's hex is returned.
    std::optional<std::string> text;
    bool quoted = false;
    switch (field.codec) {
    case Codec::Byte:
    case Codec::Option:
    case Codec::Word:
        if (IsNumberCodec(field)) text = DomainText(field.domain, GetField(record, field));
        break;
    case Codec::FreqBcd:
        // Only all four bytes 0xFF read as none here; a frequency with a non-BCD nibble has no
        // text and falls back to raw.
        if (std::all_of(p, p + n, [](std::uint8_t b) { return b == 0xFF; }))
            text = "none";
        else if (IsBcd(p, n))
            text = FormatFreqText(GetField(record, field));
        break;
    case Codec::ToneBcd:
        if (IsBcd(p, n)) {
            const int v = GetField(record, field);
            // A CTCSS value must lie within kCtcssMinimum..kCtcssMaximum and a DCS value must not
            // exceed kDcsMaximum; any other value shows raw.
            if (IsCtcss(field) && v >= kCtcssMinimum && v <= kCtcssMaximum)
                text = CtcssToText(v);
            else if (!IsCtcss(field) && v <= kDcsMaximum)
                text = DcsToText(v);
        }
        break;
    case Codec::Bcd:
        if (IsBcd(p, n)) text = std::to_string(GetField(record, field));
        break;
    case Codec::Digits:
        text = DigitText(p, n, field.domain.kind == Domain::Kind::Dtmf);
        // Digits and Text values are marked as quoted, as they are free text.
        quoted = true;
        break;
    case Codec::Text:
        text = PlainText(p, n);
        quoted = true;
        break;
    case Codec::Raw:
        break;
    }
    if (!text) return Raw(record, field);
    return {std::move(*text), false, quoted};
}

std::string StoreValue(std::uint8_t* record, const FieldDef& field, std::string_view text,
                       bool raw) {
    std::uint8_t* p = record + field.offset;
    const std::size_t n = field.width;
    // raw forces hex input for any field, and a Raw field takes nothing else; each branch writes
    // the record only after the text has parsed.
    if (raw || field.codec == Codec::Raw) {
        if (field.IsBitRange()) {
            // A bit range takes one or two hex digits, one digit padded to a whole byte ("3"
            // becomes "03"); the value must not exceed Capacity, e.g. 3 for a two-bit range.
            const auto v = text.size() <= 2 && !text.empty()
                               ? ParseHex(text.size() == 1 ? "0" + std::string(text) : text)
                               : std::nullopt;
            if (!v || (*v)[0] > Capacity(field))
                return "raw value \"" + std::string(text) + "\" is not a hex number 0.." +
                       HexNumber(Capacity(field));
            SetField(record, field, (*v)[0]);
            return {};
        }
        // Any other field needs exactly two hex digits per byte, so eight for a four-byte field.
        const auto bytes = ParseHex(text);
        if (!bytes || bytes->size() != n)
            return "raw value \"" + std::string(text) + "\" is not " + std::to_string(2 * n) +
                   " hex digits";
        std::copy(bytes->begin(), bytes->end(), p);
        return {};
    }
    std::string error;
    switch (field.codec) {
    case Codec::Byte:
    case Codec::Option:
    case Codec::Word:
        // A number field wider than two bytes breaks out to the raw-only error at the end.
        if (!IsNumberCodec(field)) break;
        if (const auto v = ParseNumber(field, text, error)) SetField(record, field, *v);
        return error;
    case Codec::FreqBcd: {
        // Writing 0xFF to every byte is the form ShownValue reads back as none.
        if (text == "none") {
            std::fill(p, p + n, std::uint8_t{0xFF});
            return {};
        }
        // The text is read with five decimals and bounded by kFreqMaximum; the scaled integer goes
        // to the frequency encoder through SetField.
        const auto v = ParseScaledDecimal(text, 5, kFreqMaximum, true);
        if (!v) return "\"" + std::string(text) + "\" is not a frequency in MHz (or none)";
        SetField(record, field, static_cast<int>(*v));
        return {};
    }
    case Codec::ToneBcd:
        if (IsCtcss(field)) {
            const auto v = ParseScaledDecimal(text, 1, kCtcssMaximum + 1, true);
            if (!v || *v < kCtcssMinimum || *v > kCtcssMaximum)
                return "\"" + std::string(text) + "\" is not a CTCSS tone of 60.0..260.0 Hz";
            SetField(record, field, static_cast<int>(*v));
        } else {
            // Text of more than three characters is rejected before any parsing.
            const auto v =
                text.size() <= 3 ? ParseScaledDecimal(text, 0, kDcsMaximum, false) : std::nullopt;
            if (!v) return "\"" + std::string(text) + "\" is not a DCS code of 000..777";
            SetField(record, field, static_cast<int>(*v));
        }
        return {};
    case Codec::Bcd: {
        // One BCD byte holds up to 99 and two up to 9999, the bounds SetBcdPairs can write.
        const auto v = ParseScaledDecimal(text, 0, n == 1 ? 99 : 9999, false);
        if (!v)
            return "\"" + std::string(text) + "\" is not a number of " + std::to_string(2 * n) +
                   " digits";
        SetField(record, field, static_cast<int>(*v));
        return {};
    }
    case Codec::Digits: {
        const bool dtmf = field.domain.kind == Domain::Kind::Dtmf;
        if (text.size() > n)
            return "\"" + std::string(text) + "\" is longer than " + std::to_string(n) + " digits";
        std::vector<std::uint8_t> codes;
        for (char c : ToUpper(text)) {
            // E and F are the codes of '*' and '#': a DTMF field takes those.
            const std::uint8_t code = !dtmf                  ? HexCharToCode(c)
                                      : c == 'E' || c == 'F' ? std::uint8_t{0xFF}
                                                             : DtmfCharToCode(c);
            // Any character whose code is above 15 is rejected before a single byte is written.
            if (code > 15)
                return "\"" + std::string(text) + "\" holds \"" + std::string(1, c) +
                       "\", not a digit of " + (dtmf ? "0-9, A-D, *, #" : "0-9, A-F");
            codes.push_back(code);
        }
        // Filling with 0xFF first leaves a 0xFF after shorter digits, the end DigitText looks for.
        std::fill(p, p + n, std::uint8_t{0xFF});
        std::copy(codes.begin(), codes.end(), p);
        return {};
    }
    case Codec::Text:
        // Text longer than the field or holding a byte outside 0x20..0x7E is rejected;
        // WritePaddedText fills the rest of the field with 0xFF.
        if (text.size() > n)
            return "\"" + std::string(text) + "\" is longer than " + std::to_string(n) +
                   " characters";
        for (char c : text)
            if (c < 0x20 || c > 0x7E)
                return "\"" + std::string(text) +
                       "\" holds a character that is not printable ASCII";
        WritePaddedText(p, n, text);
        return {};
    case Codec::Raw:
        break;
    }
    // Reached by a Raw field without raw and by a number field wider than two bytes.
    return "this field takes raw bytes only (!raw and " + std::to_string(2 * n) + " hex digits)";
}

std::string FieldKey(std::string_view name) {
    std::string key(name);
    // Spaces become underscores, so "rx freq" gives "rx_freq".
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

std::string FieldValueText(const std::uint8_t* record, const FieldDef& field) {
    const std::uint8_t* p = record + field.offset;
    const std::size_t n = field.width;
    switch (field.codec) {
    case Codec::Byte:
    case Codec::Option:
    case Codec::Word: {
        // A number field over two bytes is shown as one hex word, as StoreValue only takes it raw.
        if (n > 2) return HexWord(p, n);
        const int v = GetField(record, field);
        const ValueText shown = ShownValue(record, field);
        const std::string number = std::to_string(v);
        // A value the domain cannot name shows as "(2)"; a named one as "High(2)", a name with
        // spaces as "\"Two Words\"(2)", and a plain number or a Flag just as its text.
        if (shown.raw) return "(" + number + ")";
        if (shown.text == number || field.domain.kind == Domain::Kind::Flag) return shown.text;
        const bool spaced = shown.text.find(' ') != std::string::npos;
        return (spaced ? "\"" + shown.text + "\"" : shown.text) + "(" + number + ")";
    }
    case Codec::FreqBcd:
        // Only the fourth byte marks none here, whereas ShownValue needs all four bytes 0xFF.
        if (p[3] == 0xFF) return "none";
        if (!IsBcd(p, n)) return Undecoded(p, n);
        return FormatFreqText(GetField(record, field));
    case Codec::ToneBcd:
        // Both bytes 0xFF read as off; ShownValue has no such case and shows these bytes raw.
        if (p[0] == 0xFF && p[1] == 0xFF) return "off";
        if (!IsBcd(p, n)) return Undecoded(p, n);
        return IsCtcss(field) ? CtcssToText(GetField(record, field))
                              : DcsToText(GetField(record, field));
    case Codec::Bcd:
        if (!IsBcd(p, n)) return Undecoded(p, n);
        return std::to_string(GetField(record, field));
    case Codec::Digits:
        if (field.domain.kind == Domain::Kind::Dtmf)
            return Quoted(p, n, [](std::uint8_t c) { return c < 16 ? DtmfCodeToChar(c) : '\0'; });
        return Quoted(p, n, [](std::uint8_t c) { return c < 16 ? kHexDigits[c] : '\0'; });
    case Codec::Text:
        return Quoted(p, n, [](std::uint8_t c) {
            return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '\0';
        });
    case Codec::Raw:
        break;
    }
    return HexWord(p, n);
}

std::vector<std::string> DumpLines(const RadioImage& image, const ToneStandardTable& tones) {
    std::vector<std::string> out;
    for (const TextRegion& r : kTextRegions) {
        if (r.fields.empty()) {
            // A region without fields is dumped as raw hex lines across its whole span.
            DumpRaw(r.key, image.data(), r.region.base, r.region.End(), out);
            continue;
        }
        for (int i = 0; i < r.region.count; ++i) {
            const std::uint8_t* rec = image.data() + r.region.RecordOffset(i);
            const std::string key = RecordKey(r, i);
            if (r.shape == Shape::Settings) {
                for (std::size_t f = 0; f < r.fields.size(); ++f)
                    out.push_back(key + "." + KeyOf(r.fields, f) + " = " +
                                  FieldValueText(rec, r.fields[f]));
            } else if (r.shape == Shape::Rows || ChannelInUse(image, r.region, i)) {
                out.push_back(key + ": " + Row(rec, r.fields));
            }
        }
    }
    // The tone table comes last, as raw lines from offset 0.
    DumpRaw(kToneTableLabel, tones.bytes.data(), 0, kToneTableSize, out);
    return out;
}

std::vector<std::string> DiffLines(const RadioImage& a, const ToneStandardTable& toneA,
                                   const RadioImage& b, const ToneStandardTable& toneB) {
    std::vector<DiffLine> lines;
    // The coverage array has one byte for each image byte and starts all zero.
    auto covered = std::make_unique<Coverage>();
    covered->fill(0);
    for (const TextRegion& r : kTextRegions) {
        // A region without fields marks no coverage, so all its differences come out as raw runs.
        for (int i = 0; r.fields.size() && i < r.region.count; ++i) {
            const std::size_t offset = r.region.RecordOffset(i);
            const std::uint8_t* ra = a.data() + offset;
            const std::uint8_t* rb = b.data() + offset;
            const std::string key = RecordKey(r, i);
            if (r.shape == Shape::Channels) {
                const bool inA = ChannelInUse(a, r.region, i);
                const bool inB = ChannelInUse(b, r.region, i);
                // Two empty records: their bytes, if they differ, are raw.
                if (!inA && !inB) continue;
                // An added or removed channel shows as one whole-row line, and all its fields are
                // covered so no raw run repeats it.
                if (inA != inB) {
                    lines.push_back(
                        {offset, key + ": " + (inA ? Row(ra, r.fields) : std::string("empty")) +
                                     " -> " + (inB ? Row(rb, r.fields) : std::string("empty"))});
                    for (const FieldDef& f : r.fields) Cover(*covered, offset, f);
                    continue;
                }
            }
            for (std::size_t k = 0; k < r.fields.size(); ++k) {
                const FieldDef& f = r.fields[k];
                // A field is covered whether or not it differs, and only its own bits are
                // compared, so a change in a neighbouring bit range of the same byte is left to
                // that field.
                Cover(*covered, offset, f);
                const std::uint8_t mask = f.width == 1 ? f.Mask() : std::uint8_t{0xFF};
                bool differ = false;
                for (std::size_t j = 0; j < f.width; ++j)
                    differ |= ((ra[f.offset + j] ^ rb[f.offset + j]) & mask) != 0;
                if (!differ) continue;
                std::string va = FieldValueText(ra, f);
                std::string vb = FieldValueText(rb, f);
                // Bytes past a text's end: the value reads the same, the bytes are shown.
                if (va == vb) {
                    va += " [" + HexWord(ra + f.offset, f.width) + "]";
                    vb += " [" + HexWord(rb + f.offset, f.width) + "]";
                }
                lines.push_back(
                    {offset + f.offset, key + "." + KeyOf(r.fields, k) + ": " + va + " -> " + vb});
            }
        }
    }
    // Raw runs use the coverage built above; the tone table has none, and its sort keys start at
    // kImageSize.
    DiffRaw({}, a.data(), b.data(), kImageSize, covered->data(), 0, lines);
    DiffRaw(kToneTableLabel, toneA.bytes.data(), toneB.bytes.data(), kToneTableSize, nullptr,
            kImageSize, lines);
    // stable_sort keeps lines with equal addresses in the order they were made, e.g. several
    // bit-range fields in one byte.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const DiffLine& x, const DiffLine& y) { return x.address < y.address; });
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (DiffLine& l : lines) out.push_back(std::move(l.text));
    return out;
}

} // namespace vmr::layout
