// Value encodings of the image and the texts the editors show for them.
// Frequencies are counts of 10 Hz (1 MHz = 100000). Every text is produced and
// read without regard to the process locale: the decimal point is always '.'.
#pragma once

#include "image/RadioImage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vmr {

constexpr int kOffset060 = 60000;      // 0.60000 MHz
constexpr int kOffset760 = 760000;     // 7.60000 MHz
constexpr int kMaxOffset = 5000000;    // 50.00000 MHz
constexpr int kFreqMaximum = 99999999; // 999.99999 MHz, eight BCD digits
constexpr int kCtcssMinimum = 600;     // 60.0 Hz: the tones a CTCSS box takes
constexpr int kCtcssMaximum = 2600;    // 260.0 Hz
constexpr int kDcsMaximum = 777;       // the codes a DCS box takes: 000..777

// Positions (10 Hz) of the 8.33 kHz channels in a 100 kHz block that are not on
// the 2.5 kHz grid; entry 0 is not used by the snapping rule.
constexpr int kEightKhzRemainders[9] = {0, 833, 1666, 3333, 4166, 5833, 6666, 8333, 9166};

std::uint8_t ByteToBcd(int n);
int BcdToByte(std::uint8_t b);

// FreqBcd: 4 bytes of packed BCD, least significant pair first.
int DecodeFreqBytes(const std::uint8_t* p);
void EncodeFreqBytes(std::uint8_t* p, int count);

// Exact decimal arithmetic on the 15-significant-digit decimal forms of a and b.
double DecimalMul(double a, double b);
double DecimalDiv(double a, double b);

// Locale-free conversions between texts and numbers.
double ParseLeadingNumber(std::string_view text);       // like atof: leading number, else 0
bool ParseLeadingInt(std::string_view text, long& out); // like sscanf("%d")
int AtoI(std::string_view text);                        // like atoi
std::string FormatFixed(double value, int decimals);    // like "%.Nf"
// A plain decimal number ("146.52", "7", ".6") scaled by 10^decimals: digits
// past the last decimal are cut off when cut is set, else the text is refused;
// nothing for any other text or a value above limit.
std::optional<long long> ParseScaledDecimal(std::string_view text, int decimals, long long limit,
                                            bool cut);

// The typed texts may carry a decimal comma; it is read as the point.
int ParseFreqText(std::string_view text);
std::string FormatFreqText(int count);
std::string CtcssToText(int tenths);
int CtcssFromText(std::string_view text);
std::string DcsToText(int n);
int DcsFromText(std::string_view text);
std::string NormaliseCtcssText(std::string_view text);
std::string NormaliseDcsText(std::string_view text);

int SnapToStepGrid(int count);
int SnapFrequency(int count, int band);
std::string NormaliseOffset(std::string_view text);

std::uint8_t HexCharToCode(char c);
char CodeToHexChar(int n);
std::uint8_t DtmfCharToCode(char c);
char DtmfCodeToChar(int n);

int ToneCoefficient(int tenths);

// Texts in the image: characters from the start of a field while they pass
// accept, at most width of them; the rest of a written field is 0xFF.
bool IsPrintableAscii(char c);
std::string ReadPaddedText(const std::uint8_t* field, std::size_t width,
                           bool (*accept)(char) = IsPrintableAscii);
void WritePaddedText(std::uint8_t* field, std::size_t width, std::string_view text);

std::string ToUpper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace vmr
