// The building blocks of the image layout: a region (where a block of records
// lies) and a field (where a value lies inside one record, and how it is
// encoded). Both are plain constexpr data; the tables of every region are in
// Layout.h, the views that read and write them in Record.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vmr::layout {

// A list of texts shown for stored values (the option tables of
// image/OptionTables.h are of this type).
using NameList = std::vector<std::string_view>;

// What a field's value means to the user: the texts the program shows for it
// and the values a typed value may take. Declared with the field, so that the
// text forms of the codeplug (dump, diff, the text format) read one table.
struct Domain {
    enum class Kind : std::uint8_t {
        Number, // a plain number, minimum..maximum (the codec's range when maximum < minimum)
        List,   // one of names: value first + i, or codes[i] when codes is set
        Flag,   // a check box: 0 or 1, shown as true and false
        Dtmf,   // DTMF digits: 14 and 15 are '*' and '#'
    };
    Kind kind = Kind::Number;
    const NameList* names = nullptr;
    const int* codes = nullptr; // List: the stored code of each name
    int first = 0;              // List without codes: the value of names[0]
    int minimum = 0;
    int maximum = -1;
    std::string_view zeroName{}; // Number: the text shown for 0 ("Off")
    std::uint8_t decimals = 0;   // Number: shown with this many decimals (tenths: 1)

    constexpr bool HasRange() const { return maximum >= minimum; }
};

// How a field's bytes encode its value.
enum class Codec : std::uint8_t {
    Byte,    // a plain number: a whole byte or a bit range of one byte
    Option,  // the position of an entry in a list: a whole byte or a bit range
    Word,    // 16-bit little-endian number
    FreqBcd, // 4 bytes of packed BCD, least significant pair first; FF FF FF FF = none
    ToneBcd, // 2 bytes of packed BCD, lower pair first (CTCSS tenths, DCS digits)
    Bcd,     // 1 or 2 bytes of packed BCD, lower pair first (dates)
    Digits,  // digit codes 0..15, one a byte, 0xFF after the last
    Text,    // ASCII characters, 0xFF after the last
    Raw,     // bytes with no meaning of their own (reserved, copies)
};

struct FieldDef {
    std::string_view name;
    std::uint16_t offset; // within the record
    std::uint8_t width;   // bytes
    std::uint8_t high;    // bit range of a one-byte field; 7..0 is the whole byte
    std::uint8_t low;
    Codec codec;
    Domain domain{};

    constexpr std::uint8_t Mask() const {
        return static_cast<std::uint8_t>(((1u << (high - low + 1)) - 1u) << low);
    }
    constexpr bool IsBitRange() const { return width == 1 && (high != 7 || low != 0); }
    constexpr std::size_t End() const { return offset + std::size_t{width}; }
    // The same field in the i-th of a row of equal fields stride bytes apart
    // (the tone words of a standard, the keys of the basic settings).
    constexpr FieldDef Nth(int i, int stride) const {
        FieldDef f = *this;
        f.offset = static_cast<std::uint16_t>(offset + i * stride);
        return f;
    }

    // The field with its domain: a list of names (value first + i, or codes[i]).
    constexpr FieldDef Listed(const NameList& list, int firstValue = 0) const {
        FieldDef f = *this;
        f.domain = {.kind = Domain::Kind::List, .names = &list, .first = firstValue};
        return f;
    }
    constexpr FieldDef Coded(const NameList& list, const int* listCodes) const {
        FieldDef f = *this;
        f.domain = {.kind = Domain::Kind::List, .names = &list, .codes = listCodes};
        return f;
    }
    // Numbers minimum..maximum; zero shown as zeroText when one is given.
    constexpr FieldDef Range(int lo, int hi, std::string_view zeroText = {},
                             int decimalPlaces = 0) const {
        FieldDef f = *this;
        f.domain = {.kind = Domain::Kind::Number,
                    .minimum = lo,
                    .maximum = hi,
                    .zeroName = zeroText,
                    .decimals = static_cast<std::uint8_t>(decimalPlaces)};
        return f;
    }
    constexpr FieldDef Flag() const {
        FieldDef f = *this;
        f.domain = {.kind = Domain::Kind::Flag};
        return f;
    }
    constexpr FieldDef Dtmf() const {
        FieldDef f = *this;
        f.domain = {.kind = Domain::Kind::Dtmf};
        return f;
    }
};

// Fields of whole bytes.
constexpr FieldDef Bytes(std::string_view name, int offset, int width, Codec codec) {
    return {name, static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(width), 7, 0,
            codec};
}
constexpr FieldDef Byte(std::string_view name, int offset, Codec codec = Codec::Byte) {
    return Bytes(name, offset, 1, codec);
}
// A bit range high..low of the byte at offset (bit 7 is the most significant).
constexpr FieldDef Bits(std::string_view name, int offset, int high, int low,
                        Codec codec = Codec::Byte) {
    return {name,
            static_cast<std::uint16_t>(offset),
            1,
            static_cast<std::uint8_t>(high),
            static_cast<std::uint8_t>(low),
            codec};
}
constexpr FieldDef Bit(std::string_view name, int offset, int bit, Codec codec = Codec::Byte) {
    return Bits(name, offset, bit, bit, codec);
}

// count records of recordSize bytes from base.
struct RegionDef {
    std::string_view name;
    std::uint32_t base;
    std::uint16_t recordSize;
    std::uint16_t count;

    constexpr std::size_t Size() const { return std::size_t{recordSize} * count; }
    constexpr std::size_t End() const { return base + Size(); }
    constexpr std::size_t RecordOffset(int index) const {
        return base + std::size_t{recordSize} * static_cast<std::size_t>(index);
    }
    constexpr std::size_t Address(const FieldDef& field, int index = 0) const {
        return RecordOffset(index) + field.offset;
    }
};

} // namespace vmr::layout
