#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/core/KelvoJpegEncode.h"

namespace {

// The segment with the marker, from its length on; empty when the file has none before its scan.
std::vector<Byte> Segment(const std::vector<Byte>& file, Byte marker) {
    for (std::size_t at = 2; at + 4 <= file.size() && file[at] == 0xFF;) {
        const std::size_t length = std::size_t(file[at + 2] << 8 | file[at + 3]);
        if (file[at + 1] == marker) return std::vector<Byte>(file.begin() + at + 2, file.begin() + at + 2 + length);
        if (file[at + 1] == 0xDA) break;
        at += 2 + length;
    }
    return {};
}

// width x height pixels of bytesPerPixel with detail in every channel, rows top-down.
std::vector<Byte> Picture(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel) {
    std::vector<Byte> pixels(std::size_t(width * height * bytesPerPixel));
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            Byte* p = &pixels[std::size_t((y * width + x) * bytesPerPixel)];
            p[0] = Byte(x * 7 + y * 3);
            p[1] = Byte((x ^ y) * 5);
            p[2] = Byte(y * 11);
            if (bytesPerPixel == 4) p[3] = Byte(x * 13);  // alpha: not encoded
        }
    return pixels;
}

}  // namespace

TEST(JpegEncode, QuantisationTablesFollowTheUsualQualityScale) {
    // 50 is the standard's table itself; 100 is all ones; below 50 the scale is 5000 / q, held at 255.
    const auto luma50 = JpegQuantTable(50, false), chroma50 = JpegQuantTable(50, true);
    EXPECT_EQ(luma50[0], 16);
    EXPECT_EQ(luma50[63], 99);
    EXPECT_EQ(chroma50[0], 17);
    EXPECT_EQ(chroma50[63], 99);
    for (std::uint16_t v : JpegQuantTable(100, true)) EXPECT_EQ(v, 1);
    EXPECT_EQ(JpegQuantTable(80, false)[0], 6);   // 16 * 40 / 100 = 6.4
    EXPECT_EQ(JpegQuantTable(10, false)[1], 55);  // 11 * 500 / 100
    EXPECT_EQ(JpegQuantTable(5, false)[0], 160);
    EXPECT_EQ(JpegQuantTable(5, false)[63], 255);
    EXPECT_EQ(JpegQuantTable(0, false), JpegQuantTable(1, false));

    // The file carries them in zig-zag order: the second value is the first row's second, the third the second
    // row's first.
    const std::vector<Byte> pixels = Picture(8, 8, 3);
    const std::vector<Byte> file = EncodeJpeg(TKelvoJpegSource{pixels.data(), 8, 8, 24, 3}, 80, 0, 0);
    const std::vector<Byte> dqt = Segment(file, 0xDB);
    const auto luma80 = JpegQuantTable(80, false);
    ASSERT_EQ(dqt.size(), 132u);
    EXPECT_EQ(dqt[2], 0);
    EXPECT_EQ(dqt[3], luma80[0]);
    EXPECT_EQ(dqt[4], luma80[1]);
    EXPECT_EQ(dqt[5], luma80[8]);
    EXPECT_EQ(dqt[67], 1);  // the chroma table's id
}

TEST(JpegEncode, TheFileStatesItsSizeAndResolutionAndEveryLayoutEncodesAlike) {
    const std::int32_t width = 37, height = 21;  // neither a multiple of 16: the edges are repeated
    const std::vector<Byte> rgb = Picture(width, height, 3), rgba = Picture(width, height, 4);
    const std::vector<Byte> file = EncodeJpeg(TKelvoJpegSource{rgb.data(), width, height, width * 3, 3}, 75, 300, 150);
    ASSERT_GT(file.size(), 200u);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xD8);
    EXPECT_EQ(file[file.size() - 2], 0xFF);
    EXPECT_EQ(file[file.size() - 1], 0xD9);
    EXPECT_EQ(Segment(file, 0xE0),
              (std::vector<Byte>{0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 1, 300 >> 8, 300 & 255, 0, 150, 0, 0}));
    const std::vector<Byte> frame = Segment(file, 0xC0);
    EXPECT_EQ(frame, (std::vector<Byte>{0, 17, 8, 0, 21, 0, 37, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}));

    // From quality 90 on the chroma is kept at every pixel.
    const std::vector<Byte> fine = EncodeJpeg(TKelvoJpegSource{rgb.data(), width, height, width * 3, 3}, 90, 0, 0);
    EXPECT_EQ(Segment(fine, 0xC0)[9], 0x11);

    // An unknown resolution is an aspect ratio of 1:1.
    const std::vector<Byte> unknown = EncodeJpeg(TKelvoJpegSource{rgb.data(), width, height, width * 3, 3}, 75, 0, 0);
    EXPECT_EQ(Segment(unknown, 0xE0), (std::vector<Byte>{0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}));

    // Four bytes a pixel (the fourth ignored), and rows stored bottom-up, give the same file.
    EXPECT_EQ(EncodeJpeg(TKelvoJpegSource{rgba.data(), width, height, width * 4, 4}, 75, 300, 150), file);
    std::vector<Byte> upside(rgb.size());
    for (std::int32_t y = 0; y < height; ++y)
        std::copy_n(&rgb[std::size_t(y * width * 3)], width * 3, &upside[std::size_t((height - 1 - y) * width * 3)]);
    EXPECT_EQ(EncodeJpeg(TKelvoJpegSource{&upside[std::size_t((height - 1) * width * 3)], width, height, -width * 3, 3},
                         75, 300, 150),
              file);

    // Nothing for no pixels or a side a frame cannot state.
    EXPECT_TRUE(EncodeJpeg(TKelvoJpegSource{rgb.data(), 0, height, width * 3, 3}, 75, 0, 0).empty());
    EXPECT_TRUE(EncodeJpeg(TKelvoJpegSource{rgb.data(), 65536, 1, 0, 3}, 75, 0, 0).empty());
    EXPECT_TRUE(EncodeJpeg(TKelvoJpegSource{nullptr, width, height, width * 3, 3}, 75, 0, 0).empty());
}
