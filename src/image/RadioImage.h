// The radio's whole memory as the PC keeps it, and the five-tone standard table
// that travels with it in a codeplug file.
#pragma once

#include "image/layout/Layout.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vmr {

constexpr std::size_t kImageSize = 65536;
constexpr std::size_t kToneTableSize = 4096;
constexpr std::size_t kCodeplugSize = kToneTableSize + kImageSize; // 69,632

// 65,536 bytes; an offset is the radio's own memory address.
struct RadioImage {
    std::array<std::uint8_t, kImageSize> bytes{};

    std::uint8_t& operator[](std::size_t offset) { return bytes[offset]; }
    std::uint8_t operator[](std::size_t offset) const { return bytes[offset]; }
    std::uint8_t* data() { return bytes.data(); }
    const std::uint8_t* data() const { return bytes.data(); }

    // Little-endian 16-bit word.
    std::uint16_t Word(std::size_t offset) const {
        return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    void SetWord(std::size_t offset, std::uint16_t value) {
        bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void Fill(std::size_t offset, std::size_t count, std::uint8_t value) {
        for (std::size_t i = 0; i < count; ++i) bytes[offset + i] = value;
    }
    bool operator==(const RadioImage&) const = default;
};

// 4,096 bytes: the sixteen five-tone standard records of
// layout::fiveTone::standard::kTable.
struct ToneStandardTable {
    std::array<std::uint8_t, kToneTableSize> bytes{};

    static constexpr std::size_t kRecordSize = layout::fiveTone::standard::kTable.recordSize;
    static constexpr int kStandards = layout::fiveTone::standard::kTable.count;
    static constexpr std::size_t RecordOffset(int n) {
        return layout::fiveTone::standard::kTable.RecordOffset(n);
    }

    std::uint8_t& operator[](std::size_t offset) { return bytes[offset]; }
    std::uint8_t operator[](std::size_t offset) const { return bytes[offset]; }
    std::uint16_t Word(std::size_t offset) const {
        return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    void SetWord(std::size_t offset, std::uint16_t value) {
        bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    bool operator==(const ToneStandardTable&) const = default;
};

// Named addresses, taken from the layout (image/layout/Layout.h), which
// describes every region with its fields.
namespace addr {
constexpr std::size_t kTwoToneCoefficients = layout::coefficients::kTwoTone.base;
constexpr std::size_t kBankA = layout::channel::kBankA.base;
constexpr std::size_t kScanEdges = layout::scanEdges::kRegion.base;
constexpr std::size_t kVfoRecords = layout::vfo::kRegion.base;
constexpr std::size_t kWorkState = layout::workState::kRegion.base;
constexpr std::size_t kReadProtection = layout::readProtection::kAddress;
// The byte of the basic settings whose bits 1..0 (the STE field) every commit
// of all editors clears.
constexpr std::size_t kCommitFlags = layout::basic::kRegion.Address(layout::basic::kSte);
constexpr std::size_t kFiveToneStandardCopy = layout::fiveTone::standard::kCopy.base;
constexpr std::size_t kWorkStateCopies = layout::workState::kCopies.base;
constexpr std::size_t kModelInfo = layout::identity::kRegion.base;
constexpr std::size_t kWriteDate = layout::writeDate::kRegion.base;
constexpr std::size_t kBandTable = layout::bandTable::kRegion.base;
} // namespace addr

} // namespace vmr
