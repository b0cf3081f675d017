// Typed access to the records of the image: a view over one record of a region
// reads and writes its fields through their codecs. A field is a constant of
// Layout.h, so no name is looked up at run time.
#pragma once

#include "image/Codecs.h"
#include "image/RadioImage.h"
#include "image/layout/Layout.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vmr::layout {

// The codecs on the bytes of one record. A number field (Byte, Option, Word,
// FreqBcd, ToneBcd, Bcd) reads as its value; a wider Raw, Digits or Text field
// reads as 0 here and is reached through the views' Raw and Text.
int GetField(const std::uint8_t* record, const FieldDef& field);
// Writes value into the field; a bit range keeps the other bits of its byte.
void SetField(std::uint8_t* record, const FieldDef& field, int value);

// A read-only view of record index of a region, or of the record at an offset.
class ConstRecord {
public:
    ConstRecord(const RadioImage& image, const RegionDef& region, int index = 0)
        : ConstRecord(image, region.RecordOffset(index)) {}
    ConstRecord(const RadioImage& image, std::size_t offset)
        : p_(image.data() + offset), offset_(offset) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Address(const FieldDef& field) const { return offset_ + field.offset; }

    int Get(const FieldDef& field) const { return GetField(p_, field); }
    bool Flag(const FieldDef& field) const { return Get(field) != 0; }
    // A FreqBcd field holds no frequency: its most significant byte is 0xFF.
    bool IsNoFreq(const FieldDef& field) const { return p_[field.offset + 3] == 0xFF; }
    std::string Text(const FieldDef& field, bool (*accept)(char) = IsPrintableAscii) const {
        return ReadPaddedText(p_ + field.offset, field.width, accept);
    }
    std::span<const std::uint8_t> Raw(const FieldDef& field) const {
        return {p_ + field.offset, field.width};
    }

protected:
    const std::uint8_t* p_;
    std::size_t offset_;
};

// A read-write view over a read-only one (ConstRecord, or a typed view built on
// it). A setter changes only its own field.
template <class View> class BasicRecord : public View {
public:
    BasicRecord(RadioImage& image, const RegionDef& region, int index = 0)
        : BasicRecord(image, region.RecordOffset(index)) {}
    BasicRecord(RadioImage& image, std::size_t offset)
        : View(image, offset), w_(image.data() + offset) {}

    void Set(const FieldDef& field, int value) { SetField(w_, field, value); }
    void SetFlag(const FieldDef& field, bool on) { Set(field, on ? 1 : 0); }
    void SetNoFreq(const FieldDef& field) { Fill(field, 0xFF); }
    // The first width characters of text, the rest of the field 0xFF.
    void SetText(const FieldDef& field, std::string_view text) {
        WritePaddedText(w_ + field.offset, field.width, text);
    }
    void Fill(const FieldDef& field, std::uint8_t value) {
        for (std::size_t i = 0; i < field.width; ++i) w_[field.offset + i] = value;
    }
    std::span<std::uint8_t> MutableRaw(const FieldDef& field) {
        return {w_ + field.offset, field.width};
    }

protected:
    std::uint8_t* w_;
};

using Record = BasicRecord<ConstRecord>;

} // namespace vmr::layout
