// The fixed option lists shown in combo boxes. Unless noted, a stored option is
// the position of its text in its table.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vmr {

using Names = std::vector<std::string_view>;

extern const Names DcsPolarityNames;
extern const Names DecodeTypeNames;
extern const Names PowerNames;
extern const Names ScanNames;
extern const Names DisplayTypeNames;
extern const Names BandwidthNames;
extern const Names OffOnNames;
extern const Names BusyLockNames;
extern const Names SqlModeNames;
extern const Names OptionSignalingNames;
extern const Names PttIdNames;
extern const Names StepNames;
extern const Names OffsetDirectionNames;
extern const Names BandNames;
extern const Names TwoToneModeNames;
extern const Names TwoToneFormatNames;
extern const Names FiveToneStandardNames;
extern const Names FiveToneDigitNames;
extern const Names CtcssToneList;
extern const Names DcsCodeList;
extern const Names SignalDecodeList; // "1".."16"

// Basic settings.
extern const Names SqlLevelNames;
extern const Names OffAutoNames;
extern const Names ManualAutoNames;
extern const Names AutoPowerOffNames; // stored as hours x 10: kAutoPowerOffCodes
inline constexpr int kAutoPowerOffCodes[] = {0, 5, 10, 15, 20};
extern const Names RightFunctionKeyNames;
extern const Names AutoContactNames;
extern const Names TbstNames;
extern const Names SelentModeNames;
extern const Names PttLockNames;
extern const Names BrightnessNames;
extern const Names ScanModeNames;
extern const Names ScanResumeNames;
extern const Names SteNames;
extern const Names BacklightColourNames;
extern const Names KeyFunctionNames; // a programmable key; the stored value is the index

// Alarm and signalling.
extern const Names AlarmTypeNames;
extern const Names EmiCodeTypeNames;
extern const Names DecodeResponseNames; // two-tone, five-tone and DTMF decode responses
extern const Names StunTypeNames;
extern const Names PttIdTypeNames;
extern const Names FiveToneFunctionTypeNames;
extern const Names FiveToneCodeTypeNames;
// The stored code of each TwoToneFormatNames entry.
inline constexpr int kTwoToneFormatCodes[] = {0x00, 0x12, 0x13, 0x14, 0x21, 0x23, 0x24, 0x31,
                                              0x32, 0x34, 0x41, 0x42, 0x43, 0x10, 0x20, 0x30};

// "1".."16": the signalling-decode list; the stored value is the number minus 1.
std::vector<std::string> SignalDecodeNames();

constexpr int kDefaultPower = 3;
constexpr int kDefaultStep = 6; // "12.5"

// Characters an edit box accepts while typing; '\b' is backspace. A frequency
// may be typed with a decimal comma; it is read as the decimal point.
constexpr std::string_view FreqKeySet = "0123456789.,\b";
constexpr std::string_view DcsKeySet = "0123456789\b";
constexpr std::string_view NameKeySet = " +-*/#\b"; // plus letters and digits
constexpr std::string_view HexKeySet = "0123456789ABCDEF\b";

bool KeyAllowed(std::string_view keySet, char c);
bool NameKeyAllowed(char c);

int StepIndexOf(std::string_view text);
std::string StepText(int index);
int SqlModeIndexOf(std::string_view text);
std::string SqlModeText(int index);

// Position of text in names, compared exactly; -1 if absent.
int IndexOf(const Names& names, std::string_view text);

} // namespace vmr
