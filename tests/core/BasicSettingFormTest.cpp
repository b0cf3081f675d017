/*
 * Checks the three tabs of basic settings. BasicOptionForm covers its lists and the volume and
 * scrambler boxes in the block from 0xCC18, BasicTotForm covers four timer boxes at
 * 0xCC30..0xCC33, and BasicKeyForm covers four key lists at 0xCC38..0xCC3B. Each form loads with
 * RefreshFromImage and stores with CommitToImage. A stored value with no entry shows a fallback
 * and is stored back as it, and bits outside a list's field are kept. A box is validated when its
 * done check runs or, if never left, at commit. The last test runs all three over the start-up
 * codeplug and over an image written and read back.
 */
#include "editors/settings/BasicSettingForm.h"

#include "ChannelFormFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vmr {
namespace {

using O = BasicOptionForm;
using T = BasicTotForm;

// The option block tests clear or fill spans 0x24 bytes, ending just past the key bytes at
// 0xCC38..0xCC3B.
constexpr std::size_t kBlock = 0xCC18;
constexpr std::size_t kBlockEnd = 0xCC3C;

// A record of bank A (n = 1..800) or bank B (n = 801..1600) put in use.
void UseChannel(RadioImage& image, int n) {
    // Records are 32 bytes long from 0x0100, with bank B following bank A's 800. A 1 in byte 3
    // marks a record in use, so channel 809 is bank B record 9.
    image[0x0100 + 32 * static_cast<std::size_t>(n - 1) + 3] = 0x01;
}

// Selects the matching entry, or -1 when none matches. If text appears twice, the later entry
// wins.
void Pick(ComboField& list, const std::string& text) {
    list.current = -1;
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i] == text) list.current = static_cast<int>(i);
}

class BasicOptionTest : public ::testing::Test {
protected:
    // The image starts all 0xFF; each test then sets only the bytes it needs.
    void SetUp() override { image.Fill(0, kImageSize, 0xFF); }
    void Choose(O::List l, const std::string& text) {
        Pick(form[l], text);
        ASSERT_GE(form[l].current, 0) << text;
    }

    RadioImage image;
    O form{image};
};

TEST_F(BasicOptionTest, StoredValuesShowTheirEntryAndStrangersAreStoredBackAsTheFirst) {
    const struct {
        std::size_t address;
        std::uint8_t stored;
        O::List list;
        const char* shown;
        std::uint8_t after;
    } kCases[] = {
        {0xCC21, 10, O::AutoPowerOff, "1.0", 10},
        {0xCC21, 20, O::AutoPowerOff, "2.0", 20},
        {0xCC21, 7, O::AutoPowerOff, "Off", 0},
        {0xCC20, 4, O::SqlLeft, "Full", 4},
        {0xCC20, 5, O::SqlLeft, "Off", 0},
        {0xCC2E, 2, O::SqlRight, "5", 2},
        {0xCC22, 3, O::Brightness, "3", 3},
        {0xCC22, 9, O::Brightness, "Off", 0},
        {0xCC23, 4, O::BacklightColour, "Off", 0},
        {0xCC2C, 50, O::SpanExitDelay, "5.0", 50},
        {0xCC2C, 51, O::SpanExitDelay, "0.0", 0},
        // Scan resume 3 has no entry: shown "TO", stored 0; bits 7..3 kept.
        {0xCC27, 0xFB, O::ScanResume, "TO", 0xF8},
        {0xCC27, 0x05, O::ScanMode, "MSM", 0x05},
        {0xCC25, 0x80, O::Tbst, "1750", 0x80},
        {0xCC25, 0x0C, O::SelentMode, "TX/RX", 0x0C},
        {0xCC24, 0x20, O::PttLock, "Left", 0x20},
        {0xCC26, 0x40, O::AutoContact, "Always remind", 0x40},
        {0xCC26, 0x02, O::SpanTransit, "On", 0x02},
    };
    // Each case clears the block and places one stored byte. Volume 7 and scrambler 3300 are valid
    // box values, so commit leaves their bytes alone and only c.address is judged.
    for (const auto& c : kCases) {
        image.Fill(kBlock, kBlockEnd - kBlock, 0x00);
        image[c.address] = c.stored;
        image[0xCC2F] = 7;
        image.SetWord(0xCC28, 3300);
        form.RefreshFromImage();
        // A byte with no entry, such as 7 for auto power off, shows the first entry (Off here) and
        // commit writes that entry's value, 0.
        EXPECT_EQ(form[c.list].CurrentText(), c.shown) << std::hex << c.address << " " << +c.stored;
        form.CommitToImage();
        EXPECT_EQ(image[c.address], c.after) << std::hex << c.address << " " << +c.stored;
    }
}

TEST_F(BasicOptionTest, ListsHoldTheirEntriesAndOnlyTheHiddenOnesAreHidden) {
    form.RefreshFromImage();
    // Span exit delay runs 0.0 to 5.0 in steps of 0.1, which gives 51 entries, so stored 50 shows
    // 5.0.
    EXPECT_EQ(form[O::SpanExitDelay].items.size(), 51U);
    EXPECT_EQ(form[O::SpanExitDelay].items[1], "0.1");
    EXPECT_EQ(form[O::Tbst].items, (std::vector<std::string>{"1000", "1450", "1750", "2100"}));
    // Lists before kFirstHidden are visible and the rest are hidden.
    for (int l = 0; l < O::kLists; ++l)
        EXPECT_EQ(form.lists[static_cast<std::size_t>(l)].visible, l < O::kFirstHidden)
            << O::kLabels[static_cast<std::size_t>(l)];
}

TEST_F(BasicOptionTest, VolumeAndScramblerBoxesFallBackToTheirDefaultsWhenLeft) {
    const struct {
        TextField O::*box;
        const char* typed;
        const char* shown;
    } kCases[] = {
        {&O::volume, "0", "15"},         {&O::volume, "16", "15"},
        {&O::volume, "", "15"},          {&O::volume, "7", "7"},
        {&O::volume, "1", "1"},          {&O::scrambler, "2599", "3300"},
        {&O::scrambler, "4001", "3300"}, {&O::scrambler, "", "3300"},
        {&O::scrambler, "2600", "2600"}, {&O::scrambler, "4000", "4000"},
    };
    // Volume outside 1..15, or empty, falls back to 15. Scrambler outside 2600..4000, or empty,
    // falls back to 3300. The ends of both ranges are kept.
    for (const auto& c : kCases) {
        (form.*c.box).text = c.typed;
        (c.box == &O::volume ? form.volumeDone : form.scramblerDone)();
        EXPECT_EQ((form.*c.box).text, c.shown) << c.typed;
    }

    // A commit validates a box that was never left.
    form.RefreshFromImage();
    form.scrambler.text = "4000";
    form.volume.text = "99";
    form.CommitToImage();
    // Scrambler 4000 is 0x0FA0, stored low byte first. Volume 99 was never left, so commit clamps
    // it to 15.
    EXPECT_EQ(image[0xCC28], 0xA0);
    EXPECT_EQ(image[0xCC29], 0x0F);
    EXPECT_EQ(image[0xCC2F], 15);
}

TEST_F(BasicOptionTest, VolumeSpinStepsByOneAndWraps) {
    form.volume.text = "15";
    form.OnVolumeSpin(+1);
    EXPECT_EQ(form.volume.text, "1");
    form.OnVolumeSpin(-1);
    EXPECT_EQ(form.volume.text, "15");
    form.OnVolumeSpin(-20); // a held button still moves by one
    EXPECT_EQ(form.volume.text, "14");
}

TEST_F(BasicOptionTest, PriorityListsNameTheChannelsInUseOfTheirOwnBank) {
    UseChannel(image, 5);       // bank A record 5
    UseChannel(image, 800 + 9); // bank B record 9
    // Both priority words name record 5, but only bank A's record 5 is in use. The right list
    // therefore shows Off and commit stores 0.
    image.SetWord(0xCC18, 5);
    image.SetWord(0xCC1A, 5); // bank B record 5 is empty
    form.RefreshFromImage();
    EXPECT_EQ(form[O::LeftPriority].items, (std::vector<std::string>{"Off", "5"}));
    // Each list holds Off and then the in-use records of its own bank, numbered within that bank.
    EXPECT_EQ(form[O::RightPriority].items, (std::vector<std::string>{"Off", "9"}));
    EXPECT_EQ(form[O::LeftPriority].CurrentText(), "5");
    EXPECT_EQ(form[O::RightPriority].CurrentText(), "Off");
    form.CommitToImage();
    EXPECT_EQ(image.Word(0xCC18), 5);
    EXPECT_EQ(image.Word(0xCC1A), 0);

    // A channel put in use after the form was made (Open, Read, a new row) is
    // offered at the next refresh, and its stored word kept.
    UseChannel(image, 800 + 700);
    image.SetWord(0xCC1A, 700);
    form.RefreshFromImage();
    EXPECT_EQ(form[O::RightPriority].CurrentText(), "700");
    form.CommitToImage();
    EXPECT_EQ(image.Word(0xCC1A), 700);
}

TEST_F(BasicOptionTest, CommitWritesOnlyTheListedBitsAndNeverTheScramblerWord) {
    // Every byte of the block set: choosing the first entry everywhere clears
    // exactly the listed bits.
    image.Fill(kBlock, kBlockEnd - kBlock, 0xFF);
    form.RefreshFromImage();
    for (ComboField& list : form.lists) list.current = 0;
    form.volume.text = "3";
    form.scrambler.text = "2700";
    form.CommitToImage();
    // With every list at entry 0, only the listed bits clear: 0xCC24 keeps 0x0C, 0xCC25 keeps
    // 0x10, 0xCC26 keeps 0x31 and 0xCC27 keeps 0xF8. The word at 0xCC2A and the bytes checked next
    // stay 0xFF.
    EXPECT_EQ(image[0xCC24], 0x0C);
    EXPECT_EQ(image[0xCC25], 0x10);
    EXPECT_EQ(image[0xCC26], 0x31);
    EXPECT_EQ(image[0xCC27], 0xF8);
    EXPECT_EQ(image.Word(0xCC2A), 0xFFFF);
    for (std::size_t a : {0xCC1C, 0xCC1D, 0xCC1E, 0xCC1F, 0xCC2D, 0xCC34, 0xCC35, 0xCC36, 0xCC37})
        EXPECT_EQ(image[a], 0xFF) << std::hex << a;
    EXPECT_EQ(image.Word(0xCC28), 2700);
    EXPECT_EQ(image[0xCC2F], 3);
}

TEST_F(BasicOptionTest, AListWithoutASelectionStoresItsFirstEntry) {
    image.Fill(kBlock, kBlockEnd - kBlock, 0x00);
    image[0xCC21] = 15;
    form.RefreshFromImage();
    // Stored 15 shows 1.5. After the selection is removed, commit stores the first entry's 0, and
    // auto transfer On sets bit 7 of 0xCC26.
    EXPECT_EQ(form[O::AutoPowerOff].CurrentText(), "1.5");
    form[O::AutoPowerOff].current = -1;
    Choose(O::AutoTransfer, "On");
    form.CommitToImage();
    EXPECT_EQ(image[0xCC21], 0);
    EXPECT_EQ(image[0xCC26], 0x80);
}

// ---------------------------------------------------------------------------
// TOT tab

class BasicTotTest : public ::testing::Test {
protected:
    void SetUp() override {
        image.Fill(0, kImageSize, 0xFF);
        // The four timer bytes start at 0, shown as Off. 0xCC34 stays 0xFF, so a write past the
        // fourth byte would show.
        for (std::size_t a = 0xCC30; a < 0xCC34; ++a) image[a] = 0;
        form.RefreshFromImage();
    }
    TextField& Box(int n) { return form.boxes[static_cast<std::size_t>(n)]; }

    RadioImage image;
    T form{image};
};

TEST_F(BasicTotTest, BoxesClampIntoTheirRangeAndShowOffForZero) {
    const struct {
        int box;
        const char* typed;
        const char* shown;
    } kCases[] = {
        {T::Tot, "45", "30"},      {T::Tot, "0", "Off"},   {T::Tot, "", "Off"},
        {T::Tot, "Off", "Off"},    {T::Tot, "12", "12"},   {T::PreAlert, "20", "15"},
        {T::PreAlert, "15", "15"}, {T::Rekey, "31", "30"}, {T::Reset, "x", "Off"},
    };
    // Tot clamps to 30, PreAlert to 15 and Rekey to 30. Zero, empty, "Off" or text that is not a
    // number shows Off.
    for (const auto& c : kCases) {
        Box(c.box).text = c.typed;
        form.boxDone[static_cast<std::size_t>(c.box)]();
        EXPECT_EQ(Box(c.box).text, c.shown) << c.box << " " << c.typed;
    }
}

TEST_F(BasicTotTest, SpinWrapsThroughOff) {
    const struct {
        int box;
        const char* from;
        int delta;
        const char* to;
    } kCases[] = {
        {T::Tot, "Off", +1, "1"},  {T::Tot, "Off", -1, "30"},      {T::Tot, "1", -1, "Off"},
        {T::Tot, "30", +1, "Off"}, {T::PreAlert, "15", +1, "Off"}, {T::PreAlert, "Off", -1, "15"},
        {T::Tot, "3", +5, "5"}, // held: aligned steps
    };
    // Spinning runs Off, 1..max, Off: up from the maximum or down from 1 gives Off. A held +5 from
    // 3 lands on the aligned 5, not 8.
    for (const auto& c : kCases) {
        Box(c.box).text = c.from;
        form.OnSpin(c.box, c.delta);
        EXPECT_EQ(Box(c.box).text, c.to) << c.box << " " << c.from << " " << c.delta;
    }
}

TEST_F(BasicTotTest, RefreshClampsDamagedBytesAndCommitStoresTheNumbers) {
    image[0xCC30] = 200;
    image[0xCC31] = 0;
    image[0xCC32] = 16;
    image[0xCC33] = 0xFF;
    form.RefreshFromImage();
    // 200 clamps Tot to 30, 0 shows PreAlert as Off, 16 fits Rekey, and 0xFF clamps Reset to 30.
    // Commit then clamps Rekey's typed 99 to 30 and leaves 0xCC34 alone.
    EXPECT_EQ(Box(T::Tot).text, "30");
    EXPECT_EQ(Box(T::PreAlert).text, "Off");
    EXPECT_EQ(Box(T::Rekey).text, "16");
    EXPECT_EQ(Box(T::Reset).text, "30");
    Box(T::Rekey).text = "99"; // typed, never left
    form.CommitToImage();
    EXPECT_EQ(image[0xCC30], 30);
    EXPECT_EQ(image[0xCC31], 0);
    EXPECT_EQ(image[0xCC32], 30);
    EXPECT_EQ(image[0xCC33], 30);
    EXPECT_EQ(image[0xCC34], 0xFF);
}

// ---------------------------------------------------------------------------
// Key tab

TEST(BasicKeyTest, DamagedBytesShowTheKeysDefaultsAndAreStoredSo) {
    RadioImage image;
    image.Fill(0, kImageSize, 0xFF);
    BasicKeyForm form(image);
    const struct {
        std::uint8_t p1, p2, p3, p4;
        const char* shown[4];
        std::uint8_t after[4];
    } kCases[] = {
        {13, 0xFF, 13, 200, {"BAND", "VFO/MR", "TONE", "LOW"}, {11, 12, 7, 6}},
        {0, 12, 5, 1, {"Off", "VFO/MR", "PRI", "SCAN"}, {0, 12, 5, 1}},
    };
    // 13, 0xFF, 13 and 200 have no entries, so each key shows its own default (BAND, VFO/MR, TONE,
    // LOW) and stores its code 11, 12, 7 or 6. Valid codes such as 0 (Off) and 5 (PRI) are kept.
    for (const auto& c : kCases) {
        image[0xCC38] = c.p1;
        image[0xCC39] = c.p2;
        image[0xCC3A] = c.p3;
        image[0xCC3B] = c.p4;
        form.RefreshFromImage();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(form.keys[static_cast<std::size_t>(k)].CurrentText(), c.shown[k]) << k;
        }
        form.CommitToImage();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(image[0xCC38 + k], c.after[k]) << k;
    }

    // A list without a choice stores its key's default, not "Off".
    for (ComboField& key : form.keys) key.current = -1;
    form.CommitToImage();
    EXPECT_EQ(image[0xCC38], 11);
    EXPECT_EQ(image[0xCC3B], 6);
}

TEST(BasicSettingHelp, EachTabHasItsOwnContext) {
    // Tabs 0, 1 and 2 each map to their own help context, and -1 gives 32789.
    EXPECT_EQ(BasicSettingHelpContext(0), 151);
    EXPECT_EQ(BasicSettingHelpContext(1), 146);
    EXPECT_EQ(BasicSettingHelpContext(2), 175);
    EXPECT_EQ(BasicSettingHelpContext(-1), 32789);
}

// ---------------------------------------------------------------------------
// All three tabs on the program's data

void RoundAllTabs(RadioImage& image) {
    // Each form commits straight after loading, so any byte a form stores differently from how it
    // read it shows up as a change.
    O option(image);
    option.RefreshFromImage();
    option.CommitToImage();
    T tot(image);
    tot.RefreshFromImage();
    tot.CommitToImage();
    BasicKeyForm keys(image);
    keys.RefreshFromImage();
    keys.CommitToImage();
}

TEST(BasicSettingNoChange, DefaultCodeplugAndAnImageReadBackFromTheRadio) {
    AppContext ctx;
    testing::LoadStartUpState(ctx);
    // A fatal failure inside LoadStartUpState returns only from that helper, so this test stops
    // here explicitly.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const RadioImage loaded = ctx.image;
    RoundAllTabs(ctx.image);
    EXPECT_TRUE(ctx.image == loaded) << testing::DiffOffsets(ctx.image, loaded);

    // Edited through the forms, with a priority channel in use, written to the
    // radio and read back.
    UseChannel(ctx.image, 40);
    {
        O option(ctx.image);
        option.RefreshFromImage();
        Pick(option[O::LeftPriority], "40");
        Pick(option[O::Beep], "Off");
        option.volume.text = "9";
        option.CommitToImage();
        T tot(ctx.image);
        tot.RefreshFromImage();
        tot.boxes[T::PreAlert].text = "7";
        tot.CommitToImage();
    }
    // The edited image goes through a write and a read-back. Another round of all tabs over the
    // result must change nothing, and the three edits must survive.
    ctx.image = testing::WriteAndReadBack(ctx.image);
    const RadioImage read = ctx.image;
    RoundAllTabs(ctx.image);
    EXPECT_TRUE(ctx.image == read) << testing::DiffOffsets(ctx.image, read);
    EXPECT_EQ(ctx.image.Word(0xCC18), 40);
    EXPECT_EQ(ctx.image[0xCC2F], 9);
    EXPECT_EQ(ctx.image[0xCC31], 7);
}

} // namespace
} // namespace vmr
