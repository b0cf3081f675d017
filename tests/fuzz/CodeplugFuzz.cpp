// The codeplug loader and what Open does after it. The input's first byte
// chooses what the file holds: any bytes as they are, or the default codeplug
// (whole, or as a bare image) with damage put over it, so that the fuzzer
// reaches the sizes that load without carrying 68 KB inputs.
//
// A file of any other size is refused and changes nothing; one that loads
// serialises back to the same bytes; the band limits and the commit of every
// editor before a save (the consistency pass) then run over whatever it held.
#include "FuzzSupport.h"

#include "app/Document.h"
#include "image/CodeplugFile.h"

#include <algorithm>
#include <vector>

using namespace vmr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    AppContext ctx = fuzz::StartUp();
    std::vector<std::uint8_t> file;
    switch (in.Byte() % 3) {
    case 0: {
        const std::string_view rest = in.Rest();
        file.assign(rest.begin(), rest.end());
        break;
    }
    case 1: {
        RadioImage image = ctx.image;
        ToneStandardTable tones = ctx.tones;
        fuzz::PatchImage(in, image, {});
        fuzz::PatchTones(in, tones);
        file = SerializeCodeplug(image, tones);
        break;
    }
    default: {
        RadioImage image = ctx.image;
        fuzz::PatchImage(in, image, {});
        file.assign(image.bytes.begin(), image.bytes.end());
        break;
    }
    }

    const RadioImage imageBefore = ctx.image;
    const ToneStandardTable tonesBefore = ctx.tones;
    CodeplugKind kind = CodeplugKind::Full;
    const FileResult loaded = LoadCodeplugBytes(file, ctx.image, ctx.tones, &kind);
    if (!loaded.ok) {
        FUZZ_CHECK(ctx.image == imageBefore && ctx.tones == tonesBefore,
                   "a refused file changed the data");
        FUZZ_CHECK(!loaded.error.empty(), "a refused file without a message");
        return 0;
    }
    if (kind == CodeplugKind::Full) {
        FUZZ_CHECK(SerializeCodeplug(ctx.image, ctx.tones) == file,
                   "a loaded codeplug does not serialise back to its bytes");
    } else {
        FUZZ_CHECK(std::equal(file.begin(), file.end(), ctx.image.bytes.begin()) &&
                       ctx.tones == tonesBefore,
                   "a bare image did not load as it is");
    }

    // What Open does next, then the end of the commit of every editor before
    // the file is saved (no editor open: the pass runs there).
    RestoreToneStandards(ctx.tones);
    fuzz::ReloadBandLimits(ctx);
    EndCommitAll(ctx, false);
    MarkClean(ctx);
    FUZZ_CHECK(!HasUnsavedChanges(ctx), "data just marked clean count as unsaved");
    return 0;
}
