// The printed channel list: which channels it holds, their texts as the
// channel table shows them, and how the rows and columns fit the pages.
#include "ChannelFormFixture.h"

#include "editors/channels/ChannelListPrint.h"
#include "editors/channels/ProgramForm.h"

#include <gtest/gtest.h>

namespace vmr {

namespace ch = layout::channel;
namespace {

using testing::LoadStartUpState;
using Row = std::vector<std::string>;

// Collects the first cell of each row, which holds the channel number as text. Each row must have
// at least one cell.
std::vector<std::string> Numbers(const ChannelList& list) {
    std::vector<std::string> numbers;
    for (const Row& row : list.rows) numbers.push_back(row.front());
    return numbers;
}

// Each test starts from the start-up state: Default.dat loaded and seeded, with the band enables
// recomputed. Channel 1 therefore already holds a record before any test writes to the image.
class ChannelListTest : public ::testing::Test {
protected:
    void SetUp() override { LoadStartUpState(ctx); }
    AppContext ctx;
};

TEST_F(ChannelListTest, HoldsTheChannelsInUseInChannelOrder) {
    // Channel 1 as loaded, 800 and 3 created, 2 filled and cleared again.
    for (int n : {800, 3, 2})
        FillDefaultRecord(ctx.image, RecordOffset(n), 14500000, ctx.bandLimits);
    // Writing the default record with rx 0 makes channel 2 empty again, so it drops out of the
    // list while 3 and 800 stay.
    FillDefaultRecord(ctx.image, RecordOffset(2), 0, ctx.bandLimits);
    EXPECT_EQ(Numbers(BuildChannelList(ctx)), Row({"1", "3", "800"}));

    // The varied bank: channel 1 and sixty channels 13 apart.
    testing::FillVariedChannels(ctx.image, ctx.bandLimits);
    // The varied channels are 2 + 13·i for i = 0..59, which is 2, 15, …, 769. Channels 3 and 800
    // are cleared so that only channel 1 and those sixty remain, giving 61 rows.
    for (int n : {3, 800}) FillDefaultRecord(ctx.image, RecordOffset(n), 0, ctx.bandLimits);
    const ChannelList list = BuildChannelList(ctx);
    ASSERT_EQ(list.rows.size(), 61u);
    // Row k for k ≥ 1 is channel 2 + 13·(k−1). Row 30 is 2 + 13·29 = 379 and row 60 is 2 + 13·59 =
    // 769.
    EXPECT_EQ(list.rows[1][0], "2");
    EXPECT_EQ(list.rows[30][0], "379");
    EXPECT_EQ(list.rows[60][0], "769");
}

// An empty channel 1 is still listed, and its Rx cell is not blank because the row is filled the
// way the channel table fills it. No other channel is in use, so there is exactly one row.
TEST_F(ChannelListTest, EmptyChannelOneIsListedAsTheTableFillsIt) {
    FillDefaultRecord(ctx.image, RecordOffset(1), 0, ctx.bandLimits);
    const ChannelList list = BuildChannelList(ctx);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0][0], "1");
    EXPECT_FALSE(list.rows[0][ProgramForm::kColRx].empty());
}

TEST_F(ChannelListTest, RowTextsAndHeadersAreTheTables) {
    FillDefaultRecord(ctx.image, RecordOffset(5), 14500000, ctx.bandLimits);
    {
        ChannelRecord rec(ctx.image, RecordOffset(5));
        rec.SetTxFreq(14560000);
        rec.Set(ch::kDecodeType, 3);
        rec.SetCtcss(1230);
        rec.SetDcs(754);
        rec.Set(ch::kDcsPolarity, 2);
        rec.Set(ch::kPower, 1);
        rec.Set(ch::kScan, 2);
        rec.Set(ch::kBandwidth, 2);
        rec.Set(ch::kOptionSignaling, 3);
        rec.SetName("REP 12");
    }
    // Row 0 is channel 1 from the loaded default data, so channel 5 is row 1.
    const ChannelList list = BuildChannelList(ctx);
    EXPECT_EQ(list.headers,
              Row({"CH", "Rx Freq", "Tx Freq", "Decode Type", "CTCSS", "DCS", "DCS Polarity",
                   "Power", "Scan", "Bandwidth", "Signaling", "Name"}));
    EXPECT_EQ(list.columnTwips, std::vector<int>({500, 1100, 1100, 1200, 900, 1000, 1400, 1000, 900,
                                                  1000, 1000, 1100}));
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[1],
              Row({"5", "145.00000", "145.60000", "Dcs Codec", "123.0", "754", "Encode Invert",
                   "Middle 2", "Priority", "Narrow", "DTMF", "REP 12"}));

    // Every row is the table's row, cell for cell.
    testing::FillVariedChannels(ctx.image, ctx.bandLimits);
    // The form must be refreshed from the image before its cells are read. Every printed row is
    // then compared cell by cell against the table's cells for the same channel.
    ProgramForm form(ctx);
    form.RefreshFromImage();
    for (const Row& row : BuildChannelList(ctx).rows) {
        const int n = std::stoi(row[0]);
        for (int c = 0; c < ProgramForm::kColumns; ++c)
            EXPECT_EQ(row[static_cast<std::size_t>(c)], form.Cell(n, c)) << n << " " << c;
    }
}

// SplitChannelPages yields {first row, row count} per page. Zero rows still give one empty page
// for the header, and a page size of zero or less falls back to one row per page.
TEST(ChannelListPages, SplitAtTheEdges) {
    using P = ChannelListPage;
    struct Case {
        std::size_t rows;
        int perPage;
        std::vector<P> pages;
    };
    const Case cases[] = {
        {0, 40, {{0, 0}}},                        // the header row alone
        {1, 40, {{0, 1}}},                        //
        {40, 40, {{0, 40}}},                      // exactly a page full
        {41, 40, {{0, 40}, {40, 1}}},             // one more
        {120, 40, {{0, 40}, {40, 40}, {80, 40}}}, //
        {3, 0, {{0, 1}, {1, 1}, {2, 1}}},         // no room still prints a row a page
        {2, -5, {{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitChannelPages(c.rows, c.perPage), c.pages) << c.rows << " / " << c.perPage;
}

// ScaleColumnWidths divides the width in proportion to the twips. Negative twips count as zero,
// all-zero twips or a zero width give zeros, and the rounding remainder goes into the columns so
// the sum matches the width. For example, {1,1,1} over 100 gives 33, 33, 34.
TEST(ChannelListPages, ColumnsScaleToTheWidthExactly) {
    struct Case {
        std::vector<int> twips;
        int width;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {{500, 1000, 500}, 2000, {500, 1000, 500}},
        {{500, 1000, 500}, 1000, {250, 500, 250}},
        {{1, 1, 1}, 100, {33, 33, 34}}, // the rounding is not lost
        {{0, -3, 100}, 50, {0, 0, 50}},
        {{0, 0}, 50, {0, 0}},
        {{100, 100}, 0, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleColumnWidths(c.twips, c.width), c.widths) << c.width;

    // An uneven width like 4321 on the real column table checks that no width is lost to rounding.
    const std::vector<int> table(ProgramForm::kColumnTwips.begin(),
                                 ProgramForm::kColumnTwips.end());
    const std::vector<int> widths = ScaleColumnWidths(table, 4321);
    int sum = 0;
    for (int w : widths) sum += w;
    EXPECT_EQ(sum, 4321);
}

} // namespace
} // namespace vmr
