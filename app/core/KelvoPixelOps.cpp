#include "app/core/KelvoPixelOps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__GNUC__) && defined(__SSE2__) && (defined(__i386__) || defined(__x86_64__))
#include <immintrin.h>
#define KELVO_X86_SSSE3 1
#else
#define KELVO_X86_SSSE3 0
#endif

#include "classlib/core/Checked.h"
#include "classlib/core/ProcessorFeatures.h"

void MakeBGR(Byte* pixel, Byte r, Byte g, Byte b) {
    pixel[0] = b;
    pixel[1] = g;
    pixel[2] = r;
}

void BlendPixel(Byte* pixel, Byte alpha, std::uint32_t colour) {
    if (alpha == 0) return;
    const Byte c[3] = {Byte(colour & 0xFF), Byte((colour >> 8) & 0xFF), Byte((colour >> 16) & 0xFF)};
    if (alpha == 255) {
        std::memcpy(pixel, c, 3);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const std::int32_t p = pixel[i];
        // Right shift of a negative int is arithmetic in C++20.
        pixel[i] = Byte(p + ((std::int32_t(alpha) * (std::int32_t(c[i]) - p)) >> 8));
    }
}

std::int32_t ProportionalWidth(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
    return MulDivRound(number, numerator, denominator);
}

std::int32_t ProportionalHeight(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
    return MulDivRound(number, numerator, denominator);
}

bool FitProportional(std::int32_t w, std::int32_t h, std::int32_t maxW, std::int32_t maxH, std::int32_t& outW,
                     std::int32_t& outH) {
    if (maxW == 0 || maxH == 0) return false;
    // Nothing to scale: the MulDiv below would divide by zero and give -1.
    if (w == 0 && h == 0) return false;
    // h / maxH >= w / maxW, compared exactly.
    if (std::int64_t(h) * maxW >= std::int64_t(w) * maxH) {
        outH = maxH;
        outW = MulDivRound(w, maxH, h);
    } else {
        outW = maxW;
        outH = MulDivRound(h, maxW, w);
    }
    return true;
}

std::int32_t ClampInt(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

namespace {

// Quarter turns walk the destination in bands of TileRows rows, each band in tiles of TileColumns pixels. A
// tile's destination rows and the source rows it reads down their columns stay in the first-level cache
// together; the band reads 64 pixels (192 bytes, three cache lines) of each source row, so that most lines it
// brings in are used whole before they leave. Bands of 24 pixels (72 bytes, lines used in part and read again
// by the next band) turned a 6000 x 4000 photo about a quarter slower.
constexpr std::int32_t TileRows = 64;
constexpr std::int32_t TileColumns = 64;

inline void Copy3(Byte* d, const Byte* s) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
}

inline std::uint32_t Load32(const Byte* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void Store32(Byte* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// How a source pixel is read: as a whole word starting at the pixel, which is safe for every pixel but the
// last of its row; as a word ending with the pixel, safe for the last pixel of a row of two or more; or byte
// by byte, for a row of one pixel. Words never reach outside the pixels a descriptor covers, since those may
// end at the end of the memory.
enum class TRead { AtPixel, EndsAtPixel, Bytes };

TRead ReadOfColumn(std::int32_t x, std::int32_t width) {
    if (x < width - 1) return TRead::AtPixel;
    return width > 1 ? TRead::EndsAtPixel : TRead::Bytes;
}

// Writes n 24-bit pixels side by side at d, taken from s, s + step, s + 2 step, ... Each pixel but the last
// is read as one word and written as one: the written word's fourth byte lands on the next pixel, which is
// written after it. The last is copied byte by byte, so nothing beyond the n pixels is written.
void GatherPixels(Byte* d, const Byte* s, std::intptr_t step, std::int32_t n, TRead read) {
    if (n <= 0) return;
    const Byte* const last = s + (n - 1) * step;
    Byte* const end = d + std::intptr_t(n - 1) * 3;
    if (read == TRead::AtPixel) {
        for (; d != end; d += 3, s += step) Store32(d, Load32(s));
    } else if (read == TRead::EndsAtPixel) {
        for (; d != end; d += 3, s += step) Store32(d, Load32(s - 1) >> 8);
    } else {
        for (; d != end; d += 3, s += step) Copy3(d, s);
    }
    Copy3(end, last);
}

// A quarter turn into out (source height x source width): destination pixel (dx, dy) comes from source column
// column(dy), row row(dx). The source row advances by rowStep (+1 or -1) with dx.
template <class Column, class Row>
void TurnPortable(const TKelvoPixels& source, const TKelvoPixels& out, Column column, Row row, std::int32_t rowStep) {
    const std::int32_t w = source.Width(), h = source.Height();
    const std::intptr_t sStride = source.Stride(), dStride = out.Stride();
    const std::intptr_t step = rowStep * sStride;
    for (std::int32_t ty = 0; ty < w; ty += TileRows) {
        const std::int32_t yEnd = std::min(ty + TileRows, w);
        // The band reads source columns first .. first + count - 1, whichever way they run.
        const std::int32_t first = std::min(column(ty), column(yEnd - 1));
        const std::intptr_t count = std::abs(column(yEnd - 1) - column(ty)) + 1;
        for (std::int32_t tx = 0; tx < h; tx += TileColumns) {
            const std::int32_t n = std::min(tx + TileColumns, h) - tx;
            // The next tile's source rows are asked for a few at a time beside each destination row.
            const std::int32_t next = std::min(h - tx - n, TileColumns);
            const std::int32_t perRow = (next + (yEnd - ty) - 1) / (yEnd - ty);
            const Byte* ahead =
                next > 0 ? source.Bits() + std::intptr_t(row(tx + n)) * sStride + std::intptr_t(first) * 3 : nullptr;
            std::int32_t left = next;
            for (std::int32_t dy = ty; dy < yEnd; ++dy) {
                const std::int32_t x = column(dy);
                const Byte* s = source.Bits() + std::intptr_t(row(tx)) * sStride + std::intptr_t(x) * 3;
                GatherPixels(out.Bits() + dy * dStride + std::intptr_t(tx) * 3, s, step, n, ReadOfColumn(x, w));
                // The rows a tile reads lie on pages of their own, where the processor does not look ahead by
                // itself; asking for the next tile's rows while this one is turned takes about a fifth off a
                // large turn. The hints stay here rather than in a function: the compiler drops a call to a
                // function whose only effect is a hint.
                for (const std::int32_t stop = left - std::min(perRow, left); left > stop; --left, ahead += step) {
                    for (std::intptr_t k = 0; k < count * 3; k += 64) __builtin_prefetch(ahead + k, 0, 2);
                    __builtin_prefetch(ahead + count * 3 - 1, 0, 2);
                }
            }
        }
    }
}

#if KELVO_X86_SSSE3
// Four pixels (12 bytes) of a vector's low bytes written as eight bytes and four, so that nothing after them is.
[[gnu::target("ssse3")]] inline void Store12(Byte* d, __m128i v) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), v);
    const std::uint32_t tail = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
    std::memcpy(d + 8, &tail, 4);
}

[[gnu::target("ssse3")]] inline __m128i LoadSpread(const Byte* s, __m128i spread) {
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), spread);
}

// A block of 4 x 4 pixels of a quarter turn. The four source rows, step bytes apart from s, are read as 16 bytes
// each; spread puts the block's four pixels of a row in the four 32-bit lanes, in the order of the destination
// rows. The lanes of the four rows are then transposed, so that vector j holds destination row j's pixels, and
// pack closes them up into 12 bytes. Wide writes each row's 12 bytes as 16, whose last 4 the next block of the
// row writes over: writing 8 bytes and 4 instead made a whole turn of a photo about a third slower.
template <bool Wide>
[[gnu::target("ssse3")]] inline void TurnBlock(Byte* d, std::intptr_t dStride, const Byte* s, std::intptr_t step,
                                               __m128i spread, __m128i pack) {
    const __m128i r0 = LoadSpread(s, spread), r1 = LoadSpread(s + step, spread);
    const __m128i r2 = LoadSpread(s + 2 * step, spread), r3 = LoadSpread(s + 3 * step, spread);
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1), t3 = _mm_unpackhi_epi32(r2, r3);
    const __m128i v0 = _mm_shuffle_epi8(_mm_unpacklo_epi64(t0, t1), pack);
    const __m128i v1 = _mm_shuffle_epi8(_mm_unpackhi_epi64(t0, t1), pack);
    const __m128i v2 = _mm_shuffle_epi8(_mm_unpacklo_epi64(t2, t3), pack);
    const __m128i v3 = _mm_shuffle_epi8(_mm_unpackhi_epi64(t2, t3), pack);
    if constexpr (Wide) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + dStride), v1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * dStride), v2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 3 * dStride), v3);
    } else {
        Store12(d, v0);
        Store12(d + dStride, v1);
        Store12(d + 2 * dStride, v2);
        Store12(d + 3 * dStride, v3);
    }
}

// TurnPortable's result, four destination rows and four pixels at a time with TurnBlock. Word-per-pixel copies
// spent five instructions on each pixel; a block moves 16 pixels in some thirty. Tiles are 128 x 128 pixels
// (48 KB read, 48 KB written), which with the next tile's source and destination lines asked for ahead turned a
// 6000 x 4000 photo fastest in the 32-bit build. Destination rows left over at the end of a band, pixels left
// over at the end of a row, and blocks whose 16-byte reads would leave the source's pixels (images under six
// pixels wide) go through GatherPixels.
template <class Column, class Row>
[[gnu::target("ssse3")]] void TurnSsse3(const TKelvoPixels& source, const TKelvoPixels& out, Column column, Row row,
                                        std::int32_t rowStep) {
    constexpr std::int32_t BandRows = 128;
    constexpr std::int32_t BandColumns = 128;
    const std::int32_t w = source.Width(), h = source.Height();
    const std::intptr_t sStride = source.Stride(), dStride = out.Stride();
    const std::intptr_t step = rowStep * sStride;
    // Destination rows run along the source columns upwards or downwards; spread takes a block's pixels in
    // that order from a read 4 bytes before them (ending with them) or at them. Where the row allows either,
    // the read's 4 further bytes are taken from behind the walk, from lines the band has just read: taken from
    // ahead, they made reads span a line not yet in the cache, and the left turn, which read before its pixels
    // while it walks downwards, took about 6 % longer than the right.
    const bool upwards = column(1) > column(0);
    const __m128i before = upwards ? _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1)
                                   : _mm_setr_epi8(13, 14, 15, -1, 10, 11, 12, -1, 7, 8, 9, -1, 4, 5, 6, -1);
    const __m128i at = upwards ? _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1)
                               : _mm_setr_epi8(9, 10, 11, -1, 6, 7, 8, -1, 3, 4, 5, -1, 0, 1, 2, -1);
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    for (std::int32_t ty = 0; ty < w; ty += BandRows) {
        const std::int32_t yEnd = std::min(ty + BandRows, w);
        const std::int32_t first = std::min(column(ty), column(yEnd - 1));
        const std::intptr_t count = std::abs(column(yEnd - 1) - column(ty)) + 1;
        const std::int32_t groups = (yEnd - ty + 3) / 4;
        for (std::int32_t tx = 0; tx < h; tx += BandColumns) {
            const std::int32_t n = std::min(tx + BandColumns, h) - tx;
            const std::int32_t whole = n & ~3;
            // As in TurnPortable, the next tile's source rows are asked for a few beside each group of rows.
            const std::int32_t next = std::min(h - tx - n, BandColumns);
            const std::int32_t perGroup = (next + groups - 1) / groups;
            const Byte* ahead =
                next > 0 ? source.Bits() + std::intptr_t(row(tx + n)) * sStride + std::intptr_t(first) * 3 : nullptr;
            std::int32_t left = next;
            for (std::int32_t dy = ty; dy < yEnd; dy += 4) {
                const std::int32_t rows = std::min(4, yEnd - dy);
                const std::int32_t x0 = std::min(column(dy), column(dy + rows - 1));
                const bool canReadBefore = x0 >= 2, canReadAt = x0 + 6 <= w;
                const bool blocks = rows == 4 && (canReadBefore || canReadAt);
                std::int32_t done = 0;
                if (blocks) {
                    const bool readBefore = upwards ? canReadBefore : !canReadAt;
                    const __m128i spread = readBefore ? before : at;
                    const Byte* s =
                        source.Bits() + std::intptr_t(row(tx)) * sStride + std::intptr_t(x0) * 3 - (readBefore ? 4 : 0);
                    Byte* d = out.Bits() + dy * dStride + std::intptr_t(tx) * 3;
                    for (; done + 4 < whole; done += 4, d += 12, s += 4 * step)
                        TurnBlock<true>(d, dStride, s, step, spread, pack);
                    for (; done < whole; done += 4, d += 12, s += 4 * step)
                        TurnBlock<false>(d, dStride, s, step, spread, pack);
                }
                for (std::int32_t j = dy; j < dy + rows && done < n; ++j) {
                    const std::int32_t x = column(j);
                    GatherPixels(out.Bits() + j * dStride + std::intptr_t(tx + done) * 3,
                                 source.Bits() + std::intptr_t(row(tx + done)) * sStride + std::intptr_t(x) * 3, step,
                                 n - done, ReadOfColumn(x, w));
                }
                for (const std::int32_t stop = left - std::min(perGroup, left); left > stop; --left, ahead += step) {
                    for (std::intptr_t k = 0; k < count * 3; k += 64) __builtin_prefetch(ahead + k, 0, 2);
                    __builtin_prefetch(ahead + count * 3 - 1, 0, 2);
                }
                // A tile writes each destination row for a run of a few cache lines only, every row on a page of
                // its own, where the processor does not look ahead either: a write to a line that is not in the
                // cache waits for the line to be read first, and the writes of a tile queued up behind those
                // reads. The next tile's part of these rows is asked for now; both turns took about a third less
                // time for it, under Wine as natively.
                for (std::int32_t j = dy; j < dy + rows && next > 0; ++j) {
                    const Byte* const d = out.Bits() + j * dStride + std::intptr_t(tx + n) * 3;
                    for (std::intptr_t k = 0; k < next * 3; k += 64) __builtin_prefetch(d + k, 1, 2);
                    __builtin_prefetch(d + next * 3 - 1, 1, 2);
                }
            }
        }
    }
}
#endif

// A quarter turn, with the SSSE3 blocks where the processor has them and vector is set.
template <class Column, class Row>
bool Turn(const TKelvoPixels& source, TKelvoPixelBuffer& dest, Column column, Row row, std::int32_t rowStep,
          bool vector) {
    if (source.Format() != KelvoFormatBGR24) return false;
    // Every pixel of the result is written.
    TKelvoPixelBuffer out(KelvoFormatBGR24, TKelvoRect{0, 0, source.Height(), source.Width()},
                          TKelvoPixelBuffer::TForOverwrite{});
#if KELVO_X86_SSSE3
    if (vector && ProcessorFeatures().Ssse3)
        TurnSsse3(source, out, column, row, rowStep);
    else
        TurnPortable(source, out, column, row, rowStep);
#else
    TurnPortable(source, out, column, row, rowStep);
#endif
    dest.Swap(out);
    return true;
}

bool TurnLeft(const TKelvoPixels& source, TKelvoPixelBuffer& dest, bool vector) {
    const std::int32_t w = source.Width();
    return Turn(
        source, dest, [w](std::int32_t dy) { return w - 1 - dy; }, [](std::int32_t dx) { return dx; }, 1, vector);
}

bool TurnRight(const TKelvoPixels& source, TKelvoPixelBuffer& dest, bool vector) {
    const std::int32_t h = source.Height();
    return Turn(
        source, dest, [](std::int32_t dy) { return dy; }, [h](std::int32_t dx) { return h - 1 - dx; }, -1, vector);
}

#if KELVO_X86_SSSE3
// A row mirrored four pixels at a time: one byte shuffle puts the 12 bytes of four source pixels in the opposite
// pixel order. Destination pixel i comes from source pixel w - 1 - i; the block of destination pixels i .. i + 3
// reads 16 bytes from source pixel w - 4 - i on, which stay inside the row from i = 2 on. The first two pixels
// and those after the last whole block are copied one by one. Four general and two vector registers, so the
// 32-bit build runs it as it runs here.
[[gnu::target("ssse3")]] void MirrorRowSsse3(Byte* d, const Byte* s, std::int32_t w) {
    const __m128i reverse = _mm_setr_epi8(9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2, -1, -1, -1, -1);
    std::int32_t i = 0;
    for (; i < std::min(w, 2); ++i) Copy3(d + std::intptr_t(i) * 3, s + std::intptr_t(w - 1 - i) * 3);
    for (; i + 4 <= w; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + std::intptr_t(w - 4 - i) * 3));
        const __m128i m = _mm_shuffle_epi8(p, reverse);
        Byte* const out = d + std::intptr_t(i) * 3;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), m);
        const std::uint32_t tail = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(m, 8)));
        std::memcpy(out + 8, &tail, 4);
    }
    for (; i < w; ++i) Copy3(d + std::intptr_t(i) * 3, s + std::intptr_t(w - 1 - i) * 3);
}
#endif

// The plain mirror of a row: the last pixel goes first; the rest are read as words that stay inside the row.
void MirrorRow(Byte* d, const Byte* s, std::int32_t w) {
    Copy3(d, s + std::intptr_t(w - 1) * 3);
    if (w > 1) GatherPixels(d + 3, s + std::intptr_t(w - 2) * 3, -3, w - 1, TRead::AtPixel);
}

}  // namespace

bool RotatePixelsLeft(const TKelvoPixels& source, TKelvoPixelBuffer& dest) { return TurnLeft(source, dest, true); }

bool RotatePixelsRight(const TKelvoPixels& source, TKelvoPixelBuffer& dest) { return TurnRight(source, dest, true); }

bool RotatePixelsPortable(const TKelvoPixels& source, TKelvoPixelBuffer& dest, bool right) {
    return right ? TurnRight(source, dest, false) : TurnLeft(source, dest, false);
}

bool FlipPixelsHorizontal(const TKelvoPixels& source, TKelvoPixelBuffer& dest) {
    if (source.Format() != KelvoFormatBGR24) return false;
    const std::int32_t w = source.Width(), h = source.Height();
    TKelvoPixelBuffer out(KelvoFormatBGR24, TKelvoRect{0, 0, w, h}, TKelvoPixelBuffer::TForOverwrite{});
#if KELVO_X86_SSSE3
    static const auto mirror = ProcessorFeatures().Ssse3 ? MirrorRowSsse3 : MirrorRow;
#else
    const auto mirror = MirrorRow;
#endif
    if (w > 0) {
        for (std::int32_t y = 0; y < h; ++y)
            mirror(out.Bits() + std::intptr_t(y) * out.Stride(), source.Bits() + std::intptr_t(y) * source.Stride(), w);
    }
    dest.Swap(out);
    return true;
}

bool FlipPixelsVertical(const TKelvoPixels& source, TKelvoPixelBuffer& dest) {
    if (source.Format() != KelvoFormatBGR24) return false;
    const std::int32_t w = source.Width(), h = source.Height();
    TKelvoPixelBuffer out(KelvoFormatBGR24, TKelvoRect{0, 0, w, h}, TKelvoPixelBuffer::TForOverwrite{});
    const std::size_t rowBytes = std::size_t(w) * 3;
    for (std::int32_t y = 0; y < h; ++y) {
        std::memcpy(out.Bits() + std::intptr_t(h - 1 - y) * out.Stride(),
                    source.Bits() + std::intptr_t(y) * source.Stride(), rowBytes);
    }
    dest.Swap(out);
    return true;
}
