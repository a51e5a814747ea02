#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/KelvoExifRead.h"
#include "app/core/KelvoExifWrite.h"
#include "app/core/KelvoGraphicsRules.h"
#include "tests/app/support/ExifBuilder.h"

namespace {

std::vector<Byte> ItemBytes(const TKelvoCustomProperties& p, std::int32_t id, std::int32_t type) {
    const TKelvoPropertyItem* item = nullptr;
    if (!p.FindItem(id, item) || item->Type != type) return {0xEE};  // absent or of another type
    return item->Data;
}

std::vector<Byte> Bytes(const std::string& s) { return std::vector<Byte>(s.begin(), s.end()); }

const std::vector<Byte> Thumbnail = {0xFF, 0xD8, 0xFF, 0xDB, 1, 2, 3, 0xFF, 0xD9};

std::int32_t ReadBlock(const std::vector<Byte>& tiff, TKelvoCustomProperties& into, bool thumbnail = true) {
    return ReadTiffMetadata(TKelvoMemoryTiffSource(tiff.data(), tiff.size()), thumbnail, into);
}

// SOI, a JFIF APP0 of the density, an APP1 of the block, a quantisation table and the start of a scan.
std::vector<Byte> Jpeg(const std::vector<Byte>& tiff, Byte unit, std::uint16_t density) {
    std::vector<Byte> out = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 2, unit};
    for (int axis = 0; axis < 2; ++axis) out.insert(out.end(), {Byte(density >> 8), Byte(density)});
    out.insert(out.end(), {0, 0});
    if (!tiff.empty()) {
        const std::vector<Byte> app1 = exiftest::ExifSegment(tiff);
        out.insert(out.end(), app1.begin(), app1.end());
    }
    out.insert(out.end(), {0xFF, 0xDB, 0, 4, 0, 0, 0xFF, 0xDA, 0, 2, 0xFF, 0xD9});
    return out;
}

}  // namespace

TEST(ExifRead, BothByteOrdersGiveGdiPlusItemsInLittleEndian) {
    for (bool little : {false, true}) {
        SCOPED_TRACE(little ? "II" : "MM");
        TKelvoProperties p;
        const std::vector<Byte> block = exiftest::CameraBlock(little, 6, "Canon", "EOS 5", 35, 2, Thumbnail);
        // IFD0: 9 entries, EXIF 4 and the maker note's place, GPS 1, IFD1 3, and the thumbnail's bytes.
        EXPECT_EQ(ReadBlock(block, p), 9 + 4 + 1 + 1 + 3 + 1);
        EXPECT_EQ(ItemBytes(p, 271, 2), Bytes(std::string("Canon", 6)));
        EXPECT_EQ(ItemBytes(p, 272, 2), Bytes(std::string("EOS 5", 6)));
        EXPECT_EQ(ItemBytes(p, 274, 3), (std::vector<Byte>{6, 0}));
        EXPECT_EQ(ItemBytes(p, 296, 3), (std::vector<Byte>{2, 0}));
        EXPECT_EQ(ItemBytes(p, 306, 2), Bytes(std::string("2024:05:17 10:20:30", 20)));
        EXPECT_EQ(ItemBytes(p, 0x829A, 5), (std::vector<Byte>{1, 0, 0, 0, 250, 0, 0, 0}));
        EXPECT_EQ(ItemBytes(p, 0x920A, 5), (std::vector<Byte>{35, 0, 0, 0, 2, 0, 0, 0}));
        EXPECT_EQ(ItemBytes(p, 0x927C, 7), Bytes(std::string(40, 'N')));
        const std::vector<Byte> place = ItemBytes(p, TagMakerNotePlace, 4);
        ASSERT_EQ(place.size(), 8u);
        const std::uint32_t at = place[0] | place[1] << 8 | place[2] << 16 | std::uint32_t(place[3]) << 24;
        EXPECT_TRUE(std::equal(block.begin() + at, block.begin() + at + 40, std::string(40, 'N').begin()));
        EXPECT_EQ(place[4], little ? 1 : 0);
        EXPECT_EQ(ItemBytes(p, 0x0000, 1), (std::vector<Byte>{2, 3, 0, 0}));
        // The thumbnail directory under GDI+'s ids, its JPEG stream as 0x501B.
        EXPECT_EQ(ItemBytes(p, 0x5023, 3), (std::vector<Byte>{6, 0}));
        EXPECT_EQ(ItemBytes(p, 0x0202, 4), (std::vector<Byte>{9, 0, 0, 0}));
        EXPECT_EQ(ItemBytes(p, TagThumbnailData, 1), Thumbnail);
        EXPECT_FALSE(p.Exists(259));  // IFD1's compression is no IFD0 item
        // The pointers are items too, as GDI+ lists them.
        EXPECT_TRUE(p.Exists(TagExifPointer));
        EXPECT_TRUE(p.Exists(TagGpsPointer));

        // A TIFF file's second directory is a page, not a thumbnail.
        TKelvoProperties page;
        ReadBlock(block, page, false);
        EXPECT_FALSE(page.Exists(0x5023));
        EXPECT_TRUE(page.Exists(0x920A));
    }
}

TEST(ExifRead, ItemsTheDecoderGaveAreKeptAndNotReadAgain) {
    TKelvoProperties p;
    p.SetValue(271, 2, 4, "GDI");
    EXPECT_EQ(ReadBlock(exiftest::CameraBlock(true, 1, "Canon", "X", 1, 1, Thumbnail), p), 18);
    EXPECT_EQ(ItemBytes(p, 271, 2), Bytes(std::string("GDI", 4)));
}

TEST(ExifRead, LoopsSharedDirectoriesAndEntriesOutsideTheBlockAreRefused) {
    exiftest::Block b(false);
    const int ifd0 = b.Directory(), exif = b.Directory();
    b.Text(ifd0, 271, "Maker");
    b.PointTo(ifd0, TagExifPointer, exif);
    b.PointTo(ifd0, TagGpsPointer, exif);  // the EXIF directory once more
    b.Numbers(ifd0, 0x0131, 4, {0xFFFF0000u, 0});
    b.PointTo(exif, 0x9999, ifd0);
    b.Numbers(exif, 0x920A, 5, {50, 1});
    b.Next(ifd0, ifd0);  // IFD1 would be IFD0 again
    std::vector<Byte> block = b.Bytes();
    // The two-LONG software entry points far past the end.
    const std::size_t software = b.OffsetOf(ifd0) + 2 + 3 * 12 + 8;
    block[software] = 0x7F;
    TKelvoProperties p;
    ReadBlock(block, p);
    EXPECT_TRUE(p.Exists(271));
    EXPECT_FALSE(p.Exists(0x0131));
    EXPECT_EQ(ItemBytes(p, 0x920A, 5), (std::vector<Byte>{50, 0, 0, 0, 1, 0, 0, 0}));

    // A directory that claims more entries than the bound is not read; nor is a block cut short.
    std::vector<Byte> huge = exiftest::CameraBlock(true, 1, "Canon", "X", 1, 1, Thumbnail);
    huge[8] = Byte(ExifMaxDirectoryEntries + 1), huge[9] = Byte((ExifMaxDirectoryEntries + 1) >> 8);
    TKelvoProperties none;
    EXPECT_EQ(ReadBlock(huge, none), 0);
    const std::vector<Byte> whole = exiftest::CameraBlock(true, 1, "Canon", "X", 1, 1, Thumbnail);
    for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
        TKelvoProperties part;
        ReadBlock(std::vector<Byte>(whole.begin(), whole.begin() + std::ptrdiff_t(cut)), part);
        EXPECT_LE(part.GetCount(), 18);
    }
}

TEST(ExifRead, JpegSegmentsAndTheResolutionTheFileStates) {
    const std::vector<Byte> block = exiftest::CameraBlock(false, 8, "Nokia", "N8", 59, 10, Thumbnail);
    std::vector<Byte> jpeg = Jpeg(block, 1, 300);
    TKelvoJpegMetadata found;
    ASSERT_TRUE(LocateJpegMetadata(jpeg.data(), jpeg.size(), found));
    EXPECT_EQ(found.InsertOffset, 20u);
    EXPECT_EQ(found.ExifSegmentOffset, 20u);
    EXPECT_EQ(found.ExifSegmentSize, block.size() + 10);
    EXPECT_EQ(found.TiffOffset, 30u);
    EXPECT_EQ(found.TiffSize, block.size());
    TKelvoProperties p;
    EXPECT_EQ(ReadJpegMetadata(jpeg.data(), jpeg.size(), p), 19);
    EXPECT_EQ(ItemBytes(p, 274, 3), (std::vector<Byte>{8, 0}));

    double x = 0, y = 0;
    ASSERT_TRUE(StatedResolution(&found, p, x, y));
    EXPECT_EQ(x, 300);
    // Dots per centimetre become per inch; a density without a unit leaves it to EXIF's 180 per inch.
    jpeg[13] = 2;
    ASSERT_TRUE(LocateJpegMetadata(jpeg.data(), jpeg.size(), found));
    ASSERT_TRUE(StatedResolution(&found, p, x, y));
    EXPECT_DOUBLE_EQ(y, 762);
    jpeg[13] = 0;
    ASSERT_TRUE(LocateJpegMetadata(jpeg.data(), jpeg.size(), found));
    ASSERT_TRUE(StatedResolution(&found, p, x, y));
    EXPECT_EQ(x, 180);
    TKelvoProperties none;
    EXPECT_FALSE(StatedResolution(&found, none, x, y));

    // A segment whose length runs past the bytes ends the walk: nothing is read from it.
    std::vector<Byte> cut(jpeg.begin(), jpeg.begin() + 40);
    TKelvoProperties q;
    EXPECT_EQ(ReadJpegMetadata(cut.data(), cut.size(), q), 0);
    EXPECT_FALSE(LocateJpegMetadata(jpeg.data() + 1, jpeg.size() - 1, found));
}

TEST(ExifWrite, TheBlockHasExactlyTheWrittenItemsInOrder) {
    TKelvoProperties p;
    const std::uint32_t focal[2] = {35, 1};
    p.SetValue(0x920A, 5, 8, focal);
    p.SetValue(271, 2, 3, "Ab");
    const Byte six[2] = {6, 0};
    p.SetValue(274, 3, 2, six);
    p.SetValue(0x5013, 3, 2, six);            // thumbnail width
    p.SetValue(256, 3, 2, six);               // the image's width: the encoder's
    p.SetValue(TagExifPointer, 4, 4, focal);  // a stale pointer
    const std::vector<Byte> expected = {
        'I',  'I',  42, 0, 8,  0, 0, 0,                  // header
        3,    0,                                         // IFD0 at 8
        0x0F, 0x01, 2,  0, 3,  0, 0, 0, 'A', 'b', 0, 0,  // make
        0x12, 0x01, 3,  0, 1,  0, 0, 0, 1,   0,   0, 0,  // orientation, upright
        0x69, 0x87, 4,  0, 1,  0, 0, 0, 50,  0,   0, 0,  // EXIF sub-IFD at 50
        0,    0,    0,  0,                               // no IFD1
        1,    0,                                         // EXIF sub-IFD
        0x0A, 0x92, 5,  0, 1,  0, 0, 0, 68,  0,   0, 0,  // focal length at 68
        0,    0,    0,  0, 35, 0, 0, 0, 1,   0,   0, 0,
    };
    EXPECT_EQ(BuildExifTiff(p, ExifMaxSegmentPayload), expected);
}

TEST(ExifWrite, TheImageSizeTagsSayTheSavedSizeInTheCamerasType) {
    TKelvoProperties p;
    const Byte cameraWidth[2] = {0x00, 0x0A};               // SHORT 2560
    const Byte cameraHeight[4] = {0x80, 0x07, 0x00, 0x00};  // LONG 1920
    p.SetValue(TagPixelXDimension, 3, 2, cameraWidth);
    p.SetValue(TagPixelYDimension, 4, 4, cameraHeight);
    SetSavedImageSize(p, 1200, 70000);
    EXPECT_EQ(ItemBytes(p, TagPixelXDimension, 3), (std::vector<Byte>{0xB0, 0x04}));
    EXPECT_EQ(ItemBytes(p, TagPixelYDimension, 4), (std::vector<Byte>{0x70, 0x11, 0x01, 0x00}));
    // A SHORT that cannot hold the size becomes a LONG.
    SetSavedImageSize(p, 70000, 5);
    EXPECT_EQ(ItemBytes(p, TagPixelXDimension, 4), (std::vector<Byte>{0x70, 0x11, 0x01, 0x00}));
    EXPECT_EQ(ItemBytes(p, TagPixelYDimension, 4), (std::vector<Byte>{5, 0, 0, 0}));
    // A photo without them gains none.
    TKelvoProperties none;
    SetSavedImageSize(none, 10, 10);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(ExifWrite, ABlockTooLargeForItsSegmentLeavesOutTheMakerNoteThenTheLargestItem) {
    TKelvoProperties p;
    p.SetValue(271, 2, 6, "Canon");
    p.SetValue(TagMakerNote, 7, 30000, std::string(30000, 'M').data());
    p.SetValue(0x9286, 7, 50000, std::string(50000, 'U').data());  // user comment
    p.SetValue(0x010E, 2, 20000, std::string(20000, 'D').data());  // description
    TKelvoProperties back;
    const std::vector<Byte> block = BuildExifTiff(p, ExifMaxSegmentPayload - 6);
    ASSERT_LE(block.size(), ExifMaxSegmentPayload - 6);
    ReadBlock(block, back);
    EXPECT_TRUE(back.Exists(271));
    EXPECT_TRUE(back.Exists(0x010E));
    EXPECT_FALSE(back.Exists(TagMakerNote));
    EXPECT_FALSE(back.Exists(0x9286));
}

TEST(ExifWrite, AJpegGetsItsSegmentBehindTheJfifOnlyWhenItCarriesNoneOfTheItems) {
    TKelvoProperties camera;
    const std::vector<Byte> block = exiftest::CameraBlock(false, 6, "Sony", "A7", 50, 1, Thumbnail);
    ReadBlock(block, camera);
    const Byte width[2] = {0x00, 0x0A};
    camera.SetValue(TagPixelXDimension, 3, 2, width);  // a JPEG keeps the tags of compressed data
    camera.SetValue(272, 2, 2, "A7");                  // a text without its NUL gains one
    const std::vector<Byte> plain = Jpeg({}, 1, 72);
    TKelvoFileSplice splice;
    ASSERT_TRUE(PlanJpegExif(plain.data(), plain.size(), camera, splice));
    EXPECT_EQ(splice.Head, 20u);
    EXPECT_EQ(splice.Skip, 0u);
    const std::vector<Byte> saved = ApplySplice(plain.data(), plain.size(), splice);
    TKelvoProperties back;
    ReadJpegMetadata(saved.data(), saved.size(), back);
    EXPECT_EQ(ItemBytes(back, 271, 2), Bytes(std::string("Sony", 5)));
    EXPECT_EQ(ItemBytes(back, 272, 2), Bytes(std::string("A7", 3)));
    EXPECT_EQ(ItemBytes(back, TagPixelXDimension, 3), (std::vector<Byte>{0x00, 0x0A}));
    EXPECT_EQ(ItemBytes(back, 274, 3), (std::vector<Byte>{1, 0}));
    EXPECT_EQ(ItemBytes(back, 0x920A, 5), (std::vector<Byte>{50, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(ItemBytes(back, 0x927C, 7), Bytes(std::string(40, 'N')));
    EXPECT_EQ(ItemBytes(back, 0x0000, 1), (std::vector<Byte>{2, 3, 0, 0}));
    for (std::int32_t i = 0; i < back.GetCount(); ++i) EXPECT_FALSE(IsThumbnailTag(back.GetItem(i).Id));
    EXPECT_FALSE(back.Exists(0x0201));
    // The tail of the file follows unchanged.
    EXPECT_TRUE(std::equal(plain.begin() + 20, plain.end(), saved.end() - std::ptrdiff_t(plain.size() - 20)));

    // What the encoder wrote itself stays; a segment of its own that carries none of the items gives way.
    EXPECT_FALSE(PlanJpegExif(saved.data(), saved.size(), camera, splice));
    exiftest::Block onlyResolution(true);
    onlyResolution.Numbers(onlyResolution.Directory(), 282, 5, {96, 1});
    const std::vector<Byte> encoders = Jpeg(onlyResolution.Bytes(), 1, 72);
    ASSERT_TRUE(PlanJpegExif(encoders.data(), encoders.size(), camera, splice));
    EXPECT_EQ(splice.Head, 20u);
    EXPECT_EQ(splice.Skip, encoders.size() - plain.size());
    TKelvoProperties none;
    EXPECT_FALSE(PlanJpegExif(plain.data(), plain.size(), none, splice));
}

TEST(ExifWrite, AMakerNoteWhoseOffsetsCountFromTheBlockStillFindsItsParts) {
    // A big-endian camera's maker note: a directory of one text whose offset counts from the block's start.
    exiftest::Block b(false);
    const int ifd0 = b.Directory(), exif = b.Directory();
    b.Text(ifd0, 271, "Minolta");
    b.Text(ifd0, 0x010E, std::string(300, 'D'));  // a long description before it: the saved block is shorter
    b.PointTo(ifd0, 0x8769, exif);
    const std::string note = std::string("\0\1\0\1\0\2\0\0\0\x0A", 10) + std::string(4, '\0') + std::string(4, '\0') +
                             std::string("ABCDEFGHI\0", 10);
    b.Text(exif, TagMakerNote, note, 7);
    std::vector<Byte> block = b.Bytes();
    const std::size_t noteAt =
        std::size_t(std::search(block.begin(), block.end(), note.begin(), note.begin() + 6) - block.begin());
    const std::uint32_t textAt = std::uint32_t(noteAt + 18);
    for (int i = 0; i < 4; ++i) block[noteAt + 10 + std::size_t(i)] = Byte(textAt >> (8 * (3 - i)));
    TKelvoProperties camera;
    ReadBlock(block, camera);
    camera.Delete(0x010E);

    // The note's text, found through its pointer in a saved block whose note starts at noteAt.
    const auto textThroughPointer = [](const std::vector<Byte>& saved, std::size_t at, bool little) {
        const Byte* f = &saved[at + 10];
        const std::size_t p = little ? std::size_t(f[0] | f[1] << 8 | f[2] << 16 | f[3] << 24)
                                     : std::size_t(f[0] << 24 | f[1] << 16 | f[2] << 8 | f[3]);
        return p + 9 <= saved.size()
                   ? std::string(saved.begin() + std::ptrdiff_t(p), saved.begin() + std::ptrdiff_t(p) + 9)
                   : std::string();
    };
    // A JPEG's block: the camera's byte order, the note at its old place.
    const std::vector<Byte> jpegBlock = BuildExifTiff(camera, ExifMaxSegmentPayload - 6);
    ASSERT_GE(jpegBlock.size(), noteAt + note.size());
    EXPECT_EQ(jpegBlock[0], 'M');
    EXPECT_TRUE(std::equal(note.begin(), note.begin() + 10, jpegBlock.begin() + std::ptrdiff_t(noteAt)));
    EXPECT_EQ(textThroughPointer(jpegBlock, noteAt, false), "ABCDEFGHI");

    // A TIFF's pixels lie where the note was: it goes to the end, its offset moved along.
    exiftest::Block t(true);
    const int page = t.Directory();
    t.Numbers(page, 256, 3, {1});
    t.Blob(std::vector<Byte>(2000, 0x77));
    t.PointToBlob(page, 273);
    const std::vector<Byte> file = t.Bytes();
    TKelvoFileSplice splice;
    ASSERT_TRUE(PlanTiffExif(TKelvoMemoryTiffSource(file.data(), file.size()), camera, splice));
    const std::vector<Byte> saved = ApplySplice(file.data(), file.size(), splice);
    TKelvoProperties back;
    ReadBlock(saved, back, false);
    const std::vector<Byte> place = ItemBytes(back, TagMakerNotePlace, 4);
    ASSERT_EQ(place.size(), 8u);
    const std::size_t movedAt = std::size_t(place[0] | place[1] << 8 | place[2] << 16 | place[3] << 24);
    EXPECT_GT(movedAt, file.size());
    EXPECT_EQ(textThroughPointer(saved, movedAt, false), "ABCDEFGHI");

    // A note whose offsets count from itself is left alone.
    std::vector<Byte> own(note.begin(), note.end());
    own[13] = 18;
    const std::vector<Byte> before = own;
    EXPECT_FALSE(RelocateMakerNote(own, false, std::uint32_t(noteAt), 5000));
    EXPECT_EQ(own, before);
}

TEST(ExifWrite, ATiffKeepsItsOwnEntriesAndByteOrderAndGainsTheItems) {
    TKelvoProperties camera;
    ReadBlock(exiftest::CameraBlock(true, 3, "Olympus", "E-M5", 12, 1, Thumbnail), camera, false);
    // Tags of compressed data, and a make padded with NULs.
    const Byte width[2] = {0x00, 0x0A};
    camera.SetValue(TagPixelXDimension, 3, 2, width);
    camera.SetValue(0x9101, 7, 4, "\1\2\3\0");
    camera.SetValue(271, 2, 11, "Olympus\0\0\0");
    for (bool little : {false, true}) {
        SCOPED_TRACE(little ? "II" : "MM");
        // What an encoder writes: a 1 x 1 image with its resolution, and a next page.
        exiftest::Block b(little);
        const int ifd0 = b.Directory(), page = b.Directory();
        b.Numbers(ifd0, 256, 3, {1});
        b.Numbers(ifd0, 257, 3, {1});
        b.Numbers(ifd0, 273, 4, {8});  // one strip, no row count
        b.Numbers(ifd0, 282, 5, {72, 1});
        b.Numbers(page, 256, 3, {2});
        b.Next(ifd0, page);
        std::vector<Byte> file = b.Bytes();
        file.push_back(0x55);  // an odd length: the new directory starts on a word
        TKelvoFileSplice splice;
        ASSERT_TRUE(PlanTiffExif(TKelvoMemoryTiffSource(file.data(), file.size()), camera, splice));
        EXPECT_EQ(splice.Head, 4u);
        const std::vector<Byte> saved = ApplySplice(file.data(), file.size(), splice);
        EXPECT_EQ(saved[0], little ? 'I' : 'M');

        TKelvoProperties back;
        ReadBlock(saved, back, false);
        EXPECT_EQ(ItemBytes(back, 256, 3), (std::vector<Byte>{1, 0}));
        EXPECT_EQ(ItemBytes(back, 282, 5), (std::vector<Byte>{72, 0, 0, 0, 1, 0, 0, 0}));
        EXPECT_EQ(ItemBytes(back, 272, 2), Bytes(std::string("E-M5", 5)));
        EXPECT_EQ(ItemBytes(back, 271, 2), Bytes(std::string("Olympus", 8)));
        EXPECT_EQ(ItemBytes(back, 278, 3), (std::vector<Byte>{1, 0}));
        EXPECT_FALSE(back.Exists(TagPixelXDimension));
        EXPECT_FALSE(back.Exists(0x9101));
        EXPECT_EQ(ItemBytes(back, 274, 3), (std::vector<Byte>{1, 0}));
        EXPECT_EQ(ItemBytes(back, 0x920A, 5), (std::vector<Byte>{12, 0, 0, 0, 1, 0, 0, 0}));
        EXPECT_EQ(ItemBytes(back, 0x0000, 1), (std::vector<Byte>{2, 3, 0, 0}));
        TKelvoTiffDirectory first;
        ASSERT_TRUE(ReadFirstTiffDirectory(TKelvoMemoryTiffSource(saved.data(), saved.size()), first));
        EXPECT_EQ(first.Next, b.OffsetOf(page));
        EXPECT_EQ(first.Offset % 2, 0u);
        EXPECT_FALSE(PlanTiffExif(TKelvoMemoryTiffSource(saved.data(), saved.size()), camera, splice));
    }
}
