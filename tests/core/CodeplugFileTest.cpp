/*
 * Tests reading codeplug files from disk and restoring the tone standards. A file of the full size
 * fills the tone table from its start and the image after it, while a file of image size fills
 * only the image. Any other size, or a missing file, is refused with the size or the system error
 * in the message and both arrays untouched. Marked() prefills both arrays so any write shows up.
 */
#include "TestSupport.h"

#include "image/CodeplugFile.h"

namespace vmr {
namespace {

using test::TempDir;

// Each byte differs from its neighbours and wraps at 256, so reading from a wrong offset between
// tone table and image does not go unnoticed.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> v(size);
    for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<std::uint8_t>(seed + i * 7);
    return v;
}

struct Loaded {
    RadioImage image;
    ToneStandardTable tones;
};

// The two fill values differ from each other, so a stray write into either array, or into the
// wrong one, is detected.
Loaded Marked() {
    Loaded l;
    l.image.bytes.fill(0x11);
    l.tones.bytes.fill(0x22);
    return l;
}

TEST(CodeplugFile, FullFileFillsBothArraysAndRoundTrips) {
    TempDir dir;
    const auto bytes = Pattern(kCodeplugSize, 3);
    test::WriteBytes(dir.File("a.dat"), bytes);
    Loaded l = Marked();
    CodeplugKind kind{};
    ASSERT_TRUE(ReadCodeplugFile(dir.File("a.dat"), l.image, l.tones, &kind).ok);
    EXPECT_EQ(kind, CodeplugKind::Full);
    EXPECT_EQ(l.tones[0], bytes[0]);
    // The tone table comes first in the file, so the image begins kToneTableSize bytes in.
    EXPECT_EQ(l.image[0], bytes[kToneTableSize]);
    EXPECT_EQ(SerializeCodeplug(l.image, l.tones), bytes);
}

TEST(CodeplugFile, BareImageLeavesToneTable) {
    TempDir dir;
    const auto bytes = Pattern(kImageSize, 5);
    test::WriteBytes(dir.File("bare.img"), bytes);
    Loaded l = Marked();
    CodeplugKind kind{};
    ASSERT_TRUE(ReadCodeplugFile(dir.File("bare.img"), l.image, l.tones, &kind).ok);
    EXPECT_EQ(kind, CodeplugKind::BareImage);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), l.image.bytes.begin()));
    EXPECT_EQ(l.tones.bytes, Marked().tones.bytes);
}

TEST(CodeplugFile, WrongSizesAreRefusedAndChangeNothing) {
    TempDir dir;
    // Sizes one below and one above both accepted lengths, plus empty, tiny and tone-table-only
    // files.
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, kToneTableSize, kImageSize - 1,
                             kImageSize + 1, kCodeplugSize - 1, kCodeplugSize + 1}) {
        test::WriteBytes(dir.File("x.dat"), Pattern(size, 9));
        Loaded l = Marked();
        FileResult r = ReadCodeplugFile(dir.File("x.dat"), l.image, l.tones);
        EXPECT_FALSE(r.ok) << size;
        EXPECT_NE(r.error.find(std::to_string(size)), std::string::npos) << r.error;
        EXPECT_EQ(l.image, Marked().image);
        EXPECT_EQ(l.tones, Marked().tones);
    }
}

TEST(CodeplugFile, MissingFileReportsTheSystemError) {
    TempDir dir;
    Loaded l = Marked();
    FileResult r = ReadCodeplugFile(dir.File("none.dat"), l.image, l.tones);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("No such file"), std::string::npos) << r.error;
    EXPECT_EQ(l.image, Marked().image);
}

// Restore rewrites only bytes 8 onward of records 0 to 14. The first eight bytes of each record,
// all of record 15, the byte before the table at 0x0FF and the byte at 0x380 just past the records
// all keep 0xAB. The word at offset + 8 + 2k is entry k of a record.
TEST(ToneStandards, RestoreRewritesOnlyThePredefinedToneWords) {
    ToneStandardTable t;
    t.bytes.fill(0xAB);
    RestoreToneStandards(t);
    for (int n = 0; n < 16; ++n) {
        const std::size_t r = ToneStandardTable::RecordOffset(n);
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(t[r + i], 0xAB);
        if (n == 15) {
            for (std::size_t i = 8; i < 40; ++i) EXPECT_EQ(t[r + i], 0xAB);
        }
    }
    EXPECT_EQ(t.Word(ToneStandardTable::RecordOffset(0) + 8), 24000); // ZVEI1 "0" 2400.0 Hz
    EXPECT_EQ(t.Word(ToneStandardTable::RecordOffset(10) + 8), 9798); // Euro SIGNAL 979.8 Hz
    EXPECT_EQ(t.Word(ToneStandardTable::RecordOffset(14) + 8 + 2 * 14), 4875);
    EXPECT_EQ(t[0x0FF], 0xAB);
    EXPECT_EQ(t[0x380], 0xAB);
    // The sixteen 40-byte records lie from 0x100 of the table on.
    EXPECT_EQ(ToneStandardTable::RecordOffset(0), 0x100u);
    // 0x100 + 15 × 40 = 0x358, so the sixteen records end at 0x380.
    EXPECT_EQ(ToneStandardTable::RecordOffset(15), 0x358u);
}

TEST(DefaultData, MissingFileKeepsImageButRestoresTones) {
    TempDir dir;
    Loaded l = Marked();
    // A missing file returns false and keeps the image, yet the tone standards are still restored.
    EXPECT_FALSE(LoadDefaultData(dir.File("Default.dat"), l.image, l.tones));
    EXPECT_EQ(l.image, Marked().image);
    EXPECT_EQ(l.tones.Word(ToneStandardTable::RecordOffset(1) + 8 + 2 * 10), 8850);
}

TEST(DefaultData, BundledFileLoads) {
    Loaded l = Marked();
    ASSERT_TRUE(LoadDefaultData(test::DefaultDat(), l.image, l.tones));
    // In the bundled file the first byte of each tone record equals its index.
    for (int n = 0; n < 16; ++n) EXPECT_EQ(l.tones[ToneStandardTable::RecordOffset(n)], n);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(l.image.data() + 0xFF10), 7), "VMR-417");
}

} // namespace
} // namespace vmr
