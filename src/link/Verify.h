// Comparing what a write sent with what the radio gives back.
#pragma once

#include "image/RadioImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vmr {

// Addresses first to last, both included.
struct AddressRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool operator==(const AddressRange&) const = default;
};

// The addresses a verify compares: those a write sends that a read also brings
// back, without the write-date field, which the write stamps itself. In
// address order, adjacent ranges merged.
std::vector<AddressRange> VerifiedRanges();

// The differing addresses of sent and readBack within the verified ranges,
// runs of neighbouring addresses merged into one range. The read-protection
// byte is left aside when the radio reads back protected.
std::vector<AddressRange> CompareWritten(const RadioImage& sent, const RadioImage& readBack);

// "0x1234" for one address, "0x1234–0x1237" for more, ranges joined by ", ".
std::string FormatRanges(const std::vector<AddressRange>& ranges);

} // namespace vmr
