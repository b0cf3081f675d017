// The radio's memory, described once: every region of the image with the
// fields of its records and each field's domain (its value names and limits,
// image/layout/Field.h). Code that reads or writes the image names a region and
// a field from here and goes through the views of Record.h; no other file
// spells an address or a bit position.
//
// Offsets of fields are relative to their record; a region's Address(field, i)
// gives the image address.
#pragma once

#include "image/OptionTables.h"
#include "image/layout/Field.h"

namespace vmr::layout {

// ---------------------------------------------------------------------------
// The 32-byte channel record, also used by the scan edges, the VFOs, their
// copy and the halves of the slot frequency records.
namespace channel {
// Every channel field ends by 0x20: the last, kReserved1E at 0x1E..0x1F, fills the record, and the
// scan-edge, VFO and slot-half regions reuse these offsets.
inline constexpr int kRecordSize = 32;
// Six name bytes at 0x18..0x1D, ending where kReserved1E starts.
inline constexpr int kNameLength = 6;

inline constexpr FieldDef kRxFreq = Bytes("receive frequency", 0x00, 4, Codec::FreqBcd);
inline constexpr FieldDef kTxFreq = Bytes("transmit frequency", 0x04, 4, Codec::FreqBcd);
inline constexpr FieldDef kCtcss = Bytes("CTCSS tone", 0x08, 2, Codec::ToneBcd);
inline constexpr FieldDef kDcs = Bytes("DCS code", 0x0A, 2, Codec::ToneBcd);
// Byte 0x0C packs five fields with no spare bit: power 7..6, beat shift 5, reverse backup 4,
// display type 3..2, scan 1..0. Mask() of this field is 0xC0, so "High" (3) becomes 0xC0 in that
// byte.
inline constexpr FieldDef kPower =
    Bits("transmit power", 0x0C, 7, 6, Codec::Option).Listed(PowerNames);
inline constexpr FieldDef kBeatShift = Bit("beat shift", 0x0C, 5).Flag();
inline constexpr FieldDef kReverseBackup = Bit("reverse backup", 0x0C, 4).Flag();
inline constexpr FieldDef kDisplayType =
    Bits("display type", 0x0C, 3, 2, Codec::Option).Listed(DisplayTypeNames);
inline constexpr FieldDef kScan = Bits("scan", 0x0C, 1, 0, Codec::Option).Listed(ScanNames);
// Byte 0x0D: bandwidth 7..6, three flags in bits 5..3, SQL mode 2..0. The three-bit SQL field can
// hold 0..7 against five names, and the two-bit bandwidth field 0..3 against three.
inline constexpr FieldDef kBandwidth =
    Bits("bandwidth", 0x0D, 7, 6, Codec::Option).Listed(BandwidthNames);
inline constexpr FieldDef kScrambler = Bit("scrambler", 0x0D, 5).Flag();
inline constexpr FieldDef kCompander = Bit("compander", 0x0D, 4).Flag();
inline constexpr FieldDef kEmphasis = Bit("emphasis", 0x0D, 3).Flag();
inline constexpr FieldDef kSqlMode =
    Bits("SQL mode", 0x0D, 2, 0, Codec::Option).Listed(SqlModeNames);
// Byte 0x0E: offset direction 7..6, reverse 5, talk around 4, step 3..0 (a StepNames position).
inline constexpr FieldDef kOffsetDirection =
    Bits("offset direction", 0x0E, 7, 6, Codec::Option).Listed(OffsetDirectionNames);
inline constexpr FieldDef kReverse = Bit("reverse", 0x0E, 5).Flag();
inline constexpr FieldDef kTalkAround = Bit("talk around", 0x0E, 4).Flag();
inline constexpr FieldDef kStep =
    Bits("frequency step", 0x0E, 3, 0, Codec::Option).Listed(StepNames);
// Byte 0x0F: DCS polarity 7..6, busy lock 5..4, transmit stop 3, decode type 2..0; every bit is
// declared.
inline constexpr FieldDef kDcsPolarity =
    Bits("DCS polarity", 0x0F, 7, 6, Codec::Option).Listed(DcsPolarityNames);
inline constexpr FieldDef kBusyLock =
    Bits("busy lock", 0x0F, 5, 4, Codec::Option).Listed(BusyLockNames);
// An Option field listed as Off/On rather than a Flag, so the text forms show "Off" and "On"
// instead of true and false.
inline constexpr FieldDef kTxStop = Bit("transmit stop", 0x0F, 3, Codec::Option).Listed(OffOnNames);
inline constexpr FieldDef kDecodeType =
    Bits("decode type", 0x0F, 2, 0, Codec::Option).Listed(DecodeTypeNames);
inline constexpr FieldDef kOffsetFreq = Bytes("offset frequency", 0x10, 4, Codec::FreqBcd);
// Byte 0x14: option signalling 7..6, an unnamed reserved bit 5, AM 4, signalling decode 3..0.
inline constexpr FieldDef kOptionSignaling =
    Bits("option signalling", 0x14, 7, 6, Codec::Option).Listed(OptionSignalingNames);
// No domain is given, so Domain keeps maximum -1 below minimum 0; HasRange() is false and the
// codec's own range applies.
inline constexpr FieldDef kReserved14 = Bit("reserved bit", 0x14, 5);
inline constexpr FieldDef kAm = Bit("AM", 0x14, 4).Flag();
// The codec stays the default Byte, yet the list still names each value: 0 shows "1" and 15 shows
// "16", all four bits used.
inline constexpr FieldDef kSignalDecode =
    Bits("signalling decode", 0x14, 3, 0).Listed(SignalDecodeList);
// A whole byte against six PttIdNames entries; values 6..255 have no name.
inline constexpr FieldDef kPttId = Byte("PTT ID", 0x15, Codec::Option).Listed(PttIdNames);
inline constexpr FieldDef kReserved16 = Bytes("reserved", 0x16, 2, Codec::Raw);
inline constexpr FieldDef kName = Bytes("name", 0x18, kNameLength, Codec::Text);
inline constexpr FieldDef kReserved1E = Bytes("reserved", 0x1E, 2, Codec::Raw);

// Every channel field in offset order, reserved bytes included, so a walk of this list covers all
// 32 bytes; a field left out of it is not visited by such a walk.
inline constexpr FieldDef kFields[] = {
    kRxFreq,     kTxFreq,     kCtcss,           kDcs,
    kPower,      kBeatShift,  kReverseBackup,   kDisplayType,
    kScan,       kBandwidth,  kScrambler,       kCompander,
    kEmphasis,   kSqlMode,    kOffsetDirection, kReverse,
    kTalkAround, kStep,       kDcsPolarity,     kBusyLock,
    kTxStop,     kDecodeType, kOffsetFreq,      kOptionSignaling,
    kReserved14, kAm,         kSignalDecode,    kPttId,
    kReserved16, kName,       kReserved1E,
};

// 800 records of 32 bytes are 0x6400 bytes, so bank A ends at 0x6500 where bank B starts, and bank
// B ends at 0xC900, the scan edges. Record i (from 0) is at 0x0100 + 32 * i, so Address(kName, 2)
// is 0x0158.
inline constexpr RegionDef kBankA{"channel bank A", 0x0100, kRecordSize, 800};
inline constexpr RegionDef kBankB{"channel bank B", 0x6500, kRecordSize, 800};
} // namespace channel

// Ten scan-edge records "L1", "U1" ... "U5", channel layout.
namespace scanEdges {
// Ten records end at 0xCA40, the first VFO record.
inline constexpr RegionDef kRegion{"scan edges", 0xC900, channel::kRecordSize, 10};
}

// Eleven VFO records, channel layout: bands 0..8, then the two transmit ranges.
namespace vfo {
// Eleven records end at 0xCBA0, 0x60 bytes short of the work state at 0xCC00; record i below
// kBandRecords pairs with BandNames[i] and band-table record i.
inline constexpr RegionDef kRegion{"VFO records", 0xCA40, channel::kRecordSize, 11};
// Nine, the number of BandNames entries and of band-table records.
inline constexpr int kBandRecords = 9;
// Copy of VFO records 0..8, kept by the consistency pass.
inline constexpr RegionDef kCopy{"VFO copy", 0xD8E0, channel::kRecordSize, kBandRecords};
} // namespace vfo

// ---------------------------------------------------------------------------
// Channel bit maps: 100 bytes each, bit (n-1)%8 of byte (n-1)/8 for channel n
// of the bank.
namespace bankMaps {
// 100 bytes are 800 bits, one per record of an 800-channel bank. Channel 10 of bank A is byte
// (10-1)/8 = 1, bit (10-1)%8 = 1: bit 1 of 0xCC81 in the presence map.
inline constexpr int kBytes = 100;
// Each map is a region of 100 one-byte records, so RecordOffset(n) is the address of map byte n.
// The maps start 0x80 apart, leaving 28 unused bytes after each.
inline constexpr RegionDef kPresenceA{"bank A presence map", 0xCC80, 1, kBytes};
inline constexpr RegionDef kScanA{"bank A scan map", 0xCD00, 1, kBytes};
inline constexpr RegionDef kPriorityA{"bank A priority map", 0xCD80, 1, kBytes};
inline constexpr RegionDef kPresenceB{"bank B presence map", 0xCE00, 1, kBytes};
inline constexpr RegionDef kScanB{"bank B scan map", 0xCE80, 1, kBytes};
inline constexpr RegionDef kPriorityB{"bank B priority map", 0xCF00, 1, kBytes};
} // namespace bankMaps

// ---------------------------------------------------------------------------
// Work-state records: one at 0xCC00 (24 bytes used) and six 64-byte copies.
namespace workState {
inline constexpr FieldDef kFirstReference = Bytes("first memory reference", 0x00, 2, Codec::Word);
inline constexpr FieldDef kFirstBand = Byte("first band index", 0x02);
inline constexpr FieldDef kSecondReference = Bytes("second memory reference", 0x04, 2, Codec::Word);
inline constexpr FieldDef kSecondBand = Byte("second band index", 0x06);
// In the record at 0xCC00 this byte is the radio's read protection.
inline constexpr FieldDef kReserved08 = Byte("reserved", 0x08);
// Two two-bit fields share byte 0x09 with masks 0x03 and 0x0C; bits 7..4 are not declared.
inline constexpr FieldDef kLowPair = Bits("two-bit field", 0x09, 1, 0);
inline constexpr FieldDef kHighPair = Bits("two-bit field", 0x09, 3, 2);
inline constexpr FieldDef kSlot = Byte("slot index", 0x0B);
inline constexpr FieldDef kSetting10 = Byte("small setting", 0x10);
inline constexpr FieldDef kSetting11 = Byte("small setting", 0x11);
inline constexpr FieldDef kSetting12 = Byte("small setting", 0x12);
inline constexpr FieldDef kSetting14 = Byte("small setting", 0x14);
inline constexpr FieldDef kSetting15 = Byte("small setting", 0x15);
inline constexpr FieldDef kSetting16 = Byte("small setting", 0x16);
// The six one-byte settings at 0x10..0x12 and 0x14..0x16, in offset order; 0x13 is not among them.
inline constexpr FieldDef kSmallSettings[] = {kSetting10, kSetting11, kSetting12,
                                              kSetting14, kSetting15, kSetting16};
// Bytes 0x03, 0x07, 0x0A, 0x0C..0x0F, 0x13 and 0x17 of the record hold no declared field.
inline constexpr FieldDef kFields[] = {kFirstReference, kFirstBand, kSecondReference, kSecondBand,
                                       kReserved08,     kLowPair,   kHighPair,        kSlot,
                                       kSetting10,      kSetting11, kSetting12,       kSetting14,
                                       kSetting15,      kSetting16};

// 24 bytes, 0xCC00..0xCC17, ending where the basic settings begin at 0xCC18.
inline constexpr RegionDef kRegion{"work state", 0xCC00, 24, 1};
// Six copies of 64 bytes, 0xDB80..0xDCFF; each copies 0xCC00..0xCC3F, that is the 24-byte work
// state, the 36 basic-setting bytes and four bytes after them.
inline constexpr RegionDef kCopies{"work-state copies", 0xDB80, 64, 6};
// A copy takes the 64 bytes from 0xCC00 on, the basic settings included.
inline constexpr int kCopySize = 64;
} // namespace workState

// The radio's read protection: the byte 0xCC08 of the work-state record.
namespace readProtection {
// Reuses the offset of kReserved08 (0x08), so the protection byte and the reserved work-state byte
// are one byte under two names.
inline constexpr FieldDef kByte = Byte("read protection", workState::kReserved08.offset);
// Only the value 3 means protected; 0, 0xFF and every other value read as unprotected.
inline constexpr int kProtected = 3; // any other value: not protected
// 0xCC00 + 0x08 = 0xCC08, the address addr::kReadProtection takes.
inline constexpr std::size_t kAddress = workState::kRegion.base + kByte.offset;
} // namespace readProtection

// Six 64-byte slot frequency records: two receive/transmit pairs each. Their
// 32-byte halves are seeded as channel records.
namespace slotFrequencies {
inline constexpr FieldDef kRx1 = Bytes("first receive frequency", 0x00, 4, Codec::FreqBcd);
inline constexpr FieldDef kTx1 = Bytes("first transmit frequency", 0x04, 4, Codec::FreqBcd);
// The second pair starts at 0x20, the start of the record's second 32-byte half, and each pair
// sits at the offsets of a channel's receive and transmit frequency.
inline constexpr FieldDef kRx2 = Bytes("second receive frequency", 0x20, 4, Codec::FreqBcd);
inline constexpr FieldDef kTx2 = Bytes("second transmit frequency", 0x24, 4, Codec::FreqBcd);
inline constexpr FieldDef kFields[] = {kRx1, kTx1, kRx2, kTx2};
// Six 64-byte records, 0xDA00..0xDB7F, ending where the work-state copies start.
inline constexpr RegionDef kRegion{"slot frequencies", 0xDA00, 64, 6};
// The same 384 bytes as kRegion seen as twelve channel-layout records: half 2k is the first pair
// of record k, half 2k+1 the second. kHalves.Address(channel::kRxFreq, 3) = 0xDA60 =
// kRegion.Address(kRx2, 1). It is not in kRegions, since it overlaps kRegion.
inline constexpr RegionDef kHalves{"slot frequency halves", 0xDA00, channel::kRecordSize, 12};
} // namespace slotFrequencies

// ---------------------------------------------------------------------------
// Radio-wide basic settings, 0xCC18..0xCC3B.
namespace basic {
// A number 1..800 with 0 shown as "Off"; 800 matches the bank record count.
inline constexpr FieldDef kLeftPriority =
    Bytes("left priority channel", 0x00, 2, Codec::Word).Range(0, 800, "Off");
inline constexpr FieldDef kRightPriority =
    Bytes("right priority channel", 0x02, 2, Codec::Word).Range(0, 800, "Off");
inline constexpr FieldDef kSqlLeft =
    Byte("squelch level left", 0x08, Codec::Option).Listed(SqlLevelNames);
// Stored as a code, not a position: a byte of 15 shows "1.5" through kAutoPowerOffCodes, and a
// byte matching no code has no name.
inline constexpr FieldDef kAutoPowerOff =
    Byte("auto power off", 0x09, Codec::Option).Coded(AutoPowerOffNames, kAutoPowerOffCodes);
inline constexpr FieldDef kBacklightBrightness =
    Byte("backlight brightness", 0x0A).Listed(BrightnessNames);
inline constexpr FieldDef kBacklightColour =
    Byte("backlight colour", 0x0B, Codec::Option).Listed(BacklightColourNames);
inline constexpr FieldDef kBeep = Bit("beep", 0x0C, 7, Codec::Option).Listed(OffOnNames);
inline constexpr FieldDef kKeyLock =
    Bit("key lock", 0x0C, 6, Codec::Option).Listed(ManualAutoNames);
inline constexpr FieldDef kPttLock =
    Bits("PTT lock", 0x0C, 5, 4, Codec::Option).Listed(PttLockNames);
inline constexpr FieldDef kHyperChannel =
    Bit("hyper channel", 0x0C, 1, Codec::Option).Listed(ManualAutoNames);
inline constexpr FieldDef kRightFunctionKey =
    Bit("right function key", 0x0C, 0, Codec::Option).Listed(RightFunctionKeyNames);
// Byte 0x0D: TBST 7..6, ANI display 5, selent mode 3..2, STE 1..0; bit 4 is not declared.
inline constexpr FieldDef kTbst =
    Bits("TBST frequency", 0x0D, 7, 6, Codec::Option).Listed(TbstNames);
inline constexpr FieldDef kAniDisplay =
    Bit("ANI display", 0x0D, 5, Codec::Option).Listed(OffOnNames);
inline constexpr FieldDef kSelentMode =
    Bits("selent mode", 0x0D, 3, 2, Codec::Option).Listed(SelentModeNames);
// 0xCC18 + 0x0D = 0xCC25 is addr::kCommitFlags; clearing bits 1..0 on commit puts STE back to
// position 0, "Frequency".
inline constexpr FieldDef kSte = Bits("STE", 0x0D, 1, 0, Codec::Option).Listed(SteNames);
// Byte 0x0E: auto transfer 7, auto contact 6, auto AM 3, AM function 2, span transit 1; bits 5, 4
// and 0 are not declared.
inline constexpr FieldDef kAutoTransfer =
    Bit("auto transfer", 0x0E, 7, Codec::Option).Listed(OffOnNames);
inline constexpr FieldDef kAutoContact =
    Bit("auto contact", 0x0E, 6, Codec::Option).Listed(AutoContactNames);
inline constexpr FieldDef kAutoAm = Bit("auto AM", 0x0E, 3, Codec::Option).Listed(OffAutoNames);
inline constexpr FieldDef kAmFunction =
    Bit("AM function", 0x0E, 2, Codec::Option).Listed(OffOnNames);
inline constexpr FieldDef kSpanTransit =
    Bit("span transit", 0x0E, 1, Codec::Option).Listed(OffOnNames);
// Byte 0x0F uses bits 2..0 only; the two-bit resume field can hold 2 and 3, which ScanResumeNames
// does not name.
inline constexpr FieldDef kScanMode =
    Bit("scan mode", 0x0F, 2, Codec::Option).Listed(ScanModeNames);
inline constexpr FieldDef kScanResume =
    Bits("scan resume mode", 0x0F, 1, 0, Codec::Option).Listed(ScanResumeNames);
// A little-endian word limited to 2600..4000: 3000 (0x0BB8) is stored as B8 0B.
inline constexpr FieldDef kScramblerFreq =
    Bytes("scrambler frequency", 0x10, 2, Codec::Word).Range(2600, 4000);
// Derived from the scrambler frequency by the consistency pass.
inline constexpr FieldDef kScramblerWord = Bytes("scrambler companion word", 0x12, 2, Codec::Word);
// Range 0..50 shown with one decimal, so a stored 25 reads "2.5".
inline constexpr FieldDef kSpanExitDelay =
    Byte("span transit exit delay", 0x14, Codec::Option).Range(0, 50, {}, 1);
inline constexpr FieldDef kSqlRight =
    Byte("squelch level right", 0x16, Codec::Option).Listed(SqlLevelNames);
// Volume 1..15; 0 lies outside the range and has no zero name.
inline constexpr FieldDef kVolume = Byte("volume", 0x17).Range(1, 15);
// 0 shows as "Off"; the four TOT fields take one byte each at 0x18..0x1B.
inline constexpr FieldDef kTot = Byte("TOT", 0x18).Range(0, 30, "Off");
inline constexpr FieldDef kTotPreAlert = Byte("TOT pre-alert", 0x19).Range(0, 15, "Off");
inline constexpr FieldDef kTotRekey = Byte("TOT rekey", 0x1A).Range(0, 30, "Off");
inline constexpr FieldDef kTotReset = Byte("TOT reset", 0x1B).Range(0, 30, "Off");
// P1..P4 occupy 0x20..0x23, one byte apart, so kKeyP1.Nth(i, 1) is the field of key P(i+1); each
// holds a KeyFunctionNames position, 0 "Off" to 12 "VFO/MR".
inline constexpr FieldDef kKeyP1 =
    Byte("key P1 function", 0x20, Codec::Option).Listed(KeyFunctionNames);
inline constexpr FieldDef kKeyP2 =
    Byte("key P2 function", 0x21, Codec::Option).Listed(KeyFunctionNames);
inline constexpr FieldDef kKeyP3 =
    Byte("key P3 function", 0x22, Codec::Option).Listed(KeyFunctionNames);
inline constexpr FieldDef kKeyP4 =
    Byte("key P4 function", 0x23, Codec::Option).Listed(KeyFunctionNames);

inline constexpr FieldDef kFields[] = {
    kLeftPriority,     kRightPriority, kSqlLeft,       kAutoPowerOff,  kBacklightBrightness,
    kBacklightColour,  kBeep,          kKeyLock,       kPttLock,       kHyperChannel,
    kRightFunctionKey, kTbst,          kAniDisplay,    kSelentMode,    kSte,
    kAutoTransfer,     kAutoContact,   kAutoAm,        kAmFunction,    kSpanTransit,
    kScanMode,         kScanResume,    kScramblerFreq, kScramblerWord, kSpanExitDelay,
    kSqlRight,         kVolume,        kTot,           kTotPreAlert,   kTotRekey,
    kTotReset,         kKeyP1,         kKeyP2,         kKeyP3,         kKeyP4,
};

// 36 bytes, 0xCC18..0xCC3B; the last key byte at 0x23 (35) fills it. Bytes 0x04..0x07, 0x15 and
// 0x1C..0x1F hold no declared field.
inline constexpr RegionDef kRegion{"basic settings", 0xCC18, 36, 1};
} // namespace basic

// Alarm settings, 0xCC70..0xCC77.
namespace alarm {
inline constexpr FieldDef kType = Byte("alarm type", 0x00, Codec::Option).Listed(AlarmTypeNames);
// 0 shows "Continuous" rather than a count; 1..255 are plain numbers.
inline constexpr FieldDef kCycle = Byte("cycle", 0x01).Range(0, 255, "Continuous");
inline constexpr FieldDef kTxTime = Byte("Tx time", 0x02).Range(1, 255);
inline constexpr FieldDef kRxTime = Byte("Rx time", 0x03).Range(1, 255);
// A row number 1..16 of the DTMF code table, 0 = none.
inline constexpr FieldDef kEmiCode = Byte("EMI code", 0x06).Range(0, 16, "None");
// Byte 0x07 holds the code type in bits 1..0 and the remote alarm in bit 7; the code type field
// can hold 2 and 3 beyond its two names.
inline constexpr FieldDef kEmiCodeType =
    Bits("EMI code type", 0x07, 1, 0, Codec::Option).Listed(EmiCodeTypeNames);
inline constexpr FieldDef kRemoteEmi =
    Bit("remote EMI alarm", 0x07, 7, Codec::Option).Listed(OffOnNames);

inline constexpr FieldDef kFields[] = {kType,    kCycle,       kTxTime,   kRxTime,
                                       kEmiCode, kEmiCodeType, kRemoteEmi};

// Eight bytes, 0xCC70..0xCC77; 0x04 and 0x05 hold no declared field.
inline constexpr RegionDef kRegion{"alarm", 0xCC70, 8, 1};
} // namespace alarm

// ---------------------------------------------------------------------------
// Radio identification, 0xFF00..0xFF27, and the date of the last write.
namespace identity {
inline constexpr FieldDef kSerial = Bytes("serial number", 0x00, 8, Codec::Text);
inline constexpr FieldDef kModelName = Bytes("model name", 0x08, 8, Codec::Text);
inline constexpr FieldDef kModelCode = Bytes("model code", 0x10, 16, Codec::Text);
inline constexpr FieldDef kFirmware = Bytes("firmware version", 0x20, 8, Codec::Text);

inline constexpr FieldDef kFields[] = {kSerial, kModelName, kModelCode, kFirmware};

// 40 bytes, 0xFF00..0xFF27, filled exactly by serial 0x00..0x07, model name 0x08..0x0F, model code
// 0x10..0x1F and firmware 0x20..0x27.
inline constexpr RegionDef kRegion{"identity", 0xFF00, 40, 1};
} // namespace identity

// Year mod 100 and year div 100, month, day: each one byte of two BCD digits.
namespace writeDate {
inline constexpr FieldDef kYear = Bytes("year", 0x00, 2, Codec::Bcd);
inline constexpr FieldDef kMonth = Bytes("month", 0x02, 1, Codec::Bcd);
inline constexpr FieldDef kDay = Bytes("day", 0x03, 1, Codec::Bcd);

inline constexpr FieldDef kFields[] = {kYear, kMonth, kDay};

// Four bytes at 0xFF28, directly after the identity's 40 bytes.
inline constexpr RegionDef kRegion{"write date", 0xFF28, 4, 1};
} // namespace writeDate

// Nine 16-byte band records, band index order ("30M" first).
namespace bandTable {
// Record i holds the limits of band i, so Address(kRxLower, i) = 0xFF30 + 16 * i; band 3 ("108M")
// starts at 0xFF60.
inline constexpr FieldDef kRxLower = Bytes("Rx lower limit", 0, 4, Codec::FreqBcd);
inline constexpr FieldDef kRxUpper = Bytes("Rx upper limit", 4, 4, Codec::FreqBcd);
inline constexpr FieldDef kTxLower = Bytes("Tx lower limit", 8, 4, Codec::FreqBcd);
inline constexpr FieldDef kTxUpper = Bytes("Tx upper limit", 12, 4, Codec::FreqBcd);

inline constexpr FieldDef kFields[] = {kRxLower, kRxUpper, kTxLower, kTxUpper};

// Nine records end at 0xFFC0.
inline constexpr RegionDef kRegion{"band table", 0xFF30, 16, 9};
} // namespace bandTable

// ---------------------------------------------------------------------------
// DTMF: settings, four PTT-ID entries, sixteen code-table rows.
namespace dtmf {
inline constexpr FieldDef kSpeed = Byte("DTMF speed", 0x00);
inline constexpr FieldDef kFirstDigitDelay = Byte("first digit delay", 0x01);
inline constexpr FieldDef kFirstDigit = Byte("first digit", 0x02);
inline constexpr FieldDef kHoldTime = Byte("hold time", 0x03);
inline constexpr FieldDef kGroupCode = Byte("group code", 0x04).Dtmf();
inline constexpr FieldDef kDelimiter = Byte("delimiter", 0x05).Dtmf();
// Type of PTT-ID entry n (0..3): bits 2n+1..2n of this byte.
inline constexpr FieldDef kPttIdType1 =
    Bits("PTT-ID 1 type", 0x06, 1, 0, Codec::Option).Listed(PttIdTypeNames);
// Following 2n+1..2n, entry 1 takes bits 3..2 (mask 0x0C); the four types fill byte 0x06.
inline constexpr FieldDef kPttIdType2 =
    Bits("PTT-ID 2 type", 0x06, 3, 2, Codec::Option).Listed(PttIdTypeNames);
inline constexpr FieldDef kPttIdType3 =
    Bits("PTT-ID 3 type", 0x06, 5, 4, Codec::Option).Listed(PttIdTypeNames);
inline constexpr FieldDef kPttIdType4 =
    Bits("PTT-ID 4 type", 0x06, 7, 6, Codec::Option).Listed(PttIdTypeNames);
// Byte 0x07: side tone bit 0, beep bit 1; neither has a domain, so both show as plain numbers in
// the codec's range.
inline constexpr FieldDef kSideTone = Bit("side tone", 0x07, 0);
inline constexpr FieldDef kBeep = Bit("beep", 0x07, 1);
// Eight digit bytes, 0x08..0x0F; 0x10..0x17 hold no declared field.
inline constexpr FieldDef kSelfId = Bytes("self ID", 0x08, 8, Codec::Digits).Dtmf();
// Fifteen digit bytes, 0x18..0x26, followed at 0x27 by kStunEnd as a separate raw byte.
inline constexpr FieldDef kStunCode = Bytes("stun code", 0x18, 15, Codec::Digits).Dtmf();
inline constexpr FieldDef kStunEnd = Byte("stun code terminator", 0x27, Codec::Raw);
inline constexpr FieldDef kDecodeResponse =
    Byte("decode response", 0x28, Codec::Option).Listed(DecodeResponseNames);
inline constexpr FieldDef kStunType = Byte("stun type", 0x2A, Codec::Option).Listed(StunTypeNames);
inline constexpr FieldDef kAutoReset = Byte("auto reset time", 0x2B);

inline constexpr FieldDef kFields[] = {
    kSpeed,      kFirstDigitDelay, kFirstDigit, kHoldTime,       kGroupCode, kDelimiter,
    kPttIdType1, kPttIdType2,      kPttIdType3, kPttIdType4,     kSideTone,  kBeep,
    kSelfId,     kStunCode,        kStunEnd,    kDecodeResponse, kStunType,  kAutoReset,
};

// 44 bytes, 0xD6B0..0xD6DB; kAutoReset at 0x2B is the last byte, and 0x29 holds no declared field.
inline constexpr RegionDef kSettings{"DTMF settings", 0xD6B0, 44, 1};

namespace pttId {
inline constexpr FieldDef kUp = Bytes("up code", 0, 16, Codec::Digits).Dtmf();
inline constexpr FieldDef kDown = Bytes("down code", 16, 16, Codec::Digits).Dtmf();
inline constexpr FieldDef kFields[] = {kUp, kDown};
// Four 32-byte entries, 0xD6E0..0xD75F: entry n's up code is at 0xD6E0 + 32n, its down code 16
// bytes later.
inline constexpr RegionDef kRegion{"PTT-ID entries", 0xD6E0, 32, 4};
} // namespace pttId

namespace code {
inline constexpr FieldDef kNum = Bytes("number", 0, 16, Codec::Digits).Dtmf();
inline constexpr FieldDef kAlias = Bytes("alias", 16, 6, Codec::Text);
inline constexpr FieldDef kFiller = Byte("filler", 22, Codec::Raw);
inline constexpr FieldDef kType = Byte("type", 23, Codec::Option); // 0xFF: row not in use
inline constexpr FieldDef kFields[] = {kNum, kAlias, kFiller, kType};
// Sixteen 24-byte rows, 0xD760..0xD8DF, ending where the VFO copy starts at 0xD8E0; number 16,
// alias 6, filler 1 and type 1 fill a row exactly.
inline constexpr RegionDef kRegion{"DTMF code table", 0xD760, 24, 16};
} // namespace code
} // namespace dtmf

// ---------------------------------------------------------------------------
// Two-tone signalling: sixteen systems and sixteen contacts.
namespace twoTone {
inline constexpr FieldDef kAlias = Bytes("alias", 0, 6, Codec::Text);
inline constexpr FieldDef kPreCarrier = Byte("pre-carrier time", 8);
inline constexpr FieldDef kFirstDuration = Byte("first tone duration", 9);
inline constexpr FieldDef kSecondDuration = Byte("second tone duration", 10);
inline constexpr FieldDef kLongDuration = Byte("long duration", 11);
inline constexpr FieldDef kInterval = Byte("interval", 12);
// Byte 13: side tone bit 0, beep bit 1, idle reply bit 7; bits 6..2 are not declared.
inline constexpr FieldDef kSideTone = Bit("side tone", 13, 0);
inline constexpr FieldDef kBeep = Bit("beep", 13, 1);
inline constexpr FieldDef kIdleReply = Bit("idle reply", 13, 7).Flag();
// Tones A..D in tenths of a hertz.
inline constexpr FieldDef kToneA = Bytes("A tone", 16, 2, Codec::Word).Range(0, 65535, {}, 1);
// With one decimal a stored 14500 reads "1450.0"; the range 0..65535 is the whole word.
inline constexpr FieldDef kToneB = Bytes("B tone", 18, 2, Codec::Word).Range(0, 65535, {}, 1);
inline constexpr FieldDef kToneC = Bytes("C tone", 20, 2, Codec::Word).Range(0, 65535, {}, 1);
inline constexpr FieldDef kToneD = Bytes("D tone", 22, 2, Codec::Word).Range(0, 65535, {}, 1);
// Format codes of decodes 1..4 (0x12 "A-B" and so on).
inline constexpr FieldDef kDecode1 =
    Byte("decode 1 format", 24).Coded(TwoToneFormatNames, kTwoToneFormatCodes);
// A Coded byte like decode 1: 0x12 reads "A-B", 0x10 "Long A", and a byte not in
// kTwoToneFormatCodes has no name.
inline constexpr FieldDef kDecode2 =
    Byte("decode 2 format", 25).Coded(TwoToneFormatNames, kTwoToneFormatCodes);
inline constexpr FieldDef kDecode3 =
    Byte("decode 3 format", 26).Coded(TwoToneFormatNames, kTwoToneFormatCodes);
inline constexpr FieldDef kDecode4 =
    Byte("decode 4 format", 27).Coded(TwoToneFormatNames, kTwoToneFormatCodes);
// Decode n's response takes bits 2n-1..2n-2 of byte 28, so the four responses fill it: decode 3 is
// bits 5..4, mask 0x30.
inline constexpr FieldDef kResponse1 =
    Bits("decode 1 response", 28, 1, 0, Codec::Option).Listed(DecodeResponseNames);
inline constexpr FieldDef kResponse2 =
    Bits("decode 2 response", 28, 3, 2, Codec::Option).Listed(DecodeResponseNames);
inline constexpr FieldDef kResponse3 =
    Bits("decode 3 response", 28, 5, 4, Codec::Option).Listed(DecodeResponseNames);
inline constexpr FieldDef kResponse4 =
    Bits("decode 4 response", 28, 7, 6, Codec::Option).Listed(DecodeResponseNames);
inline constexpr FieldDef kReplyWait = Byte("reply wait", 30);
inline constexpr FieldDef kAutoReset = Byte("auto reset time", 31);

// Bytes 6, 7, 14, 15 and 29 of the system record hold no declared field.
inline constexpr FieldDef kFields[] = {
    kAlias,     kPreCarrier, kFirstDuration, kSecondDuration, kLongDuration, kInterval,
    kSideTone,  kBeep,       kIdleReply,     kToneA,          kToneB,        kToneC,
    kToneD,     kDecode1,    kDecode2,       kDecode3,        kDecode4,      kResponse1,
    kResponse2, kResponse3,  kResponse4,     kReplyWait,      kAutoReset,
};

// Sixteen 32-byte systems, 0xCF80..0xD17F, ending where the contacts start; coefficients::kTwoTone
// likewise has sixteen records.
inline constexpr RegionDef kSystems{"two-tone systems", 0xCF80, 32, 16};

namespace contact {
inline constexpr FieldDef kAlias = Bytes("alias", 0, 6, Codec::Text);
inline constexpr FieldDef kFirst = Bytes("first tone", 8, 2, Codec::Word); // 0xFFFF: empty
inline constexpr FieldDef kSecond = Bytes("second tone", 10, 2, Codec::Word);
inline constexpr FieldDef kFormat = Byte("format", 12, Codec::Option).Listed(TwoToneModeNames);
inline constexpr FieldDef kSystem = Byte("system", 13);
inline constexpr FieldDef kFields[] = {kAlias, kFirst, kSecond, kFormat, kSystem};
// Sixteen 16-byte contacts, 0xD180..0xD27F; bytes 6, 7, 14 and 15 hold no declared field.
inline constexpr RegionDef kRegion{"two-tone contacts", 0xD180, 16, 16};
} // namespace contact
} // namespace twoTone

// ---------------------------------------------------------------------------
// Five-tone signalling: the standard in use, timings and IDs, sixteen contacts,
// eight function entries.
namespace fiveTone {
// A standard record, as in the five-tone standard table and its copy.
namespace standard {
// A FiveToneStandardNames position: 0 "ZVEI1" to 15 "USER DEFINDE".
inline constexpr FieldDef kIndex = Byte("standard index", 0).Listed(FiveToneStandardNames);
inline constexpr FieldDef kWidth = Byte("width", 1);
inline constexpr FieldDef kGroup = Byte("group digit", 2);
inline constexpr FieldDef kRepeat = Byte("repeat digit", 3);
inline constexpr FieldDef kDelimiter = Byte("delimiter digit", 4); // 0: none
inline constexpr FieldDef kFiller = Bytes("filler", 5, 3, Codec::Raw);
// Tone of digit d (0..15) in tenths of a hertz: kTone0.Nth(d, 2).
inline constexpr FieldDef kTone0 = Bytes("tone of digit 0", 8, 2, Codec::Word);
inline constexpr int kTones = 16;
// Tone(d) is at 8 + 2d: Tone(15) takes bytes 38..39, the last two of the 40-byte record.
inline constexpr FieldDef Tone(int digit) {
    return kTone0.Nth(digit, 2);
}
// The same 32 bytes as the sixteen Tone(d) words, as one raw block; kFields lists this block
// instead of the words, so a walk of kFields covers all 40 bytes.
inline constexpr FieldDef kTones0To15 = Bytes("tones", 8, 32, Codec::Raw);
inline constexpr FieldDef kFields[] = {kIndex,     kWidth,  kGroup,     kRepeat,
                                       kDelimiter, kFiller, kTones0To15};
// The standard in use inside the image, 0xD280..0xD2A7, directly before the five-tone settings at
// 0xD2A8.
inline constexpr RegionDef kCopy{"five-tone standard in use", 0xD280, 40, 1};
// The 4,096-byte standard table that a codeplug file carries before the image
// (not part of the image): sixteen standard records, addresses of that table.
inline constexpr RegionDef kTable{"five-tone standard table", 0x0100, 40, 16};
} // namespace standard

inline constexpr FieldDef kPreCarrier = Byte("pre-carrier time", 0x00);
inline constexpr FieldDef kFirstExpand = Byte("first expand", 0x01);
inline constexpr FieldDef kEndExitDelay = Byte("end exit delay", 0x02);
inline constexpr FieldDef kReplyDelay = Byte("reply delay", 0x03);
// Byte 0x07 as in the DTMF settings: side tone bit 0, beep bit 1; bytes 0x04..0x06 hold no
// declared field.
inline constexpr FieldDef kSideTone = Bit("side tone", 0x07, 0);
inline constexpr FieldDef kBeep = Bit("beep", 0x07, 1);
// Three eight-byte digit IDs back to back at 0x08, 0x10 and 0x18.
inline constexpr FieldDef kBeginId = Bytes("begin ID", 0x08, 8, Codec::Digits);
inline constexpr FieldDef kEndId = Bytes("end ID", 0x10, 8, Codec::Digits);
inline constexpr FieldDef kSelfId = Bytes("self ID", 0x18, 8, Codec::Digits);
inline constexpr FieldDef kDecodeResponse =
    Byte("decode response", 0x20, Codec::Option).Listed(DecodeResponseNames);
inline constexpr FieldDef kAutoReset = Byte("auto reset time", 0x21);

inline constexpr FieldDef kFields[] = {kPreCarrier, kFirstExpand,    kEndExitDelay, kReplyDelay,
                                       kSideTone,   kBeep,           kBeginId,      kEndId,
                                       kSelfId,     kDecodeResponse, kAutoReset};

// 34 bytes, 0xD2A8..0xD2C9; kAutoReset at 0x21 is the last.
inline constexpr RegionDef kSettings{"five-tone settings", 0xD2A8, 34, 1};

namespace contact {
inline constexpr FieldDef kCode = Bytes("code", 0, 8, Codec::Digits);
inline constexpr FieldDef kAlias = Bytes("alias", 8, 6, Codec::Text);
// Byte 14, between the alias (8..13) and the code type, holds no declared field.
inline constexpr FieldDef kCodeType =
    Byte("code type", 15, Codec::Option).Listed(FiveToneCodeTypeNames);
inline constexpr FieldDef kMessage = Bytes("message", 16, 16, Codec::Text);
inline constexpr FieldDef kFields[] = {kCode, kAlias, kCodeType, kMessage};
// Sixteen 32-byte contacts, 0xD2D0..0xD4CF, ending where the function entries start.
inline constexpr RegionDef kRegion{"five-tone contacts", 0xD2D0, 32, 16};
} // namespace contact

namespace function {
inline constexpr FieldDef kId = Bytes("ID", 0, 8, Codec::Digits);
inline constexpr FieldDef kName = Bytes("name", 8, 6, Codec::Text);
inline constexpr FieldDef kResponse =
    Byte("response", 14, Codec::Option).Listed(DecodeResponseNames);
inline constexpr FieldDef kType = Byte("type", 15, Codec::Option).Listed(FiveToneFunctionTypeNames);
inline constexpr FieldDef kFields[] = {kId, kName, kResponse, kType};
// Eight 16-byte entries, 0xD4D0..0xD54F; ID 0..7, name 8..13, response 14 and type 15 fill each
// record.
inline constexpr RegionDef kRegion{"five-tone functions", 0xD4D0, 16, 8};
} // namespace function
} // namespace fiveTone

// ---------------------------------------------------------------------------
// Tone-detector coefficients, derived from the signalling tones.
namespace coefficients {
// Five-tone: one word per digit of the standard in use.
inline constexpr FieldDef kDigit = Bytes("coefficient", 0, 2, Codec::Word);
inline constexpr FieldDef kFiveToneFields[] = {kDigit};
// Sixteen words, one per digit code 0..15, at 0x0060..0x007F, directly after the unsent low area.
inline constexpr RegionDef kFiveTone{"five-tone coefficients", 0x0060, 2, 16};
// Two-tone: tones A..D of each system.
inline constexpr FieldDef kToneA = Bytes("A coefficient", 0, 2, Codec::Word);
inline constexpr FieldDef kToneB = Bytes("B coefficient", 2, 2, Codec::Word);
inline constexpr FieldDef kToneC = Bytes("C coefficient", 4, 2, Codec::Word);
inline constexpr FieldDef kToneD = Bytes("D coefficient", 6, 2, Codec::Word);
inline constexpr FieldDef kTwoToneFields[] = {kToneA, kToneB, kToneC, kToneD};
// Sixteen eight-byte records, 0x0080..0x00FF, ending where channel bank A starts at 0x0100.
inline constexpr RegionDef kTwoTone{"two-tone coefficients", 0x0080, 8, 16};
} // namespace coefficients

// Areas never sent to or read from the radio.
namespace unsent {
// The low area ends at 0x0060, where the five-tone coefficients start; the high one covers
// 0xF400..0xFEFF, up to the identity at 0xFF00.
inline constexpr RegionDef kLow{"unsent low area", 0x0000, 0x60, 1};
inline constexpr RegionDef kHigh{"unsent high area", 0xF400, 0xB00, 1};
} // namespace unsent

// ---------------------------------------------------------------------------
// The index of the image, in address order.
inline constexpr RegionDef kRegions[] = {
    unsent::kLow,
    coefficients::kFiveTone,
    coefficients::kTwoTone,
    channel::kBankA,
    channel::kBankB,
    scanEdges::kRegion,
    vfo::kRegion,
    workState::kRegion,
    basic::kRegion,
    alarm::kRegion,
    bankMaps::kPresenceA,
    bankMaps::kScanA,
    bankMaps::kPriorityA,
    bankMaps::kPresenceB,
    bankMaps::kScanB,
    bankMaps::kPriorityB,
    twoTone::kSystems,
    twoTone::contact::kRegion,
    fiveTone::standard::kCopy,
    fiveTone::kSettings,
    fiveTone::contact::kRegion,
    fiveTone::function::kRegion,
    dtmf::kSettings,
    dtmf::pttId::kRegion,
    dtmf::code::kRegion,
    vfo::kCopy,
    slotFrequencies::kRegion,
    workState::kCopies,
    unsent::kHigh,
    identity::kRegion,
    writeDate::kRegion,
    bandTable::kRegion,
};

} // namespace vmr::layout
