/*
 * Reads and writes one field of a record by its codec, starting at the field's offset: a
 * little-endian word, a frequency through the frequency codec, one or two BCD pairs, or otherwise
 * a bit range of a single byte.
 */
#include "image/layout/Record.h"

namespace vmr::layout {

namespace {

int BcdPairs(const std::uint8_t* p, std::size_t width) {
    // A width of 1 reads one pair; any other width reads two, with p[1] as the hundreds.
    return width == 1 ? BcdToByte(p[0]) : BcdToByte(p[1]) * 100 + BcdToByte(p[0]);
}

void SetBcdPairs(std::uint8_t* p, std::size_t width, int value) {
    if (width == 1) {
        p[0] = ByteToBcd(value);
        return;
    }
    // 1234 puts 34 in p[0] and 12 in p[1].
    p[0] = ByteToBcd(value % 100);
    p[1] = ByteToBcd(value / 100);
}

} // namespace

int GetField(const std::uint8_t* record, const FieldDef& field) {
    const std::uint8_t* p = record + field.offset;
    switch (field.codec) {
    case Codec::Word:
        return p[0] | (p[1] << 8);
    case Codec::FreqBcd:
        return DecodeFreqBytes(p);
    case Codec::ToneBcd:
    case Codec::Bcd:
        return BcdPairs(p, field.width);
    case Codec::Byte:
    case Codec::Option:
    case Codec::Digits:
    case Codec::Text:
    case Codec::Raw:
        break;
    }
    // Only a one-byte field is masked and shifted down: with Mask() 0x30 and low 4, byte 0x25
    // gives 2.
    if (field.width != 1) return 0;
    return (p[0] & field.Mask()) >> field.low;
}

void SetField(std::uint8_t* record, const FieldDef& field, int value) {
    std::uint8_t* p = record + field.offset;
    switch (field.codec) {
    case Codec::Word:
        p[0] = static_cast<std::uint8_t>(value & 0xFF);
        p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        return;
    case Codec::FreqBcd:
        EncodeFreqBytes(p, value);
        return;
    case Codec::ToneBcd:
    case Codec::Bcd:
        SetBcdPairs(p, field.width, value);
        return;
    case Codec::Byte:
    case Codec::Option:
    case Codec::Digits:
    case Codec::Text:
    case Codec::Raw:
        break;
    }
    if (field.width != 1) return;
    // Shifting up and masking drops bits above the range; clearing the masked bits first keeps the
    // byte's other bits.
    const auto shifted = static_cast<std::uint8_t>((value << field.low) & field.Mask());
    p[0] = static_cast<std::uint8_t>((p[0] & ~field.Mask()) | shifted);
}

} // namespace vmr::layout
