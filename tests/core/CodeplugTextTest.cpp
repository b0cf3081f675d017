/*
 * Tests the text form of a codeplug from both ends. They check that each field kind is shown and
 * stored back to the same bytes, and that bad values are refused with a reason. Whole codeplugs,
 * damaged ones included, must round-trip byte for byte whatever base they are loaded over. Edits
 * must go through the typed rules and the consistency pass, and faults must be reported with line
 * and column while nothing is changed. The helpers build a default codeplug, run the pass over a
 * copy, load text over a copy of a base, and count differing bytes in the serialized form, so each
 * test compares whole codeplugs instead of picking fields.
 */
#include "TestSupport.h"

#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "image/CodeplugFile.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"
#include "image/layout/Text.h"
#include "text/CodeplugText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vmr::text {

namespace ch = vmr::layout::channel;
namespace {

namespace L = layout;

// Image and tone table travel together because every load, write, serialize and diff call here
// takes both.
struct Codeplug {
    RadioImage image;
    ToneStandardTable tones;
};

// Returned through a unique_ptr so tests can keep several in one vector; the EXPECT flags a
// default file that fails to load without stopping the test.
std::unique_ptr<Codeplug> Default() {
    auto cp = std::make_unique<Codeplug>();
    EXPECT_TRUE(LoadDefaultData(test::DefaultDat(), cp->image, cp->tones));
    SeedDefaultSlots(cp->image, BandLimitCache::StartUp());
    return cp;
}

// The codeplug as the consistency pass leaves it after any edit.
std::unique_ptr<Codeplug> Finalised(const Codeplug& cp) {
    // The cache is refreshed from the copy's own image before the enables are recomputed, so
    // FinaliseImage works from that codeplug's band limits rather than the start-up ones.
    auto out = std::make_unique<Codeplug>(cp);
    BandLimitCache cache = BandLimitCache::StartUp();
    RefreshBandLimits(cache, out->image);
    RecomputeBandEnables(cache, out->image);
    FinaliseImage(out->image, cache);
    return out;
}

// Walks x's length and indexes y, so both must serialize to the same size, as two codeplugs of
// this layout do; each comparison adds 1 or 0 to the count.
std::size_t BytesDiffering(const Codeplug& a, const Codeplug& b) {
    const auto x = SerializeCodeplug(a.image, a.tones);
    const auto y = SerializeCodeplug(b.image, b.tones);
    std::size_t n = 0;
    for (std::size_t i = 0; i < x.size(); ++i) n += x[i] != y[i];
    return n;
}

// Loads text over a copy of base; the problems, if any, joined.
std::string Load(const std::string& text, const Codeplug& base, Codeplug& out,
                 LoadResult* result = nullptr) {
    // Starting from a full copy of base means any value the text does not name keeps the base's
    // value.
    out = base;
    const LoadResult r = LoadCodeplugText(text, out.image, out.tones);
    if (result) *result = r;
    std::string problems;
    // Each problem ends in a newline, so the result is empty exactly when the load reported none,
    // which is what the tests compare against "".
    for (const Problem& p : r.problems) problems += ProblemText(p) + "\n";
    return problems;
}

// Only the first occurrence is replaced; a missing pattern fails the test and the text is returned
// as it was.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The lines of text that start with prefix.
std::string LineOf(const std::string& text, const std::string& prefix) {
    // Returns the first matching line only; when the last line has no newline, end is npos, substr
    // takes the rest and at jumps to the end to stop the loop.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        // rfind with position 0 only matches at the start, so this is a starts-with test.
        if (line.rfind(prefix, 0) == 0) return line;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return {};
}

// ------------------------------------------------------------ field kinds

struct KindCase {
    // Name shown by SCOPED_TRACE when a case fails.
    const char* what;
    L::FieldDef field;
    std::vector<std::uint8_t> bytes; // from the field's offset
    std::string text;                // as shown
    // Whether ShownValue falls back to hex for this value and StoreValue must take it back as hex.
    bool raw;
    std::string yaml; // the value as the text format writes it
};

TEST(CodeplugText, EachFieldKindIsShownAndStoredBackExactly) {
    namespace b = L::basic;
    // Byte fields are read from the lowest address upward in reversed order. For example, 00 00 55
    // 14 reverses to 14550000, shown as 145.50000, and 85 08 reverses to 0885, shown as 88.5. A
    // nibble that is not a decimal digit, such as the 0A of the third case, makes the value raw
    // hex.
    const KindCase cases[] = {
        {"frequency",
         L::channel::kRxFreq,
         {0x00, 0x00, 0x55, 0x14},
         "145.50000",
         false,
         "145.50000"},
        {"no frequency", L::channel::kTxFreq, {0xFF, 0xFF, 0xFF, 0xFF}, "none", false, "none"},
        {"frequency not BCD",
         L::channel::kRxFreq,
         {0x00, 0x0A, 0x55, 0x14},
         "000A5514",
         true,
         "!raw 000A5514"},
        {"CTCSS tone", L::channel::kCtcss, {0x85, 0x08}, "88.5", false, "\"88.5\""},
        {"CTCSS word no tone box takes",
         L::channel::kCtcss,
         {0xFF, 0xFF},
         "FFFF",
         true,
         "!raw FFFF"},
        {"DCS code", L::channel::kDcs, {0x23, 0x00}, "023", false, "\"023\""},
        {"list", L::channel::kPower, {0xC0}, "High", false, "High"},
        {"list name to quote", L::channel::kOffsetDirection, {0x40}, "-", false, "\"-\""},
        {"list value without a name", L::channel::kScan, {0x03}, "3", true, "!raw 3"},
        {"check box", L::channel::kAm, {0x10}, "true", false, "true"},
        {"number with a name for 0", b::kTot, {0x00}, "Off", false, "\"Off\""},
        {"number", b::kTot, {0x0C}, "12", false, "12"},
        {"number outside its limits", b::kTot, {0x1F}, "1F", true, "!raw 1F"},
        {"tenths", b::kSpanExitDelay, {0x19}, "2.5", false, "2.5"},
        {"coded list", b::kAutoPowerOff, {0x0A}, "1.0", false, "1.0"},
        {"text", L::twoTone::kAlias, {'S', 'Y', 'S', '1', 0xFF, 0xFF}, "SYS1", false, "\"SYS1\""},
        {"text with a quote",
         L::twoTone::kAlias,
         {'A', '"', 0xFF, 0xFF, 0xFF, 0xFF},
         "A\"",
         false,
         "\"A\\\"\""},
        {"text with a control character",
         L::twoTone::kAlias,
         {'A', 0x07, 0xFF, 0xFF, 0xFF, 0xFF},
         "4107FFFFFFFF",
         true,
         "!raw 4107FFFFFFFF"},
        {"DTMF digits",
         L::dtmf::pttId::kUp,
         {1, 14, 15, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "1*#",
         false,
         "\"1*#\""},
        {"five-tone digits",
         L::fiveTone::kSelfId,
         {1, 14, 15, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "1EF",
         false,
         "\"1EF\""},
        {"one DTMF digit", L::dtmf::kGroupCode, {0x0F}, "#", false, "\"#\""},
        {"raw range", L::channel::kReserved16, {0x12, 0xAB}, "12AB", true, "!raw 12AB"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every other bit of the record set, so a store that spills shows.
        std::vector<std::uint8_t> rec(64, 0x5A);
        std::copy(c.bytes.begin(), c.bytes.end(), rec.begin() + c.field.offset);
        // The shown text and raw flag are fed back unchanged below, so each case checks both
        // directions through the same pair.
        const L::ValueText shown = L::ShownValue(rec.data(), c.field);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.raw, c.raw);

        std::vector<std::uint8_t> back(64, 0x5A);
        // For a bit range, the byte starts as the complement of the expected byte, so the field
        // bits must be written and the other bits must be left alone. Any other field starts
        // zeroed, so every one of its bytes must be written.
        if (c.field.IsBitRange())
            back[c.field.offset] = static_cast<std::uint8_t>(~c.bytes[0]);
        else
            std::fill(back.begin() + c.field.offset, back.begin() + c.field.End(), 0x00);
        // An empty string from StoreValue means the value was accepted.
        EXPECT_EQ(L::StoreValue(back.data(), c.field, shown.text, shown.raw), "");
        if (c.field.IsBitRange()) {
            const std::uint8_t m = c.field.Mask();
            EXPECT_EQ(back[c.field.offset] & m, rec[c.field.offset] & m);
            // The & 0xFF is needed because ~ promotes to int and would otherwise set the high
            // bits.
            EXPECT_EQ(back[c.field.offset] & ~m & 0xFF, ~c.bytes[0] & ~m & 0xFF);
        } else {
            EXPECT_EQ(back, rec);
        }
    }

    // The text format writes each kind as the table says: a channel of the
    // default codeplug with some of them set.
    auto cp = Default();
    // Index 0 of bank A is the channel written as "    1: {" below.
    L::Record ch1(cp->image, L::channel::kBankA, 0);
    // Scan value 3 has no list name (see the table), so the writer must emit it as !raw 3.
    ch1.Set(L::channel::kScan, 3);
    ch1.SetText(L::channel::kName, "RPT 1");
    // Each channel is written as one flow mapping on a single line, so one line holds all of its
    // fields.
    const std::string line = LineOf(WriteCodeplugText(cp->image, cp->tones), "    1: {");
    // Strings, tones and codes are quoted, names from lists and check boxes are bare, and words
    // the fields cannot read as values are !raw hex.
    for (const std::string want : {"receive_frequency: ", "transmit_power: High",
                                   "DCS_code: \"023\"", "CTCSS_tone: \"100.0\"", "scan: !raw 3",
                                   "name: \"RPT 1\"", "AM: false", "\"reserved@16\": !raw FFFF"})
        EXPECT_NE(line.find(want), std::string::npos) << want << " in " << line;
}

TEST(CodeplugText, BadValuesOfEachKindAreRefusedWithTheReason) {
    namespace b = L::basic;
    struct Bad {
        L::FieldDef field;
        std::string text;
        std::string reason;
    };
    const Bad cases[] = {
        {L::channel::kRxFreq, "145.5x", "not a frequency"},
        {L::channel::kCtcss, "300.0", "60.0..260.0"},
        {L::channel::kDcs, "778", "000..777"},
        {L::channel::kPower, "Hgh", "not one of: Low, Middle 2, Middle 1, High"},
        {L::channel::kAm, "maybe", "neither true nor false"},
        {b::kTot, "31", "31 lies outside 0..30"},
        {b::kVolume, "0", "0 lies outside 1..15"},
        {b::kSpanExitDelay, "2.55", "at most 1 decimal"},
        {L::twoTone::kAlias, "SEVENCH", "longer than 6"},
        {L::dtmf::pttId::kUp, "12E", "not a digit of 0-9, A-D, *, #"},
        {L::channel::kReserved16, "12", "not 4 hex digits"},
    };
    // Each store is typed (raw false), so the text goes through the field's own parser and limits.
    for (const Bad& c : cases) {
        std::vector<std::uint8_t> rec(64, 0x5A);
        const std::vector<std::uint8_t> before = rec;
        const std::string error = L::StoreValue(rec.data(), c.field, c.text, false);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        // A refused value leaves every byte of the record as it was.
        EXPECT_EQ(rec, before) << c.text;
    }
}

TEST(CodeplugText, DumpLinesShowNamesBesideStoredValues) {
    auto cp = Default();
    // Scan 3 has no name, so the dump shows it as "(3)" with an empty name part.
    L::Record(cp->image, L::channel::kBankA, 0).Set(L::channel::kScan, 3);
    L::Record(cp->image, L::basic::kRegion).Set(L::basic::kTot, 0);
    L::Record dtmf(cp->image, L::dtmf::pttId::kRegion, 0);
    const std::uint8_t digits[] = {1, 14, 15, 0xFF};
    // The digits are written straight into the record: 14 and 15 are shown as * and #, and 0xFF
    // ends the code.
    std::copy(std::begin(digits), std::end(digits), dtmf.MutableRaw(L::dtmf::pttId::kUp).begin());
    const std::vector<std::string> lines = L::DumpLines(cp->image, cp->tones);
    const auto line = [&](const std::string& prefix) {
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) return l;
        return std::string();
    };
    const std::string ch1 = line("channel.A.001: ");
    // The surrounding spaces make each check match a whole name(stored value) token, not a longer
    // one that ends the same way.
    EXPECT_NE(ch1.find(" transmit_power=High(3) "), std::string::npos) << ch1;
    EXPECT_NE(ch1.find(" scan=(3) "), std::string::npos) << ch1;
    EXPECT_NE(ch1.find(" frequency_step=12.5(6) "), std::string::npos) << ch1;
    EXPECT_EQ(line("basic.TOT = "), "basic.TOT = Off(0)");
    EXPECT_EQ(line("dtmf_ptt_id.01.up_code = "), "dtmf_ptt_id.01.up_code = \"1*#\"");
}

// ------------------------------------------------------------ round trips

// Random channels and settings, each value one its field can hold.
void RandomStructured(Codeplug& cp, std::mt19937& rng) {
    // The cache is taken from this image first, so FillDefaultRecord fills records with this
    // codeplug's band limits.
    BandLimitCache cache = BandLimitCache::StartUp();
    RefreshBandLimits(cache, cp.image);
    RecomputeBandEnables(cache, cp.image);
    std::uniform_int_distribution<int> any(0, 255);
    // Frequencies in units of 10 Hz, as traced above: 14550000 is 145.50000 and 2700000 is
    // 27.00000.
    const int freqs[] = {14550000, 43500000, 14600000, 44612500, 2700000, 12000000};
    for (int k = 0; k < 60; ++k) {
        // Channels are picked at random and may repeat; a later pick simply refills the same
        // record.
        const int n = std::uniform_int_distribution<int>(1, kChannelCount)(rng);
        FillDefaultRecord(cp.image, RecordOffset(n), freqs[any(rng) % 6], cache);
        ChannelRecord rec(cp.image, RecordOffset(n));
        // Powers 0..3 and scans 0..2 all have names, unlike scan 3.
        rec.Set(ch::kPower, any(rng) % 4);
        rec.Set(ch::kScan, any(rng) % 3);
        // Tenths of a hertz, 60.0..260.0 Hz, the same range the typed CTCSS rule accepts.
        rec.SetCtcss(std::uniform_int_distribution<int>(600, 2600)(rng));
        // A name such as "K-42": one letter, a dash and n mod 1000.
        rec.SetName(std::string(1, static_cast<char>('A' + any(rng) % 26)) + "-" +
                    std::to_string(n % 1000));
    }
    L::Record basic(cp.image, L::basic::kRegion);
    // TOT 0..30 and volume 1..15 stay inside the limits the bad-value test shows.
    basic.Set(L::basic::kTot, any(rng) % 31);
    basic.Set(L::basic::kVolume, 1 + any(rng) % 15);
    // One of 16 two-tone systems gets an alias of at most four characters, inside the six the
    // field holds.
    L::Record(cp.image, L::twoTone::kSystems, any(rng) % 16)
        .SetText(L::twoTone::kAlias, "S" + std::to_string(any(rng)));
    // Finalised, so every random codeplug is one the pass would leave unchanged.
    FinaliseImage(cp.image, cache);
}

TEST(CodeplugText, RoundTripsEveryCodeplugByteForByte) {
    // A fixed seed keeps the random codeplugs the same on every run.
    std::mt19937 rng(2024);
    std::vector<std::unique_ptr<Codeplug>> files;
    files.push_back(Default());
    for (int i = 0; i < 4; ++i) {
        files.push_back(Default());
        RandomStructured(*files.back(), rng);
    }
    // Damaged: random bytes everywhere, and the default with random bytes strewn in.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 4; ++i) {
        auto cp = std::make_unique<Codeplug>();
        // Fully random images and tone tables check that the text carries values no field can
        // read, as raw.
        for (auto& b : cp->image.bytes) b = static_cast<std::uint8_t>(byte(rng));
        for (auto& b : cp->tones.bytes) b = static_cast<std::uint8_t>(byte(rng));
        files.push_back(std::move(cp));
        files.push_back(Default());
        for (int k = 0; k < 3000; ++k)
            files.back()
                ->image[std::uniform_int_distribution<std::size_t>(0, kImageSize - 1)(rng)] =
                static_cast<std::uint8_t>(byte(rng));
    }
    // A channel record no channel uses, with its bytes left over.
    files.push_back(Default());
    files.back()->image[RecordOffset(7) + 4] = 0x12;

    // Loading over two different bases shows that the written text alone fixes every byte,
    // whatever the base held.
    const auto base = Default();
    auto otherBase = Default();
    RandomStructured(*otherBase, rng);
    std::size_t differing = 0;
    for (const auto& cp : files) {
        const std::string text = WriteCodeplugText(cp->image, cp->tones);
        for (const Codeplug* b : {base.get(), otherBase.get()}) {
            Codeplug out;
            LoadResult r;
            ASSERT_EQ(Load(text, *b, out, &r), "");
            // The writer's own text, with its checksum intact, loads as unedited.
            EXPECT_TRUE(r.unedited);
            differing += BytesDiffering(*cp, out);
        }
        // The text of the loaded codeplug is the same text.
        Codeplug out;
        Load(text, *base, out);
        // Writing the loaded codeplug again must give back the same text, so the format is stable
        // as well as exact.
        EXPECT_EQ(WriteCodeplugText(out.image, out.tones), text);
    }
    EXPECT_EQ(differing, 0u);
    std::cout << "[ round trip ] " << files.size()
              << " codeplugs, each loaded over 2 bases: " << differing << " bytes differing\n";
}

TEST(CodeplugText, AnEditedTextWithoutItsChecksumStillKeepsWhatIsUnchanged) {
    // Without the checksum every value is compared with the base: a dump
    // loaded over the codeplug it came from changes nothing, damaged or not.
    std::mt19937 rng(7);
    auto cp = Default();
    for (int k = 0; k < 2000; ++k)
        cp->image[std::uniform_int_distribution<std::size_t>(0, kImageSize - 1)(rng)] =
            static_cast<std::uint8_t>(rng());
    std::string text = WriteCodeplugText(cp->image, cp->tones);
    // Prefixing "# " turns the checksum line into a YAML comment, so the loader has no checksum
    // and treats the text as edited.
    text = Replace(text, "crc32: ", "# crc32: ");
    Codeplug out;
    LoadResult r;
    // Loaded over the very codeplug it was written from, so each value compares equal to the base.
    ASSERT_EQ(Load(text, *cp, out, &r), "");
    EXPECT_FALSE(r.unedited);
    // No value differs from the base, so even the damaged values are kept as they were instead of
    // being repaired.
    EXPECT_EQ(r.valuesChanged, 0);
    EXPECT_EQ(BytesDiffering(*cp, out), 0u);
}

// ------------------------------------------------------------ edits

TEST(CodeplugText, EditedValuesGoThroughTheTypedRulesAndThePass) {
    auto base = Default();
    const std::string text = WriteCodeplugText(base->image, base->tones);
    const std::string ch1 = LineOf(text, "    1: {");
    ASSERT_FALSE(ch1.empty());
    // Channel 1 goes to low power; a new channel 5 is typed off the raster.
    const std::string low = Replace(ch1, "transmit_power: High", "transmit_power: low");
    std::string edited =
        Replace(text, ch1, low + "\n    5: {receive_frequency: 145.503, name: \"NEW\"}");
    // The old beep value now sits after "# was: " and is read as a YAML comment, so "Off" is the
    // value loaded.
    edited = Replace(edited, "beep: ", "beep: \"Off\"  # was: ");
    Codeplug out;
    LoadResult r;
    ASSERT_EQ(Load(edited, *base, out, &r), "");
    EXPECT_FALSE(r.unedited);

    const ChannelRecordView one(out.image, RecordOffset(1));
    EXPECT_EQ(one.Get(ch::kPower), 0);
    const ChannelRecordView five(out.image, RecordOffset(5));
    ASSERT_FALSE(five.IsEmpty());
    EXPECT_EQ(five.RxFreq(), 14550000); // snapped as a typed frequency is
    EXPECT_EQ(five.TxFreq(), 14550000);
    EXPECT_EQ(five.Name(), "NEW");
    EXPECT_EQ(five.Ctcss(), 1000);                          // the defaults of a new channel
    // Only the pass sets presence bits, so a set bit for channel 5 shows that the pass ran after
    // the load.
    EXPECT_TRUE(MapBit(out.image, kBankAMaps.presence, 5)); // the pass ran
    EXPECT_EQ(L::ConstRecord(out.image, L::basic::kRegion).Get(L::basic::kBeep), 0);

    // Nothing else changed but what the pass derives: the diff names the edits.
    const auto finalised = Finalised(*base);
    // Compared with the base after the pass, so the only lines left are the edits and the bank
    // maps that the pass derives from them.
    const std::vector<std::string> diff =
        L::DiffLines(finalised->image, finalised->tones, out.image, out.tones);
    std::string all;
    for (const std::string& l : diff) all += l + "\n";
    for (const std::string& l : diff)
        EXPECT_TRUE(l.rfind("channel.A.001.transmit_power", 0) == 0 ||
                    l.rfind("channel.A.005:", 0) == 0 || l.rfind("basic.beep", 0) == 0 ||
                    l.rfind("raw bank_A_", 0) == 0)
            << all;
}

TEST(CodeplugText, APartialTextChangesOnlyWhatItNames) {
    auto base = Default();
    Codeplug out;
    // The smallest useful text: the radio, the format version and one setting.
    ASSERT_EQ(Load("radio: VMR-417\nformat: 1\nbasic:\n  TOT: 5\n", *base, out), "");
    // The value named, and what the pass makes of the base after any edit.
    auto want = Finalised(*base);
    L::Record(want->image, L::basic::kRegion).Set(L::basic::kTot, 5);
    // An empty diff means exactly the named value changed, apart from what the pass derives for
    // any edit.
    EXPECT_EQ(L::DiffLines(want->image, want->tones, out.image, out.tones),
              std::vector<std::string>{});
    EXPECT_EQ(L::ConstRecord(out.image, L::basic::kRegion).Get(L::basic::kTot), 5);
    // A bank the text names lists its channels: the others are cleared.
    ASSERT_EQ(Load("radio: VMR-417\nformat: 1\nchannel:\n  A: {}\n", *base, out), "");
    EXPECT_TRUE(IsChannelEmpty(out.image, 2));
    EXPECT_FALSE(IsChannelEmpty(out.image, 1));   // the pass never leaves channel 1 empty
    EXPECT_FALSE(IsChannelEmpty(out.image, 801)); // bank B is not named: kept
}

TEST(CodeplugText, ProblemsAreRefusedWithLineAndColumnAndNothingChanges) {
    auto base = Default();
    const std::string text = WriteCodeplugText(base->image, base->tones);
    struct Case {
        std::string from, to;
        std::string message;
    };
    const Case cases[] = {
        {"format: 1", "format: 2", "format version 2 is newer than this program reads"},
        {"basic:\n  left_priority_channel", "basic:\n  left_priority_chanel",
         "unknown field \"left_priority_chanel\" in basic"},
        {"transmit_power: High", "transmit_power: Hgh", "is not one of: Low,"},
        {"transmit_power: High", "transmit_power: {a: 1}",
         "channel.A.1.transmit_power must be a single value, not a mapping"},
        {"receive_frequency: ", "receive_frequency: 145.50000, x: ", "unknown field \"x\""},
        {"radio: VMR-417", "radio: VMR-999", "the text is for a VMR-999, not a VMR-417"},
        {"raw:", "rows:", "unknown key \"rows\""},
        {"basic:\n  left", "basic:\n  TOT: 1\n  TOT: 2\n  left", "\"TOT\" is given twice in basic"},
        {"format: 1", "format: [1", "not YAML"},
    };
    for (const Case& c : cases) {
        const std::string bad = Replace(text, c.from, c.to);
        // The place of the change: its line and the column of its value.
        const std::size_t at = bad.find(c.to);
        // Counting the newlines before it gives the 1-based line number.
        const int line = static_cast<int>(std::count(bad.begin(), bad.begin() + at, '\n')) + 1;
        Codeplug out = *base;
        LoadResult r;
        Load(bad, *base, out, &r);
        ASSERT_FALSE(r.problems.empty()) << c.to;
        const Problem& p = r.problems.front();
        EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
        EXPECT_GE(p.line, line) << c.to << ": " << ProblemText(p);
        // The report may fall a few lines below where the replacement starts. For example, the
        // duplicate-TOT case starts on the "basic:" line, and the second TOT sits two lines lower.
        EXPECT_LE(p.line, line + 3) << c.to << ": " << ProblemText(p);
        EXPECT_GE(p.column, 1);
        // Any problem refuses the whole load, so out stays equal to the base.
        EXPECT_EQ(BytesDiffering(*base, out), 0u) << c.to;
    }

    // A frequency outside every band, and the exact place of a bad value.
    const std::string ch1 = LineOf(text, "    1: {");
    const std::string bad =
        Replace(text, ch1, Replace(ch1, "transmit_power: High", "transmit_power: Hgh"));
    Codeplug out;
    LoadResult r;
    Load(bad, *base, out, &r);
    // Only channel 1's power is misspelt, so exactly one problem is expected.
    ASSERT_EQ(r.problems.size(), 1u);
    const int line =
        static_cast<int>(std::count(bad.begin(), bad.begin() + bad.find("Hgh"), '\n')) + 1;
    EXPECT_EQ(r.problems[0].line, line);
    // The column is the 1-based position of the bad value within its own line.
    EXPECT_EQ(r.problems[0].column, static_cast<int>(LineOf(bad, "    1: {").find("Hgh")) + 1);

    // The line is replaced by one channel with only a receive frequency of 980.00000 MHz.
    const std::string far = Replace(text, ch1, "    1: {receive_frequency: 980.00000}");
    Load(far, *base, out, &r);
    ASSERT_EQ(r.problems.size(), 1u) << ProblemText(r.problems[0]);
    EXPECT_NE(r.problems[0].message.find("980.00000 MHz lies outside every band"),
              std::string::npos);
    // Out starts again as a copy of base in Load, and the refused frequency leaves it unchanged.
    EXPECT_EQ(BytesDiffering(*base, out), 0u);
}

} // namespace
} // namespace vmr::text
