/*
 * Implements the helpers the fuzz targets share. StartUp builds the start-up context once, and
 * targets copy it. PatchImage and PatchTones read each patch from the Input script and hand it to
 * Patch, which copies fuzzer bytes into the image or the tone table. ReloadBandLimits rebuilds the
 * band cache from an image. Fail, Differences and Printable produce the failure messages.
 */
#include "FuzzSupport.h"

#include "codeplug/Consistency.h"
#include "image/BandTable.h"
#include "image/CodeplugFile.h"
#include "mkdefault/DefaultCodeplug.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vmr::fuzz {

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz: property failed: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    std::fflush(stderr);
    std::abort();
}

const AppContext& StartUp() {
    // A function-local static, so it is built on the first call only. The enable flags are
    // recomputed after SeedDefaultSlots, so they are read from the seeded image.
    static const AppContext ctx = [] {
        AppContext c;
        BuildDefaultCodeplug(c.image, c.tones);
        RestoreToneStandards(c.tones);
        c.bandLimits = BandLimitCache::StartUp();
        SeedDefaultSlots(c.image, c.bandLimits);
        RecomputeBandEnables(c.bandLimits, c.image);
        return c;
    }();
    return ctx;
}

namespace {

// The offset always lands inside [base, base+length), and the copy is clipped at size. For
// example, with base 0x100, length 0x40 and word 0x0345, the offset is 0x105. A length of zero
// would divide by zero.
void Patch(Input& in, std::uint8_t* bytes, std::size_t size, std::size_t base, std::size_t length) {
    const std::size_t offset = base + in.Word() % length;
    // Bytes may return fewer than n near the end of the input, so only those are copied.
    const std::size_t n = std::min<std::size_t>(1 + in.Byte() % 32, size - offset);
    const auto data = in.Bytes(n);
    std::copy(data.begin(), data.end(), bytes + offset);
}

} // namespace

void PatchImage(Input& in, RadioImage& image, std::span<const layout::RegionDef> focus) {
    const int patches = in.Byte() % 16;
    for (int p = 0; p < patches && !in.Empty(); ++p) {
        const std::size_t choice = in.Byte();
        // With 2 focus regions the threshold is 2*(256/3) = 170. Choices 0..169 pick region
        // choice%2, and 170..255 hit the whole image, so each gets about a third.
        if (focus.empty() || choice >= focus.size() * (256 / (focus.size() + 1))) {
            Patch(in, image.data(), kImageSize, 0, kImageSize);
            continue;
        }
        const layout::RegionDef& r = focus[choice % focus.size()];
        Patch(in, image.data(), kImageSize, r.base, r.Size());
    }
}

void PatchTones(Input& in, ToneStandardTable& tones) {
    const int patches = in.Byte() % 8;
    for (int p = 0; p < patches && !in.Empty(); ++p)
        Patch(in, tones.bytes.data(), kToneTableSize, 0, kToneTableSize);
}

void ReloadBandLimits(AppContext& ctx) {
    ctx.bandLimits = BandLimitCache::StartUp();
    RefreshBandLimits(ctx.bandLimits, ctx.image);
    RecomputeBandEnables(ctx.bandLimits, ctx.image);
}

std::string Differences(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    int shown = 0;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n && shown < 8; ++i) {
        if (a[i] == b[i]) continue;
        out += " 0x";
        // Each offset is written as four hex digits, for example " 0x1A2B".
        for (int s = 12; s >= 0; s -= 4) out += hex[(i >> s) & 0xF];
        ++shown;
    }
    if (a.size() != b.size()) out += " (sizes differ)";
    return out.empty() ? " none" : out;
}

std::string Printable(std::string_view text, std::size_t maxLength) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text.substr(0, maxLength)) {
        const auto u = static_cast<unsigned char>(c);
        // A backslash is escaped too, so every "\x" in the output marks an escaped byte; a newline
        // becomes "\x0A".
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
    }
    if (text.size() > maxLength) out += "...";
    return out;
}

} // namespace vmr::fuzz
