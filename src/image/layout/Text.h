// The codeplug as text: every field of every region by name with its decoded
// value, one line each, and the differences between two codeplugs. The lines
// are stable (address order, fixed number formats, no locale) so that they can
// be compared with ordinary text tools.
#pragma once

#include "image/RadioImage.h"
#include "image/layout/Field.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vmr::layout {

// The value of one field of a record, decoded by its codec: frequencies in MHz
// ("145.50000", "none" when unset), CTCSS and DCS words as their tone texts
// ("off" when unset), digit strings as hex digits and texts as quoted strings
// (both ending at the first 0xFF), numbers in decimal, raw bytes in hex. Bytes
// a codec cannot decode are shown in hex, never dropped.
std::string FieldValueText(const std::uint8_t* record, const FieldDef& field);

// A field's name as a key: spaces become '_'.
std::string FieldKey(std::string_view name);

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
