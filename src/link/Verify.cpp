/*
 * Compares a written image with what a read brings back, over a mask of the 0x10000 address space,
 * and turns address selections into merged, printable ranges. VerifiedMask holds the addresses
 * that appear in both the write block list and the read block list, minus the write-date region.
 * VerifiedRanges and CompareWritten each rebuild that mask and pass a per-address predicate to
 * Runs, which merges neighbouring addresses. FormatRanges turns those ranges into text.
 */
#include "link/Verify.h"

#include "image/layout/Layout.h"
#include "link/TransferWorker.h"

#include <array>

namespace vmr {

namespace {

constexpr std::size_t kMemory = 0x10000;

// Which addresses of the image a verify looks at.
std::array<bool, kMemory> VerifiedMask() {
    // The two lists are marked separately and then intersected, so a byte that is sent but never
    // read back, or read but never sent, is never compared. The a < kMemory test keeps any block
    // end from indexing past the arrays.
    std::array<bool, kMemory> written{};
    std::array<bool, kMemory> read{};
    for (const BlockSpan& b : WriteBlockList())
        for (std::uint32_t a = b.address; a < b.address + b.length && a < kMemory; ++a)
            written[a] = true;
    for (const BlockSpan& b : ReadBlockList())
        for (std::uint32_t a = b.address; a < b.address + b.length && a < kMemory; ++a)
            read[a] = true;
    std::array<bool, kMemory> mask{};
    for (std::size_t a = 0; a < kMemory; ++a) mask[a] = written[a] && read[a];
    const layout::RegionDef& date = layout::writeDate::kRegion;
    // The write stamps this region itself, so it is cleared from the mask even where both lists
    // cover it.
    for (std::size_t a = date.base; a < date.End(); ++a) mask[a] = false;
    return mask;
}

template <class Pred> std::vector<AddressRange> Runs(Pred selected) {
    std::vector<AddressRange> ranges;
    for (std::uint32_t a = 0; a < kMemory; ++a) {
        if (!selected(a)) continue;
        // The scan runs in ascending order, so ranges come out sorted and a new address either
        // extends the last range or starts another. For example, a selection of 5, 6, 7 and 9
        // gives {5,7} and {9,9}.
        if (!ranges.empty() && ranges.back().last + 1 == a)
            ranges.back().last = a;
        else
            ranges.push_back({a, a});
    }
    return ranges;
}

std::string Hex4(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    // The shifts are 12, 8, 4 and 0, so the result always has four uppercase digits: 0x2A gives
    // "0x002A". Any bits above 16 are dropped.
    for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
    return text;
}

} // namespace

std::vector<AddressRange> VerifiedRanges() {
    const auto mask = VerifiedMask();
    return Runs([&](std::uint32_t a) { return mask[a]; });
}

std::vector<AddressRange> CompareWritten(const RadioImage& sent, const RadioImage& readBack) {
    const auto mask = VerifiedMask();
    // A read-protected radio reads its protection byte as protected whatever
    // was written there: protection is the radio's state, not a write fault.
    const std::size_t protection = layout::readProtection::kAddress;
    // The test uses the read-back's own byte, so an unprotected radio still has its protection
    // byte compared like any other.
    const bool protectedRadio = readBack[protection] == layout::readProtection::kProtected;
    return Runs([&](std::uint32_t a) {
        if (protectedRadio && a == protection) return false;
        return mask[a] && sent[a] != readBack[a];
    });
}

std::string FormatRanges(const std::vector<AddressRange>& ranges) {
    std::string text;
    for (const AddressRange& r : ranges) {
        if (!text.empty()) text += ", ";
        text += Hex4(r.first);
        // A single-address range prints one address. For example, {0x10,0x13} and {0x20,0x20} give
        // "0x0010–0x0013, 0x0020", and an empty vector gives an empty string.
        if (r.last != r.first) text += "\u2013" + Hex4(r.last);
    }
    return text;
}

} // namespace vmr
