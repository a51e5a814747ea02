// The JPEG quality the user chose is the quality written, whatever the platform's encoder does with it (Wine's
// writes one fixed quality): scripts/check-jpeg-quality reads the files this leaves in the artifacts with
// ImageMagick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/KelvoGraphicsRules.h"
#include "app/win/KelvoGraphicsIO.h"
#include "support/ScreenPicture.h"
#include "support/TestSupport.h"
#include "tests/app/win/LoadedImage.h"

namespace {

using testsupport::FileBytes;
using testsupport::Wide;

// A photo-like picture: smooth shading with fine detail on top, different in each channel.
void Paint(TKelvoPixelBuffer& pixels) {
    pixels.SetFormatAndBounds(KelvoFormatBGR24, TKelvoRect{0, 0, 160, 120});
    for (std::int32_t y = 0; y < 120; ++y)
        for (std::int32_t x = 0; x < 160; ++x) {
            Byte* p = pixels.PixelAddress(x, y);
            p[0] = Byte(128 + 90 * std::sin(x * 0.11) * std::cos(y * 0.07));
            p[1] = Byte(x + y / 2 + ((x * 7 + y * 13) % 17) * 3);
            p[2] = Byte(200 - y + ((x / 3 + y / 5) % 2) * 30);
        }
}

double MeanDifference(const TKelvoPixels& a, const TKelvoPixels& b) {
    double sum = 0;
    for (std::int32_t y = 0; y < a.Height(); ++y)
        for (std::int32_t x = 0; x < a.Width(); ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.PixelAddress(x, y)[c] - b.PixelAddress(x, y)[c]);
    return sum / (double(a.Width()) * a.Height() * 3);
}

}  // namespace

TEST(JpegQuality, EachQualityIsWrittenAndAKviIsTheJpegAtOneHundred) {
    testsupport::TempDir dir;
    TKelvoPixelBuffer pixels;
    Paint(pixels);
    TKelvoProperties none;
    std::size_t lastSize = 0;
    double lastDifference = 1e9;
    for (std::int32_t quality : {5, 10, 50, 80, 92, 100}) {
        SCOPED_TRACE(quality);
        const std::string name = "jpeg-quality-" + std::to_string(quality) + ".jpg";
        const std::string path = dir.File(name);
        ASSERT_TRUE(
            WriteGraphicsFile(Wide(path), KelvoFormatJPEG, pixels, TKelvoRect{}, none, TKelvoResolution{}, quality));
        // Larger and closer to the pixels with every step up.
        const std::size_t size = FileBytes(path).size();
        EXPECT_GT(size, lastSize);
        pixeltest::Loaded back;
        ASSERT_TRUE(back.Read(path));
        ASSERT_EQ(back.Working.GetBounds(), pixels.GetBounds());
        const double difference = MeanDifference(back.Working.GetPixels(), pixels);
        EXPECT_LT(difference, lastDifference);
        lastSize = size;
        lastDifference = difference;
        EXPECT_TRUE(::CopyFileA(path.c_str(), testsupport::ArtifactPath(name.c_str()).c_str(), FALSE));
    }
    EXPECT_LT(lastDifference, 2.0);

    // A KVI is that JPEG at 100 with its header complemented, whatever quality the user chose last.
    const std::string kvi = dir.File("a.kvi");
    ASSERT_TRUE(WriteGraphicsFile(Wide(kvi), KelvoFormatKVI, pixels, TKelvoRect{}, none, TKelvoResolution{}, 5));
    std::vector<Byte> bytes = FileBytes(kvi);
    const std::vector<Byte> jpeg = FileBytes(dir.File("jpeg-quality-100.jpg"));
    ASSERT_EQ(bytes.size(), jpeg.size());
    EXPECT_NE(std::vector<Byte>(bytes.begin(), bytes.begin() + 16), std::vector<Byte>(jpeg.begin(), jpeg.begin() + 16));
    EXPECT_TRUE(std::equal(bytes.begin() + 16, bytes.end(), jpeg.begin() + 16));
    EXPECT_TRUE(RestoreKVIHeader(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, jpeg);
}
