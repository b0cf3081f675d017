// The building blocks of the image layout: a region (where a block of records
// lies) and a field (where a value lies inside one record, and how it is
// encoded). Both are plain constexpr data; the tables of every region are in
// Layout.h, the views that read and write them in Record.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vmr::layout {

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
