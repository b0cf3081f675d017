/*
 * Reads and writes the radio's identity block and turns its last-program stamp into date text for
 * the model information form. RefreshFromImage fills each box from the block through a character
 * test, so a field's text ends at its first refused byte, and rebuilds the date from the write
 * stamp. CommitToImage first sets every byte from the block's base up to the firmware field to
 * 0xFF, then copies the three editable texts over them, so bytes past a shorter text stay 0xFF.
 * The firmware and date boxes are only read, never written back.
 */
#include "editors/settings/ModelForm.h"

#include "image/Codecs.h"
#include "image/layout/Record.h"

#include <string_view>

namespace vmr {

namespace {

namespace id = layout::identity;
namespace date = layout::writeDate;

// The editable fields run from the serial number up to the firmware version.
constexpr std::size_t kEditableEnd = id::kFirmware.offset;

// Only ASCII a to z change; every other byte, non-ASCII included, passes through as it is.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Reads a decimal integer as "%d" does: blanks, an optional sign, digits.
bool ScanInt(std::string_view s, std::size_t& i, int& out) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    // Fails when no digit follows the blanks and the sign; i is then left past them.
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    long v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // Once v is 100000 or more, further digits are consumed but not added, so a long run stops
        // growing instead of overflowing: "1234567" gives 123456, with i past all seven digits.
        if (v < 100000) v = v * 10 + (s[i] - '0');
        ++i;
    }
    out = static_cast<int>(neg ? -v : v);
    return true;
}

// Upper-case hexadecimal, padded on the left to width with pad.
std::string Hex(unsigned v, std::size_t width, char pad) {
    std::string s;
    do {
        // Digits are built right to left, and the do-while makes 0 give "0" rather than empty
        // text.
        s.insert(s.begin(), "0123456789ABCDEF"[v % 16]);
        v /= 16;
    } while (v != 0);
    // The string is only padded, never cut: 0x12345 at width 4 stays "12345".
    if (s.size() < width) s.insert(0, width - s.size(), pad);
    return s;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool IsValidDate(int y, int m, int d) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A year below 100 is refused, so a stamp whose year reads as two digits is never a date.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    // February gets its 29th day only in leap years: 2016-02-29 passes, 2015-02-29 and 1900-02-29
    // fail.
    const int days = kDays[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0);
    return d <= days;
}

// The characters of text from the start while they pass test; the field keeps
// its other bytes.
void CopyIdentityText(layout::Record& block, const layout::FieldDef& field, const std::string& text,
                      CharRule test) {
    const auto bytes = block.MutableRaw(field);
    // Copying stops at the field's width, at the end of the text, or at the first character the
    // test refuses, whichever comes first.
    for (std::size_t i = 0; i < bytes.size() && i < text.size() && test(text[i]); ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
}

} // namespace

bool IsIdentityAlnum(char c) {
    c = Upper(c);
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsIdentityPrintable(char c) {
    return IsPrintableAscii(c);
}

std::string ReadIdentityText(const RadioImage& image, std::size_t offset, std::size_t width,
                             CharRule test) {
    return ReadPaddedText(image.data() + offset, width, test);
}

std::string LastProgramDateText(const RadioImage& image) {
    // The BCD digits appear as decimal digits: 16 20 03 07 gives 2016-03-07;
    // digits that are not decimal make a text that is no date.
    const layout::ConstRecord stamped(image, date::kRegion);
    const auto year = stamped.Raw(date::kYear);
    // The year is two bytes, low byte first: 0x16 then 0x20 make 0x2016, written as "2016".
    const std::string stamp = Hex(static_cast<unsigned>(year[0] | (year[1] << 8)), 4, ' ') + "-" +
                              Hex(stamped.Raw(date::kMonth)[0], 2, '0') + "-" +
                              Hex(stamped.Raw(date::kDay)[0], 2, '0');
    const std::string_view text(stamp);
    std::size_t i = 0;
    int y = 0, m = 0, d = 0;
    // Any hex letter breaks the parse: a month byte 0x1A gives "1A", ScanInt reads 1, and 'A' is
    // not the expected '-'.
    const bool parsed = ScanInt(text, i, y) && i < text.size() && text[i++] == '-' &&
                        ScanInt(text, i, m) && i < text.size() && text[i++] == '-' &&
                        ScanInt(text, i, d);
    // The hex text itself is returned when it holds a real date, not a reformatted copy of y, m
    // and d.
    return parsed && IsValidDate(y, m, d) ? stamp : std::string();
}

void ModelForm::RefreshFromImage() {
    const layout::ConstRecord block(image_, id::kRegion);
    serial.text = block.Text(id::kSerial, IsIdentityAlnum);
    modelName.text = block.Text(id::kModelName, IsIdentityAlnum);
    modelCode.text = block.Text(id::kModelCode, IsIdentityPrintable);
    firmware.text = block.Text(id::kFirmware, IsIdentityPrintable);
    date.text = LastProgramDateText(image_);
}

void ModelForm::CommitToImage() {
    // The fill comes before the copies, so the bytes of a shortened text are cleared rather than
    // left over from the old one.
    image_.Fill(id::kRegion.base, kEditableEnd, 0xFF);
    layout::Record block(image_, id::kRegion);
    CopyIdentityText(block, id::kSerial, serial.text, IsIdentityAlnum);
    CopyIdentityText(block, id::kModelName, modelName.text, IsIdentityAlnum);
    CopyIdentityText(block, id::kModelCode, modelCode.text, IsIdentityPrintable);
}

} // namespace vmr
