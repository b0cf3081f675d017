// Fields set by name (vmrtool set, the per-radio table of a fleet).
#include "TestSupport.h"

#include "codeplug/Consistency.h"
#include "image/BandTable.h"
#include "image/CodeplugFile.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"
#include "image/layout/Text.h"
#include "text/RadioTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace vmr::text {
namespace {

namespace L = layout;

// The image and its tone table travel together, so one copy snapshots both for DiffLines.
struct Codeplug {
    RadioImage image;
    ToneStandardTable tones;
};

// The default codeplug as the consistency pass leaves it after any edit, so
// that a difference is what the values made.
std::unique_ptr<Codeplug> Default() {
    auto cp = std::make_unique<Codeplug>();
    EXPECT_TRUE(LoadDefaultData(test::DefaultDat(), cp->image, cp->tones));
    SeedDefaultSlots(cp->image, BandLimitCache::StartUp());
    BandLimitCache cache = BandLimitCache::StartUp();
    RefreshBandLimits(cache, cp->image);
    RecomputeBandEnables(cache, cp->image);
    FinaliseImage(cp->image, cache);
    return cp;
}

// Reads the field of record index in region as the dump shows it.
std::string Shown(const RadioImage& image, const L::RegionDef& region, int index,
                  const L::FieldDef& field) {
    return L::ShownValue(image.data() + region.RecordOffset(index), field).text;
}

TEST(FieldValues, NamedFieldsAreStoredAsTheDumpNamesThem) {
    auto cp = Default();
    const auto before = std::make_unique<Codeplug>(*cp);
    // A name gives the area, an optional record number counted from 1, and the field, so
    // "dtmf_ptt_id.02" is record index 1.
    const LoadResult r = ApplyFieldValues({{"dtmf.self_ID", "4711"},
                                           {"five-tone.self_ID", "12345"},
                                           {"dtmf_ptt_id.02.up_code", "*21#"},
                                           {"basic.TOT", "5"}},
                                          cp->image, cp->tones);
    ASSERT_TRUE(r.Ok()) << ProblemText(r.problems.front());
    // valuesChanged counts the four assignments that took effect.
    EXPECT_EQ(r.valuesChanged, 4);
    EXPECT_EQ(Shown(cp->image, L::dtmf::kSettings, 0, L::dtmf::kSelfId), "4711");
    EXPECT_EQ(Shown(cp->image, L::fiveTone::kSettings, 0, L::fiveTone::kSelfId), "12345");
    EXPECT_EQ(Shown(cp->image, L::dtmf::pttId::kRegion, 1, L::dtmf::pttId::kUp), "*21#");
    // Only what was named changed: the dump differs in those four lines.
    const auto diff = L::DiffLines(before->image, before->tones, cp->image, cp->tones);
    EXPECT_EQ(diff.size(), 4u) << testing::PrintToString(diff);
}

// Naming one channel's name must leave that channel's other fields and the other channels as they
// were, so the single diff line holds the new name.
TEST(FieldValues, ChannelsNotNamedKeepWhatTheyHold) {
    auto cp = Default();
    ASSERT_TRUE(L::ChannelInUse(cp->image, L::channel::kBankA, 0));
    const auto before = std::make_unique<Codeplug>(*cp);
    const LoadResult r = ApplyFieldValues({{"channel.A.001.name", "GATE"}}, cp->image, cp->tones);
    ASSERT_TRUE(r.Ok()) << ProblemText(r.problems.front());
    const auto diff = L::DiffLines(before->image, before->tones, cp->image, cp->tones);
    ASSERT_EQ(diff.size(), 1u) << testing::PrintToString(diff);
    EXPECT_NE(diff[0].find("GATE"), std::string::npos);
}

// Each problem's line is the 1-based position of its assignment in the list. The first assignment
// is valid, yet the image stays equal to the snapshot, so nothing is applied when any entry fails;
// the repeated dtmf.self_ID is refused at its second place.
TEST(FieldValues, BadNamesAndValuesAreRefusedByPlaceAndNothingChanges) {
    auto cp = Default();
    const auto before = std::make_unique<Codeplug>(*cp);
    const LoadResult r = ApplyFieldValues({{"dtmf.self_ID", "12"},
                                           {"dtmf.selfie", "1"},
                                           {"basic.TOT", "31"},
                                           {"dtmf_ptt_id.17.up_code", "1"},
                                           {"dtmf.self_ID", "13"},
                                           {"nowhere", "1"}},
                                          cp->image, cp->tones);
    ASSERT_EQ(r.problems.size(), 5u);
    EXPECT_EQ(r.problems[0].line, 2);
    EXPECT_NE(r.problems[0].message.find("unknown field \"dtmf.selfie\""), std::string::npos);
    EXPECT_EQ(r.problems[1].line, 3);
    // An out-of-range value is reported with the value itself in the message.
    EXPECT_NE(r.problems[1].message.find("31"), std::string::npos);
    EXPECT_EQ(r.problems[2].line, 4);
    EXPECT_EQ(r.problems[3].line, 5);
    EXPECT_NE(r.problems[3].message.find("twice"), std::string::npos);
    EXPECT_EQ(r.problems[4].line, 6);
    EXPECT_TRUE(cp->image == before->image);
}

// Only the first '=' splits, so the value may contain '='. An empty value is accepted, while an
// empty name or a missing '=' is refused.
TEST(FieldValues, AssignmentsSplitAtTheFirstEquals) {
    FieldAssignment a;
    ASSERT_TRUE(ParseFieldAssignment("dtmf.self_ID=1=2", a));
    EXPECT_EQ(a.field, "dtmf.self_ID");
    EXPECT_EQ(a.value, "1=2");
    EXPECT_TRUE(ParseFieldAssignment("basic.TOT=", a));
    EXPECT_EQ(a.value, "");
    EXPECT_FALSE(ParseFieldAssignment("=5", a));
    EXPECT_FALSE(ParseFieldAssignment("basic.TOT", a));
}

TEST(RadioTable, RowsAreAppliedWithTheirLineAndColumn) {
    const RadioTable t = ParseRadioTable("port,dtmf.self_ID,five-tone.self_ID\r\n"
                                         "/dev/ttyUSB0,101,\r\n"
                                         "\r\n"
                                         "/dev/ttyUSB1,102,1A2\r\n"
                                         "/dev/ttyUSB2,10X,31\r\n");
    ASSERT_TRUE(t.Ok());
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].values.size(), 1u); // an empty cell keeps the file's value
    auto cp = Default();
    ASSERT_TRUE(ApplyRadioRow(t.rows[1], cp->image, cp->tones).Ok());
    EXPECT_EQ(Shown(cp->image, L::dtmf::kSettings, 0, L::dtmf::kSelfId), "102");
    const LoadResult bad = ApplyRadioRow(t.rows[2], cp->image, cp->tones);
    ASSERT_FALSE(bad.Ok());
    EXPECT_EQ(bad.problems[0].line, 5);
    EXPECT_EQ(bad.problems[0].column, 2);
}

// Column 0 marks a problem with a whole line, such as a header without port or a row whose cell
// count differs from the header's, while a repeated port is reported at the later row's port
// column.
TEST(RadioTable, AMisshapenTableIsRefusedBeforeAnyValue) {
    const struct {
        const char* csv;
        int line;
        int column;
        const char* words;
    } cases[] = {
        {"dtmf.self_ID\r\n1\r\n", 1, 0, "port"},
        {"port,dtmf.self_ID,dtmf.self_ID\r\na,1,2\r\n", 1, 3, "twice"},
        {"port,dtmf.self_ID\r\na,1\r\na,2\r\n", 3, 1, "row already"},
        {"port,dtmf.self_ID\r\na,1,2\r\n", 2, 0, "cells"},
        {"port,dtmf.self_ID\r\n,1\r\n", 2, 1, "no port"},
        {"port,dtmf.self_ID\r\n", 1, 0, "no radio"},
        {"", 1, 0, "empty"},
    };
    for (const auto& c : cases) {
        const RadioTable t = ParseRadioTable(c.csv);
        ASSERT_FALSE(t.Ok()) << c.csv;
        EXPECT_EQ(t.problems[0].line, c.line) << c.csv;
        EXPECT_EQ(t.problems[0].column, c.column) << c.csv;
        EXPECT_NE(t.problems[0].message.find(c.words), std::string::npos)
            << c.csv << ": " << t.problems[0].message;
    }
}

} // namespace
} // namespace vmr::text
