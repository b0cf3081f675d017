// What the fuzz targets share: the fuzzer's bytes read as a script, the
// program's data right after start-up, damage put over chosen regions of an
// image, and the check that ends a run with a message when a property fails.
//
// A target is one file NameFuzz.cpp defining LLVMFuzzerTestOneInput; it is
// built twice (tests/fuzz/CMakeLists.txt): with libFuzzer by `./dev fuzz`, and
// with the ordinary compiler and ReplayMain.cpp as fuzz_NAME, which `./dev
// test` runs over corpus/NAME.
#pragma once

#include "app/AppContext.h"
#include "image/RadioImage.h"
#include "image/layout/Field.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vmr::fuzz {

// The fuzzer's bytes, taken from the front; past the end every read gives 0
// (an empty text), so any input is a whole script.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }
    std::size_t Remaining() const { return Empty() ? 0 : size_ - pos_; }
    std::uint8_t Byte() { return Empty() ? 0 : data_[pos_++]; }
    std::uint16_t Word() {
        const std::uint16_t hi = Byte();
        return static_cast<std::uint16_t>(hi << 8 | Byte());
    }
    bool Flag() { return (Byte() & 1) != 0; }
    // A number 0 .. n-1 (n > 0).
    int Below(int n) { return static_cast<int>(Word() % static_cast<unsigned>(n)); }
    // Up to n bytes (fewer at the end).
    std::span<const std::uint8_t> Bytes(std::size_t n) {
        n = std::min(n, Remaining());
        const std::span<const std::uint8_t> out(data_ + pos_, n);
        pos_ += n;
        return out;
    }
    // A text of at most maxLength bytes: a length byte, then the bytes.
    std::string Text(std::size_t maxLength = 255) {
        const auto b = Bytes(std::min<std::size_t>(Byte(), maxLength));
        return std::string(b.begin(), b.end());
    }
    // Everything not yet read.
    std::string_view Rest() {
        const auto b = Bytes(Remaining());
        return {reinterpret_cast<const char*>(b.data()), b.size()};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A hash of the whole input (FNV-1a), for choosing a share of the inputs that
// mutations cannot steer.
inline std::uint32_t Hash(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

// Ends the run: prints the target's name and what failed, then aborts, which
// libFuzzer and the replay driver both report as a finding.
[[noreturn]] void Fail(std::string_view what);

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) ::vmr::fuzz::Fail(std::string(#condition " -- ") + (what));              \
    } while (false)

// The program right after start-up with its default codeplug (built in, so
// the targets need no file), the cache at the start-up limits with the enable
// flags of the default band table. Made once; callers copy it.
const AppContext& StartUp();

// Puts damage over image: a count byte, then for each patch a region (one of
// focus, or the whole image), an offset in it, a length and the bytes. Empty
// focus means the whole image.
void PatchImage(Input& in, RadioImage& image, std::span<const layout::RegionDef> focus);
// The same over the tone standard table.
void PatchTones(Input& in, ToneStandardTable& tones);

// The cache a loaded image has after Open: the limits of its band table, with
// the enable flags recomputed.
void ReloadBandLimits(AppContext& ctx);

// " 0x1A2B 0x1A2C" for the first few offsets at which a and b differ.
std::string Differences(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

// A short printable form of a text for messages: control bytes as \xNN.
std::string Printable(std::string_view text, std::size_t maxLength = 200);

} // namespace vmr::fuzz
