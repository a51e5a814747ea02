#include "app/core/KelvoJpegEncode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The example tables of the JPEG standard (Annex K), row by row.
constexpr std::array<std::uint8_t, 64> LumaBase = {
    16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
    69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};
constexpr std::array<std::uint8_t, 64> ChromaBase = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                                     24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                                     99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                                     99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// A Huffman table as a DHT segment holds it: the number of codes of each length 1..16, then the symbols.
struct THuffmanDefinition {
    std::array<std::uint8_t, 16> Counts;
    std::vector<std::uint8_t> Symbols;
};

// The four tables of the standard's example, in the order of the DHT segment: luminance DC, luminance AC,
// chrominance DC, chrominance AC.
enum THuffmanTable { LumaDc, LumaAc, ChromaDc, ChromaAc };
const std::array<THuffmanDefinition, 4>& HuffmanDefinitions() {
    static const std::array<THuffmanDefinition, 4> definitions = {{
        {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D},
         {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
          0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72,
          0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37,
          0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
          0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83,
          0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3,
          0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3,
          0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2,
          0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA}},
        {{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
         {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
          0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1, 0x09, 0x23, 0x33, 0x52, 0xF0, 0x15, 0x62, 0x72, 0xD1,
          0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18, 0x19, 0x1A, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x35, 0x36,
          0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
          0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A,
          0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A,
          0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA,
          0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA,
          0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA}},
    }};
    return definitions;
}

// The code of each symbol, as the canonical order of the counts gives it.
struct THuffmanCodes {
    std::array<std::uint16_t, 256> Code{};
    std::array<std::uint8_t, 256> Length{};
};

THuffmanCodes CodesOf(const THuffmanDefinition& definition) {
    THuffmanCodes codes;
    std::uint32_t code = 0;
    std::size_t k = 0;
    for (std::uint8_t length = 1; length <= 16; ++length) {
        for (std::uint8_t i = 0; i < definition.Counts[length - 1]; ++i, ++k, ++code) {
            codes.Code[definition.Symbols[k]] = std::uint16_t(code);
            codes.Length[definition.Symbols[k]] = length;
        }
        code <<= 1;
    }
    return codes;
}

// The natural index of each coefficient in zig-zag order: the anti-diagonals, walked up and down in turn.
std::array<std::uint8_t, 64> ZigZag() {
    std::array<std::uint8_t, 64> order{};
    std::size_t k = 0;
    for (int sum = 0; sum < 15; ++sum) {
        const int low = std::max(0, sum - 7), high = std::min(sum, 7);
        for (int i = low; i <= high; ++i) {
            const int row = sum % 2 == 0 ? sum - i : i;  // even diagonals go up (row falls)
            order[k++] = std::uint8_t(row * 8 + (sum - row));
        }
    }
    return order;
}

class TBitWriter {
public:
    explicit TBitWriter(std::vector<Byte>& out) : out_(out) {}
    void Put(std::uint32_t bits, int count) {
        buffer_ = (buffer_ << count) | (bits & ((1u << count) - 1));
        filled_ += count;
        while (filled_ >= 8) {
            filled_ -= 8;
            const Byte b = Byte(buffer_ >> filled_);
            out_.push_back(b);
            if (b == 0xFF) out_.push_back(0);  // a data byte 0xFF is stuffed
        }
        buffer_ &= (1u << filled_) - 1;
    }
    // The last byte is filled with one bits.
    void Flush() {
        if (filled_ > 0) Put(0x7F, 8 - filled_);
    }

private:
    std::vector<Byte>& out_;
    std::uint32_t buffer_ = 0;
    int filled_ = 0;
};

// The bits that hold value (its category) and their pattern: negative values as value - 1.
int Category(int value) {
    int magnitude = std::abs(value), bits = 0;
    while (magnitude > 0) {
        magnitude >>= 1;
        ++bits;
    }
    return bits;
}

class TEncoder {
public:
    TEncoder(std::vector<Byte>& out, std::int32_t quality)
        : bits_(out),
          lumaDc_(CodesOf(HuffmanDefinitions()[LumaDc])),
          lumaAc_(CodesOf(HuffmanDefinitions()[LumaAc])),
          chromaDc_(CodesOf(HuffmanDefinitions()[ChromaDc])),
          chromaAc_(CodesOf(HuffmanDefinitions()[ChromaAc])),
          zigzag_(ZigZag()) {
        const auto luma = JpegQuantTable(quality, false), chroma = JpegQuantTable(quality, true);
        for (int i = 0; i < 64; ++i) {
            lumaDivisor_[i] = 1.0f / float(luma[i]);
            chromaDivisor_[i] = 1.0f / float(chroma[i]);
        }
        const double pi = std::acos(-1.0);
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                basis_[u][x] = float(0.5 * (u == 0 ? std::sqrt(0.5) : 1.0) * std::cos((2 * x + 1) * u * pi / 16));
    }

    // One 8 x 8 block of level-shifted samples; component 0 is luminance.
    void Block(const float (&samples)[8][8], int component) {
        float rows[8][8], columns[8][8];
        for (int y = 0; y < 8; ++y) Transform(samples[y], &rows[0][y], 8);  // rows[u][y]: row y's frequencies
        for (int u = 0; u < 8; ++u) Transform(rows[u], &columns[0][u], 8);  // columns[v][u]
        const float* divisor = component == 0 ? lumaDivisor_ : chromaDivisor_;
        int coefficients[64];
        for (int i = 0; i < 64; ++i) {
            const float scaled = columns[i / 8][i % 8] * divisor[i];
            coefficients[i] = int(scaled + (scaled < 0 ? -0.5f : 0.5f));
        }
        const THuffmanCodes& dc = component == 0 ? lumaDc_ : chromaDc_;
        const THuffmanCodes& ac = component == 0 ? lumaAc_ : chromaAc_;
        const int difference = coefficients[0] - previousDc_[component];
        previousDc_[component] = coefficients[0];
        Emit(dc, Category(difference), difference);
        int run = 0;
        for (int k = 1; k < 64; ++k) {
            const int value = coefficients[zigzag_[k]];
            if (value == 0) {
                ++run;
                continue;
            }
            for (; run > 15; run -= 16) bits_.Put(ac.Code[0xF0], ac.Length[0xF0]);
            const int category = Category(value);
            Emit(ac, (run << 4) | category, value);
            run = 0;
        }
        if (run > 0) bits_.Put(ac.Code[0], ac.Length[0]);
    }
    void Finish() { bits_.Flush(); }

private:
    // The 8-point DCT of in[0] .. in[7] into out[0], out[outStep] ...: a cosine of an even frequency is
    // symmetric about the middle and one of an odd frequency antisymmetric, so each needs the sums or the
    // differences of mirrored samples only, half the products.
    void Transform(const float* in, float* out, int outStep) const {
        float sums[4], differences[4];
        for (int k = 0; k < 4; ++k) {
            sums[k] = in[k] + in[7 - k];
            differences[k] = in[k] - in[7 - k];
        }
        for (int u = 0; u < 8; ++u) {
            const float* half = u % 2 == 0 ? sums : differences;
            out[u * outStep] =
                basis_[u][0] * half[0] + basis_[u][1] * half[1] + basis_[u][2] * half[2] + basis_[u][3] * half[3];
        }
    }

    void Emit(const THuffmanCodes& codes, int symbol, int value) {
        bits_.Put(codes.Code[symbol], codes.Length[symbol]);
        const int category = symbol & 15;
        if (category > 0) bits_.Put(std::uint32_t(value < 0 ? value - 1 : value), category);
    }

    TBitWriter bits_;
    THuffmanCodes lumaDc_, lumaAc_, chromaDc_, chromaAc_;
    std::array<std::uint8_t, 64> zigzag_;
    float lumaDivisor_[64], chromaDivisor_[64];
    float basis_[8][8];
    int previousDc_[3] = {};
};

// How many pixels a side one chroma sample covers: 2 below quality 90, where the eye misses it, else 1.
std::int32_t ChromaFactor(std::int32_t quality) { return quality >= 90 ? 1 : 2; }

void Put16(std::vector<Byte>& out, std::uint32_t v) {
    out.push_back(Byte(v >> 8));
    out.push_back(Byte(v));
}

void Headers(std::vector<Byte>& out, const TKelvoJpegSource& source, std::int32_t quality, std::int32_t dpiX,
             std::int32_t dpiY) {
    out = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1};
    const bool known = dpiX > 0 && dpiY > 0 && dpiX <= 0xFFFF && dpiY <= 0xFFFF;
    out.push_back(known ? 1 : 0);
    Put16(out, known ? std::uint32_t(dpiX) : 1);
    Put16(out, known ? std::uint32_t(dpiY) : 1);
    out.insert(out.end(), {0, 0});

    const auto zigzag = ZigZag();
    out.insert(out.end(), {0xFF, 0xDB});
    Put16(out, 2 + 2 * 65);
    for (int table = 0; table < 2; ++table) {
        const auto values = JpegQuantTable(quality, table == 1);
        out.push_back(Byte(table));
        for (std::uint8_t natural : zigzag) out.push_back(Byte(values[natural]));
    }

    out.insert(out.end(), {0xFF, 0xC0});
    Put16(out, 17);
    out.push_back(8);
    Put16(out, std::uint32_t(source.Height));
    Put16(out, std::uint32_t(source.Width));
    const Byte lumaSampling = ChromaFactor(quality) == 2 ? 0x22 : 0x11;
    out.insert(out.end(), {3, 1, lumaSampling, 0, 2, 0x11, 1, 3, 0x11, 1});

    const Byte ids[] = {0x00, 0x10, 0x01, 0x11};  // class (DC 0, AC 1) and table number, in HuffmanDefinitions' order
    std::size_t length = 2;
    for (const THuffmanDefinition& definition : HuffmanDefinitions()) length += 17 + definition.Symbols.size();
    out.insert(out.end(), {0xFF, 0xC4});
    Put16(out, std::uint32_t(length));
    for (std::size_t i = 0; i < 4; ++i) {
        const THuffmanDefinition& definition = HuffmanDefinitions()[i];
        out.push_back(ids[i]);
        out.insert(out.end(), definition.Counts.begin(), definition.Counts.end());
        out.insert(out.end(), definition.Symbols.begin(), definition.Symbols.end());
    }

    out.insert(out.end(), {0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0});
}

}  // namespace

std::array<std::uint16_t, 64> JpegQuantTable(std::int32_t quality, bool chroma) {
    const std::int32_t q = std::clamp(quality, 1, 100);
    const std::int32_t scale = q < 50 ? 5000 / q : 200 - 2 * q;
    const auto& base = chroma ? ChromaBase : LumaBase;
    std::array<std::uint16_t, 64> table{};
    for (std::size_t i = 0; i < 64; ++i)
        table[i] = std::uint16_t(std::clamp((std::int32_t(base[i]) * scale + 50) / 100, 1, 255));
    return table;
}

std::vector<Byte> EncodeJpeg(const TKelvoJpegSource& source, std::int32_t quality, std::int32_t dpiX,
                             std::int32_t dpiY) {
    if (!source.First || source.Width <= 0 || source.Height <= 0 || source.Width > 0xFFFF || source.Height > 0xFFFF ||
        (source.BytesPerPixel != 3 && source.BytesPerPixel != 4))
        return {};
    std::vector<Byte> out;
    Headers(out, source, quality, dpiX, dpiY);
    TEncoder encoder(out, quality);

    // One row of macroblocks (16 x 16 pixels, 8 x 8 with full chroma) at a time, in luminance and the two colour
    // planes; the picture's last row and column are repeated into the blocks it does not fill.
    const std::int32_t factor = ChromaFactor(quality), side = 8 * factor;
    const std::int32_t blocksWide = (source.Width + side - 1) / side;
    const std::size_t planeWidth = std::size_t(blocksWide) * std::size_t(side);
    std::vector<float> luma(planeWidth * std::size_t(side)), blue(luma.size()), red(luma.size());
    for (std::int32_t top = 0; top < source.Height; top += side) {
        for (std::int32_t dy = 0; dy < side; ++dy) {
            const std::int32_t y = std::min(top + dy, source.Height - 1);
            const Byte* row = source.First + std::intptr_t(y) * source.Stride;
            for (std::size_t x = 0; x < planeWidth; ++x) {
                const Byte* p = row + std::size_t(std::min<std::int32_t>(std::int32_t(x), source.Width - 1)) *
                                          std::size_t(source.BytesPerPixel);
                const float b = p[0], g = p[1], r = p[2];
                const std::size_t at = std::size_t(dy) * planeWidth + x;
                luma[at] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
                blue[at] = -0.168736f * r - 0.331264f * g + 0.5f * b;
                red[at] = 0.5f * r - 0.418688f * g - 0.081312f * b;
            }
        }
        for (std::int32_t mb = 0; mb < blocksWide; ++mb) {
            const std::size_t left = std::size_t(mb) * std::size_t(side);
            float block[8][8];
            for (std::int32_t part = 0; part < factor * factor; ++part) {
                const std::size_t x0 = left + std::size_t(part % factor) * 8, y0 = std::size_t(part / factor) * 8;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) block[y][x] = luma[(y0 + y) * planeWidth + x0 + x];
                encoder.Block(block, 0);
            }
            for (int component = 1; component <= 2; ++component) {
                const std::vector<float>& plane = component == 1 ? blue : red;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) {
                        const std::size_t at = std::size_t(factor * y) * planeWidth + left + std::size_t(factor * x);
                        block[y][x] = factor == 1 ? plane[at]
                                                  : 0.25f * (plane[at] + plane[at + 1] + plane[at + planeWidth] +
                                                             plane[at + planeWidth + 1]);
                    }
                encoder.Block(block, component);
            }
        }
    }
    encoder.Finish();
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}
