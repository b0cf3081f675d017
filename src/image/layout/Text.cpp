#include "image/layout/Text.h"

#include "image/Codecs.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <utility>

namespace vmr::layout {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kRawLine = 16; // bytes shown on one raw line

std::string Hex2(std::uint8_t b) {
    return {kHexDigits[b >> 4], kHexDigits[b & 0x0F]};
}

std::string Hex4(std::size_t v) {
    return Hex2(static_cast<std::uint8_t>((v >> 8) & 0xFF)) +
           Hex2(static_cast<std::uint8_t>(v & 0xFF));
}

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
        if (c != 0 && c != '"' && c != '\\')
            s += c;
        else
            s += "\\x" + Hex2(p[i]);
    }
    return s + "\"";
}

std::string Padded(std::size_t index, int width) {
    std::string s = std::to_string(index);
    if (s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

// How a region is shown.
enum class Shape {
    Settings, // one line per field
    Rows,     // one line per record (the channel layout)
    Channels, // rows, records not in use left out
};

struct TextRegion {
    std::string_view key;
    const RegionDef& region;
    std::span<const FieldDef> fields; // empty: shown as raw bytes
    Shape shape;
};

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

constexpr std::string_view kToneTableLabel = "tone_standard_table";

// The key of field i of a list: its name, with its place added when another
// field of the list has the same name.
std::string KeyOf(std::span<const FieldDef> fields, std::size_t i) {
    const FieldDef& f = fields[i];
    std::string key = FieldKey(f.name);
    const bool shared = std::count_if(fields.begin(), fields.end(),
                                      [&](const FieldDef& g) { return g.name == f.name; }) > 1;
    if (!shared) return key;
    key += "@" + Hex2(static_cast<std::uint8_t>(f.offset));
    if (f.IsBitRange()) key += ":" + std::to_string(f.high) + "-" + std::to_string(f.low);
    return key;
}

// The record's key: the region's, with the record number (from 1) when the
// region has more than one.
std::string RecordKey(const TextRegion& r, int index) {
    if (r.region.count == 1) return std::string(r.key);
    return std::string(r.key) + "." +
           Padded(static_cast<std::size_t>(index) + 1, r.region.count >= 100 ? 3 : 2);
}

bool ChannelInUse(const RadioImage& image, const RegionDef& region, int index) {
    const std::uint8_t b = image[region.Address(channel::kRxFreq, index) + 3];
    return b != 0xFF && b != 0x00;
}

std::string Row(const std::uint8_t* record, std::span<const FieldDef> fields) {
    std::string s;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) s += ' ';
        s += KeyOf(fields, i) + "=" + FieldValueText(record, fields[i]);
    }
    return s;
}

// Raw lines of bytes [begin, end) of an array, 16 to a line, starting at a
// multiple of 16 (or at begin).
void DumpRaw(std::string_view label, const std::uint8_t* bytes, std::size_t begin, std::size_t end,
             std::vector<std::string>& out) {
    for (std::size_t a = begin; a < end;) {
        const std::size_t next = std::min(end, (a / kRawLine + 1) * kRawLine);
        out.push_back(std::string(label) + "." + Hex4(a) + " = " + HexBytes(bytes + a, next - a));
        a = next;
    }
}

// Bits of each image byte that some field names, for the raw comparison.
using Coverage = std::array<std::uint8_t, kImageSize>;

void Cover(Coverage& covered, std::size_t recordOffset, const FieldDef& f) {
    const std::uint8_t mask = f.width == 1 ? f.Mask() : std::uint8_t{0xFF};
    for (std::size_t i = 0; i < f.width; ++i) covered[recordOffset + f.offset + i] |= mask;
}

const TextRegion* RegionAt(std::size_t address) {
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
        out.push_back({order + i, "raw " + std::string(label) + " " + Hex4(i) + "-" +
                                      Hex4(end - 1) + ": " + HexBytes(a + i, end - i) + " -> " +
                                      HexBytes(b + i, end - i)});
        i = end;
    }
}

} // namespace

std::string FieldKey(std::string_view name) {
    std::string key(name);
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

std::string FieldValueText(const std::uint8_t* record, const FieldDef& field) {
    const std::uint8_t* p = record + field.offset;
    const std::size_t n = field.width;
    switch (field.codec) {
    case Codec::Byte:
    case Codec::Option:
    case Codec::Word:
        if (n > 2) return HexWord(p, n);
        return std::to_string(GetField(record, field));
    case Codec::FreqBcd:
        if (p[3] == 0xFF) return "none";
        if (!IsBcd(p, n)) return Undecoded(p, n);
        return FormatFreqText(GetField(record, field));
    case Codec::ToneBcd:
        if (p[0] == 0xFF && p[1] == 0xFF) return "off";
        if (!IsBcd(p, n)) return Undecoded(p, n);
        return field.name == channel::kCtcss.name ? CtcssToText(GetField(record, field))
                                                  : DcsToText(GetField(record, field));
    case Codec::Bcd:
        if (!IsBcd(p, n)) return Undecoded(p, n);
        return std::to_string(GetField(record, field));
    case Codec::Digits:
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
    DumpRaw(kToneTableLabel, tones.bytes.data(), 0, kToneTableSize, out);
    return out;
}

std::vector<std::string> DiffLines(const RadioImage& a, const ToneStandardTable& toneA,
                                   const RadioImage& b, const ToneStandardTable& toneB) {
    std::vector<DiffLine> lines;
    auto covered = std::make_unique<Coverage>();
    covered->fill(0);
    for (const TextRegion& r : kTextRegions) {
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
    DiffRaw({}, a.data(), b.data(), kImageSize, covered->data(), 0, lines);
    DiffRaw(kToneTableLabel, toneA.bytes.data(), toneB.bytes.data(), kToneTableSize, nullptr,
            kImageSize, lines);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const DiffLine& x, const DiffLine& y) { return x.address < y.address; });
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (DiffLine& l : lines) out.push_back(std::move(l.text));
    return out;
}

} // namespace vmr::layout
