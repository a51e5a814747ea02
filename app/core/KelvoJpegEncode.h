// A baseline JPEG encoder for where the system's encoder does not honour the quality asked for (Wine's GDI+ and
// imaging component write every JPEG at one fixed quality).
//
// What it writes: SOI, a JFIF APP0 with the resolution (dots per inch; 1:1 aspect when unknown), the two
// quantisation tables of the usual quality scale (the example tables of the JPEG standard scaled by 5000 / q
// below 50 and by 200 - 2q from 50 on, each value rounded and held within 1..255, so that readers estimate the
// quality back from them), a three-component YCbCr frame with the chroma sampled 2 x 2 below quality 90 and at
// every pixel from 90 on, the example Huffman tables, one interleaved scan and EOI. Quality 0 is written as 1.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "classlib/core/Types.h"

// Rows of 3- or 4-byte pixels in blue, green, red order (a fourth byte is ignored), Stride bytes apart (negative
// for rows stored bottom-up); First is the top-left pixel.
struct TKelvoJpegSource {
    const Byte* First = nullptr;
    std::int32_t Width = 0, Height = 0, Stride = 0, BytesPerPixel = 3;
};

// The quantisation table of the scale for quality 0..100 (clamped), in natural (row by row) order: luminance when
// !chroma.
std::array<std::uint16_t, 64> JpegQuantTable(std::int32_t quality, bool chroma);

// The whole file; empty for an empty source or one of more than 65535 pixels a side (a JPEG frame's limit).
std::vector<Byte> EncodeJpeg(const TKelvoJpegSource& source, std::int32_t quality, std::int32_t dpiX,
                             std::int32_t dpiY);
