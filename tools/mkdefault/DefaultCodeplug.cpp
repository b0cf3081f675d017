// The factory state of a VMR-417: the usual bands, one channel per bank, the
// settings at the values the editors fall back to, and every five-tone standard
// record with its index, width and digits. The image is run through the
// consistency pass at the end, so the pass finds nothing to change in it.
#include "DefaultCodeplug.h"

#include "codeplug/ChannelRecord.h"
#include "codeplug/Consistency.h"
#include "image/BandTable.h"
#include "image/Codecs.h"
#include "image/CodeplugFile.h"
#include "image/layout/Record.h"

#include <cstring>

namespace vmr {

namespace {

constexpr int MHz(double mhz) {
    return static_cast<int>(mhz * 100000.0 + 0.5);
}

struct BandLimits {
    int rxLower, rxUpper, txLower, txUpper; // 0 = not set
};

// Band table, in band order. Unset limits are stored as four zero bytes, as the
// frequency range editor writes them. "50M"/"60M" and "250M"/"450M" exclude
// each other, so 60M and 250M are off.
constexpr BandLimits kBands[kBandCount] = {
    {MHz(28.0), MHz(29.7), MHz(28.0), MHz(29.7)},     // 30M: 10 m
    {MHz(50.0), MHz(54.0), MHz(50.0), MHz(54.0)},     // 50M: 6 m
    {0, 0, 0, 0},                                     // 60M
    {MHz(108.0), MHz(133.995), 0, 0},                 // 108M: air band, receive only
    {MHz(136.0), MHz(174.0), MHz(144.0), MHz(148.0)}, // 150M: 2 m
    {0, 0, 0, 0},                                     // 250M
    {0, 0, 0, 0},                                     // 350M
    {MHz(400.0), MHz(480.0), MHz(430.0), MHz(440.0)}, // 450M: 70 cm
    {MHz(806.0), MHz(870.0), 0, 0},                   // 850M: receive only
};

constexpr int kChannel1 = MHz(145.5);
constexpr int kChannel801 = MHz(435.0);

// Five-tone standards: minimum tone width in ms, index order.
constexpr std::uint8_t kFiveToneWidths[16] = {70,  70, 70,  70, 70, 70, 100, 70,
                                              100, 40, 100, 70, 70, 33, 40,  70};
constexpr std::uint8_t kGroupDigit = 0x0A;  // "A"
constexpr std::uint8_t kRepeatDigit = 0x0E; // "E"
constexpr std::uint8_t kNoDelimiter = 0x00; // "None"

namespace L = layout;

// Sets the bytes of every listed field to 0, the bits of those bytes that no
// field names included; the other bytes of the record keep their 0xFF.
template <std::size_t N> void ZeroFields(L::Record& rec, const L::FieldDef (&fields)[N]) {
    for (const L::FieldDef& f : fields) rec.Fill(f, 0x00);
}

void WriteBandTable(RadioImage& image) {
    for (int b = 0; b < kBandCount; ++b) {
        L::Record rec(image, L::bandTable::kRegion, b);
        rec.Set(L::bandTable::kRxLower, kBands[b].rxLower);
        rec.Set(L::bandTable::kRxUpper, kBands[b].rxUpper);
        rec.Set(L::bandTable::kTxLower, kBands[b].txLower);
        rec.Set(L::bandTable::kTxUpper, kBands[b].txUpper);
    }
}

void WriteWorkState(RadioImage& image) {
    namespace ws = L::workState;
    image.Fill(ws::kRegion.base, ws::kRegion.recordSize, 0x00);
    L::Record rec(image, ws::kRegion);
    rec.Set(ws::kFirstReference, 1); // channel 1
    rec.Set(ws::kFirstBand, k150M);
    rec.Set(ws::kSecondReference, 1);
    rec.Set(ws::kSecondBand, k450M);
    rec.Set(L::readProtection::kByte, 0xFF); // not read-protected
    rec.Set(ws::kSlot, 0);
}

void WriteBasicSettings(RadioImage& image) {
    namespace bs = L::basic;
    L::Record rec(image, bs::kRegion);
    ZeroFields(rec, bs::kFields);
    // The pass derives the companion word from the scrambler frequency.
    rec.Fill(bs::kScramblerWord, 0xFF);
    rec.Set(bs::kSqlLeft, 1); // "2"
    rec.Set(bs::kBacklightBrightness, 3);
    rec.Set(bs::kBacklightColour, 1); // "Blue"
    rec.Set(bs::kBeep, 1);            // key lock manual, no PTT lock
    rec.Set(bs::kTbst, 2);            // 1750 Hz
    rec.Set(bs::kScramblerFreq, 3300);
    rec.Set(bs::kSqlRight, 1); // "2"
    rec.Set(bs::kVolume, 8);
    rec.Set(bs::kTot, 3);    // minutes; no pre-alert, rekey or reset
    rec.Set(bs::kKeyP1, 11); // "BAND"
    rec.Set(bs::kKeyP2, 12); // "VFO/MR"
    rec.Set(bs::kKeyP3, 7);  // "TONE"
    rec.Set(bs::kKeyP4, 6);  // "LOW"
}

void WriteAlarm(RadioImage& image) {
    L::Record rec(image, L::alarm::kRegion);
    ZeroFields(rec, L::alarm::kFields); // type "Alarm", no EMI code
    rec.Set(L::alarm::kCycle, 5);
    rec.Set(L::alarm::kTxTime, 10); // s
    rec.Set(L::alarm::kRxTime, 10); // s
}

void WriteTwoTone(RadioImage& image) {
    namespace tt = L::twoTone;
    for (int s = 0; s < tt::kSystems.count; ++s) {
        L::Record rec(image, tt::kSystems, s);
        const char alias[7] = {'2',
                               'T',
                               '-',
                               'S',
                               static_cast<char>('0' + (s + 1) / 10),
                               static_cast<char>('0' + (s + 1) % 10),
                               0};
        rec.SetText(tt::kAlias, alias);
        rec.Set(tt::kPreCarrier, 5); // tenths of a second
        rec.Set(tt::kFirstDuration, 10);
        rec.Set(tt::kSecondDuration, 30);
        rec.Set(tt::kLongDuration, 50);
        rec.Set(tt::kInterval, 10);
        rec.Fill(tt::kSideTone, 0x00); // no side tone, no beep, no idle reply
        rec.Set(tt::kToneA, 3217);
        rec.Set(tt::kToneB, 9281);
        rec.Set(tt::kToneC, 6265);
        rec.Set(tt::kToneD, 20438);
        rec.Set(tt::kDecode1, 0x12); // "A-B"
        rec.Set(tt::kDecode2, 0x00);
        rec.Set(tt::kDecode3, 0x00);
        rec.Set(tt::kDecode4, 0x00);
        for (const L::FieldDef& r :
             {tt::kResponse1, tt::kResponse2, tt::kResponse3, tt::kResponse4})
            rec.Set(r, 1);           // "Remind"
        rec.Set(tt::kReplyWait, 0);  // off
        rec.Set(tt::kAutoReset, 10); // s
    }
    // Empty contacts: 0xFF but for format "Two" and system 1.
    for (int n = 0; n < tt::contact::kRegion.count; ++n) {
        L::Record rec(image, tt::contact::kRegion, n);
        rec.Set(tt::contact::kFormat, 0);
        rec.Set(tt::contact::kSystem, 1);
    }
}

void WriteFiveTone(RadioImage& image, ToneStandardTable& tones) {
    namespace st = L::fiveTone::standard;
    namespace ft = L::fiveTone;
    for (int n = 0; n < ToneStandardTable::kStandards; ++n) {
        std::uint8_t* r = tones.bytes.data() + ToneStandardTable::RecordOffset(n);
        L::SetField(r, st::kIndex, n);
        L::SetField(r, st::kWidth, kFiveToneWidths[n]);
        L::SetField(r, st::kGroup, kGroupDigit);
        L::SetField(r, st::kRepeat, kRepeatDigit);
        L::SetField(r, st::kDelimiter, kNoDelimiter);
        std::memset(r + st::kFiller.offset, 0xFF, st::kFiller.width);
    }
    RestoreToneStandards(tones);
    // The user's own standard starts as a copy of ZVEI1's tones.
    std::uint8_t* user = tones.bytes.data() + ToneStandardTable::RecordOffset(15);
    for (int d = 0; d < st::kTones; ++d) L::SetField(user, st::Tone(d), kPredefinedTones[0][d]);

    // ZVEI1 in use.
    std::memcpy(image.data() + st::kCopy.base,
                tones.bytes.data() + ToneStandardTable::RecordOffset(0), st::kCopy.recordSize);
    L::Record rec(image, ft::kSettings);
    rec.Set(ft::kPreCarrier, 10); // 100 ms
    rec.Set(ft::kFirstExpand, 10);
    rec.Set(ft::kEndExitDelay, 10);
    rec.Set(ft::kReplyDelay, 10);
    rec.Fill(ft::kSideTone, 0x00);   // no side tone, no beep
    rec.Set(ft::kDecodeResponse, 0); // "Off"
    rec.Set(ft::kAutoReset, 10);     // s
    // Empty contacts as the editor stores them: an alias of their number and
    // code type "Off".
    for (int c = 0; c < ft::contact::kRegion.count; ++c) {
        L::Record contact(image, ft::contact::kRegion, c);
        const char alias[7] = {'2',
                               'T',
                               '-',
                               'S',
                               static_cast<char>('0' + (c + 1) / 10),
                               static_cast<char>('0' + (c + 1) % 10),
                               0};
        contact.SetText(ft::contact::kAlias, alias);
        contact.Set(ft::contact::kCodeType, 0);
    }
}

void WriteDtmf(RadioImage& image) {
    namespace dt = L::dtmf;
    L::Record rec(image, dt::kSettings);
    rec.Set(dt::kSpeed, 100);         // ms
    rec.Set(dt::kFirstDigitDelay, 5); // 250 ms
    rec.Set(dt::kFirstDigit, 0);      // 0 ms
    rec.Set(dt::kHoldTime, 5);        // s
    rec.Set(dt::kGroupCode, 14);      // "*"
    rec.Set(dt::kDelimiter, 13);      // "D"
    rec.Fill(dt::kPttIdType1, 0x00);  // every PTT ID "Up"
    rec.Fill(dt::kSideTone, 0x00);    // no side tone, no beep
    rec.Set(dt::kDecodeResponse, 0);  // "Off"
    rec.Set(dt::kStunType, 0);        // "Tx Inhibit"
    rec.Set(dt::kAutoReset, 10);      // s
}

void WriteModelInfo(RadioImage& image) {
    namespace id = L::identity;
    L::Record rec(image, id::kRegion);
    rec.SetText(id::kSerial, "00000001");
    rec.SetText(id::kModelName, "VMR417"); // letters and digits
    rec.SetText(id::kModelCode, "VMR-417");
    rec.SetText(id::kFirmware, "V2.0.5");
    L::Record date(image, L::writeDate::kRegion);
    date.Set(L::writeDate::kYear, 2026);
    date.Set(L::writeDate::kMonth, 1);
    date.Set(L::writeDate::kDay, 1);
}

} // namespace

void BuildDefaultCodeplug(RadioImage& image, ToneStandardTable& tones) {
    image.bytes.fill(0xFF);
    tones.bytes.fill(0xFF);

    WriteBandTable(image);
    BandLimitCache cache = BandLimitCache::StartUp();
    RefreshBandLimits(cache, image);
    RecomputeBandEnables(cache, image);

    // Scan edges stay empty; one channel in each bank.
    for (int e = 0; e < L::scanEdges::kRegion.count; ++e)
        FillDefaultRecord(image, L::scanEdges::kRegion.RecordOffset(e), 0, cache);
    FillDefaultRecord(image, RecordOffset(1), kChannel1, cache);
    FillDefaultRecord(image, RecordOffset(801), kChannel801, cache);
    // Each VFO starts at the lower limit of its band (the pass sets disabled ones).
    for (int i = 0; i < L::vfo::kRegion.count; ++i) {
        const int rx =
            i < L::vfo::kBandRecords ? cache.RxLower[i] : cache.PairLower[i - L::vfo::kBandRecords];
        FillDefaultRecord(image, L::vfo::kRegion.RecordOffset(i), rx, cache);
    }

    WriteWorkState(image);
    WriteBasicSettings(image);
    WriteAlarm(image);
    WriteTwoTone(image);
    WriteFiveTone(image, tones);
    WriteDtmf(image);
    WriteModelInfo(image);

    // The 96 bytes below the coefficients and the unsent area at the top are 0.
    for (const L::RegionDef& r : {L::unsent::kLow, L::unsent::kHigh})
        image.Fill(r.base, r.Size(), 0);

    SeedDefaultSlots(image, BandLimitCache::StartUp());
    FinaliseImage(image, cache);
}

} // namespace vmr
