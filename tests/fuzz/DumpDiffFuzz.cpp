// The line dump, diff and the codeplug as text over damaged data: the default
// codeplug with damage anywhere in the image and the tone table. The text,
// some ten times slower than the rest, is written and loaded for the inputs
// whose first byte is odd and, of those, one in four, chosen by a hash of the
// whole input: inputs that reach the text add coverage and fill the corpus,
// and the hash keeps their mutations from all paying for it again.
//
// A codeplug diffed with itself is empty; diffed with the default codeplug it
// is empty exactly when the two are equal (no difference hidden); its text,
// loaded over the default codeplug, gives back the same 69,632 bytes.
#include "FuzzSupport.h"

#include "image/layout/Text.h"
#include "text/CodeplugText.h"

using namespace vmr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const bool withText = in.Flag() && fuzz::Hash(data, size) % 4 == 0;
    const AppContext& base = fuzz::StartUp();
    RadioImage image = base.image;
    ToneStandardTable tones = base.tones;
    fuzz::PatchImage(in, image, {});
    fuzz::PatchTones(in, tones);

    (void)layout::DumpLines(image, tones);
    FUZZ_CHECK(layout::DiffLines(image, tones, image, tones).empty(),
               "a codeplug diffed with itself is not empty");
    const bool same = image == base.image && tones == base.tones;
    const auto diff = layout::DiffLines(base.image, base.tones, image, tones);
    FUZZ_CHECK(diff.empty() == same,
               same ? "diff shows a difference between equal codeplugs: " + diff.front()
                    : "diff hides the difference at" +
                          fuzz::Differences(base.image.bytes, image.bytes));

    if (!withText) return 0;
    const std::string text = text::WriteCodeplugText(image, tones);
    RadioImage loaded = base.image;
    ToneStandardTable loadedTones = base.tones;
    const text::LoadResult result = text::LoadCodeplugText(text, loaded, loadedTones);
    FUZZ_CHECK(result.Ok(), "the text of a codeplug is refused: " +
                                (result.problems.empty() ? std::string()
                                                         : text::ProblemText(result.problems[0])));
    FUZZ_CHECK(result.unedited, "the text of a codeplug does not count as unedited");
    FUZZ_CHECK(loaded == image && loadedTones == tones,
               "dump then load of the text changed" + fuzz::Differences(image.bytes, loaded.bytes) +
                   " (tones" + fuzz::Differences(tones.bytes, loadedTones.bytes) + ")");
    return 0;
}
