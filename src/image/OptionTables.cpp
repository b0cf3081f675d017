/*
 * Defines the option texts declared in OptionTables.h and a few helpers over them. Each table is a
 * vector of string_view over string literals, so the views stay valid for the whole run, and a
 * stored option is normally an entry's position. The helpers filter typed characters against the
 * edit-box key sets and convert between step or SQL-mode text and position, falling back to a
 * fixed entry on unknown input; IndexOf matches exactly and reports -1 instead.
 */
#include "image/OptionTables.h"

#include "image/Codecs.h"

namespace vmr {

// These vectors are filled during dynamic initialization at program start, so another file's
// static initializer must not read them; taking their address, as the layout fields do, needs no
// initialization.
const Names DcsPolarityNames = {"Positive", "Decode Invert", "Encode Invert", "Invert"};
const Names DecodeTypeNames = {"Off", "Ctcss Encode", "Ctcss Codec", "Dcs Codec"};
const Names PowerNames = {"Low", "Middle 2", "Middle 1", "High"};
const Names ScanNames = {"Allow", "Skip", "Priority"};
const Names DisplayTypeNames = {"Frequency", "Name"};
const Names BandwidthNames = {"Wide", "Middle", "Narrow"};
const Names OffOnNames = {"Off", "On"};
const Names BusyLockNames = {"Off", "Carrier", "2 Tone"};
// Entries 3 and 4 are spelled "Signaling" and "Signalling"; a lookup finds an entry only by the
// text as written here, so "Signalling | Tone" gives 4.
const Names SqlModeNames = {"Carrier", "Tone", "Signaling", "Signaling & Tone",
                            "Signalling | Tone"};
const Names OptionSignalingNames = {"Off", "2 Tone", "5 Tone", "DTMF"};
const Names PttIdNames = {"Off", "PTTID 1", "PTTID 2", "PTTID 3", "PTTID 4", "5 Tone"};
// The channel step field is four bits, so it can hold 13..15, which have no name here. Position 6,
// "12.5", is both kDefaultStep and StepText's fallback.
const Names StepNames = {"2.5", "5.0", "6.25", "7.5", "8.33", "10", "12.5",
                         "15",  "20",  "25",   "30",  "50",   "100"};
const Names OffsetDirectionNames = {"Off", "-", "+"};
const Names BandNames = {"30M", "50M", "60M", "108M", "150M", "250M", "350M", "450M", "850M"};
const Names TwoToneModeNames = {"Two", "Single"};
// Entry i pairs with kTwoToneFormatCodes[i]: "A-B" is stored as 0x12, "Long A" as 0x10, "Off" as
// 0; reordering either table breaks the pairing.
const Names TwoToneFormatNames = {"Off", "A-B", "A-C", "A-D", "B-A", "B-C",    "B-D",    "C-A",
                                  "C-B", "C-D", "D-A", "D-B", "D-C", "Long A", "Long B", "Long C"};
const Names FiveToneStandardNames = {
    "ZVEI1", "ZVEI2", "ZVEI3",       "PZVEI", "DZVEI", "PDZVEI", "CCIR1", "CCIR2",
    "PCCIR", "EEA",   "Euro SIGNAL", "NATEL", "CCITT", "EIA",    "MODAT", "USER DEFINDE"};
const Names FiveToneDigitNames = {"0", "1", "2", "3", "4", "5", "6", "7",
                                  "8", "9", "A", "B", "C", "D", "E", "F"};
const Names CtcssToneList = {"63.0",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",
                             "85.4",  "88.5",  "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2",
                             "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3",
                             "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9", "171.3",
                             "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6",
                             "199.5", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6",
                             "241.8", "250.3", "254.1"};
const Names DcsCodeList = {
    "017", "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054",
    "065", "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132",
    "134", "143", "145", "152", "155", "156", "162", "165", "172", "174", "205", "212",
    "223", "225", "226", "243", "244", "245", "246", "251", "252", "255", "261", "263",
    "265", "266", "271", "274", "306", "311", "315", "325", "331", "332", "343", "346",
    "351", "356", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445",
    "446", "452", "454", "455", "462", "464", "465", "466", "503", "506", "516", "523",
    "526", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654",
    "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

// The stored value is the number minus 1, so "1" is 0 and "16" is 15; the sixteen entries fill the
// four-bit signalling-decode field of a channel.
const Names SignalDecodeList = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                "9", "10", "11", "12", "13", "14", "15", "16"};

const Names SqlLevelNames = {"Off", "2", "5", "9", "Full"};
const Names OffAutoNames = {"Off", "Auto"};
const Names ManualAutoNames = {"Manual", "Auto"};
const Names AutoPowerOffNames = {"Off", "0.5", "1.0", "1.5", "2.0"};
const Names RightFunctionKeyNames = {"Key1", "Key2"};
const Names AutoContactNames = {"Connect remind", "Always remind"};
const Names TbstNames = {"1000", "1450", "1750", "2100"};
const Names SelentModeNames = {"Off", "TX", "RX", "TX/RX"};
const Names PttLockNames = {"Off", "Right", "Left", "Both"};
const Names BrightnessNames = {"Off", "1", "2", "3", "4"};
const Names ScanModeNames = {"MEM", "MSM"};
const Names ScanResumeNames = {"TO", "CO"};
const Names SteNames = {"Frequency", "120", "180", "240"};
const Names BacklightColourNames = {"Off", "Blue", "Purple", "Red"};
const Names KeyFunctionNames = {"Off",  "SCAN", "SQL.OFF", "TCALL", "PPTR", "PRI",   "LOW",
                                "TONE", "MHz",  "REV",     "HOME",  "BAND", "VFO/MR"};

const Names AlarmTypeNames = {"Alarm", "Transpond+Background", "Transpond+Alarm", "Secret", "Both"};
const Names EmiCodeTypeNames = {"None", "DTMF"};
const Names DecodeResponseNames = {"Off", "Remind", "Reply", "Remind+Reply"};
const Names StunTypeNames = {"Tx Inhibit", "Rx/Tx Inhibit", "Kill"};
const Names PttIdTypeNames = {"Up", "Down", "Both"};
const Names FiveToneFunctionTypeNames = {"Select", "Stun", "Kill", "Wake"};
const Names FiveToneCodeTypeNames = {"Off", "ANI", "Message"};

std::vector<std::string> SignalDecodeNames() {
    return {SignalDecodeList.begin(), SignalDecodeList.end()};
}

// True when c occurs anywhere in keySet; an empty set admits nothing. Backspace passes only
// because each key set lists '\b'.
bool KeyAllowed(std::string_view keySet, char c) {
    return keySet.find(c) != std::string_view::npos;
}

// ASCII letters of both cases and digits pass by range, then the extra name characters; any other
// byte, including non-ASCII ones, is refused.
bool NameKeyAllowed(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return KeyAllowed(NameKeySet, c);
}

// Returns the first entry EqualsNoCase matches, e.g. "12.5" gives 6; unknown or empty text gives
// 0, the "2.5" entry, not kDefaultStep.
int StepIndexOf(std::string_view text) {
    for (std::size_t i = 0; i < StepNames.size(); ++i)
        if (EqualsNoCase(StepNames[i], text)) return static_cast<int>(i);
    return 0;
}

// Out-of-range positions such as -1 or 13 give "12.5"; the bound comes from the table's size, so a
// longer table needs no change here.
std::string StepText(int index) {
    if (index >= 0 && index < static_cast<int>(StepNames.size()))
        return std::string(StepNames[static_cast<std::size_t>(index)]);
    return "12.5";
}

int SqlModeIndexOf(std::string_view text) {
    for (std::size_t i = 0; i < SqlModeNames.size(); ++i)
        if (EqualsNoCase(SqlModeNames[i], text)) return static_cast<int>(i);
    return 0;
}

// Any position outside the table gives "Carrier", the same entry SqlModeIndexOf returns for
// unknown text, so bad input round-trips to position 0.
std::string SqlModeText(int index) {
    if (index >= 0 && index < static_cast<int>(SqlModeNames.size()))
        return std::string(SqlModeNames[static_cast<std::size_t>(index)]);
    return "Carrier";
}

// Case-sensitive, first match wins: IndexOf(PowerNames, "High") is 3 and "high" is -1; callers
// must check for -1 before using the result as a position.
int IndexOf(const Names& names, std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    return -1;
}

} // namespace vmr
