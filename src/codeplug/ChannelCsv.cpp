/*
 * Writes a bank's channels as CSV rows and reads such lists back into a plan of record bytes,
 * notes and refused rows for the caller to show before anything is changed. Export turns each
 * non-empty record into one row of the kCsvColumns columns. Import runs a Planner over a copy of
 * the image: each row passes location, frequency, duplex, tones, mode, step, skip, power and name
 * checks, any of which may refuse it, and the surviving rows are built as records in the copy.
 * ApplyChannelImport then copies the planned bytes into the image and finalises it once.
 */
#include "codeplug/ChannelCsv.h"

#include "codeplug/ChannelTexts.h"
#include "codeplug/Consistency.h"
#include "image/Codecs.h"
#include "image/OptionTables.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace vmr {

namespace ch = layout::channel;

using C = ChannelRow;

// Only the single letters match, in either case; anything else is no bank.
std::optional<Bank> ParseBank(std::string_view text) {
    if (text == "A" || text == "a") return Bank::A;
    if (text == "B" || text == "b") return Bank::B;
    return std::nullopt;
}

// Bank B's records follow bank A's: location 5 of bank B is record number kChannelsPerBank + 5.
std::size_t BankRecordOffset(Bank bank, int location) {
    return RecordOffset(bank == Bank::A ? location : kChannelsPerBank + location);
}

namespace {

// Positions in kCsvColumns: the enumerators index both the header names and each row's values, so
// their order has to match that list.
enum Col : int {
    kLocation,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kTone,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kTStep,
    kSkip,
    kPower,
    kComment,
    kUrCall,
    kRpt1Call,
    kRpt2Call,
    kDvCode,
};

// Indexed by the record's decode type (masked to two bits), DCS polarity and scan value; an empty
// text means none.
constexpr std::array<std::string_view, 4> kToneModes = {"", "Tone", "TSQL", "DTCS"};
constexpr std::array<std::string_view, 4> kPolarities = {"NN", "NR", "RN", "RR"};
constexpr std::array<std::string_view, 3> kSkips = {"", "S", "P"};

// A frequency count (10 Hz units) as MHz with six decimals.
std::string MhzText(int count) {
    // Count 14652000 gives whole part 146 and fraction 52000 * 10 = 520000, hence "146.520000"; a
    // small fraction is zero-padded to six digits, so 14600500 gives "146.005000".
    std::string frac = std::to_string((count % 100000) * 10);
    frac.insert(0, 6 - frac.size(), '0');
    return std::to_string(count / 100000) + "." + frac;
}

// "12.5" -> 1250: a step text in hundredths of kHz.
long StepHundredths(std::string_view text) {
    // Digits after the second decimal are dropped and a missing point or short fraction is padded:
    // "5" gives 500, "6.25" gives 625, "12.5" gives 1250.
    long whole = 0, frac = 0;
    int digits = 0;
    bool point = false;
    for (char c : text) {
        if (c == '.') {
            point = true;
        } else if (!point) {
            whole = whole * 10 + (c - '0');
        } else if (digits < 2) {
            frac = frac * 10 + (c - '0');
            ++digits;
        }
    }
    while (digits++ < 2) frac *= 10;
    return whole * 100 + frac;
}

// The step's list text rewritten with exactly two decimals: "5" becomes "5.00" and "12.5" becomes
// "12.50".
std::string StepCsvText(int index) {
    const long h = StepHundredths(StepText(index));
    std::string frac = std::to_string(h % 100);
    if (frac.size() < 2) frac.insert(0, 1, '0');
    return std::to_string(h / 100) + "." + frac;
}

// Cells starting with =, +, - or @ read as formulas in spreadsheets; a leading apostrophe is
// looked past, so "'=x" counts too and gets a second guard.
bool LooksLikeFormula(std::string_view name) {
    if (name.empty()) return false;
    if (name.front() == '\'') return LooksLikeFormula(name.substr(1));
    return name.front() == '=' || name.front() == '+' || name.front() == '-' || name.front() == '@';
}

} // namespace

// Round trip: "-x" exports as "'-x" and "'-x" as "''-x"; UnguardedName removes exactly one
// apostrophe from each.
std::string GuardedName(std::string_view name) {
    return LooksLikeFormula(name) ? "'" + std::string(name) : std::string(name);
}

// Only an apostrophe in front of a formula-like rest is removed, so a name such as "'ab" comes
// back unchanged.
std::string UnguardedName(std::string_view cell) {
    if (!cell.empty() && cell.front() == '\'' && LooksLikeFormula(cell.substr(1)))
        return std::string(cell.substr(1));
    return std::string(cell);
}

namespace {

// Values are indexed by Col; the Comment and call-sign columns are never filled and stay empty.
std::vector<std::string> ExportRow(const ChannelRecordView& rec, int location) {
    std::vector<std::string> f(kCsvColumns.size());
    const int rx = rec.RxFreq();
    const int off = rec.OffsetFreq();
    f[kLocation] = std::to_string(location);
    f[kName] = GuardedName(rec.Name());
    f[kFrequency] = MhzText(rx);
    const int dir = rec.Get(ch::kOffsetDirection);
    // Duplex comes from the record: no transmit gives "off"; transmit equal to receive leaves
    // Duplex empty; an offset matching the direction gives "-" or "+"; anything else is "split"
    // with the transmit frequency itself in Offset. For example, receive 146.94, offset 0.6,
    // direction 1 and transmit 146.34 give "-" and "0.600000".
    if (!rec.HasTx()) {
        f[kDuplex] = "off";
        f[kOffset] = MhzText(off);
    } else if (rec.TxFreq() == rx) {
        f[kOffset] = MhzText(off);
    } else if (dir == 1 && rec.TxFreq() == rx - off) {
        f[kDuplex] = "-";
        f[kOffset] = MhzText(off);
    } else if (dir == 2 && rec.TxFreq() == rx + off) {
        f[kDuplex] = "+";
        f[kOffset] = MhzText(off);
    } else {
        f[kDuplex] = "split";
        f[kOffset] = MhzText(rec.TxFreq());
    }
    // Both tone columns get the record's one CTCSS tone, and both DTCS code columns its one DCS
    // code.
    f[kTone] = std::string(kToneModes[static_cast<std::size_t>(rec.Get(ch::kDecodeType) & 3)]);
    f[kRToneFreq] = f[kCToneFreq] = CtcssToText(rec.Ctcss());
    f[kDtcsCode] = f[kRxDtcsCode] = DcsToText(rec.Dcs());
    f[kDtcsPolarity] =
        std::string(kPolarities[static_cast<std::size_t>(rec.Get(ch::kDcsPolarity))]);
    // Always "Tone->Tone"; the Tone column carries the mode the channel uses.
    f[kCrossMode] = "Tone->Tone";
    // AM wins over bandwidth; bandwidth 2 is NFM, and any other value, Middle included, exports as
    // FM.
    if (rec.Flag(ch::kAm))
        f[kMode] = "AM";
    else
        f[kMode] = rec.Get(ch::kBandwidth) == 2 ? "NFM" : "FM";
    f[kTStep] = StepCsvText(rec.Get(ch::kStep));
    const int scan = rec.Get(ch::kScan);
    // Scan values above 2 have no Skip text and export as an empty cell.
    f[kSkip] = scan < 3 ? std::string(kSkips[static_cast<std::size_t>(scan)]) : std::string();
    f[kPower] = std::string(PowerNames[static_cast<std::size_t>(rec.Get(ch::kPower))]);
    return f;
}

std::string Header() {
    return csv::Line(std::vector<std::string>(kCsvColumns.begin(), kCsvColumns.end()));
}

} // namespace

std::string ExportChannelsCsv(const RadioImage& image, Bank bank,
                              const std::vector<int>& locations) {
    // The header is written even when no location yields a row.
    std::string out = Header();
    for (int loc : locations) {
        // Out-of-range locations are skipped and empty records give no row; locations are taken in
        // the order given, repeats included.
        if (loc < 1 || loc > kChannelsPerBank) continue;
        const ChannelRecordView rec(image, BankRecordOffset(bank, loc));
        if (!rec.IsEmpty()) out += csv::Line(ExportRow(rec, loc));
    }
    return out;
}

std::string ExportChannelsCsv(const RadioImage& image, Bank bank) {
    // Locations 1 to kChannelsPerBank, in order.
    std::vector<int> all(kChannelsPerBank);
    for (int i = 0; i < kChannelsPerBank; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    return ExportChannelsCsv(image, bank, all);
}

// ---------------------------------------------------------------- import

namespace {

std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// A non-negative decimal number ("146.52", "7", ".6") scaled by 10^decimals,
// further digits cut off; nullopt for anything else or above the limit.
std::optional<long long> ParseScaled(std::string_view s, int decimals, long long limit) {
    return ParseScaledDecimal(s, decimals, limit, true);
}

// Numbers are read up to this size, so that a large one is refused as what it is.
constexpr long long kLargeNumber = 1'000'000'000'000LL;

// Matches without regard to case; the first matching index wins.
std::optional<int> FindIndex(const Names& names, std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (EqualsNoCase(names[i], text)) return static_cast<int>(i);
    return std::nullopt;
}

// A CTCSS text of the radio's list ("88.5", "88.50", "088.5"), as its list text.
std::optional<std::string> KnownCtcss(std::string_view text) {
    // Parsed to tenths, so "88.5", "88.50" and "088.5" all give 885, whose list text must be in
    // CtcssToneList.
    const auto v = ParseScaled(text, 1, 100000);
    if (!v) return std::nullopt;
    const std::string t = CtcssToText(static_cast<int>(*v));
    if (IndexOf(CtcssToneList, t) < 0) return std::nullopt;
    return t;
}

// A DCS code of the radio's list ("23", "023"), as its list text.
std::optional<std::string> KnownDcs(std::string_view text) {
    // Octal digits only, at most three; "23" is padded to "023" before the list lookup.
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '7'; }))
        return std::nullopt;
    std::string t(text);
    t.insert(0, 3 - t.size(), '0');
    if (IndexOf(DcsCodeList, t) < 0) return std::nullopt;
    return t;
}

// Fields of the record no column holds, and what they are called in notes.
struct LostField {
    layout::FieldDef field;
    std::string_view name;
};
// Each name appears in the import's opening note, and in a row's loss note when the kept record's
// value differs from the old one.
constexpr LostField kLostFields[] = {
    {ch::kBeatShift, "beat shift"},
    {ch::kReverseBackup, "reverse backup"},
    {ch::kDisplayType, "display type"},
    {ch::kScrambler, "scrambler"},
    {ch::kCompander, "compander"},
    {ch::kEmphasis, "emphasis"},
    {ch::kSqlMode, "SQL mode"},
    {ch::kReverse, "reverse"},
    {ch::kTalkAround, "talk around"},
    {ch::kBusyLock, "busy lock"},
    {ch::kOptionSignaling, "option signalling"},
    {ch::kSignalDecode, "signal decode"},
    {ch::kPttId, "PTT ID"},
    {ch::kTxStop, "transmit stop"},
};

// A cell's text inside a message: control characters as \xNN, at most 40
// characters (a longer one ends in "...").
std::string ShownCell(std::string_view text) {
    // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) do not add to shown, so
    // the cut comes at the first byte of the 41st character and never splits one.
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t shown = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) != 0x80 && ++shown > 40) {
            out += "...";
            break;
        }
        // Tab, newline and DEL become \x09, \x0A and \x7F, so a cell cannot break a message's
        // lines.
        if (c < 0x20 || c == 0x7F)
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
        else
            out += ch;
    }
    return out;
}

// "50W", "5.0 W", "0.5w": the level whose nominal watts are nearest (by
// ratio); nullopt for a text that is no watt value.
std::optional<int> PowerLevelOfWatts(std::string_view text) {
    // For "5.0 W" the unit is stripped and the rest trimmed and parsed as 50 tenths; zero watts is
    // no level.
    std::string t = Trim(text);
    if (t.empty() || (t.back() != 'W' && t.back() != 'w')) return std::nullopt;
    t.pop_back();
    const auto tenths = ParseScaled(Trim(t), 1, 100000);
    if (!tenths || *tenths == 0) return std::nullopt;
    int best = 0;
    double bestDistance = 1e300;
    // Distance is the larger over the smaller ratio, so 10 W is as far from 5 W as from 20 W (both
    // 2); on a tie the earlier level stays, as only a strictly smaller distance replaces it.
    for (std::size_t i = 0; i < kPowerWatts.size(); ++i) {
        const auto level =
            ParseScaled(kPowerWatts[i].substr(0, kPowerWatts[i].size() - 1), 1, 100000);
        const double ratio = static_cast<double>(*tenths) / static_cast<double>(*level);
        const double distance = ratio >= 1 ? ratio : 1 / ratio;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Plans one CSV text against one image: each row is checked against image_, the records as they
// stand, and built in scratch_, a copy of it; plan_ collects the results, and lineOfLocation_ the
// line that claimed each location, so a second row for a location is refused.
class Planner {
public:
    // firstLocation > 0: the rows take the locations from it on, in their order.
    Planner(const RadioImage& image, const BandLimitCache& cache, Bank bank, int firstLocation = 0)
        : image_(image), scratch_(image), cache_(cache), bank_(bank), nextLocation_(firstLocation) {
    }

    // plan_ and lineOfLocation_ are not cleared on entry, so each Planner serves one Run.
    CsvImportPlan Run(std::string_view text);

private:
    // One data record spread over the columns: values are indexed by Col whatever order the file's
    // header had.
    struct Row {
        int line;
        std::vector<std::string> values; // by Col, empty when missing

        const std::string& V(Col c) const { return values[static_cast<std::size_t>(c)]; }
        // A cell's text as messages quote it: control characters escaped, a
        // long one cut short.
        std::string Shown(Col c) const { return ShownCell(V(c)); }
    };
    // What the columns say of the transmit side.
    struct Duplex {
        std::optional<int> offset; // the Offset column, when given
        // The transmit frequency; equal to the receive frequency when Duplex is empty.
        int tx;
        // 0 for simplex, 1 for minus, 2 for plus and 3 for split, as PlanDuplex sets it.
        int direction; // the record's offset direction
        bool txOff;    // no transmit frequency
    };
    struct Tones {
        // PlanTones gives 1 for Tone, 2 for TSQL, 3 for DTCS and 0 for none.
        int decode = 0;         // DecodeTypeNames
        std::string ctcss, dcs; // list texts; empty: the record's own
        int polarity = -1;      // -1: not given
    };
    struct Mode {
        // FM sets bandwidth 0 and NFM 2, both with am 0; AM sets only am.
        int bandwidth = -1, am = -1; // -1: not given
    };

    // One row, column group by column group: each either gives its values or
    // refuses the row (nothing, with the reason in the plan); notes go to the
    // plan as they come.
    void PlanRow(const Row& row);
    std::optional<int> PlanLocation(const Row& row);
    std::optional<int> PlanReceive(const Row& row, int location, const ChannelRecordView& old);
    std::optional<Duplex> PlanDuplex(const Row& row, int rx, int location,
                                     const ChannelRecordView& old);
    std::optional<Tones> PlanTones(const Row& row);
    std::optional<Mode> PlanMode(const Row& row);
    std::optional<int> PlanStep(const Row& row, int rx); // -1: the default
    std::optional<int> PlanScan(const Row& row);
    // Never refuses: an unknown power only adds a note.
    int PlanPower(const Row& row); // -1: the default
    std::string PlanName(const Row& row);
    // Takes the record built in the scratch image into the plan, or the old one
    // when the row says nothing new of it; notes the fields the row loses.
    void Keep(int line, int location, const ChannelRecordView& old);

    void Refuse(int line, std::string reason) {
        plan_.refused.push_back({line, std::move(reason)});
    }
    // Returns nullopt_t so that a planning step can refuse and return in one statement, whatever
    // its optional type.
    std::nullopt_t Refused(int line, std::string reason) {
        Refuse(line, std::move(reason));
        return std::nullopt;
    }
    void RefuseOffset(const Row& row) {
        Refuse(row.line, "offset " + row.Shown(kOffset) + " MHz above the largest, " +
                             FormatFreqText(kMaxOffset) + " MHz");
    }
    void Note(int line, std::string text) { plan_.notes.push_back({line, std::move(text)}); }
    // The channel-1 rule of the table: a first channel keeps a transmit band.
    std::optional<int> FirstChannelFreq(int v, int old) const;

    // The records before the import; only read.
    const RadioImage& image_;
    // Each row's record is built here, since FillDefaultRecord and StoreRowTexts work on an image.
    RadioImage scratch_;
    const BandLimitCache& cache_;
    Bank bank_;
    // 0 for an import, where each row gives its location; above 0 for a paste, where Run
    // overwrites each Location cell from this counter.
    int nextLocation_;
    CsvImportPlan plan_;
    // Filled only when a record is kept, so a refused row does not block a later row for the same
    // location.
    std::map<int, int> lineOfLocation_;
};

// Falls back in order: the new frequency if it has a transmit class, the old record's if that has
// one, else the lower edge of the first enabled transmit band; with no such band the old frequency
// stays, and an empty old record gives nothing.
std::optional<int> Planner::FirstChannelFreq(int v, int old) const {
    if (TxClassOf(cache_, v) != -1) return v;
    if (old != 0 && TxClassOf(cache_, old) != -1) return old;
    const int t = FirstEnabledTxBand(cache_);
    if (t == -1) return old == 0 ? std::nullopt : std::optional<int>(old);
    return cache_.RxLower[t];
}

CsvImportPlan Planner::Run(std::string_view text) {
    // A list saved as UTF-16 reads as no columns at all: say what it is.
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
        Refuse(1, "UTF-16: save the list as UTF-8");
        return plan_;
    }
    csv::Reader reader(text);
    csv::Record rec;
    // A record whose cells are all spaces or tabs, or that has no cells, counts as blank.
    const auto blankRecord = [](const csv::Record& r) {
        return std::all_of(r.fields.begin(), r.fields.end(),
                           [](const std::string& f) { return Trim(f).empty(); });
    };
    // Adds a refusal for the reader's early stop, if there was one; a clean end adds nothing.
    const auto readFault = [&] {
        if (reader.fault() == csv::Reader::Fault::Unterminated)
            Refuse(reader.faultLine(), "a quoted field is not closed before the end of the file");
        else if (reader.fault() == csv::Reader::Fault::TooLong)
            Refuse(reader.faultLine(), "the row is longer than " +
                                           std::to_string(csv::kMaxRecordLength / 1024) +
                                           " KiB; the list is read no further");
    };

    // The header: the first record with any text.
    bool haveHeader = false;
    // Blank records before the header are skipped.
    while (reader.Next(rec))
        if (!blankRecord(rec)) {
            haveHeader = true;
            break;
        }
    if (!haveHeader) {
        readFault();
        if (reader.fault() == csv::Reader::Fault::None) Refuse(1, "the file holds no header row");
        return plan_;
    }
    const csv::Record header = rec;
    // columnOf maps each file column to a Col, -1 for unknown names; names match without regard to
    // case or surrounding spaces, and a repeated name is taken only by its first column.
    std::vector<int> columnOf(header.fields.size(), -1);
    std::array<bool, kCsvColumns.size()> present{};
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string name = Trim(header.fields[i]);
        for (std::size_t c = 0; c < kCsvColumns.size(); ++c)
            if (!present[c] && EqualsNoCase(kCsvColumns[c], name)) {
                columnOf[i] = static_cast<int>(c);
                present[c] = true;
            }
    }
    // Location and Frequency are the only required columns; any other missing column reads as
    // empty in every row.
    for (Col c : {kLocation, kFrequency})
        if (!present[static_cast<std::size_t>(c)]) {
            Refuse(header.line, "the header has no " + std::string(kCsvColumns[c]) + " column");
            return plan_;
        }

    while (reader.Next(rec)) {
        Row row{rec.line, std::vector<std::string>(kCsvColumns.size())};
        bool any = false;
        // Extra cells beyond the header's width are dropped, and cells a short row lacks stay
        // empty.
        for (std::size_t i = 0; i < rec.fields.size() && i < columnOf.size(); ++i) {
            if (columnOf[i] < 0) continue;
            const auto c = static_cast<std::size_t>(columnOf[i]);
            // A quoted name keeps its spaces, as the name box does.
            row.values[c] = c == kName && rec.quoted[i] ? rec.fields[i] : Trim(rec.fields[i]);
            any = any || !Trim(row.values[c]).empty();
        }
        // A row with no text in any known column is skipped without a refusal.
        if (!any) continue;
        // A paste takes locations from the counter, replacing any Location cell; a skipped blank
        // row does not use one.
        if (nextLocation_ > 0) row.values[kLocation] = std::to_string(nextLocation_++);
        PlanRow(row);
    }
    // A reading fault is reported after the refusals and notes of the rows read before it.
    readFault();

    if (!plan_.records.empty()) {
        std::string lost;
        for (const LostField& f : kLostFields)
            lost += (lost.empty() ? "" : ", ") + std::string(f.name);
        plan_.notes.insert(
            plan_.notes.begin(),
            CsvNote{0, "fields a channel list cannot hold take their defaults: " + lost});
    }
    return plan_;
}

std::optional<int> Planner::PlanLocation(const Row& row) {
    const int line = row.line;
    // A whole number of the bank.
    if (row.V(kLocation).empty()) return Refused(line, "no location");
    const std::string& locText = row.V(kLocation);
    // Digits only, so a sign, a point or a space inside is refused; leading zeros are allowed.
    if (!std::all_of(locText.begin(), locText.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Refused(line, "location \"" + row.Shown(kLocation) + "\" is not a whole number");
    // Counts the digits after leading zeros, so a long number is refused as out of range without
    // parsing: "0000012" is 12, "1234" becomes kChannelsPerBank + 1, and "0000" parses to 0 and is
    // refused.
    const std::size_t firstDigit = std::min(locText.find_first_not_of('0'), locText.size());
    const std::string_view digits = std::string_view(locText).substr(firstDigit);
    const int loc = digits.size() > 3 ? kChannelsPerBank + 1
                                      : static_cast<int>(*ParseScaled(locText, 0, 1000000));
    if (loc < 1 || loc > kChannelsPerBank)
        return Refused(line, "location " + row.Shown(kLocation) + " outside 1..800 of the bank");
    // Each location may be claimed once; a later row is refused and told the first row's line.
    if (const auto it = lineOfLocation_.find(loc); it != lineOfLocation_.end())
        return Refused(line, "location " + std::to_string(loc) + " already given on line " +
                                 std::to_string(it->second));
    return loc;
}

std::optional<int> Planner::PlanReceive(const Row& row, int location,
                                        const ChannelRecordView& old) {
    const int line = row.line;
    // Snapped as typed; outside every band refused.
    if (row.V(kFrequency).empty()) return Refused(line, "no frequency");
    // Five decimals turn MHz into 10 Hz counts, so "146.52" is 14652000; digits past the fifth are
    // cut off.
    const auto rxParsed = ParseScaled(row.V(kFrequency), 5, kLargeNumber);
    if (!rxParsed || *rxParsed == 0)
        return Refused(line, "bad number \"" + row.Shown(kFrequency) + "\" for the frequency");
    // Clamping just above kMaxFreqCount keeps the value in int range and makes a huge number fail
    // the band check.
    int rx = static_cast<int>(std::min<long long>(*rxParsed, kMaxFreqCount + 1LL));
    const int rxBand = rx > kMaxFreqCount ? -1 : BandOf(cache_, rx, false);
    if (rxBand == -1)
        return Refused(line, "frequency " + row.Shown(kFrequency) + " MHz lies outside every band");
    rx = SnapFrequency(rx, rxBand);
    // Channel 1 must stay in a transmit band; the kept frequency may differ from the row's, and a
    // note says so.
    if (location == 1) {
        const auto kept = FirstChannelFreq(rx, old.IsEmpty() ? 0 : old.RxFreq());
        if (!kept) return Refused(line, "the first channel needs a frequency of a transmit band");
        if (*kept != rx)
            Note(line, "the first channel must lie in a transmit band: it takes " +
                           FormatFreqText(*kept) + " MHz");
        rx = *kept;
    }
    return rx;
}

std::optional<Planner::Duplex> Planner::PlanDuplex(const Row& row, int rx, int location,
                                                   const ChannelRecordView& old) {
    const int line = row.line;
    // Starts as simplex: transmit equal to receive, direction 0, transmit on.
    Duplex d{std::nullopt, rx, 0, false};
    if (!row.V(kOffset).empty()) {
        const auto o = ParseScaled(row.V(kOffset), 5, kLargeNumber);
        if (!o) return Refused(line, "bad number \"" + row.Shown(kOffset) + "\" for the offset");
        // Clamped like the receive frequency, so a huge offset still fails the limit or band
        // checks.
        d.offset = static_cast<int>(std::min<long long>(*o, kMaxFreqCount + 1LL));
    }
    const std::string& duplex = row.V(kDuplex);
    // Plus and minus need an offset of at most kMaxOffset: receive 146.94 with "-" and 0.6 gives
    // transmit 146.34 and direction 1.
    if (duplex == "+" || duplex == "-") {
        if (!d.offset)
            return Refused(line, "duplex \"" + row.Shown(kDuplex) + "\" without an offset");
        if (*d.offset > kMaxOffset) {
            RefuseOffset(row);
            return std::nullopt;
        }
        d.tx = duplex == "+" ? rx + *d.offset : rx - *d.offset;
        d.direction = duplex == "+" ? 2 : 1;
    } else if (EqualsNoCase(duplex, "split")) {
        if (!d.offset || *d.offset == 0)
            return Refused(line, "duplex \"split\" without a transmit frequency in Offset");
        d.tx = *d.offset;
        d.direction = 3;
    } else if (EqualsNoCase(duplex, "off")) {
        d.txOff = true;
    } else if (!duplex.empty()) {
        return Refused(line, "unknown duplex \"" + row.Shown(kDuplex) + "\"");
    }
    // Only a transmit frequency that differs from receive is checked: it must lie in some band and
    // is snapped to that band.
    if (!d.txOff && d.tx != rx) {
        const int txBand = d.tx <= 0 || d.tx > kMaxFreqCount ? -1 : BandOf(cache_, d.tx, false);
        if (txBand == -1)
            return Refused(line, "transmit frequency " + FormatFreqText(std::max(d.tx, 0)) +
                                     " MHz lies outside every band");
        d.tx = SnapFrequency(d.tx, txBand);
        // For channel 1 a transmit frequency outside every transmit class is replaced; unlike
        // receive, a missing fallback leaves it as given.
        if (location == 1) {
            const auto kept =
                FirstChannelFreq(d.tx, old.IsEmpty() || !old.HasTx() ? 0 : old.TxFreq());
            if (kept && *kept != d.tx) {
                Note(line, "the first channel must transmit in a transmit band: it takes " +
                               FormatFreqText(*kept) + " MHz");
                d.tx = *kept;
            }
        }
    }
    return d;
}

std::optional<Planner::Tones> Planner::PlanTones(const Row& row) {
    const int line = row.line;
    Tones t;
    const std::string& tone = row.V(kTone);
    // The tone or code of column c as the radio's list has it; a text the list
    // lacks refuses the row.
    const auto need = [&](Col c, auto known, std::string_view what, std::string& into) {
        const auto k = known(row.V(c));
        if (!k) {
            Refuse(line, "unknown " + std::string(what) + " \"" + row.V(c) + "\" in " +
                             std::string(kCsvColumns[c]));
            return false;
        }
        into = *k;
        return true;
    };
    const auto needCtcss = [&](Col c) { return need(c, KnownCtcss, "tone", t.ctcss); };
    const auto needDcs = [&](Col c) { return need(c, KnownDcs, "DCS code", t.dcs); };
    if (tone.empty()) {
        t.decode = 0;
    } else if (EqualsNoCase(tone, "Tone")) {
        if (!needCtcss(kRToneFreq)) return std::nullopt;
        t.decode = 1;
    } else if (EqualsNoCase(tone, "TSQL")) {
        // The tone of both directions: rToneFreq where the list gives one the
        // radio knows, else cToneFreq.
        const Col from = KnownCtcss(row.V(kRToneFreq)) || !KnownCtcss(row.V(kCToneFreq))
                             ? kRToneFreq
                             : kCToneFreq;
        if (!needCtcss(from)) return std::nullopt;
        t.decode = 2;
        // A known cToneFreq that differs is dropped with a note; an unknown one is passed over
        // without a note.
        if (from == kRToneFreq && KnownCtcss(row.V(kCToneFreq)) &&
            KnownCtcss(row.V(kCToneFreq)) != t.ctcss)
            Note(line, "one tone serves both directions: cToneFreq " + row.Shown(kCToneFreq) +
                           " is dropped, the channel uses " + t.ctcss);
    } else if (EqualsNoCase(tone, "DTCS")) {
        if (!needDcs(kDtcsCode)) return std::nullopt;
        t.decode = 3;
        // An empty receive code passes quietly; any other that differs, unknown included, is noted
        // as replaced.
        if (!row.V(kRxDtcsCode).empty() && KnownDcs(row.V(kRxDtcsCode)) != t.dcs)
            Note(line, "one DCS code serves both directions: receive code " +
                           row.Shown(kRxDtcsCode) + " is replaced by " + t.dcs);
    } else if (EqualsNoCase(tone, "Cross")) {
        const std::string& cross = row.V(kCrossMode);
        // Cross modes are matched exactly, case included, unlike the tone mode.
        if (cross == "Tone->Tone") {
            if (!needCtcss(kRToneFreq)) return std::nullopt;
            const auto rxTone = KnownCtcss(row.V(kCToneFreq));
            // The same tone both ways becomes TSQL; otherwise only the sending tone is kept, as
            // Tone.
            if (rxTone == t.ctcss) {
                t.decode = 2;
            } else {
                t.decode = 1;
                Note(line, "one tone serves both directions: the receive tone " +
                               row.Shown(kCToneFreq) + " is dropped, the channel sends " + t.ctcss);
            }
        } else if (cross == "Tone->") {
            if (!needCtcss(kRToneFreq)) return std::nullopt;
            t.decode = 1;
        } else if (cross == "DTCS->DTCS") {
            if (!needDcs(kDtcsCode)) return std::nullopt;
            // The record holds one code, so two differing codes, or an unknown receive code,
            // refuse the row.
            if (KnownDcs(row.V(kRxDtcsCode)) != t.dcs)
                return Refused(line, "cross mode DTCS->DTCS with two codes: the radio has one");
            t.decode = 3;
        } else {
            return Refused(line, "cross mode \"" + row.Shown(kCrossMode) +
                                     "\" is not one the radio can use");
        }
    } else {
        return Refused(line, "unknown tone mode \"" + row.Shown(kTone) + "\"");
    }
    // The tone and code not in use are kept where the list gives a known one.
    if (t.ctcss.empty()) {
        if (const auto known = KnownCtcss(row.V(kRToneFreq))) t.ctcss = *known;
    }
    if (t.dcs.empty()) {
        if (const auto known = KnownDcs(row.V(kDtcsCode))) t.dcs = *known;
    }

    if (!row.V(kDtcsPolarity).empty()) {
        // Matched by upper-casing the cell, so "nr" gives index 1.
        const auto p =
            std::find(kPolarities.begin(), kPolarities.end(), ToUpper(row.V(kDtcsPolarity)));
        if (p == kPolarities.end())
            return Refused(line, "unknown DCS polarity \"" + row.Shown(kDtcsPolarity) + "\"");
        t.polarity = static_cast<int>(p - kPolarities.begin());
    }
    return t;
}

std::optional<Planner::Mode> Planner::PlanMode(const Row& row) {
    // Bandwidth and AM.
    Mode m;
    const std::string& mode = row.V(kMode);
    // Any other text is refused; an empty mode leaves both values at -1.
    if (EqualsNoCase(mode, "FM")) {
        m.bandwidth = 0;
        m.am = 0;
    } else if (EqualsNoCase(mode, "NFM")) {
        m.bandwidth = 2;
        m.am = 0;
    } else if (EqualsNoCase(mode, "AM")) {
        // AM leaves the bandwidth at the default record's value.
        m.am = 1;
    } else if (!mode.empty()) {
        return Refused(row.line, "mode \"" + row.Shown(kMode) + "\" is not one the radio has");
    }
    return m;
}

// Compared in hundredths with the steps offered at rx, so "12.50" and "12.5" both match 1250; no
// match keeps -1, the default step, with a note.
std::optional<int> Planner::PlanStep(const Row& row, int rx) {
    int step = -1;
    if (!row.V(kTStep).empty()) {
        const auto h = ParseScaled(row.V(kTStep), 2, 1000000);
        if (!h) return Refused(row.line, "bad number \"" + row.Shown(kTStep) + "\" for the step");
        const Names offered = StepNamesFor(cache_, rx);
        for (std::string_view s : offered)
            if (StepHundredths(s) == *h) step = StepIndexOf(s);
        if (step < 0)
            Note(row.line,
                 "step " + row.Shown(kTStep) + " kHz is not offered here: the channel takes 12.5");
    }
    return step;
}

std::optional<int> Planner::PlanScan(const Row& row) {
    // An empty Skip cell matches the first entry, so a missing Skip column gives scan value 0;
    // matching ignores case through ToUpper.
    if (const auto s = std::find(kSkips.begin(), kSkips.end(), ToUpper(row.V(kSkip)));
        s != kSkips.end())
        return static_cast<int>(s - kSkips.begin());
    return Refused(row.line, "unknown Skip \"" + row.Shown(kSkip) + "\"");
}

int Planner::PlanPower(const Row& row) {
    // A level's name, or watts ("50W", "5.0 W") as other tools give them,
    // taken to the nearest level; anything else keeps the default.
    int power = -1;
    if (!row.V(kPower).empty()) {
        // A level name is tried first, then a watt value; only the watt path and the fallback add
        // notes.
        if (const auto p = FindIndex(PowerNames, row.V(kPower))) {
            power = *p;
        } else if (const auto level = PowerLevelOfWatts(row.V(kPower))) {
            power = *level;
            Note(row.line, "power " + row.Shown(kPower) + " is stored as \"" +
                               std::string(PowerNames[static_cast<std::size_t>(power)]) + "\" (" +
                               std::string(kPowerWatts[static_cast<std::size_t>(power)]) + ")");
        } else {
            Note(row.line,
                 "unknown power \"" + row.Shown(kPower) + "\": the channel takes the default");
        }
    }
    return power;
}

std::string Planner::PlanName(const Row& row) {
    // The name as the name box takes it: keys it accepts, six characters.
    // A name guarded against spreadsheets on export loses its guard.
    const std::string given = UnguardedName(row.V(kName));
    std::string name;
    for (char c : given)
        if (NameKeyAllowed(c) && c != '\b' && name.size() < kNameLength) name += c;
    if (name != given)
        Note(row.line, "name \"" + ShownCell(given) + "\" is stored as \"" + name + "\"");
    return name;
}

// Each step returns early on refusal, so a refused row leaves no record and claims no location;
// notes from the steps before the refusal stay in the plan.
void Planner::PlanRow(const Row& row) {
    const auto location = PlanLocation(row);
    if (!location) return;
    const std::size_t at = BankRecordOffset(bank_, *location);
    const ChannelRecordView old(image_, at);
    const auto rx = PlanReceive(row, *location, old);
    if (!rx) return;
    const auto duplex = PlanDuplex(row, *rx, *location, old);
    if (!duplex) return;
    const auto tones = PlanTones(row);
    if (!tones) return;
    const auto mode = PlanMode(row);
    if (!mode) return;
    const auto step = PlanStep(row, *rx);
    if (!step) return;
    const auto scan = PlanScan(row);
    if (!scan) return;
    const int power = PlanPower(row);
    const std::string name = PlanName(row);
    // These columns are read but never stored; each non-empty one gets a note.
    for (Col c : {kComment, kUrCall, kRpt1Call, kRpt2Call, kDvCode})
        if (!row.V(c).empty()) Note(row.line, std::string(kCsvColumns[c]) + " is not stored");

    // The record: a new channel of this frequency, the fields only the channel
    // edit dialog reaches, then the table's own store of the row texts.
    FillDefaultRecord(scratch_, at, *rx, cache_);
    ChannelRecord rec(scratch_, at);
    // Split keeps its transmit frequency in the row texts rather than the offset field; other
    // directions store Offset, and one above kMaxOffset refuses the row here.
    if (duplex->offset && duplex->direction != 3) {
        if (*duplex->offset > kMaxOffset) return RefuseOffset(row);
        rec.SetOffsetFreq(*duplex->offset);
    }
    rec.Set(ch::kOffsetDirection, duplex->direction);
    if (*step >= 0) rec.Set(ch::kStep, *step);
    if (mode->am >= 0) rec.SetFlag(ch::kAm, mode->am != 0);

    // An empty Tx text marks transmit off; tone, code, power and bandwidth fall back to the
    // freshly filled default record's values when the row gave none.
    RowTexts cells;
    cells[C::kColRx] = FormatFreqText(*rx);
    cells[C::kColTx] = duplex->txOff ? std::string() : FormatFreqText(duplex->tx);
    cells[C::kColDecodeType] =
        std::string(DecodeTypeNames[static_cast<std::size_t>(tones->decode)]);
    cells[C::kColCtcss] = tones->ctcss.empty() ? CtcssToText(rec.Ctcss()) : tones->ctcss;
    cells[C::kColDcs] = tones->dcs.empty() ? DcsToText(rec.Dcs()) : tones->dcs;
    // Polarity has no record fallback: when not given it is index 0.
    cells[C::kColDcsPolarity] = std::string(
        DcsPolarityNames[static_cast<std::size_t>(tones->polarity >= 0 ? tones->polarity : 0)]);
    cells[C::kColPower] =
        std::string(PowerNames[static_cast<std::size_t>(power >= 0 ? power : rec.Get(ch::kPower))]);
    cells[C::kColScan] = std::string(ScanNames[static_cast<std::size_t>(*scan)]);
    cells[C::kColBandwidth] = std::string(BandwidthNames[static_cast<std::size_t>(
        mode->bandwidth >= 0 ? mode->bandwidth : rec.Get(ch::kBandwidth))]);
    // Option signalling always takes the first entry, one of the fields a list cannot hold.
    cells[C::kColSignaling] = std::string(OptionSignalingNames[0]);
    cells[C::kColName] = name;
    StoreRowTexts(scratch_, cache_, at, cells);
    Keep(row.line, *location, old);
}

void Planner::Keep(int line, int location, const ChannelRecordView& old) {
    const std::size_t at = old.Offset();
    CsvImportRecord out{line, location, {}};
    // A row that says of a channel exactly what the channel says of itself in
    // a list changes nothing of it: an exported list imports as a no-op.
    if (!old.IsEmpty() &&
        ExportRow(old, location) == ExportRow(ChannelRecordView(scratch_, at), location)) {
        // The old bytes are kept exactly and also written back into scratch_, so fields no column
        // holds survive a round trip.
        std::memcpy(out.bytes.data(), image_.data() + at, kRecordSize);
        std::memcpy(scratch_.data() + at, image_.data() + at, kRecordSize);
        lineOfLocation_[location] = line;
        plan_.records.push_back(out);
        return;
    }
    std::memcpy(out.bytes.data(), scratch_.data() + at, kRecordSize);

    // For a changed channel, each lost field whose value differs from the old record is named;
    // Middle bandwidth, which no Mode text gives, is named when it goes.
    if (!old.IsEmpty()) {
        std::string lost;
        const ChannelRecordView now(scratch_, at);
        for (const LostField& f : kLostFields)
            if (old.Get(f.field) != now.Get(f.field))
                lost += (lost.empty() ? "" : ", ") + std::string(f.name);
        if (old.Get(ch::kBandwidth) == 1 && now.Get(ch::kBandwidth) != 1)
            lost += (lost.empty() ? "" : ", ") + std::string("bandwidth \"Middle\"");
        if (!lost.empty()) Note(line, "channel " + std::to_string(location) + " loses its " + lost);
    }
    // The location is claimed only here, once the record is in the plan.
    lineOfLocation_[location] = line;
    plan_.records.push_back(out);
}

} // namespace

// A full import: each row names its own location.
CsvImportPlan PlanChannelImport(const RadioImage& image, const BandLimitCache& cache, Bank bank,
                                std::string_view csv) {
    return Planner(image, cache, bank).Run(csv);
}

// A paste: rows fill locations from firstLocation on, one per non-blank row, whatever their
// Location cells say; a firstLocation of 0 or less works as an import.
CsvImportPlan PlanChannelPaste(const RadioImage& image, const BandLimitCache& cache, Bank bank,
                               std::string_view csv, int firstLocation) {
    return Planner(image, cache, bank, firstLocation).Run(csv);
}

void ApplyChannelImport(RadioImage& image, const BandLimitCache& cache, Bank bank,
                        const CsvImportPlan& plan) {
    // A plan built here holds each location at most once, so the copy order does not matter;
    // FinaliseImage runs once, after every record is in.
    for (const CsvImportRecord& r : plan.records)
        std::memcpy(image.data() + BankRecordOffset(bank, r.location), r.bytes.data(), kRecordSize);
    FinaliseImage(image, cache);
}

std::string ImportSummaryText(const CsvImportPlan& plan, Bank bank) {
    // Singular only for exactly 1: 0 gives "0 channels", 1 gives "1 channel".
    const auto count = [](std::size_t n, std::string_view one, std::string_view many) {
        return std::to_string(n) + " " + std::string(n == 1 ? one : many);
    };
    std::string out = count(plan.records.size(), "channel", "channels") + " to import into bank " +
                      (bank == Bank::A ? "A" : "B") + ".\n";
    if (plan.refused.empty()) {
        out += "No row refused.\n";
    } else {
        out += count(plan.refused.size(), "row", "rows") + " refused:\n";
        for (const CsvRefusal& r : plan.refused)
            out += "  line " + std::to_string(r.line) + ": " + r.reason + "\n";
    }
    if (!plan.notes.empty()) {
        out += "Notes:\n";
        for (const CsvNote& n : plan.notes)
            out += (n.line == 0 ? "  " : "  line " + std::to_string(n.line) + ": ") + n.text + "\n";
    }
    return out;
}

} // namespace vmr
