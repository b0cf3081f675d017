// The scan channel view's form: where the ten entries lie, creating and
// clearing an entry, its receive and transmit commits, its step list, and a
// store that derives the offset direction and keeps the stored offset.
#include "ChannelFormFixture.h"

#include "editors/channels/ScanChForm.h"
#include "image/layout/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vmr {

namespace ch = layout::channel;
namespace {

// Converts megahertz to the record's units of 10 Hz, rounded to the nearest unit: 145.02 gives
// 14502000 and 118.00833 gives 11800833.
constexpr int MHz(double mhz) {
    return static_cast<int>(mhz * 100000.0 + 0.5);
}

// Each test starts from the start-up state. The helpers address an entry by its tab index through
// ScanChForm::EntryOffset.
class ScanChFormTest : public ::testing::Test {
protected:
    // Loops call SetUp again to reset ctx between cases.
    void SetUp() override { testing::LoadStartUpState(ctx); }

    ChannelRecordView Entry(int t) const {
        return ChannelRecordView(ctx.image, ScanChForm::EntryOffset(t));
    }
    // Fills the entry with a default record for receive frequency rx within the band limits. It
    // returns a writable record over the same bytes, so a test can adjust fields afterwards.
    ChannelRecord MakeEntry(int t, int rx) {
        FillDefaultRecord(ctx.image, ScanChForm::EntryOffset(t), rx, ctx.bandLimits);
        return ChannelRecord(ctx.image, ScanChForm::EntryOffset(t));
    }
    // Copies the kRecordSize bytes of one entry, so a test can later prove them unchanged.
    std::vector<std::uint8_t> Bytes(int t) const {
        const std::uint8_t* p = ctx.image.data() + ScanChForm::EntryOffset(t);
        return {p, p + kRecordSize};
    }
    // Sends the changing-then-changed pair of a real tab switch. Storing the tab being left
    // happens here, as the name test below shows.
    static void SelectTab(ScanChForm& f, int t) {
        f.OnTabChanging();
        f.OnTabChanged(t);
    }

    AppContext ctx;
};

TEST_F(ScanChFormTest, TabsAndTheirRecords) {
    ASSERT_EQ(ScanEntryNames.size(), 10u);
    EXPECT_EQ(ScanEntryNames[0], "L1");
    EXPECT_EQ(ScanEntryNames[5], "U3");
    EXPECT_EQ(ScanEntryNames[9], "U5");
    // Entries lie 0x20 bytes apart from 0xC900: tab 5 is at 0xC900 + 5 × 0x20 = 0xC9A0, and tab 9
    // is at 0xCA20.
    EXPECT_EQ(ScanChForm::EntryOffset(0), 0xC900u);
    EXPECT_EQ(ScanChForm::EntryOffset(5), 0xC9A0u);
    EXPECT_EQ(ScanChForm::EntryOffset(9), 0xCA20u);

    MakeEntry(5, MHz(146));
    ScanChForm f(ctx);
    // Open shows tab 0, which is empty, so the receive box is blank and transmit is disabled.
    f.Open();
    EXPECT_EQ(f.rx.text, "");
    EXPECT_FALSE(f.tx.enabled);
    SelectTab(f, 5);
    EXPECT_EQ(f.rx.text, "146.00000");
    f.name.text = "EDGE";
    SelectTab(f, 0); // leaving "U3" stores it
    EXPECT_EQ(Entry(5).Name(), "EDGE");
}

// A receive commit on an empty entry creates it. The text comes back with five decimals, transmit
// copies it, and the other boxes take the default record's values.
TEST_F(ScanChFormTest, TypingIntoAnEmptyEntryCreatesIt) {
    ScanChForm f(ctx);
    f.Open();
    f.rx.text = "145.02";
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "145.02000");
    EXPECT_EQ(f.tx.text, "145.02000");
    EXPECT_TRUE(f.tx.enabled);
    EXPECT_EQ(f.ctcss.text, "100.0");
    EXPECT_EQ(f.dcs.text, "023");
    EXPECT_EQ(f.power.CurrentText(), "High");
    EXPECT_EQ(f.step.CurrentText(), "12.5");
    ASSERT_FALSE(Entry(0).IsEmpty());
    EXPECT_EQ(Entry(0).RxFreq(), MHz(145.02));
    EXPECT_EQ(Entry(0).TxFreq(), MHz(145.02));
}

// 600 MHz lies in no band, so the commit is refused and the boxes stay blank. A later
// CommitToImage leaves every byte of the entry as it was.
TEST_F(ScanChFormTest, OutOfBandIntoAnEmptyEntryIsRefused) {
    const auto before = Bytes(0);
    ScanChForm f(ctx);
    f.Open();
    f.rx.text = "600";
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "");
    EXPECT_EQ(f.tx.text, "");
    EXPECT_FALSE(f.tx.enabled);
    f.CommitToImage();
    EXPECT_TRUE(Entry(0).IsEmpty());
    EXPECT_EQ(Bytes(0), before);
}

// A typed 0 (or ".") is out of band even where a band cleared in the range
// table holds 0 - 0: stored, it would read back as an empty entry.
TEST_F(ScanChFormTest, ATypedZeroIsOutOfBand) {
    // All three texts read as zero. Each is refused, the stored 145.00000 comes back, and the
    // named entry keeps every byte.
    for (const char* typed : {"0", ".", "0,0"}) {
        SCOPED_TRACE(typed);
        // Reloads ctx so one case's cleared band and entry do not carry into the next.
        SetUp();
        ctx.bandLimits.RxLower[k60M] = 0; // a cleared band
        ctx.bandLimits.RxUpper[k60M] = 0;
        ChannelRecord rec = MakeEntry(0, MHz(145));
        rec.SetName("KEEP");
        const auto before = Bytes(0);
        ScanChForm f(ctx);
        f.Open();
        f.rx.text = typed;
        f.OnRxCommit();
        EXPECT_EQ(f.rx.text, "145.00000");
        f.CommitToImage();
        EXPECT_EQ(Bytes(0), before);
    }
}

// 146.0070 is corrected to 146.00625, 118.0083 to 118.00833 and 851.0080 to 851.00500. Text in no
// band brings back the accepted receive text. Transmit stays 145.60000 in every case, and
// AcceptedRx returns the text that is shown.
TEST_F(ScanChFormTest, ReceiveCommit) {
    struct Case {
        const char* typed;
        const char* rx;
        const char* tx;
    };
    // The entry holds 145.00000 / 145.60000.
    const Case cases[] = {
        {"600", "145.00000", "145.60000"},      // no band: the accepted text comes back
        {"146.0070", "146.00625", "145.60000"}, // snapped; transmit independent
        {"118.0083", "118.00833", "145.60000"}, // 8.33 kHz raster
        {"851.0080", "851.00500", "145.60000"}, // 850M raster
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetUp();
        ChannelRecord rec = MakeEntry(0, MHz(145));
        rec.SetTxFreq(MHz(145.6));
        ScanChForm f(ctx);
        f.Open();
        f.rx.text = c.typed;
        f.OnRxCommit();
        EXPECT_EQ(f.rx.text, c.rx);
        EXPECT_EQ(f.tx.text, c.tx);
        EXPECT_EQ(f.AcceptedRx(), c.rx);
    }
}

// OnTxFocus remembers the transmit text at focus. A cleared or refused commit brings that text
// back. If that text also lies in no band, the receive frequency 145.00000 is shown instead. With
// nothing remembered, a refused commit leaves the box empty.
TEST_F(ScanChFormTest, TransmitCommit) {
    struct Case {
        const char* what;
        const char* atFocus; // the transmit text when the box got the focus
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"cleared: the old text comes back", "145.60000", "", "145.60000"},
        {"no band: the old text comes back", "145.60000", "600", "145.60000"},
        {"no band, old text in no band either", "600.00000", "700", "145.00000"},
        {
            "no band, no old text: refused",
            "",
            "600",
            "",
        },
        {"snapped", "145.60000", "146.0120", "146.01000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakeEntry(0, MHz(145));
        ScanChForm f(ctx);
        f.Open();
        f.tx.text = c.atFocus;
        // Must run before the edit, since it records the text that a refused commit restores.
        f.OnTxFocus();
        f.tx.text = c.typed;
        f.OnTxCommit();
        EXPECT_EQ(f.tx.text, c.shown);
    }
}

// Clearing the receive box empties the entry at once in the form: transmit is blanked and the name
// is disabled. The bytes are written when the tab is left.
TEST_F(ScanChFormTest, ClearingTheReceiveBoxResetsTheEntry) {
    ChannelRecord rec = MakeEntry(3, MHz(435));
    rec.SetName("X");
    ScanChForm f(ctx);
    f.Open();
    SelectTab(f, 3);
    f.rx.text.clear();
    f.OnRxCommit();
    EXPECT_EQ(f.tx.text, "");
    EXPECT_FALSE(f.name.enabled);
    SelectTab(f, 4);
    // Built from the image after the switch, with only entry 3 refilled for frequency 0. The
    // comparison therefore checks that entry 3 matches that record.
    RadioImage expected = ctx.image;
    FillDefaultRecord(expected, ScanChForm::EntryOffset(3), 0, ctx.bandLimits);
    EXPECT_TRUE(Entry(3).IsEmpty());
    EXPECT_TRUE(ctx.image == expected);
}

// The step list depends on the receive band. Only the air band offers 8.33. A stored step the band
// does not offer is shown as 12.5, 851 MHz offers no 6.25, and a frequency outside every band
// falls back to 12.5.
TEST_F(ScanChFormTest, StepListByBand) {
    struct Case {
        double rx;
        const char* stored;
        const char* shown;
        bool offers833;
    };
    const Case cases[] = {
        {118.0, "8.33", "8.33", true},                                  // air band: all 13 steps
        {145.0, "8.33", "12.5", false},                                 // stored back as 12.5
        {145.0, "6.25", "6.25", false}, {851.0, "6.25", "12.5", false}, // 850M: no small steps
        {600.0, "8.33", "12.5", false},                                 // outside every band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rx);
        SetUp();
        // The step is set after the defaults are filled, by its index in the step list.
        MakeEntry(0, MHz(c.rx)).Set(ch::kStep, StepIndexOf(c.stored));
        ScanChForm f(ctx);
        f.Open();
        EXPECT_EQ(f.step.CurrentText(), c.shown);
        bool has833 = false;
        for (const std::string& s : f.step.items) has833 = has833 || s == "8.33";
        EXPECT_EQ(has833, c.offers833);
        f.CommitToImage();
        // CommitToImage writes the shown step, so a step the band does not offer is replaced in
        // the record.
        EXPECT_EQ(Entry(0).Get(ch::kStep), StepIndexOf(c.shown));
    }
}

// From the cases: a stored 1 stays only when tx is rx minus the offset (145 − 0.6 = 144.4), and a
// stored 2 only when tx is rx plus it (145.6). Any other tx gives 3, even one matching the
// opposite direction. tx equal to rx gives 0 unless 3 is stored, and no transmit frequency gives
// 3.
TEST_F(ScanChFormTest, OffsetDirectionIsDerived) {
    struct Case {
        int direction;
        int rx, tx;
        bool hasTx;
        int offset;
        int expected;
    };
    // 0.6 MHz, that is 60000 units.
    const int off = MHz(0.6);
    const Case cases[] = {
        {1, MHz(145), MHz(144.4), true, off, 1}, {1, MHz(145), MHz(146), true, off, 3},
        {1, MHz(145), MHz(145), true, off, 0},   {2, MHz(145), MHz(145.6), true, off, 2},
        {2, MHz(145), MHz(144.4), true, off, 3}, {3, MHz(145), MHz(145), true, off, 3},
        {0, MHz(145), MHz(146), true, off, 3},   {1, MHz(145), 0, false, off, 3},
        {1, MHz(145), MHz(145), true, 0, 0},
    };
    // No SCOPED_TRACE here, so the message names the inputs of a failing case.
    for (const Case& c : cases)
        EXPECT_EQ(DeriveScanOffsetDirection(c.direction, c.rx, c.tx, c.hasTx, c.offset), c.expected)
            << c.direction << " " << c.rx << " " << c.tx;
}

// The stored direction 1 is rederived from the committed tx. The offset field keeps its bytes even
// though the offset box shows another value.
TEST_F(ScanChFormTest, StoringDerivesTheDirectionAndKeepsTheOffset) {
    const struct {
        const char* tx;
        int direction;
    } cases[] = {{"144.40000", 1}, {"146.00000", 3}, {"145.00000", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tx);
        SetUp();
        ChannelRecord rec = MakeEntry(0, MHz(145));
        rec.SetOffsetFreq(MHz(0.6));
        rec.Set(ch::kOffsetDirection, 1);
        // Copied into a vector, so the later comparison is against the bytes as they were before
        // the form ran.
        const auto before = rec.Raw(ch::kOffsetFreq);
        const std::vector<std::uint8_t> offsetBefore(before.begin(), before.end());
        ScanChForm f(ctx);
        f.Open();
        f.OnTxFocus();
        f.tx.text = c.tx;
        f.OnTxCommit();
        f.offset.text = "5.00000"; // the shown offset is never written
        f.CommitToImage();
        EXPECT_EQ(Entry(0).Get(ch::kOffsetDirection), c.direction);
        const auto after = Entry(0).Raw(ch::kOffsetFreq);
        EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.end()), offsetBefore);
    }
}

// A commit while a typed frequency is still in its box stores it as leaving
// the box would.
TEST_F(ScanChFormTest, CommitStoresAFrequencyStillBeingTyped) {
    // No OnRxCommit runs, yet CommitToImage creates the entry as a commit would. 145.0070 is
    // corrected to 145.00625, and CTCSS becomes 1000, the 100.0 shown by default in tenths.
    ScanChForm f(ctx);
    f.Open();
    f.rx.text = "145.0070";
    f.CommitToImage(); // no loss of focus: Ctrl+S, say
    ASSERT_FALSE(Entry(0).IsEmpty());
    EXPECT_EQ(Entry(0).RxFreq(), MHz(145.00625));
    EXPECT_EQ(Entry(0).TxFreq(), MHz(145.00625));
    EXPECT_EQ(Entry(0).Ctcss(), 1000);
    EXPECT_EQ(f.rx.text, "145.00625");

    // 600 is typed but lies in no band, so the tab switch refuses it and TxFreq keeps 145.00625.
    f.OnTxFocus();
    f.tx.text = "600";
    SelectTab(f, 1); // switching tab
    EXPECT_EQ(Entry(0).TxFreq(), MHz(145.00625));
    // Back on tab 0, a valid transmit text still in its box is stored by CommitToImage, corrected
    // from 146.0120 to 146.01.
    SelectTab(f, 0);
    f.tx.text = "146.0120";
    f.CommitToImage();
    EXPECT_EQ(Entry(0).TxFreq(), MHz(146.01));
}

// Showing every tab and committing changes no byte of valid entries read back
// from the radio.
TEST_F(ScanChFormTest, ARoundOnAnImageReadFromTheRadioChangesNothing) {
    // Four kinds of entry: plain, shifted down 0.6 with direction 1, air band with step 8.33, and
    // split with direction 3 and a name. WriteAndReadBack gives the image as read from the radio,
    // and before is taken after it.
    MakeEntry(0, MHz(145.5));
    ChannelRecord shifted = MakeEntry(1, MHz(145.6));
    shifted.SetTxFreq(MHz(145.0));
    shifted.Set(ch::kOffsetDirection, 1);
    ChannelRecord air = MakeEntry(4, MHz(118.00833));
    air.Set(ch::kStep, StepIndexOf("8.33"));
    ChannelRecord split = MakeEntry(9, MHz(435));
    split.SetTxFreq(MHz(438));
    split.Set(ch::kOffsetDirection, 3);
    split.SetName("EDGE9");
    ctx.image = testing::WriteAndReadBack(ctx.image);
    const RadioImage before = ctx.image;
    ScanChForm f(ctx);
    f.Open();
    // Open already shows tab 0. Selecting tabs 1 to kEntries − 1 stores each tab as it is left.
    for (int t = 1; t < ScanChForm::kEntries; ++t) SelectTab(f, t);
    f.CommitToImage();
    // When the images differ, DiffOffsets lists the offsets that differ.
    EXPECT_TRUE(ctx.image == before) << testing::DiffOffsets(ctx.image, before);
}

} // namespace
} // namespace vmr
