// Channel lists as CSV: the field reader and writer, the mapping of the columns
// onto the channel record both ways, the rows refused, and the round trips.
#include "ChannelFormFixture.h"

#include "app/Document.h"
#include "codeplug/ChannelCsv.h"
#include "editors/channels/ProgramForm.h"

#include <gtest/gtest.h>

namespace vmr {

namespace ch = layout::channel;
namespace {

using testing::LoadStartUpState;

// Every row list in ChannelCsvTest gets this header in front. An export starts with it too, so
// ExportedRow strips exactly its length.
const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

TEST(CsvFieldsTest, ParseQuotedFieldsLineEndsAndMark) {
    struct Case {
        std::string text;
        std::vector<std::vector<std::string>> fields;
        std::vector<int> lines;
    };
    // Each case lists the records and the line each one starts on. CRLF and LF both end a row, and
    // a leading UTF-8 byte-order mark is dropped. Doubled quotes inside quotes stand for one
    // quote. A quoted line break stays in the field, so the next record starts two lines on. An
    // empty line is one record with one empty field.
    const Case cases[] = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"\xEF\xBB\xBF"
         "a,,\n",
         {{"a", "", ""}},
         {1}},
        {"\"x,y\",\"say \"\"hi\"\"\"\n2", {{"x,y", "say \"hi\""}, {"2"}}, {1, 2}},
        {"\"two\r\nlines\",z\r\nnext\r\n", {{"two\r\nlines", "z"}, {"next"}}, {1, 3}},
        {"\n\na\n", {{""}, {""}, {"a"}}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const csv::Parsed p = csv::Parse(c.text);
        ASSERT_EQ(p.records.size(), c.fields.size()) << c.text;
        EXPECT_FALSE(p.unterminated);
        for (std::size_t i = 0; i < p.records.size(); ++i) {
            EXPECT_EQ(p.records[i].fields, c.fields[i]) << c.text;
            EXPECT_EQ(p.records[i].line, c.lines[i]) << c.text;
        }
    }
    // A quote never closed is reported with the line it opened on, and the record before it is
    // kept.
    const csv::Parsed open = csv::Parse("a\n\"b,c\nd");
    ASSERT_TRUE(open.unterminated);
    EXPECT_EQ(open.unterminated->line, 2);
    EXPECT_EQ(open.records.size(), 1u);
}

TEST(CsvFieldsTest, WriterQuotesOnlyWhatNeedsItAndReadsBack) {
    const std::vector<std::string> fields = {"plain", "a,b", "q\"q", "l\nf", "", " sp ", "t\t"};
    const std::string line = csv::Line(fields);
    // Only fields with a comma, quote, line break, edge space or tab are quoted. An empty field
    // stays bare and the line ends in CRLF.
    EXPECT_EQ(line, "plain,\"a,b\",\"q\"\"q\",\"l\nf\",,\" sp \",\"t\t\"\r\n");
    const csv::Parsed p = csv::Parse(line);
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_EQ(p.records[0].fields, fields);
}

class ChannelCsvTest : public ::testing::Test {
protected:
    void SetUp() override { LoadStartUpState(ctx); }

    ChannelRecordView Rec(Bank bank, int loc) const {
        return ChannelRecordView(ctx.image, BankRecordOffset(bank, loc));
    }
    // Plans and applies a list; returns the plan.
    CsvImportPlan Import(const std::string& rows, Bank bank = Bank::A) {
        CsvImportPlan plan = PlanChannelImport(ctx.image, ctx.bandLimits, bank, kHeader + rows);
        ApplyChannelImport(ctx.image, ctx.bandLimits, bank, plan);
        return plan;
    }
    // The exported line of one location, without its line end.
    std::string ExportedRow(int loc, Bank bank = Bank::A) const {
        // Exports one location, then cuts off the header by its length and the final two-byte
        // CRLF.
        std::string out = ExportChannelsCsv(ctx.image, bank, {loc});
        out = out.substr(kHeader.size());
        return out.substr(0, out.size() - 2);
    }
    // Resets each record of the bank with FillDefaultRecord at frequency 0, then sets its offset
    // to kOffset760.
    void EmptyBank(Bank bank) {
        for (int n = 1; n <= kChannelsPerBank; ++n) {
            const std::size_t at = BankRecordOffset(bank, n);
            FillDefaultRecord(ctx.image, at, 0, ctx.bandLimits);
            ChannelRecord(ctx.image, at).SetOffsetFreq(kOffset760);
        }
    }

    AppContext ctx;
};

// Each row imported gives the record fields, and the record exports as the
// canonical form of the row.
TEST_F(ChannelCsvTest, ColumnsMapOntoTheRecordBothWays) {
    struct Case {
        std::string row;
        // rx and tx are in 10 Hz units, so 14560000 is 145.6 MHz. Read off the cases below:
        // direction 0 is none, 1 minus, 2 plus and 3 split or off. Decode 0 is none, 1 Tone, 2
        // TSQL and 3 DTCS. Power 3 is High, 2 Middle 1 and 0 Low.
        int rx, tx, direction, offset, decode, ctcss, dcs, polarity, bandwidth, am, step, scan,
            power;
        std::string name;
        std::string exported;
    };
    // Export gives the canonical form. A blank cross mode becomes Tone->Tone, and 145.0037 snaps
    // to 145.000000. Cross with a Tone->Tone mode becomes TSQL (decode 2), while Cross with Tone->
    // becomes Tone (decode 1) with rToneFreq's 67.0.
    const Case cases[] = {
        // A repeater: minus shift, transmit tone.
        {"5,RPT1,145.600000,-,0.600000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,",
         14560000, 14500000, 1, 60000, 1, 885, 23, 0, 0, 0, 6, 0, 3, "RPT1",
         "5,RPT1,145.600000,-,0.600000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        // Plus shift, tone squelch from cToneFreq when rToneFreq has none, narrow,
        // skipped, low power.
        {"6,UHF,430.125000,+,7.600000,TSQL,,123.0,023,NN,023,Tone->Tone,NFM,25.00,S,Low,,,,,",
         43012500, 43772500, 2, 760000, 2, 1230, 23, 0, 2, 0, 9, 1, 0, "UHF",
         "6,UHF,430.125000,+,7.600000,TSQL,123.0,123.0,023,NN,023,Tone->Tone,NFM,25.00,S,Low,,,,,"},
        // A split and a DCS code with inverted receive polarity, priority scan.
        {"7,SPL,145.500000,split,146.100000,DTCS,100.0,100.0,754,NR,754,,FM,12.50,P,Middle 1,,,,,",
         14550000, 14610000, 3, 60000, 3, 1000, 754, 1, 0, 0, 6, 2, 2, "SPL",
         "7,SPL,145.500000,split,146.100000,DTCS,100.0,100.0,754,NR,754,Tone->Tone,FM,12.50,P,"
         "Middle 1,,,,,"},
        // Transmit off; an air band channel in AM; 8.33 kHz step.
        {"8,TWR,118.008330,off,0.600000,,100.0,100.0,023,RR,023,,AM,8.33,,Low,,,,,", 11800833, 0, 3,
         60000, 0, 1000, 23, 3, 0, 1, 4, 0, 0, "TWR",
         "8,TWR,118.008330,off,0.600000,,100.0,100.0,023,RR,023,Tone->Tone,AM,8.33,,Low,,,,,"},
        // Cross modes the radio serves with its one tone; a frequency snapped as typed.
        {"9,,145.003700,,,Cross,67.0,67.0,,,,Tone->Tone,,,,,,,,,", 14500000, 14500000, 0, 60000, 2,
         670, 23, 0, 0, 0, 6, 0, 3, "",
         "9,,145.000000,,0.600000,TSQL,67.0,67.0,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {"10,,145.000000,,,Cross,67.0,88.5,,RN,,Tone->,,,,,,,,,", 14500000, 14500000, 0, 60000, 1,
         670, 23, 2, 0, 0, 6, 0, 3, "",
         "10,,145.000000,,0.600000,Tone,67.0,67.0,023,RN,023,Tone->Tone,FM,12.50,,High,,,,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const CsvImportPlan plan = Import(c.row + "\r\n");
        ASSERT_TRUE(plan.refused.empty()) << plan.refused[0].reason;
        const int loc = AtoI(c.row);
        const ChannelRecordView r = Rec(Bank::A, loc);
        EXPECT_EQ(r.RxFreq(), c.rx);
        // A record with transmit off counts as tx 0, as in the air-band case.
        EXPECT_EQ(r.HasTx() ? r.TxFreq() : 0, c.tx);
        EXPECT_EQ(r.Get(ch::kOffsetDirection), c.direction);
        EXPECT_EQ(r.OffsetFreq(), c.offset);
        EXPECT_EQ(r.Get(ch::kDecodeType), c.decode);
        EXPECT_EQ(r.Ctcss(), c.ctcss);
        EXPECT_EQ(r.Dcs(), c.dcs);
        EXPECT_EQ(r.Get(ch::kDcsPolarity), c.polarity);
        EXPECT_EQ(r.Get(ch::kBandwidth), c.bandwidth);
        EXPECT_EQ(r.Get(ch::kAm), c.am);
        EXPECT_EQ(r.Get(ch::kStep), c.step);
        EXPECT_EQ(r.Get(ch::kScan), c.scan);
        EXPECT_EQ(r.Get(ch::kPower), c.power);
        EXPECT_EQ(r.Name(), c.name);
        EXPECT_EQ(ExportedRow(loc), c.exported);
    }
}

// An imported value ends up as the same value typed into the channel table.
TEST_F(ChannelCsvTest, ImportStoresWhatTypingTheRowStores) {
    // Both frequencies lie between channel steps, so import and typing must snap them to the same
    // stored values.
    Import("12,AB-1,145.003700,,,,,,,,,,,,,Middle 2,,,,,\r\n13,,118.008300,,,,,,,,,,,,,,,,,,\r\n");

    AppContext typed;
    LoadStartUpState(typed);
    ProgramForm form(typed);
    form.RefreshFromImage();
    // Types text into one cell through the editor its column opens: the frequency box, the name
    // box, or a list chosen by its text. CommitEditor then stores the value in the form.
    const auto type = [&form](int row, int col, const std::string& text) {
        form.currentRow = row;
        form.currentCol = col;
        form.BeginEdit();
        if (form.ActiveEditor() == ProgramForm::Editor::Freq)
            form.freqEdit.text = text;
        else if (form.ActiveEditor() == ProgramForm::Editor::Name)
            form.nameEdit.text = text;
        else
            SelectText(form.listEdit, text);
        form.CommitEditor();
    };
    type(12, ProgramForm::kColRx, "145.0037");
    type(12, ProgramForm::kColName, "AB-1");
    type(12, ProgramForm::kColPower, "Middle 2");
    type(13, ProgramForm::kColRx, "118.0083");
    form.CommitToImage();
    // Each record must match byte for byte over its kRecordSize bytes.
    for (int n : {12, 13})
        EXPECT_TRUE(std::equal(typed.image.data() + RecordOffset(n),
                               typed.image.data() + RecordOffset(n) + kRecordSize,
                               ctx.image.data() + RecordOffset(n)))
            << "channel " << n;
    // The pass ran: channel 12's bit is in the presence map.
    EXPECT_TRUE(MapBit(ctx.image, kBankAMaps.presence, 12));
}

TEST_F(ChannelCsvTest, BadRowsAreRefusedWithLineAndReason) {
    const std::string rows = "1a,,145.0,,,,,,,,,,,,,,,,,,\r\n"                  // line 2
                             "801,,145.0,,,,,,,,,,,,,,,,,,\r\n"                 // 3
                             "0,,145.0,,,,,,,,,,,,,,,,,,\r\n"                   // 4
                             "20,,1.0,,,,,,,,,,,,,,,,,,\r\n"                    // 5
                             "21,,14x.5,,,,,,,,,,,,,,,,,,\r\n"                  // 6
                             "22,,145.0,,,Tone,88.6,,,,,,,,,,,,,,\r\n"          // 7
                             "23,,145.0,,,DTCS,,,999,,,,,,,,,,,,\r\n"           // 8
                             "24,,145.0,,,Sql,,,,,,,,,,,,,,,\r\n"               // 9
                             "25,,145.0,-,,,,,,,,,,,,,,,,,\r\n"                 // 10
                             "26,,145.0,+,600.0,,,,,,,,,,,,,,,,\r\n"            // 11
                             "27,,145.0,split,1.0,,,,,,,,,,,,,,,,\r\n"          // 12
                             "28,,145.0,,,,,,,,,,WFM,,,,,,,,\r\n"               // 13
                             "29,,145.0,,,,,,,,,,,,X,,,,,,\r\n"                 // 14
                             "30,,145.0,,,,,,,,,,,,,5W,,,,,\r\n"                // 15
                             "31,,145.0,,,Cross,,,023,,023,DTCS->,,,,,,,,,\r\n" // 16
                             "32,,145.0,,,,,,,,,,,,,,,,,,\r\n"                  // 17 good
                             "32,,146.0,,,,,,,,,,,,,,,,,,\r\n"                  // 18
                             ",,146.0,,,,,,,,,,,,,,,,,,\r\n";                   // 19
    const CsvImportPlan plan =
        PlanChannelImport(ctx.image, ctx.bandLimits, Bank::A, kHeader + rows);
    const std::pair<int, std::string> expected[] = {
        {2, "location \"1a\" is not a whole number"},
        {3, "location 801 outside 1..800 of the bank"},
        {4, "location 0 outside 1..800 of the bank"},
        {5, "frequency 1.0 MHz lies outside every band"},
        {6, "bad number \"14x.5\" for the frequency"},
        {7, "unknown tone \"88.6\" in rToneFreq"},
        {8, "unknown DCS code \"999\" in DtcsCode"},
        {9, "unknown tone mode \"Sql\""},
        {10, "duplex \"-\" without an offset"},
        {11, "offset 600.0 MHz above the largest, 50.00000 MHz"},
        {12, "transmit frequency 1.00000 MHz lies outside every band"},
        {13, "mode \"WFM\" is not one the radio has"},
        {14, "unknown Skip \"X\""},
        {16, "cross mode \"DTCS->\" is not one the radio can use"},
        {18, "location 32 already given on line 17"},
        {19, "no location"},
    };
    ASSERT_EQ(plan.refused.size(), std::size(expected));
    for (std::size_t i = 0; i < plan.refused.size(); ++i) {
        EXPECT_EQ(plan.refused[i].line, expected[i].first);
        EXPECT_EQ(plan.refused[i].reason, expected[i].second);
    }
    // A power in watts is a note, not a refusal.
    ASSERT_EQ(plan.records.size(), 2u);
    // Only locations 30 and 32 are planned.
    EXPECT_EQ(plan.records[0].location, 30);
    EXPECT_EQ(plan.records[1].location, 32);
    // Planning changes nothing.
    EXPECT_TRUE(Rec(Bank::A, 32).IsEmpty());

    // File-wide problems give one refusal and no records: no header, a header without a Location
    // column, or a quote left open.
    const std::pair<std::string, std::string> broken[] = {
        {"", "the file holds no header row"},
        {"Name,Frequency\r\nA,145.0\r\n", "the header has no Location column"},
        {kHeader + "40,\"open,145.0\r\n",
         "a quoted field is not closed before the end of the file"},
    };
    for (const auto& [text, reason] : broken) {
        const CsvImportPlan p = PlanChannelImport(ctx.image, ctx.bandLimits, Bank::A, text);
        ASSERT_EQ(p.refused.size(), 1u) << text;
        EXPECT_EQ(p.refused[0].reason, reason);
        EXPECT_TRUE(p.records.empty());
    }
}

TEST_F(ChannelCsvTest, HeaderOrderIsFreeUnknownColumnsIgnoredMissingOnesDefaulted) {
    const std::string text = "\xEF\xBB\xBF"
                             "Extra,Frequency,Location,Name\n"
                             "zz,145.5,3,\"A,B\"\n"
                             "zz,435.0,4,lower\n";
    const CsvImportPlan p = PlanChannelImport(ctx.image, ctx.bandLimits, Bank::A, text);
    ASSERT_TRUE(p.refused.empty());
    ApplyChannelImport(ctx.image, ctx.bandLimits, Bank::A, p);
    EXPECT_EQ(Rec(Bank::A, 3).RxFreq(), 14550000);
    EXPECT_EQ(Rec(Bank::A, 3).Name(), "AB");
    EXPECT_EQ(Rec(Bank::A, 4).Name(), "lower");
    // The defaults of a new channel of its band: offset 7.6 MHz in the 450M band.
    EXPECT_EQ(Rec(Bank::A, 4).OffsetFreq(), kOffset760);
    EXPECT_EQ(Rec(Bank::A, 4).Get(ch::kPower), 3);
    // The name's dropped comma is reported.
    ASSERT_FALSE(p.notes.empty());
    const bool named = std::any_of(p.notes.begin(), p.notes.end(), [](const CsvNote& n) {
        return n.line == 2 && n.text == "name \"A,B\" is stored as \"AB\"";
    });
    EXPECT_TRUE(named);
}

// The first channel of each bank keeps a frequency of a transmit band, as in the table.
TEST_F(ChannelCsvTest, FirstChannelRulesInBothBanks) {
    // In both banks, location 1 keeps its receive frequency while taking the row's name. Location
    // 2 takes the row's frequency as given.
    for (Bank bank : {Bank::A, Bank::B}) {
        const int before = Rec(bank, 1).RxFreq();
        ASSERT_NE(TxClassOf(ctx.bandLimits, before), -1);
        const CsvImportPlan plan = Import("1,AIR,118.000000,,,,,,,,,,AM,,,,,,,,\r\n", bank);
        EXPECT_TRUE(plan.refused.empty());
        EXPECT_EQ(Rec(bank, 1).RxFreq(), before);
        EXPECT_EQ(Rec(bank, 1).Name(), "AIR");
        Import("2,B2,146.000000,,,,,,,,,,,,,,,,,,\r\n", bank);
        EXPECT_EQ(Rec(bank, 2).RxFreq(), 14600000);
    }
    // Bank B's records are its own.
    EXPECT_EQ(Rec(Bank::B, 2).Name(), "B2");
    EXPECT_EQ(ExportedRow(2, Bank::B).substr(0, 19), "2,B2,146.000000,,0.");
}

TEST_F(ChannelCsvTest, ImportReportsWhatTheListCannotHold) {
    // Channel 50 already holds a scrambler and PTT ID 2, which a list cannot carry, so importing
    // over it is reported as a loss.
    FillDefaultRecord(ctx.image, RecordOffset(50), 14500000, ctx.bandLimits);
    ChannelRecord(ctx.image, RecordOffset(50)).SetFlag(ch::kScrambler, true);
    ChannelRecord(ctx.image, RecordOffset(50)).Set(ch::kPttId, 2);
    const CsvImportPlan plan =
        PlanChannelImport(ctx.image, ctx.bandLimits, Bank::A,
                          kHeader + "50,,145.0,,,DTCS,,,023,,025,,,,,,hello,,,,\r\n");
    std::vector<std::string> texts;
    for (const CsvNote& n : plan.notes) texts.push_back(std::to_string(n.line) + ":" + n.text);
    const std::vector<std::string> expected = {
        "0:fields a channel list cannot hold take their defaults: beat shift, reverse backup, "
        "display type, scrambler, compander, emphasis, SQL mode, reverse, talk around, busy lock, "
        "option signalling, signal decode, PTT ID, transmit stop",
        "2:one DCS code serves both directions: receive code 025 is replaced by 023",
        "2:Comment is not stored",
        "2:channel 50 loses its scrambler, PTT ID",
    };
    EXPECT_EQ(texts, expected);
    const std::string summary = ImportSummaryText(plan, Bank::A);
    // The summary's first line counts the channels. Refused rows and notes follow, each note
    // indented two spaces with its line.
    EXPECT_EQ(summary.substr(0, summary.find('\n')), "1 channel to import into bank A.");
    EXPECT_NE(summary.find("No row refused."), std::string::npos);
    EXPECT_NE(summary.find("  line 2: Comment is not stored\n"), std::string::npos);

    const CsvImportPlan bad =
        PlanChannelImport(ctx.image, ctx.bandLimits, Bank::B, kHeader + "900,,145.0\r\n");
    // With only a refused row, the summary reads 0 channels, one refused row and its reason.
    EXPECT_EQ(ImportSummaryText(bad, Bank::B),
              "0 channels to import into bank B.\n1 row refused:\n"
              "  line 2: location 900 outside 1..800 of the bank\n");
}

std::string Hex(const RadioImage& image, std::size_t at) {
    std::string out;
    // Upper-case hex pairs, each followed by a space, so a failing compare shows which byte of the
    // record differs.
    for (std::size_t i = 0; i < kRecordSize; ++i) {
        static const char* hex = "0123456789ABCDEF";
        out += hex[image[at + i] >> 4];
        out += hex[image[at + i] & 15];
        out += ' ';
    }
    return out;
}

// Channels whose every field the list can hold: those of FillVariedChannels with
// the other fields at their defaults.
void FillExpressibleChannels(RadioImage& image, const BandLimitCache& cache) {
    // Copies, for every used record but channel 1, the fields a list cannot carry from a default
    // record at the same receive frequency.
    testing::FillVariedChannels(image, cache);
    RadioImage defaults{};
    for (int n = 1; n <= kChannelsPerBank; ++n) {
        ChannelRecord rec(image, RecordOffset(n));
        if (rec.IsEmpty() || n == 1) continue;
        FillDefaultRecord(defaults, 0, rec.RxFreq(), cache);
        const ChannelRecordView d(defaults, 0);
        for (const layout::FieldDef& f :
             {ch::kBeatShift, ch::kReverseBackup, ch::kDisplayType, ch::kScrambler, ch::kCompander,
              ch::kEmphasis, ch::kSqlMode, ch::kReverse, ch::kTalkAround, ch::kBusyLock,
              ch::kOptionSignaling, ch::kSignalDecode, ch::kPttId})
            rec.Set(f, d.Get(f));
        // Bandwidth 1, any bandwidth on an AM record, and the offset of a split record are set to
        // what an import gives back, so the re-import can match byte for byte.
        if (rec.Get(ch::kBandwidth) == 1 || rec.Flag(ch::kAm)) rec.Set(ch::kBandwidth, 0);
        if (rec.Get(ch::kOffsetDirection) == 3) rec.SetOffsetFreq(d.OffsetFreq());
    }
}

TEST_F(ChannelCsvTest, RoundTrips) {
    testing::FillVariedChannels(ctx.image, ctx.bandLimits);
    FinaliseImage(ctx.image, ctx.bandLimits);
    const std::string first = ExportChannelsCsv(ctx.image, Bank::A);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 62); // header, channel 1, 60 more

    // Export -> import -> export gives the same file.
    const CsvImportPlan plan = PlanChannelImport(ctx.image, ctx.bandLimits, Bank::A, first);
    EXPECT_TRUE(plan.refused.empty());
    // 61 records: channel 1 and 60 others.
    EXPECT_EQ(plan.records.size(), 61u);
    ApplyChannelImport(ctx.image, ctx.bandLimits, Bank::A, plan);
    EXPECT_EQ(ExportChannelsCsv(ctx.image, Bank::A), first);

    // Export -> import over an emptied bank gives the same records.
    AppContext fresh;
    LoadStartUpState(fresh);
    FillExpressibleChannels(fresh.image, fresh.bandLimits);
    FinaliseImage(fresh.image, fresh.bandLimits);
    const RadioImage original = fresh.image;
    const std::string list = ExportChannelsCsv(fresh.image, Bank::A);
    // Empties channels 2 to 800, leaving channel 1 as it is.
    for (int n = 2; n <= kChannelsPerBank; ++n)
        testing::WriteEmptyRowRecord(fresh.image, n, fresh.bandLimits);
    FinaliseImage(fresh.image, fresh.bandLimits);
    const CsvImportPlan again = PlanChannelImport(fresh.image, fresh.bandLimits, Bank::A, list);
    EXPECT_TRUE(again.refused.empty());
    ApplyChannelImport(fresh.image, fresh.bandLimits, Bank::A, again);
    for (int n = 1; n <= kChannelsPerBank; ++n) {
        const std::size_t at = RecordOffset(n);
        // Locations empty in the original must stay empty, and the rest must match byte for byte.
        if (ChannelRecordView(original, at).IsEmpty()) {
            EXPECT_TRUE(ChannelRecordView(fresh.image, at).IsEmpty()) << "channel " << n;
            continue;
        }
        EXPECT_EQ(Hex(fresh.image, at), Hex(original, at)) << "channel " << n;
    }
}

// An export imported into the codeplug it came from changes no byte, and
// exports again as the same text: a transmit frequency snapped away from
// receive +- offset (exported as a split), names with spaces at either end or
// that a spreadsheet would take for a formula, fields the list cannot hold.
TEST_F(ChannelCsvTest, ExportImportExportIsAFixedPoint) {
    testing::FillVariedChannels(ctx.image, ctx.bandLimits);
    // Puts a default 145 MHz channel where none is, then gives it the name.
    const auto set = [&](int n, const char* name) {
        if (ChannelRecordView(ctx.image, RecordOffset(n)).IsEmpty())
            FillDefaultRecord(ctx.image, RecordOffset(n), 14500000, ctx.bandLimits);
        ChannelRecord(ctx.image, RecordOffset(n)).SetName(name);
    };
    set(2, " AB ");
    set(3, "+12");
    set(4, "-5 DB");
    set(5, "  ");
    {
        ChannelRecord rec(ctx.image, RecordOffset(6));
        FillDefaultRecord(ctx.image, RecordOffset(6), 14500000, ctx.bandLimits);
        // With an offset of 60006 and a plus shift, 14500000 + 60006 is not 14560000, so transmit
        // is not receive plus offset and the channel exports as a split.
        rec.SetOffsetFreq(60006);
        rec.Set(ch::kOffsetDirection, 2);
        rec.SetTxFreq(14560000);
        rec.Set(ch::kScrambler, 1);
    }
    FinaliseImage(ctx.image, ctx.bandLimits);
    for (const Bank bank : {Bank::A, Bank::B}) {
        SCOPED_TRACE(bank == Bank::A ? "bank A" : "bank B");
        const RadioImage before = ctx.image;
        const std::string first = ExportChannelsCsv(ctx.image, bank);
        const CsvImportPlan plan = PlanChannelImport(ctx.image, ctx.bandLimits, bank, first);
        EXPECT_TRUE(plan.refused.empty());
        ApplyChannelImport(ctx.image, ctx.bandLimits, bank, plan);
        // No byte may change, and ASSERT stops at the first byte that does.
        for (std::size_t i = 0; i < kImageSize; ++i)
            ASSERT_EQ(ctx.image[i], before[i]) << "byte 0x" << std::hex << i;
        EXPECT_EQ(ExportChannelsCsv(ctx.image, bank), first);
    }
    // Edge spaces force quotes. A leading + or - gets a ' guard, which the import removes again.
    EXPECT_EQ(ExportedRow(2).substr(0, 9), "2,\" AB \",");
    EXPECT_EQ(ExportedRow(3).substr(0, 7), "3,'+12,");
    EXPECT_EQ(ExportedRow(4).substr(0, 9), "4,'-5 DB,");
    EXPECT_EQ(ExportedRow(6).substr(0, 42), "6,,145.000000,split,145.600000,,100.0,100.");
    // The guard comes off on import, also into an empty location.
    Import("40,'+12,145.0\r\n41,'=X,145.0\r\n");
    EXPECT_EQ(Rec(Bank::A, 40).Name(), "+12");
    // '=X is stored as X.
    EXPECT_EQ(Rec(Bank::A, 41).Name(), "X");
}

// A list from another tool: powers in watts, tone squelch with its tone in
// rToneFreq, columns in that tool's order.
TEST_F(ChannelCsvTest, AListInWattsAndItsTones) {
    const std::string list =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
        "20,RPT,145.600000,-,0.600000,Tone,88.5,88.5,023,NN,FM,12.50,,50W,,,,,\r\n"
        "21,HAND,145.500000,,0.000000,,88.5,88.5,023,NN,FM,12.50,,5.0W,,,,,\r\n"
        "22,LOW,146.520000,,0.000000,,88.5,88.5,023,NN,FM,12.50,,0.5W,,,,,\r\n"
        "23,MID,433.500000,,0.000000,TSQL,100.0,88.5,023,NN,FM,12.50,,20 W,,,,,\r\n"
        "24,ODD,433.525000,,0.000000,TSQL,,123.0,023,NN,FM,12.50,,Turbo,,,,,\r\n";
    const CsvImportPlan plan = PlanChannelImport(ctx.image, ctx.bandLimits, Bank::A, list);
    ASSERT_TRUE(plan.refused.empty()) << plan.refused[0].reason;
    ApplyChannelImport(ctx.image, ctx.bandLimits, Bank::A, plan);
    // 50W and the unknown Turbo give power 3 (High), 5.0W and 0.5W give 0 (Low), and 20 W gives 2
    // (Middle 1).
    const std::pair<int, int> powers[] = {{20, 3}, {21, 0}, {22, 0}, {23, 2}, {24, 3}};
    for (const auto& [loc, power] : powers) EXPECT_EQ(Rec(Bank::A, loc).Get(ch::kPower), power);
    // TSQL uses rToneFreq 100.0 and drops cToneFreq. With rToneFreq empty, cToneFreq 123.0 is
    // used.
    EXPECT_EQ(Rec(Bank::A, 23).Ctcss(), 1000);
    EXPECT_EQ(Rec(Bank::A, 23).Get(ch::kDecodeType), 2);
    EXPECT_EQ(Rec(Bank::A, 24).Ctcss(), 1230);
    std::vector<std::string> texts;
    for (const CsvNote& n : plan.notes)
        if (n.line != 0) texts.push_back(std::to_string(n.line) + ":" + n.text);
    const std::vector<std::string> expected = {
        "2:power 50W is stored as \"High\" (50W)",
        "3:power 5.0W is stored as \"Low\" (5W)",
        "4:power 0.5W is stored as \"Low\" (5W)",
        "5:one tone serves both directions: cToneFreq 88.5 is dropped, the channel uses 100.0",
        "5:power 20 W is stored as \"Middle 1\" (25W)",
        "6:unknown power \"Turbo\": the channel takes the default",
    };
    EXPECT_EQ(texts, expected);
}

// Locations are whole numbers of the bank; text from the list is shown with
// its control characters escaped; a UTF-16 list is named as such.
TEST_F(ChannelCsvTest, LocationsControlCharactersAndUtf16) {
    const std::string rows = "7.9,,145.0\r\n"
                             "1000000000,,145.0\r\n"
                             "99999999999999999999999,,145.0\r\n"
                             "-3,,145.0\r\n"
                             "9,,145.0,,,\x1B[2J\x07,\r\n"
                             "007,,145.0,,,,,,,,,,,,,\x1B]0;x\x07,\r\n";
    const CsvImportPlan plan =
        PlanChannelImport(ctx.image, ctx.bandLimits, Bank::A, kHeader + rows);
    // 7.9 and -3 are not whole numbers. 1000000000 and the 23-digit number are whole but out of
    // range, and are echoed as typed. The escape and bell bytes in the tone mode are shown as \x1B
    // and \x07.
    const std::pair<int, std::string> expected[] = {
        {2, "location \"7.9\" is not a whole number"},
        {3, "location 1000000000 outside 1..800 of the bank"},
        {4, "location 99999999999999999999999 outside 1..800 of the bank"},
        {5, "location \"-3\" is not a whole number"},
        {6, "unknown tone mode \"\\x1B[2J\\x07\""},
    };
    ASSERT_EQ(plan.refused.size(), std::size(expected));
    for (std::size_t i = 0; i < plan.refused.size(); ++i) {
        EXPECT_EQ(plan.refused[i].line, expected[i].first);
        EXPECT_EQ(plan.refused[i].reason, expected[i].second);
    }
    ASSERT_EQ(plan.records.size(), 1u);
    // 007 is location 7, so leading zeros are accepted.
    EXPECT_EQ(plan.records[0].location, 7);
    const std::string summary = ImportSummaryText(plan, Bank::A);
    // No raw escape byte reaches the summary, and the power note shows it escaped.
    EXPECT_EQ(summary.find('\x1B'), std::string::npos);
    EXPECT_NE(summary.find("unknown power \"\\x1B]0;x\\x07\""), std::string::npos) << summary;

    // Each character is widened to two bytes in the order its mark names: little-endian after FF
    // FE, big-endian after FE FF. Either way the whole list is refused.
    for (const std::string& bom : {std::string("\xFF\xFE"), std::string("\xFE\xFF")}) {
        std::string utf16 = bom;
        for (const char c : std::string("Location,Frequency\r\n1,145.0\r\n")) {
            utf16 += bom[0] == '\xFF' ? c : '\0';
            utf16 += bom[0] == '\xFF' ? '\0' : c;
        }
        const CsvImportPlan p = PlanChannelImport(ctx.image, ctx.bandLimits, Bank::A, utf16);
        ASSERT_EQ(p.refused.size(), 1u);
        EXPECT_EQ(p.refused[0].reason, "UTF-16: save the list as UTF-8");
        EXPECT_TRUE(p.records.empty());
    }
}

// A row longer than any channel list needs is refused with its line, and the
// list is read no further; the memory a list costs does not grow with it.
TEST_F(ChannelCsvTest, OverlongRowsAreRefusedByLine) {
    const std::string commas(1 << 20, ',');
    const std::string quoted = "\"" + std::string(70 * 1024, 'x') + "\"";
    for (const std::string& big : {commas, quoted, std::string(70 * 1024, 'y')}) {
        const std::string text = kHeader + "3,C,145.5\r\n4," + big + ",145.0\r\n5,E,145.5\r\n";
        const CsvImportPlan plan = PlanChannelImport(ctx.image, ctx.bandLimits, Bank::A, text);
        ASSERT_EQ(plan.refused.size(), 1u);
        EXPECT_EQ(plan.refused[0].line, 3);
        EXPECT_EQ(plan.refused[0].reason, "the row is longer than 64 KiB; the list is read no "
                                          "further");
        ASSERT_EQ(plan.records.size(), 1u);
        EXPECT_EQ(plan.records[0].location, 3);
    }
    // Parse alone reports the overlong line through tooLongAt and keeps the record before it.
    const csv::Parsed p = csv::Parse("a\n" + commas);
    ASSERT_TRUE(p.tooLongAt);
    EXPECT_EQ(*p.tooLongAt, 2);
    EXPECT_EQ(p.records.size(), 1u);
}

TEST_F(ChannelCsvTest, TheDocumentsImportIsOneUndoStepAndPlanningStoresNothing) {
    const RadioImage before = ctx.image;
    const ChannelListImport plan = PlanChannelList(
        ctx, kHeader + "3,C,145.5,,,,,,,,,,,,,,,,,,\r\n9,D,1.0,,,,,,,,,,,,,,,,,,\r\n", 0);
    EXPECT_EQ(plan.channels, 1);
    EXPECT_NE(plan.summary.find("line 3"), std::string::npos) << plan.summary;
    EXPECT_EQ(ctx.image, before); // planning stores nothing

    // Import applies the plan as one undo step labelled Import channels, and undoing it restores
    // the image exactly.
    ImportChannelList(ctx, plan);
    EXPECT_EQ(Rec(Bank::A, 3).Name(), "C");
    EXPECT_EQ(ctx.undo.UndoLabel(), "Import channels");
    ASSERT_TRUE(ctx.undo.Undo(ctx.image));
    EXPECT_EQ(ctx.image, before);
}

TEST_F(ChannelCsvTest, ExportOfSelectedRowsSkipsEmptyOnes) {
    Import("3,C,145.5,,,,,,,,,,,,,,,,,,\r\n");
    // Locations 3, 4 and 1 are requested. Empty 4 is skipped and the others follow the header in
    // the order given, with one field per kCsvColumns entry.
    const std::string out = ExportChannelsCsv(ctx.image, Bank::A, {3, 4, 1});
    const csv::Parsed p = csv::Parse(out);
    ASSERT_EQ(p.records.size(), 3u);
    EXPECT_EQ(p.records[0].fields.size(), kCsvColumns.size());
    EXPECT_EQ(p.records[1].fields[0], "3");
    EXPECT_EQ(p.records[2].fields[0], "1");
    // An empty selection exports the header alone.
    EXPECT_EQ(ExportChannelsCsv(ctx.image, Bank::A, {}), kHeader);
}

} // namespace
} // namespace vmr
