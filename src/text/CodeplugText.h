// The whole codeplug as a YAML 1.2 text that can be read, edited in any
// editor, kept under version control and loaded back: every field of every
// region by name with its value as the program shows it, each channel on one
// line, the bytes no field names as hex lines, and the five-tone standard table.
// The format is described in docs/TEXT.md.
#pragma once

#include "image/RadioImage.h"

#include <string>
#include <string_view>
#include <vector>

namespace vmr::text {

// The version written into the header; a text of a later version is refused.
inline constexpr int kFormatVersion = 1;
inline constexpr std::string_view kRadioName = "VMR-417";

// The text of a codeplug. Written with this text as it stands, LoadCodeplugText
// gives back the same 69,632 bytes.
std::string WriteCodeplugText(const RadioImage& image, const ToneStandardTable& tones);

// Something wrong with a text, at its line and column (from 1; 0 when it is
// about the whole text).
struct Problem {
    int line = 0;
    int column = 0;
    std::string message;
};
// "line 12, column 7: message".
std::string ProblemText(const Problem& problem);

struct LoadResult {
    std::vector<Problem> problems; // empty when the text was loaded
    // The text is the unedited text of a codeplug: its bytes were taken as they
    // are, no rule and no consistency pass ran.
    bool unedited = false;
    // Values that differed from the base and went through the typed-value rules.
    int valuesChanged = 0;
    bool Ok() const { return problems.empty(); }
};

// Reads a text over a base codeplug (image and tones; the default codeplug when
// the caller has none). What the text does not mention keeps the base's value,
// a bank's channels that the text leaves out are empty; a value that differs
// from the base goes through the rules of a typed value (list names, limits,
// channel frequencies snapped to their band's raster and refused outside every
// band), and the consistency pass runs when anything changed. An unedited text
// (the checksum in its header matches) is taken byte for byte. On any problem
// the base is left as it was.
LoadResult LoadCodeplugText(std::string_view text, RadioImage& image, ToneStandardTable& tones);

// One field named as "vmrtool dump" names it ("dtmf.self_ID",
// "dtmf_ptt_id.03.code", "channel.A.001.name") and its value as the text form
// writes it ("123", "High", "145.50000"; "!raw 0F" for raw bytes).
struct FieldAssignment {
    std::string field;
    std::string value;
};

// Splits "FIELD=VALUE" at its first '='; false when there is none or the name
// is empty.
bool ParseFieldAssignment(std::string_view text, FieldAssignment& out);

// Applies values to a codeplug as an edited text applies them: each is checked
// against its field's domain, a setting that differs is stored, a channel-layout
// record goes through the typed-value rules, and the consistency pass runs when
// anything changed. Channels not named keep what they hold. Nothing changes on
// any problem; a problem's line is the place (from 1) of the assignment it is
// about, its column 0.
LoadResult ApplyFieldValues(const std::vector<FieldAssignment>& values, RadioImage& image,
                            ToneStandardTable& tones);

// Whether bytes look like a codeplug text rather than a codeplug file.
bool IsCodeplugText(std::string_view bytes);

} // namespace vmr::text
