// The channel edit dialog's form logic: loading and storing a record byte for
// byte, creating and clearing channels, the channel number box and its spin,
// the receive and transmit rules, and the field dependencies.
#include "ChannelFormFixture.h"

#include "editors/channels/ChannelEditForm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vmr {

namespace ch = layout::channel;
namespace {

class ChannelEditFormTest : public ::testing::Test {
protected:
    // Each test starts from the start-up state; later tests assert that channel 1 then shows
    // 145.50000.
    void SetUp() override { testing::LoadStartUpState(ctx); }

    // A channel with the default record at rx.
    void MakeChannel(int n, int rx) {
        // Frequencies are in units of 10 Hz, so 14550000 is 145.50000 MHz. An rx of 0 gives the
        // default record without frequency, which the tests then treat as an empty channel.
        FillDefaultRecord(ctx.image, RecordOffset(n), rx, ctx.bandLimits);
    }
    // A read-only view of the record's bytes, used to check what the form has stored after its
    // calls.
    ChannelRecordView Rec(int n) const { return ChannelRecordView(ctx.image, RecordOffset(n)); }

    AppContext ctx;
};

// An empty channel opens with only the receive box usable. Committing a receive frequency fills
// the other fields with defaults and enables them.
TEST_F(ChannelEditFormTest, OpeningAnEmptyChannelAndCreatingIt) {
    ChannelEditForm f(ctx, 5);
    f.Open();
    EXPECT_EQ(f.channelNumber.text, "5");
    EXPECT_TRUE(f.rx.enabled);
    EXPECT_EQ(f.rx.text, "");
    EXPECT_FALSE(f.tx.enabled);
    EXPECT_FALSE(f.ctcss.enabled);
    EXPECT_FALSE(f.power.enabled);
    EXPECT_FALSE(f.emphasis.enabled);
    EXPECT_EQ(f.power.current, -1);

    f.rx.text = "145.02";
    // "145.02" is padded to five decimals and written at once as 14502000.
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "145.02000");
    EXPECT_EQ(f.tx.text, "145.02000");
    EXPECT_EQ(f.ctcss.text, "100.0");
    EXPECT_EQ(f.dcs.text, "023");
    EXPECT_EQ(f.power.CurrentText(), "High");
    EXPECT_EQ(f.step.CurrentText(), "12.5");
    EXPECT_EQ(f.offset.text, "0.60000");
    EXPECT_TRUE(f.tx.enabled);
    EXPECT_TRUE(f.power.enabled);
    EXPECT_TRUE(f.emphasis.checked);
    EXPECT_FALSE(f.signalDecode.enabled); // option signalling "Off"
    // Created in the image at once.
    EXPECT_EQ(Rec(5).RxFreq(), 14502000);
    EXPECT_EQ(f.AcceptedRx(), "145.02000");
}

// Emptying the receive box only disables the fields. The record is reset to the default record
// without frequency on Close, not on commit.
TEST_F(ChannelEditFormTest, ClearingTheReceiveBoxEmptiesTheChannelOnClose) {
    MakeChannel(6, 14550000);
    ChannelEditForm f(ctx, 6);
    f.Open();
    f.rx.text = "";
    f.OnRxCommit();
    EXPECT_FALSE(f.power.enabled);
    EXPECT_FALSE(Rec(6).IsEmpty()); // reset only when stored
    f.Close();
    // The copy is taken after Close, so equality shows that record 6 already holds exactly the
    // default bytes.
    RadioImage expected = ctx.image;
    FillDefaultRecord(expected, RecordOffset(6), 0, ctx.bandLimits);
    EXPECT_TRUE(ctx.image == expected);
    EXPECT_TRUE(Rec(6).IsEmpty());
}

// The box keeps a channel between 1 and 800. For example, typed 999 clamps to 800, typed 0 or text
// clamps to 1, and the spin wraps: +1 from 800 gives 1 and -1 from 1 gives 800.
TEST_F(ChannelEditFormTest, ChannelNumberBoxAndSpin) {
    ChannelEditForm f(ctx, 3);
    f.Open();
    const struct {
        const char* typed;
        int delta; // 0: the box loses the focus
        int shown;
    } steps[] = {
        {"999", 0, 800}, {"800", +1, 1}, {"1", -1, 800}, {"0", 0, 1},
        {"17", 0, 17},   {"17", +1, 18}, {"18", -1, 17}, {"abc", 0, 1},
    };
    for (const auto& s : steps) {
        f.channelNumber.text = s.typed;
        if (s.delta == 0)
            f.OnChannelNumberCommit();
        else
            f.OnSpin(s.delta);
        // Both the form's channel and the box text must agree after each step.
        EXPECT_EQ(f.Channel(), s.shown) << s.typed << " " << s.delta;
        EXPECT_EQ(f.channelNumber.text, std::to_string(s.shown));
    }
}

// Spinning away stores the edits of the channel being left before the next one is loaded.
TEST_F(ChannelEditFormTest, MovingToAnotherChannelStoresTheOneLeft) {
    MakeChannel(2, 14550000);
    MakeChannel(3, 43500000);
    ChannelEditForm f(ctx, 2);
    f.Open();
    f.name.text = "TWO";
    f.OnSpin(+1);
    EXPECT_EQ(Rec(2).Name(), "TWO");
    EXPECT_EQ(f.rx.text, "435.00000");
    f.name.text = "THREE";
    f.Close();
    EXPECT_EQ(Rec(3).Name(), "THREE");
}

// The stored mode 2 is not offered without option signalling, so the list shrinks to "Carrier" and
// Close writes 0.
TEST_F(ChannelEditFormTest, SqlModeFollowsDecodeTypeAndOptionSignalling) {
    MakeChannel(4, 14550000);
    ChannelRecord(ctx.image, RecordOffset(4)).Set(ch::kSqlMode, 2); // "Signaling", option Off
    ChannelEditForm f(ctx, 4);
    f.Open();
    EXPECT_EQ(f.sqlMode.items, std::vector<std::string>{"Carrier"});
    EXPECT_EQ(f.sqlMode.CurrentText(), "Carrier");
    f.Close();
    EXPECT_EQ(Rec(4).Get(ch::kSqlMode), 0);

    // The same form is opened again on channel 4 to check that its lists rebuild when the decode
    // type and option signalling change.
    f.Open();
    SelectText(f.decodeType, "Dcs Codec");
    f.OnDecodeTypeChanged();
    SelectText(f.optionSignaling, "5 Tone");
    f.OnOptionSignalingChanged();
    EXPECT_EQ(f.sqlMode.items.size(), 5u);
    SelectText(f.sqlMode, "Signalling | Tone");
    // Dropping the option keeps "Carrier" and "Tone" only; the shown mode goes.
    SelectText(f.optionSignaling, "Off");
    f.OnOptionSignalingChanged();
    EXPECT_EQ(f.sqlMode.items, (std::vector<std::string>{"Carrier", "Tone"}));
    EXPECT_EQ(f.sqlMode.CurrentText(), "Carrier");
    SelectText(f.sqlMode, "Tone");
    SelectText(f.decodeType, "Ctcss Codec");
    f.OnDecodeTypeChanged();
    EXPECT_EQ(f.sqlMode.CurrentText(), "Tone"); // still offered: kept
    f.Close();
    EXPECT_EQ(Rec(4).Get(ch::kSqlMode), 1);
    EXPECT_EQ(Rec(4).Get(ch::kDecodeType), 2);
}

// Channel 1 must stay inside an enabled transmit band, so an entry outside the bands and an empty
// entry both restore 145.50000. For example, 146.0083 lies between 146.00625 and 146.0125 on the
// 6.25 kHz grid and is nearer the first.
TEST_F(ChannelEditFormTest, ChannelOneRefusesFrequenciesOutsideTheTransmitBands) {
    ChannelEditForm f(ctx, 1);
    f.Open();
    ASSERT_EQ(f.rx.text, "145.50000");
    f.rx.text = "88";
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "145.50000");
    f.rx.text = "";
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "145.50000");
    f.rx.text = "435.0037"; // off both grids: down to the nearer line
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "435.00000");
    f.rx.text = "146.0083"; // not the 8.33 kHz rule: channel 1 uses the step grid
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "146.00625");

    // The transmit box is focused before typing, as the dialog would do.
    f.OnTxFocus();
    f.tx.text = "29";
    f.OnTxCommit();
    EXPECT_EQ(f.tx.text, "145.50000");
}

// 5000000 is 50 MHz, outside both transmit bands. Clearing the box then moves channel 1 to the
// lowest receive limit of the 150 MHz band instead of emptying it.
TEST_F(ChannelEditFormTest, ChannelOneClearedFromAFrequencyOutsideTheTransmitBands) {
    MakeChannel(1, 5000000); // 50 MHz, from data made elsewhere
    ChannelEditForm f(ctx, 1);
    f.Open();
    ASSERT_EQ(f.rx.text, "50.00000");
    f.rx.text = "";
    f.OnRxCommit();
    const std::string lowest150 = FormatFreqText(ctx.bandLimits.RxLower[k150M]);
    EXPECT_EQ(f.rx.text, lowest150);
    EXPECT_EQ(f.AcceptedRx(), lowest150);

    // Without an enabled transmit band there is nothing to offer: the box keeps
    // the channel's frequency rather than emptying channel 1.
    ctx.bandLimits.Enabled[k150M] = ctx.bandLimits.Enabled[k450M] = false;
    MakeChannel(1, 5000000);
    // After both bands are disabled, the same form reloads channel 1 without reopening.
    f.LoadChannel();
    f.rx.text = "";
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "50.00000");
}

// The frequency boxes, the offset box and the CTCSS box each take a comma as the decimal point.
// For example, "145,6" becomes 145.60000.
TEST_F(ChannelEditFormTest, ADecimalCommaIsTheDecimalPoint) {
    MakeChannel(9, 14550000);
    ChannelEditForm f(ctx, 9);
    f.Open();
    f.rx.text = "145,6";
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "145.60000");
    f.OnTxFocus();
    f.tx.text = "146,01";
    f.OnTxCommit();
    EXPECT_EQ(f.tx.text, "146.01000");
    f.ctcss.text = "88,5";
    f.OnCtcssCommit();
    EXPECT_EQ(f.ctcss.text, "88.5");
    for (const char c : {',', '.'}) {
        EXPECT_TRUE(f.rx.accepts(c));
        EXPECT_TRUE(f.offset.accepts(c));
        EXPECT_TRUE(ChannelFields::kCtcssAccepts(c));
    }
}

// The first four bytes of the record are overwritten. They are shown as 1000.00000, which no
// record can hold, so a single Close resets the whole record to the default without frequency.
TEST_F(ChannelEditFormTest, AFrequencyNoRecordCanHoldEmptiesTheChannelInOneStore) {
    MakeChannel(7, 14550000);
    const std::uint8_t damaged[4] = {0x00, 0x00, 0x00, 0xA0};
    std::copy_n(damaged, 4, ctx.image.data() + RecordOffset(7));
    ChannelEditForm f(ctx, 7);
    f.Open();
    EXPECT_EQ(f.rx.text, "1000.00000");
    f.Close();
    RadioImage expected = ctx.image;
    FillDefaultRecord(expected, RecordOffset(7), 0, ctx.bandLimits);
    EXPECT_TRUE(ctx.image == expected) << testing::DiffOffsets(ctx.image, expected);
}

TEST_F(ChannelEditFormTest, ReceiveAndTransmitCorrections) {
    MakeChannel(9, 14550000);
    ChannelEditForm f(ctx, 9);
    f.Open();
    f.rx.text = "100"; // in no band: the previous frequency
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "145.50000");
    f.rx.text = "118.0083";
    f.OnRxCommit();
    EXPECT_EQ(f.rx.text, "118.00833");
    EXPECT_EQ(f.tx.text, "145.50000"); // transmit is independent

    // Empty or out-of-band transmit entries restore the last transmit frequency. 851.013 is
    // accepted as 851.01000.
    f.OnTxFocus();
    f.tx.text = "";
    f.OnTxCommit();
    EXPECT_EQ(f.tx.text, "145.50000");
    f.OnTxFocus();
    f.tx.text = "10";
    f.OnTxCommit();
    EXPECT_EQ(f.tx.text, "145.50000");
    f.OnTxFocus();
    f.tx.text = "851.013";
    f.OnTxCommit();
    EXPECT_EQ(f.tx.text, "851.01000");

    // An empty channel typed out of every band starts at the first band's limit.
    ChannelEditForm g(ctx, 10);
    g.Open();
    g.rx.text = "100";
    g.OnRxCommit();
    EXPECT_EQ(g.rx.text, "26.00000");
    EXPECT_FALSE(Rec(10).IsEmpty());

    // Without any band limits the entry is refused and the channel stays empty.
    ctx.bandLimits.RxLower.fill(0);
    ctx.bandLimits.RxUpper.fill(0);
    ChannelEditForm h(ctx, 11);
    h.Open();
    h.rx.text = "145";
    h.OnRxCommit();
    EXPECT_EQ(h.rx.text, "");
    EXPECT_TRUE(Rec(11).IsEmpty());
}

TEST_F(ChannelEditFormTest, StepListByBand) {
    // 85101250 is 851.01250 MHz. That band's list has 9 steps without "6.25", so the stored step 2
    // is shown as the default "12.5".
    MakeChannel(12, 85101250);
    ChannelRecord(ctx.image, RecordOffset(12)).Set(ch::kStep, 2); // "6.25"
    ChannelEditForm f(ctx, 12);
    f.Open();
    EXPECT_EQ(f.step.items,
              (std::vector<std::string>{"5.0", "10", "12.5", "15", "20", "25", "30", "50", "100"}));
    EXPECT_EQ(f.step.CurrentText(), "12.5");
    SelectText(f.step, "25");
    f.rx.text = "145.0"; // all 13 steps again; "25" is kept
    f.OnRxCommit();
    EXPECT_EQ(f.step.items.size(), 13u);
    EXPECT_EQ(f.step.CurrentText(), "25");
    // "8.33" is not in the 851 MHz list. Moving there selects "12.5", and Close stores
    // kDefaultStep.
    SelectText(f.step, "8.33");
    f.rx.text = "851.0";
    f.OnRxCommit();
    EXPECT_EQ(f.step.CurrentText(), "12.5");
    f.Close();
    EXPECT_EQ(Rec(12).Get(ch::kStep), kDefaultStep);
}

// The signal decode box is usable only with "2 Tone". Its last selection is still stored after the
// option changes, where "16" is stored as 15.
TEST_F(ChannelEditFormTest, SignallingDecodeOnlyForTwoTone) {
    MakeChannel(13, 14550000);
    ChannelEditForm f(ctx, 13);
    f.Open();
    SelectText(f.optionSignaling, "2 Tone");
    f.OnOptionSignalingChanged();
    EXPECT_TRUE(f.signalDecode.enabled);
    SelectText(f.signalDecode, "16");
    SelectText(f.optionSignaling, "DTMF");
    f.OnOptionSignalingChanged();
    EXPECT_FALSE(f.signalDecode.enabled);
    f.Close();
    EXPECT_EQ(Rec(13).Get(ch::kSignalDecode), 15);
    EXPECT_EQ(Rec(13).Get(ch::kOptionSignaling), 3);
}

// When both flags are set in the image, only reverse is shown. Checking either box then clears the
// other.
TEST_F(ChannelEditFormTest, ReverseAndTalkAroundExcludeEachOther) {
    MakeChannel(14, 14550000);
    ChannelRecord(ctx.image, RecordOffset(14)).SetFlag(ch::kReverse, true);
    ChannelRecord(ctx.image, RecordOffset(14)).SetFlag(ch::kTalkAround, true);
    ChannelEditForm f(ctx, 14);
    f.Open();
    EXPECT_TRUE(f.reverse.checked);
    EXPECT_FALSE(f.talkAround.checked); // both set in the image: reverse wins
    f.talkAround.checked = true;
    f.OnTalkAroundClicked();
    EXPECT_FALSE(f.reverse.checked);
    f.reverse.checked = true;
    f.OnReverseClicked();
    EXPECT_FALSE(f.talkAround.checked);
}

TEST_F(ChannelEditFormTest, StoringKeepsTheOffsetDirectionAndNormalisesTones) {
    MakeChannel(15, 14550000);
    ChannelRecord(ctx.image, RecordOffset(15)).Set(ch::kOffsetDirection, 2);
    ChannelEditForm f(ctx, 15);
    f.Open();
    f.ctcss.text = "88.59";
    f.OnCtcssCommit();
    EXPECT_EQ(f.ctcss.text, "88.5");
    f.dcs.text = "7";
    f.OnDcsCommit();
    EXPECT_EQ(f.dcs.text, "007");
    f.tx.text = "";
    f.offset.text = "";
    f.Close();
    const ChannelRecordView r = Rec(15);
    EXPECT_EQ(r.Get(ch::kOffsetDirection), 2);
    EXPECT_EQ(r.Ctcss(), 885);
    EXPECT_EQ(r.Dcs(), 7);
    EXPECT_FALSE(r.HasTx());
    EXPECT_EQ(r.OffsetFreq(), 0); // an empty offset is 0.00000
    // The empty offset writes 0x00 into byte 3 of its field.
    EXPECT_EQ(ctx.image[RecordOffset(15) + ch::kOffsetFreq.offset + 3], 0x00);
}

// Fields the form holds but the tests do not edit are read and written back unchanged. For
// example, step 9 is shown as "25" and offset 500000 as "5.00000".
TEST_F(ChannelEditFormTest, HiddenFieldsAreCarriedThrough) {
    MakeChannel(16, 14550000);
    {
        ChannelRecord r(ctx.image, RecordOffset(16));
        r.Set(ch::kTxStop, 1);
        r.SetFlag(ch::kReverseBackup, true);
        r.Set(ch::kStep, 9);
        r.SetOffsetFreq(500000);
    }
    ChannelEditForm f(ctx, 16);
    f.Open();
    EXPECT_EQ(f.txStop.CurrentText(), "On");
    EXPECT_TRUE(f.reverseBackup.checked);
    EXPECT_EQ(f.step.CurrentText(), "25");
    EXPECT_EQ(f.offset.text, "5.00000");
    RadioImage before = ctx.image;
    f.Close();
    EXPECT_TRUE(ctx.image == before) << testing::DiffOffsets(ctx.image, before);
}

// Showing every channel and closing changes no byte of a valid image but the
// empty records, which become the default record without frequency.
class ChannelEditNoChange : public ChannelEditFormTest {
protected:
    // Builds the expected image by giving each empty channel the default record without frequency.
    // Every other byte must survive a walk through all channels of the dialog.
    void ExpectWalkKeepsImage() {
        RadioImage expected = ctx.image;
        for (int n = 1; n <= kChannelsPerBank; ++n)
            if (IsChannelEmpty(expected, n))
                FillDefaultRecord(expected, RecordOffset(n), 0, ctx.bandLimits);
        testing::WalkChannelDialog(ctx);
        EXPECT_TRUE(ctx.image == expected)
            << "differs at" << testing::DiffOffsets(ctx.image, expected);
    }
};

TEST_F(ChannelEditNoChange, DefaultCodeplug) {
    ExpectWalkKeepsImage();
}

TEST_F(ChannelEditNoChange, VariedChannels) {
    testing::FillVariedChannels(ctx.image, ctx.bandLimits);
    ExpectWalkKeepsImage();
}

// Values that have no name are shown in parentheses and written back as they were. For example,
// the PTT ID value 0x9A appears as "(154)".
TEST_F(ChannelEditNoChange, ValuesWithoutANameAreShownAndKept) {
    const struct {
        layout::FieldDef field;
        int value;
    } unnamed[] = {{ch::kBandwidth, 3},  {ch::kScan, 3},       {ch::kBusyLock, 3},
                   {ch::kDecodeType, 4}, {ch::kDecodeType, 7}, {ch::kPttId, 6},
                   {ch::kPttId, 0x9A},   {ch::kDisplayType, 3}};
    // One channel per value, next to each other, so that the spin passes them.
    int n = 40;
    // Channels 40 to 47 each get one unnamed value, in the order of the table, so each +1 spin
    // reaches the next one.
    for (const auto& u : unnamed) {
        FillDefaultRecord(ctx.image, RecordOffset(n), 14550000, ctx.bandLimits);
        ChannelRecord(ctx.image, RecordOffset(n)).Set(u.field, u.value);
        ++n;
    }
    {
        ChannelRecord r(ctx.image, RecordOffset(43)); // decode type 4: a tone decode
        // Channel 43 has decode type 4, under which a stored squelch mode of 1 is shown as "Tone".
        r.Set(ch::kSqlMode, 1);
    }
    const RadioImage before = ctx.image;
    ChannelEditForm f(ctx, 40);
    f.Open();
    EXPECT_EQ(f.bandwidth.CurrentText(), "(3)");
    f.OnSpin(+1);
    EXPECT_EQ(f.scan.CurrentText(), "(3)");
    f.OnSpin(+1);
    // Two spins from channel 41 land on channel 43.
    f.OnSpin(+1);
    EXPECT_EQ(f.decodeType.CurrentText(), "(4)");
    EXPECT_EQ(f.sqlMode.CurrentText(), "Tone");
    f.OnSpin(+1);
    EXPECT_EQ(f.decodeType.CurrentText(), "(7)"); // not the "(4)" of the channel before
    // Only the current unnamed value is added to the named list, not the "(4)" of the channel
    // before.
    EXPECT_EQ(f.decodeType.items.size(), DecodeTypeNames.size() + 1);
    f.OnSpin(+1);
    f.OnSpin(+1);
    EXPECT_EQ(f.pttId.CurrentText(), "(154)");
    // The snapshot was taken before opening, so after Close no byte of these channels may have
    // changed.
    f.Close();
    EXPECT_TRUE(ctx.image == before) << "differs at" << testing::DiffOffsets(ctx.image, before);
    ExpectWalkKeepsImage();

    // A named entry chosen instead is stored as usual.
    ChannelEditForm g(ctx, 40);
    g.Open();
    // Index 2 of the bandwidth list is a named entry and replaces the unnamed 3.
    g.bandwidth.current = 2;
    g.Close();
    EXPECT_EQ(Rec(40).Get(ch::kBandwidth), 2);
}

TEST_F(ChannelEditNoChange, ImageReadBackFromTheRadio) {
    testing::FillVariedChannels(ctx.image, ctx.bandLimits);
    // The image is finalised and passed through a write and read-back before the walk. It must
    // still come through the dialog unchanged apart from the empty records.
    FinaliseImage(ctx.image, ctx.bandLimits);
    ctx.image = testing::WriteAndReadBack(ctx.image);
    ExpectWalkKeepsImage();
}

} // namespace
} // namespace vmr
