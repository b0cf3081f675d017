/*
 * Converts between the image's stored values and the texts the editors show and read. Doubles are
 * first turned into an exact decimal (an Int128 mantissa times a power of ten), taken from their
 * 15-significant-digit form, so that scaling by 10^5 or 10^10 and truncating act on the typed
 * digits rather than on binary fractions. Parsing and formatting go through std::from_chars and
 * std::to_chars and hand-written digit loops, never the locale. The rest are small codecs: packed
 * BCD frequencies, snapping to channel grids, tone and DCS texts, hex and DTMF symbols, and text
 * fields padded with 0xFF.
 */
#include "image/Codecs.h"

#include <optional>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace vmr {

namespace {

// __extension__ keeps pedantic builds from warning about the GCC/Clang-only __int128 type.
__extension__ typedef __int128 Int128;

// mant * 10^exp, exact.
struct Decimal {
    Int128 mant = 0;
    int exp = 0;
};

// The decimal form of a double with 15 significant digits ("%.15g").
Decimal ToDecimal15(double v) {
    Decimal d;
    // Zero, infinities and NaN all give the zero Decimal, 0 times 10^0.
    if (!std::isfinite(v) || v == 0.0) return d;
    char buf[64];
    // Scientific format with precision 14 gives one digit before the point and 14 after, i.e. 15
    // significant digits.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    bool neg = false;
    std::size_t i = 0;
    if (s[i] == '-') {
        neg = true;
        ++i;
    }
    int fracDigits = 0;
    bool inFrac = false;
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] == '.') {
            inFrac = true;
            continue;
        }
        d.mant = d.mant * 10 + (s[i] - '0');
        if (inFrac) ++fracDigits;
    }
    int e = 0;
    // std::from_chars does not accept a leading '+', so the exponent's '+' is skipped before
    // parsing.
    if (i < s.size()) std::from_chars(s.data() + i + 1 + (s[i + 1] == '+'), s.data() + s.size(), e);
    d.exp = e - fracDigits;
    // Trailing zeros are moved into the exponent. For 146.52 the text is "1.46520000000000e+02",
    // giving mantissa 146520000000000 with exponent 2 - 14 = -12, which reduces to 14652 with
    // exponent -2.
    while (d.mant != 0 && d.mant % 10 == 0) {
        d.mant /= 10;
        ++d.exp;
    }
    if (neg) d.mant = -d.mant;
    return d;
}

std::string Int128ToString(Int128 v) {
    if (v == 0) return "0";
    bool neg = v < 0;
    if (neg) v = -v;
    std::string s;
    while (v > 0) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    if (neg) s.insert(s.begin(), '-');
    return s;
}

double ToDouble(const Decimal& d) {
    // The double is produced by from_chars parsing text such as "14652e-2", so it is the double
    // nearest to the exact decimal.
    std::string s = Int128ToString(d.mant) + "e" + std::to_string(d.exp);
    double out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

Decimal Mul(double a, double b) {
    Decimal x = ToDecimal15(a), y = ToDecimal15(b);
    // Each mantissa has at most 15 digits, so their product stays below 10^30 and fits in Int128.
    return {x.mant * y.mant, x.exp + y.exp};
}

// The exact product truncated toward zero, clamped to the int range.
int MulTrunc(double a, double b) {
    Decimal p = Mul(a, b);
    Int128 v = p.mant;
    // Once |v| passes INT_MAX + 1 the scaling stops, since the result will be clamped anyway; this
    // keeps the Int128 from overflowing on large exponents.
    constexpr Int128 kLimit = static_cast<Int128>(INT_MAX) + 1;
    if (p.exp >= 0) {
        for (int i = 0; i < p.exp && v != 0; ++i) {
            v *= 10;
            if (v > kLimit || v < -kLimit) break;
        }
    } else {
        // Integer division truncates toward zero, for negative mantissas too.
        for (int i = 0; i < -p.exp && v != 0; ++i) v /= 10;
    }
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string IntText(long long v, int minDigits) {
    // The magnitude is padded, and the sign goes in front of the padding: IntText(-5, 3) is
    // "-005".
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return (v < 0 ? "-" : "") + digits;
}

// "%d.%0Nd" of a count scaled by 10^decimals.
std::string ScaledText(long long count, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const bool neg = count < 0;
    const long long a = neg ? -count : count;
    // For example, count 14652000 with 5 decimals gives "146.52000", and -5 with 1 decimal gives
    // "-0.5".
    return (neg ? "-" : "") + std::to_string(a / scale) + "." + IntText(a % scale, decimals);
}

} // namespace

std::uint8_t ByteToBcd(int n) {
    // This is correct only for 0..99: 47 gives 4 * 16 + 7 = 0x47.
    return static_cast<std::uint8_t>((n / 10) * 16 + n % 10);
}
int BcdToByte(std::uint8_t b) {
    return (b >> 4) * 10 + (b & 0x0F);
}

int DecodeFreqBytes(const std::uint8_t* p) {
    long long v = 0;
    // Byte 3 holds the most significant pair. The bytes 00 52 46 14 build up as 14, 1446, 144652
    // and then 14465200, i.e. 144.65200 MHz.
    for (int i = 3; i >= 0; --i) v = v * 100 + BcdToByte(p[i]);
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

void EncodeFreqBytes(std::uint8_t* p, int count) {
    // A negative count is written as 0. Only the lowest eight decimal digits fit in the four
    // bytes; higher digits are dropped.
    unsigned v = count < 0 ? 0u : static_cast<unsigned>(count);
    for (int i = 0; i < 4; ++i) {
        p[i] = ByteToBcd(static_cast<int>(v % 100));
        v /= 100;
    }
}

double DecimalMul(double a, double b) {
    return ToDouble(Mul(a, b));
}

double DecimalDiv(double a, double b) {
    Decimal x = ToDecimal15(a), y = ToDecimal15(b);
    if (y.mant == 0) return a / b; // the caller's infinity or NaN, as a plain division gives
    // Scale the dividend so that the quotient carries 20 digits or more.
    Int128 m = x.mant;
    int e = x.exp - y.exp;
    // kTarget is 10^18 * 10^17 / 10 = 10^34. The divisor's mantissa is below 10^15, so a dividend
    // mantissa of at least 10^34 leaves a quotient of at least 10^19, i.e. 20 digits.
    const Int128 kTarget = static_cast<Int128>(1000000000000000000LL) * 100000000000000000LL / 10;
    while (m != 0 && (m < 0 ? -m : m) < kTarget) {
        m *= 10;
        --e;
    }
    // The integer division truncates the digits past the twentieth or so; the exponent e already
    // accounts for the scaling.
    return ToDouble({m / y.mant, e});
}

double ParseLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    std::size_t start = i;
    bool neg = false;
    // The sign is handled here because from_chars rejects a '+', and the digits alone are then
    // parsed.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    std::size_t numStart = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Text with no digit on either side of the point, such as "", "-" or ".", gives 0.
    if (digits == 0) return 0.0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // The exponent is taken only when a digit follows 'e' and its optional sign, so "7e" and
        // "7e+" both read as 7.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            end = j;
        }
    }
    (void)start;
    double v = 0;
    std::from_chars(text.data() + numStart, text.data() + end, v);
    return neg ? -v : v;
}

bool ParseLeadingInt(std::string_view text, long& out) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !IsDigit(text[i])) return false;
    long long v = 0;
    while (i < text.size() && IsDigit(text[i])) {
        // Past 10^11 further digits are still consumed but no longer added, so v cannot overflow
        // on long digit runs.
        if (v < 100000000000LL) v = v * 10 + (text[i] - '0');
        ++i;
    }
    out = static_cast<long>(neg ? -v : v);
    return true;
}

int AtoI(std::string_view text) {
    long v = 0;
    if (!ParseLeadingInt(text, v)) return 0;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::string FormatFixed(double value, int decimals) {
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // If the text does not fit the buffer, "0" is returned.
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}

namespace {

// A decimal comma, as many keyboards type it, counts as the decimal point in
// typed frequencies, offsets and tones.
std::string WithDecimalPoint(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ',') c = '.';
    return out;
}

} // namespace

int ParseFreqText(std::string_view text) {
    if (text.empty()) return 0;
    // For example, "146,52" becomes "146.52", which reads as 14652000.
    return MulTrunc(ParseLeadingNumber(WithDecimalPoint(text)), 100000);
}

std::string FormatFreqText(int count) {
    return ScaledText(count, 5);
}

std::string CtcssToText(int tenths) {
    return ScaledText(tenths, 1);
}

int CtcssFromText(std::string_view text) {
    // "88.5" gives 885 tenths of a hertz; digits past the first decimal are truncated.
    return MulTrunc(ParseLeadingNumber(WithDecimalPoint(text)), 10);
}

std::string DcsToText(int n) {
    // Only the low 14 bits are shown, padded to three digits: 23 gives "023".
    return IntText(n & 0x3FFF, 3);
}

int DcsFromText(std::string_view text) {
    return AtoI(text);
}

std::string NormaliseCtcssText(std::string_view text) {
    if (text.empty()) return "100.0";
    const std::string upper = ToUpper(WithDecimalPoint(text));
    const int t = MulTrunc(ParseLeadingNumber(upper), 10);
    // Anything that reads outside 60.0..260.0 Hz, including empty text, becomes the default
    // "100.0"; "88,5" becomes "88.5".
    if (t >= 600 && t <= 2600) return ScaledText(t, 1);
    return "100.0";
}

std::string NormaliseDcsText(std::string_view text) {
    if (!text.empty()) {
        long n = 0;
        // Only the range 0..777 is checked. A value inside it is padded to three digits ("23"
        // becomes "023"); anything else gives "023".
        if (ParseLeadingInt(ToUpper(text), n) && n >= 0 && n <= 777) return IntText(n, 3);
    }
    return "023";
}

int SnapToStepGrid(int v) {
    // A value on either grid (multiples of 250 or of 625) is kept as it is.
    if (v % 250 == 0 || v % 625 == 0) return v;
    const int r5 = v % 500;
    const int r625 = v % 625;
    // The smaller step down is taken. 1000700 has remainder 200 by 500 and 75 by 625, so it
    // becomes 1000625. 1000300 has 300 and 300, a tie, so it becomes 1000000.
    return r5 > r625 ? v - r625 : v - r5;
}

int SnapFrequency(int v, int band) {
    // Band index 8 keeps multiples of 500 or 1250 and otherwise rounds down to a multiple of 500.
    if (band == 8) {
        if (v % 500 == 0 || v % 1250 == 0) return v;
        return v - v % 500;
    }
    // k is the number of whole kHz within the 100 kHz block. For 11800800, k = 118008 % 100 = 8,
    // which matches 833 / 100, so the result is 11800833.
    const int k = (v / 100) % 100;
    // This match is checked before any grid test, so it applies whenever the kHz digits match one
    // of the eight entries.
    for (int i = 1; i <= 8; ++i) {
        if (k == (kEightKhzRemainders[i] / 100) % 100)
            return (v / 10000) * 10000 + kEightKhzRemainders[i];
    }
    if (v % 250 != 0 && v % 625 != 0) return SnapToStepGrid(v);
    return v;
}

std::string NormaliseOffset(std::string_view text) {
    int v = ParseFreqText(text);
    // A negative offset or one above 50 MHz falls back to 7.60000 MHz; "0.6" reads as 60000 and is
    // already on the grid, so it gives "0.60000".
    if (v < 0 || v > kMaxOffset)
        v = kOffset760;
    else
        v = SnapToStepGrid(v);
    return FormatFreqText(v);
}

std::uint8_t HexCharToCode(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    // Any other character gives 0xFF.
    return 0xFF;
}

char CodeToHexChar(int n) {
    // A value outside 0..15 gives the NUL character.
    if (n < 0 || n >= 16) return 0;
    return "0123456789ABCDEF"[n];
}

std::uint8_t DtmfCharToCode(char c) {
    // '*' and '#' take codes 14 and 15. The letters E and F map to the same codes, and decoding 14
    // and 15 gives back '*' and '#'.
    if (c == '*') return 14;
    if (c == '#') return 15;
    return HexCharToCode(c);
}

char DtmfCodeToChar(int n) {
    if (n == 14) return '*';
    if (n == 15) return '#';
    return CodeToHexChar(n);
}

int ToneCoefficient(int tenths) {
    const double c = 2.0 * std::cos(tenths * 6.2831852 / 80000.0) * 16384.0 + 0.5;
    return static_cast<int>(c);
}

bool IsPrintableAscii(char c) {
    return c >= 0x20 && c <= 0x7E;
}

std::string ReadPaddedText(const std::uint8_t* field, std::size_t width, bool (*accept)(char)) {
    std::string s;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = static_cast<char>(field[i]);
        // Reading stops at the first rejected byte, so a 0xFF padding byte ends the text.
        if (!accept(c)) break;
        s.push_back(c);
    }
    return s;
}

void WritePaddedText(std::uint8_t* field, std::size_t width, std::string_view text) {
    for (std::size_t i = 0; i < width; ++i)
        field[i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0xFF;
}

std::string ToUpper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Case is folded for ASCII letters only.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::optional<long long> ParseScaledDecimal(std::string_view t, int decimals, long long limit,
                                            bool cut) {
    long long whole = 0, frac = 0;
    int fracDigits = 0;
    bool point = false, any = false;
    for (char c : t) {
        // Only the first point is accepted; a second one, a sign or any other character refuses
        // the text.
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            any = true;
            if (!point) {
                whole = whole * 10 + (c - '0');
                // The whole part is checked against limit while it is being read, so a long run of
                // digits is refused early.
                if (whole > limit) return std::nullopt;
            } else if (fracDigits < decimals) {
                frac = frac * 10 + (c - '0');
                ++fracDigits;
            } else if (!cut) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!any) return std::nullopt;
    while (fracDigits++ < decimals) frac *= 10;
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const long long v = whole * scale + frac;
    // The combined value is checked again, since the whole part alone can pass the check and the
    // scaled value still exceed limit.
    if (v > limit) return std::nullopt;
    return v;
}

} // namespace vmr
