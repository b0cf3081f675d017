// The codeplug as text: every field of every region by name with its value as
// the program shows it (the names and limits of the field's domain), one line
// each, and the differences between two codeplugs. The lines are stable
// (address order, fixed number formats, no locale) so that they can be compared
// with ordinary text tools. The same regions, keys and value texts serve the
// two-way text format (src/text).
#pragma once

#include "image/RadioImage.h"
#include "image/layout/Field.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vmr::layout {

// A field's value as text.
struct ValueText {
    std::string text;
    // The value lies outside what the field's domain can say (a stored value no
    // list names, a number outside its limits, bytes its codec cannot decode):
    // text is then the field's bytes in hex, most significant nibble first, in
    // storage order (a bit range: its value in hex).
    bool raw = false;
    // The value is a text or a digit string (shown between quotes).
    bool quoted = false;
};

// The value of one field of a record as the program shows it: frequencies in MHz
// ("145.50000", "none" when unset), CTCSS tones in hertz ("88.5"), DCS codes as
// three digits ("023"), list values by name ("High"), check boxes as true or
// false, numbers within their limits (with the name of 0 where the field has
// one, "Off"), DTMF digits with '*' and '#', other digit strings as hex digits,
// texts as they are. Anything else raw.
ValueText ShownValue(const std::uint8_t* record, const FieldDef& field);

// Stores a value's text into the field of a record as ShownValue writes it (raw
// or not), exactly: no snapping, no band check. Returns an empty string, or
// what is wrong with the text (the record is then unchanged).
std::string StoreValue(std::uint8_t* record, const FieldDef& field, std::string_view text,
                       bool raw);

// The value of one field for the line dump: the shown value followed by the
// stored number where the two differ ("High(3)", "(3)" for a value no list
// names), quoted texts, raw bytes in brackets.
std::string FieldValueText(const std::uint8_t* record, const FieldDef& field);

// A field's name as a key: spaces become '_'.
std::string FieldKey(std::string_view name);

// How a region is shown.
enum class Shape {
    Settings, // one line per field
    Rows,     // one line per record (the channel layout)
    Channels, // rows, records not in use left out
};

struct TextRegion {
    std::string_view key; // "basic", "channel.A"
    const RegionDef& region;
    std::span<const FieldDef> fields; // empty: shown as raw bytes
    Shape shape;
};

// Every region of the image in address order, as the text forms name them.
std::span<const TextRegion> TextRegions();

// The key of field i of a list: its name, with its place added when another
// field of the list has the same name ("reserved@16").
std::string KeyOf(std::span<const FieldDef> fields, std::size_t i);

// Whether the channel-layout record index of region holds a receive frequency.
bool ChannelInUse(const RadioImage& image, const RegionDef& region, int index);

// The bits of each image byte that some field names.
std::vector<std::uint8_t> NamedBits();

// Every region of the image: settings as "region.field = value", channel-layout
// records as one row each ("channel.A.001: receive_frequency=145.50000 ..."),
// channels not in use left out, regions without fields and the tone standard
// table as rows of hex bytes.
std::vector<std::string> DumpLines(const RadioImage& image, const ToneStandardTable& tones);

// The fields that differ between two codeplugs, in address order, as
// "key: old -> new". A channel in use on one side only is shown as "empty"
// against its row. Bytes (and bits) that no field names are shown as raw
// ranges, so no difference is hidden. Empty when the codeplugs are identical.
std::vector<std::string> DiffLines(const RadioImage& a, const ToneStandardTable& toneA,
                                   const RadioImage& b, const ToneStandardTable& toneB);

} // namespace vmr::layout
