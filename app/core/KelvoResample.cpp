#include "app/core/KelvoResample.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#if defined(__GNUC__) && defined(__SSE2__) && (defined(__i386__) || defined(__x86_64__))
#include <immintrin.h>
#define KELVO_X86_RESAMPLE 1
#else
#define KELVO_X86_RESAMPLE 0
#endif

#include "app/core/KelvoParallel.h"
#include "classlib/core/Checked.h"
#include "classlib/core/PixelPlumbing.h"
#include "classlib/core/ProcessorFeatures.h"

namespace {

std::int32_t ClampIndex(std::int64_t j, std::int32_t lo, std::int32_t hi) {
    if (j < lo) return lo;
    if (j > hi) return hi;
    return std::int32_t(j);
}

// A pixel's distances to its source pixels and its balanced weights (those not 0), by their offsets from the first.
struct TWeightRun {
    std::vector<double> Distances;
    std::vector<std::int32_t> Offsets;
    std::vector<std::int32_t> Weights;
};
// The sets of distances BuildMappingTable keeps: enough for the scales of small ratios, few enough to be searched
// for every pixel.
constexpr std::size_t KnownWeightRuns = 8;

// Gives the middle entry of a list whatever the rounding left over, so that the list sums to 256.
void Balance(TKelvoMappingTable& t, std::size_t first) {
    std::int32_t sum = 0;
    for (std::size_t k = first; k < t.Weight.size(); ++k) sum += t.Weight[k];
    const std::size_t entries = t.Weight.size() - first;
    t.Weight[first + (entries - 1) / 2] += 256 - sum;
}

// A sum carries 16 fractional bits; the negative lobes of the kernel may take it below 0 or above 255.
inline Byte StoreSum(std::int32_t sum) { return ClampByte(sum >> 16); }

// The horizontal vector loops multiply a vertical sum by a weight in one 16-bit multiply-add instead of a 32-bit
// multiply, which costs the processor twice as much: the vertical pass then stores each sum s "split", its low 6
// bits in the lower 16-bit half and s >> 6 in the upper, and the weight w goes as the pair (w, 64 w), so that the
// multiply-add gives w x (s & 63) + 64 w x (s >> 6) = w x s exactly. That holds while s >> 6 and 64 w fit in 16
// bits: |s| < 2^21 (255 times the sum of a vertical list's |weights| at most 8224) and -512 <= w <= 511; tables
// beyond that take the plain horizontal loop over whole sums.
constexpr std::int32_t SplitBits = 6;
constexpr std::int32_t SplitVerticalWeightSum = 8224;
constexpr std::int32_t SplitWeightLo = -512, SplitWeightHi = 511;

inline std::int32_t SplitSum(std::int32_t s) {
    return std::int32_t((std::uint32_t(s) & ((1u << SplitBits) - 1)) | (std::uint32_t(s >> SplitBits) << 16));
}

inline std::int32_t SplitWeight(std::int32_t w) {
    return std::int32_t((std::uint32_t(w) & 0xFFFFu) | (std::uint32_t(w * (1 << SplitBits)) << 16));
}

// The vertical vector loop multiplies bytes by weights as 16-bit pairs: two taps' bytes interleaved, times the two
// weights, summed in one multiply-add into 32 bits, exactly as the plain loop sums them. A weight pair is the first
// weight in the low half, the second in the high half (0 when the taps are odd in number).
inline bool FitsInt16(std::int32_t w) { return w >= -32768 && w <= 32767; }

inline std::int32_t WeightPair(const std::int32_t* weight, std::int32_t k, std::int32_t taps) {
    const std::int32_t second = k + 1 < taps ? weight[k + 1] : 0;
    return std::int32_t((std::uint32_t(second) << 16) | (std::uint32_t(weight[k]) & 0xFFFF));
}

// One destination row's vertical pass: acc[b] = sum over the taps of weight[k] x rows[k][b], for b from first
// up to count, split when split is set.
using TVerticalPass = void (*)(std::int32_t* acc, std::size_t first, std::size_t count, const Byte* const* rows,
                               const std::int32_t* weight, std::int32_t taps, bool split);
// The vertical passes of two destination rows in one walk over the source rows they read: rows[0 .. 2 pairs) are
// the union of the two rows' lists (TRowPairTaps below), each row's weights over it plain[d] one per tap and
// pairWeight[(2 p + d) x PairWeightCopies ...] its WeightPair of taps 2p and 2p + 1, once for each lane of a
// vector; the sums go to acc[0] and acc[1] from 0 up to count.
constexpr std::size_t PairWeightCopies = 8;
using TVerticalPairPass = void (*)(std::int32_t* const* acc, std::size_t count, const Byte* const* rows,
                                   const std::int32_t* pairWeight, const std::int32_t* const* plain, std::int32_t pairs,
                                   bool split);
// One destination row's horizontal pass: width 3-byte pixels at d. Pixel x sums taps consecutive source pixels,
// whose accumulators (blue, green, red, then the next pixel's) start at acc + base[x], each times its weight (0
// where the pixel's list has no entry). Every pixel has the same number of taps, so that the loop over them runs
// the same count for every pixel, the processor never mispredicts its end and no tap needs an offset of its own.
// A weight is stored WeightCopies times over (one vector for a pixel's three channels and a spare), and pixels 2p
// and 2p + 1 interleave theirs tap by tap: the copies of tap k of pixel x start at WeightAt(x, k, taps), so that
// the two-pixel loop loads both pixels' weights of a tap as one vector. A pass that takes TapPairWeights instead
// finds the weights of pixel x's taps 2j and 2j + 1 as one vector at TapPairWeightAt(x, j, taps): the first tap's
// weight three times, the second's three times, then two zeros (the second's are zeros too for an odd last tap).
using THorizontalPass = void (*)(Byte* d, const std::int32_t* acc, const std::int32_t* base, const std::int32_t* weight,
                                 std::int32_t taps, std::int32_t width);
// The horizontal passes of two destination rows at once: row r from acc[r] to d[r].
using THorizontalRowsPass = void (*)(Byte* const* d, const std::int32_t* const* acc, const std::int32_t* base,
                                     const std::int32_t* weight, std::int32_t taps, std::int32_t width);

constexpr std::size_t WeightCopies = 4;

constexpr std::size_t TapPairValues = 8;
// Accumulators after a row's values that the horizontal vector loops may read: the last pair of an odd number of
// taps reads five values beyond the run's end.
constexpr std::size_t AccumulatorSpare = 8;
std::size_t TapPairWeightAt(std::int32_t x, std::int32_t j, std::int32_t taps) {
    return (std::size_t(x) * std::size_t((taps + 1) / 2) + std::size_t(j)) * TapPairValues;
}

// The plain loops: the reference every vector loop below gives byte for byte. The loop bodies here and below are
// written once and compiled into each pass for its instruction set: a pass that mixes the 256-bit instructions
// with the older 128-bit encoding pays for every switch between them (it made the AVX2 pass slower than none).
[[gnu::always_inline]] inline void VerticalScalar(std::int32_t* acc, std::size_t first, std::size_t count,
                                                  const Byte* const* rows, const std::int32_t* weight,
                                                  std::int32_t taps, bool split) {
    for (std::size_t b = first; b < count; ++b) acc[b] = weight[0] * std::int32_t(rows[0][b]);
    for (std::int32_t k = 1; k < taps; ++k) {
        const Byte* s = rows[k];
        const std::int32_t w = weight[k];
        for (std::size_t b = first; b < count; ++b) acc[b] += w * std::int32_t(s[b]);
    }
    if (split)
        for (std::size_t b = first; b < count; ++b) acc[b] = SplitSum(acc[b]);
}

void VerticalPortable(std::int32_t* acc, std::size_t first, std::size_t count, const Byte* const* rows,
                      const std::int32_t* weight, std::int32_t taps, bool split) {
    VerticalScalar(acc, first, count, rows, weight, taps, split);
}

std::size_t WeightAt(std::int32_t x, std::int32_t k, std::int32_t taps) {
    return ((std::size_t(x / 2) * std::size_t(taps) + std::size_t(k)) * 2 + std::size_t(x % 2)) * WeightCopies;
}

// The distance between the weights of two taps of one pixel.
constexpr std::size_t TapStride = 2 * WeightCopies;

void HorizontalPortable(Byte* d, const std::int32_t* acc, const std::int32_t* base, const std::int32_t* weight,
                        std::int32_t taps, std::int32_t width) {
    for (std::int32_t x = 0; x < width; ++x, d += 3) {
        std::int32_t s0 = 0, s1 = 0, s2 = 0;
        const std::int32_t* p = acc + base[x];
        const std::int32_t* w = weight + WeightAt(x, 0, taps);
        for (std::int32_t k = 0; k < taps; ++k, p += 3, w += TapStride) {
            s0 += *w * p[0];
            s1 += *w * p[1];
            s2 += *w * p[2];
        }
        d[0] = StoreSum(s0);
        d[1] = StoreSum(s1);
        d[2] = StoreSum(s2);
    }
}

#if KELVO_X86_RESAMPLE
// SplitSum of four sums: bits 6-21 shifted into the upper half, bits 0-5 kept in the lower.
[[gnu::always_inline]] inline __m128i SplitSums(__m128i v) {
    const __m128i low = _mm_and_si128(v, _mm_set1_epi32((1 << SplitBits) - 1));
    const __m128i high = _mm_and_si128(_mm_slli_epi32(v, 16 - SplitBits), _mm_set1_epi32(std::int32_t(0xFFFF0000u)));
    return _mm_or_si128(low, high);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i SplitSums(__m256i v) {
    const __m256i low = _mm256_and_si256(v, _mm256_set1_epi32((1 << SplitBits) - 1));
    const __m256i high =
        _mm256_and_si256(_mm256_slli_epi32(v, 16 - SplitBits), _mm256_set1_epi32(std::int32_t(0xFFFF0000u)));
    return _mm256_or_si256(low, high);
}

// Blocks of 16 accumulators from first on, all taps summed in registers before one store; returns where the
// blocks end.
[[gnu::always_inline]] inline std::size_t VerticalBlocks16(std::int32_t* acc, std::size_t first, std::size_t count,
                                                           const Byte* const* rows, const std::int32_t* weight,
                                                           std::int32_t taps, bool split) {
    const __m128i zero = _mm_setzero_si128();
    std::size_t b = first;
    for (; b + 16 <= count; b += 16) {
        __m128i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
        for (std::int32_t k = 0; k < taps; k += 2) {
            const __m128i w = _mm_set1_epi32(WeightPair(weight, k, taps));
            const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + b));
            const __m128i r1 = k + 1 < taps ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + b)) : zero;
            const __m128i lo0 = _mm_unpacklo_epi8(r0, zero), hi0 = _mm_unpackhi_epi8(r0, zero);
            const __m128i lo1 = _mm_unpacklo_epi8(r1, zero), hi1 = _mm_unpackhi_epi8(r1, zero);
            s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi16(lo0, lo1), w));
            s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi16(lo0, lo1), w));
            s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi16(hi0, hi1), w));
            s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi16(hi0, hi1), w));
        }
        if (split) {
            s0 = SplitSums(s0);
            s1 = SplitSums(s1);
            s2 = SplitSums(s2);
            s3 = SplitSums(s3);
        }
        __m128i* out = reinterpret_cast<__m128i*>(acc + b);
        _mm_storeu_si128(out, s0);
        _mm_storeu_si128(out + 1, s1);
        _mm_storeu_si128(out + 2, s2);
        _mm_storeu_si128(out + 3, s3);
    }
    return b;
}

void VerticalSse2(std::int32_t* acc, std::size_t first, std::size_t count, const Byte* const* rows,
                  const std::int32_t* weight, std::int32_t taps, bool split) {
    const std::size_t b = VerticalBlocks16(acc, first, count, rows, weight, taps, split);
    VerticalScalar(acc, b, count, rows, weight, taps, split);
}

// Widening 16 bytes to a 256-bit register keeps each 128-bit half's bytes in their half, so the sums of the
// interleaved low words come out as values 0-3 and 8-11 of the 16, those of the high words as 4-7 and 12-15; they
// are put in order once, at the store, split when split is set.
[[gnu::target("avx2"), gnu::always_inline]] inline void StoreSixteenSums(std::int32_t* out, __m256i lo, __m256i hi,
                                                                         bool split) {
    __m256i first = _mm256_permute2x128_si256(lo, hi, 0x20), second = _mm256_permute2x128_si256(lo, hi, 0x31);
    if (split) {
        first = SplitSums(first);
        second = SplitSums(second);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), first);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), second);
}

// Blocks of 32 accumulators.
[[gnu::target("avx2")]] void VerticalAvx2(std::int32_t* acc, std::size_t first, std::size_t count,
                                          const Byte* const* rows, const std::int32_t* weight, std::int32_t taps,
                                          bool split) {
    const __m256i zero = _mm256_setzero_si256();
    std::size_t b = first;
    for (; b + 32 <= count; b += 32) {
        __m256i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
        for (std::int32_t k = 0; k < taps; k += 2) {
            const __m256i w = _mm256_set1_epi32(WeightPair(weight, k, taps));
            const Byte* p0 = rows[k] + b;
            const __m256i a0 = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p0)));
            const __m256i c0 = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p0 + 16)));
            __m256i a1 = zero, c1 = zero;
            if (k + 1 < taps) {
                const Byte* p1 = rows[k + 1] + b;
                a1 = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1)));
                c1 = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1 + 16)));
            }
            s0 = _mm256_add_epi32(s0, _mm256_madd_epi16(_mm256_unpacklo_epi16(a0, a1), w));
            s1 = _mm256_add_epi32(s1, _mm256_madd_epi16(_mm256_unpackhi_epi16(a0, a1), w));
            s2 = _mm256_add_epi32(s2, _mm256_madd_epi16(_mm256_unpacklo_epi16(c0, c1), w));
            s3 = _mm256_add_epi32(s3, _mm256_madd_epi16(_mm256_unpackhi_epi16(c0, c1), w));
        }
        StoreSixteenSums(acc + b, s0, s1, split);
        StoreSixteenSums(acc + b + 16, s2, s3, split);
    }
    b = VerticalBlocks16(acc, b, count, rows, weight, taps, split);
    VerticalScalar(acc, b, count, rows, weight, taps, split);
    _mm256_zeroupper();
}

// How far ahead of a block its source rows are fetched into the nearest cache (a hint: an address beyond the row is
// never read). Measured on a 6000 x 4000 picture to 25 %: 128 bytes took a tenth off, farther gained less.
constexpr std::size_t PrefetchBytes = 128;

// 32-bit code has eight vector registers: there the eight sums of a 32-value block do not stay in them, and the
// 16-value blocks are faster (measured under Wine: 44 against 55 ms for a 6000 x 4000 picture to 25 %).
#if defined(__x86_64__)
constexpr bool WidePairBlocks = true;
#else
constexpr bool WidePairBlocks = false;
#endif

// A pixel's three sums in one vector: the split accumulators of a tap are read as four (the fourth belongs to the
// next pixel or to the padding after the row, and is not used), multiplied and added with the tap's split weight.
// Shifting and two saturating packs give the clamped bytes. All but the row's last pixel are written as 4 bytes,
// the fourth overwritten by the next pixel.
[[gnu::always_inline]] inline void HorizontalPixel(Byte* d, const std::int32_t* acc, const std::int32_t* weight,
                                                   std::int32_t taps, bool last) {
    __m128i s = _mm_setzero_si128();
    for (std::int32_t k = 0; k < taps; ++k, acc += 3, weight += TapStride) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc));
        s = _mm_add_epi32(s, _mm_madd_epi16(p, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight))));
    }
    const __m128i shifted = _mm_srai_epi32(s, 16);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(shifted, shifted), shifted);
    const std::uint32_t bgr = std::uint32_t(_mm_cvtsi128_si32(bytes));
    if (!last) {
        std::memcpy(d, &bgr, 4);
    } else {
        d[0] = Byte(bgr);
        d[1] = Byte(bgr >> 8);
        d[2] = Byte(bgr >> 16);
    }
}

void HorizontalSse2(Byte* d, const std::int32_t* acc, const std::int32_t* base, const std::int32_t* weight,
                    std::int32_t taps, std::int32_t width) {
    for (std::int32_t x = 0; x < width; ++x, d += 3)
        HorizontalPixel(d, acc + base[x], weight + WeightAt(x, 0, taps), taps, x + 1 == width);
}

// Writes pixels x and x + 1 (when x + 1 < width) from their tap-pair sums s0 and s1: the even and the odd taps' sums
// of each pixel are added, the first pixel's going to lanes 0-2 and the second's to lanes 4-6, shifted and packed to
// bytes in each 128-bit half. A pixel is written as 4 bytes, the fourth overwritten by the next pixel, unless it is
// the row's last.
[[gnu::target("avx2"), gnu::always_inline]] inline void StorePixelPair(Byte* d, __m256i s0, __m256i s1, std::int32_t x,
                                                                       std::int32_t width) {
    // Halves [s0 0-3 | s1 0-3] and [s0 4-7 | s1 4-7]; shifting their pair right by three values puts lanes 3-5 of
    // each pixel under lanes 0-2.
    const __m256i low = _mm256_permute2x128_si256(s0, s1, 0x20), high = _mm256_permute2x128_si256(s0, s1, 0x31);
    const __m256i sums = _mm256_add_epi32(low, _mm256_alignr_epi8(high, low, 12));
    const __m256i shifted = _mm256_srai_epi32(sums, 16);
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(shifted, shifted), shifted);
    const std::uint32_t first = std::uint32_t(_mm256_cvtsi256_si32(bytes));
    const std::uint32_t second = std::uint32_t(_mm256_extract_epi32(bytes, 4));
    if (x + 1 >= width) {
        d[0] = Byte(first);
        d[1] = Byte(first >> 8);
        d[2] = Byte(first >> 16);
        return;
    }
    std::memcpy(d, &first, 4);
    if (x + 2 < width) {
        std::memcpy(d + 3, &second, 4);
    } else {
        d[3] = Byte(second);
        d[4] = Byte(second >> 8);
        d[5] = Byte(second >> 16);
    }
}

// The loops over pairs of rows (KelvoResamplePairs.inc), once for AVX2 and once with the VNNI dot products, which
// multiply and add in one instruction: the vertical and the horizontal pass at 25 % spend most of their
// instructions on those two.

// Every function between KELVO_TARGET_PUSH(t) and KELVO_TARGET_POP is compiled for the instruction set t: GCC and
// clang each take their own pragma for it.
#define KELVO_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define KELVO_TARGET_PUSH(t) KELVO_PRAGMA(clang attribute push(__attribute__((target(t))), apply_to = function))
#define KELVO_TARGET_POP KELVO_PRAGMA(clang attribute pop)
#else
#define KELVO_TARGET_PUSH(t) KELVO_PRAGMA(GCC push_options) KELVO_PRAGMA(GCC target(t))
#define KELVO_TARGET_POP KELVO_PRAGMA(GCC pop_options)
#endif

namespace avx2 {
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i MultiplyAdd(__m256i s, __m256i a, __m256i w) {
    return _mm256_add_epi32(s, _mm256_madd_epi16(a, w));
}
KELVO_TARGET_PUSH("avx2")
#include "app/core/KelvoResamplePairs.inc"
KELVO_TARGET_POP
}  // namespace avx2

namespace avxvnni {
[[gnu::target("avx2,avxvnni"), gnu::always_inline]] inline __m256i MultiplyAdd(__m256i s, __m256i a, __m256i w) {
    return _mm256_dpwssd_avx_epi32(s, a, w);
}
KELVO_TARGET_PUSH("avx2,avxvnni")
#include "app/core/KelvoResamplePairs.inc"
KELVO_TARGET_POP
}  // namespace avxvnni
#endif

// SplitSums tells whether Vertical stores split sums for Horizontal, which then takes split weights;
// TapPairWeights whether Horizontal takes its weights by TapPairWeightAt.
struct TResampleLoops {
    TVerticalPass Vertical;
    THorizontalPass Horizontal;
    bool SplitSums;
    TVerticalPairPass VerticalPair;  // none where two rows at once gain nothing
    bool TapPairWeights;
    THorizontalRowsPass HorizontalRows;  // the horizontal passes of the two rows of VerticalPair, or none
};

TResampleLoops LoopsOf(TKelvoResampleLoops set) {
    switch (set) {
#if KELVO_X86_RESAMPLE
        case TKelvoResampleLoops::Sse2: return {VerticalSse2, HorizontalSse2, true, nullptr, false, nullptr};
        case TKelvoResampleLoops::Avx2:
            return {VerticalAvx2, avx2::HorizontalRow, true, avx2::VerticalPairs, true, avx2::HorizontalRows};
        case TKelvoResampleLoops::AvxVnni:
            return {VerticalAvx2, avxvnni::HorizontalRow, true, avxvnni::VerticalPairs, true, avxvnni::HorizontalRows};
#endif
        default: return {VerticalPortable, HorizontalPortable, false, nullptr, false, nullptr};
    }
}

// The lists of destination rows r and r + 1 over the source rows from the lowest either reads to the highest, padded
// to an even count with the highest again: row d's weight of source row Rows[k] is Plain[d][k], 0 where its list
// has no entry; entries that the edge put on one source row are added up, their sum times the row giving what they
// gave one by one.
struct TRowPairTaps {
    std::vector<std::int32_t> Rows;
    std::vector<std::int32_t> Plain[2];
    std::vector<std::int32_t> PairWeight;
    std::int32_t Pairs = 0;
};

// Destination rows a thread's bands come to: a few a thread, so that threads that finish early take more, and
// enough rows a band that its accumulators and tables are worth setting up.
constexpr int BandsPerThread = 4;
constexpr int BandMinRows = 8;
// Multiply-adds (a pixel times a tap) that make a thread worth starting: ten million take a few milliseconds.
constexpr long long MinWorkPerThread = 10'000'000;

// Fills t for rows r and r + 1; false where a weight leaves the 16-bit range of the vector loop.
bool JoinRowPair(const TKelvoMappingTable& yt, std::int32_t r, TRowPairTaps& t) {
    const auto [lo, hi] = std::minmax_element(yt.Index.begin() + yt.Start[r], yt.Index.begin() + yt.Start[r + 2]);
    const std::int32_t first = *lo, last = *hi;
    t.Pairs = (last - first + 2) / 2;
    const std::size_t taps = 2 * std::size_t(t.Pairs);
    t.Rows.resize(taps);
    for (std::size_t k = 0; k < taps; ++k) t.Rows[k] = std::min(first + std::int32_t(k), last);
    for (int d = 0; d < 2; ++d) {
        t.Plain[d].assign(taps, 0);
        for (std::int32_t i = yt.Start[r + d]; i < yt.Start[r + d + 1]; ++i)
            t.Plain[d][std::size_t(yt.Index[i] - first)] += yt.Weight[i];
        for (const std::int32_t w : t.Plain[d])
            if (!FitsInt16(w)) return false;
    }
    t.PairWeight.resize(taps * PairWeightCopies);
    for (std::int32_t p = 0; p < t.Pairs; ++p)
        for (int d = 0; d < 2; ++d)
            std::fill_n(t.PairWeight.begin() + (2 * p + d) * PairWeightCopies, PairWeightCopies,
                        WeightPair(t.Plain[d].data(), 2 * p, std::int32_t(taps)));
    return true;
}

// Whether the sums and the horizontal weights stay inside the split form's 16-bit halves.
bool SplitFits(const std::vector<std::int32_t>& columnWeight, const TKelvoMappingTable& yt) {
    for (const std::int32_t w : columnWeight)
        if (w < SplitWeightLo || w > SplitWeightHi) return false;
    for (std::int32_t r = 0; r < yt.Count(); ++r) {
        std::int32_t sum = 0;
        for (std::int32_t k = yt.Start[r]; k < yt.Start[r + 1]; ++k) {
            sum += std::abs(yt.Weight[k]);
            if (sum > SplitVerticalWeightSum) return false;
        }
    }
    return true;
}

}  // namespace

TKelvoMappingTable BuildMappingTable(std::int32_t destLo, std::int32_t destHi, std::int32_t clipLo, std::int32_t clipHi,
                                     std::int32_t sourceLo, std::int32_t sourceHi, const TPixelResampler& resampler) {
    TKelvoMappingTable t;
    const std::int64_t sourceSpan = std::int64_t(sourceHi) - sourceLo;
    const std::int64_t destSpan = std::int64_t(destHi) - destLo;
    const std::int64_t count = std::int64_t(clipHi) - clipLo;
    // An empty destination span would make the scale 0 and its inverse infinite: nothing maps there.
    if (sourceSpan <= 0 || destSpan <= 0 || count <= 0) return t;

    t.Start.reserve(std::size_t(count) + 1);
    t.Start.push_back(0);
    const std::int32_t lastSource = sourceHi - 1;
    if (sourceSpan == 1) {
        // The single source pixel (sourceLo) everywhere.
        for (std::int64_t i = 0; i < count; ++i) {
            t.Index.push_back(sourceLo);
            t.Weight.push_back(256);
            t.Start.push_back(CheckedCast<std::int32_t>(t.Index.size()));
        }
        return t;
    }

    const double f = double(destSpan) / double(sourceSpan);
    const double g = 1.0 / f;
    const double e = resampler.GetWidth();
    const double support = f >= 1.0 ? e : g * e;
    const double offset = double(clipLo) - double(destLo) + 0.5;
    // A pixel's weights depend on its distances d = c - j alone. At a scale of a small ratio the pixels take a few
    // sets of distances over and over (one at 25 % and 50 %, two at 200 %): the weights of the first sets met are
    // kept and given again wherever every distance is the same double, so that the kernel (two sines a value) runs
    // for a few pixels instead of all of them.
    std::vector<TWeightRun> known;
    std::vector<double> distances;
    std::vector<std::int32_t> offsets, weights;
    for (std::int64_t i = 0; i < count; ++i) {
        const double c = double(sourceLo) - 0.5 + g * (double(i) + offset);
        const std::int64_t jLo = std::int64_t(std::floor(c - support));
        const std::int64_t jHi = std::int64_t(std::ceil(c + support));
        distances.clear();
        for (std::int64_t j = jLo; j <= jHi; ++j) distances.push_back(c - double(j));
        const auto same = std::find_if(known.begin(), known.end(), [&](const TWeightRun& run) {
            return run.Distances.size() == distances.size() &&
                   std::memcmp(run.Distances.data(), distances.data(), distances.size() * sizeof(double)) == 0;
        });
        if (same != known.end()) {
            for (std::size_t k = 0; k < same->Offsets.size(); ++k) {
                t.Index.push_back(ClampIndex(jLo + same->Offsets[k], sourceLo, lastSource));
                t.Weight.push_back(same->Weights[k]);
            }
            t.Start.push_back(CheckedCast<std::int32_t>(t.Index.size()));
            continue;
        }
        offsets.clear();
        weights.clear();
        for (std::size_t k = 0; k < distances.size(); ++k) {
            const double d = distances[k];
            const double weight = f >= 1.0 ? resampler.Filter(d) : f * resampler.Filter(f * d);
            const std::int32_t w = RoundEven(weight * 256.0);
            if (w != 0) {
                offsets.push_back(std::int32_t(k));
                weights.push_back(w);
            }
        }
        const std::size_t first = t.Index.size();
        if (weights.empty()) {
            // Clamped like every other entry: a clip beyond the destination span must not read outside.
            t.Index.push_back(ClampIndex(std::int64_t(std::floor(c)), sourceLo, lastSource));
            t.Weight.push_back(256);
        } else {
            for (std::size_t k = 0; k < offsets.size(); ++k) {
                t.Index.push_back(ClampIndex(jLo + offsets[k], sourceLo, lastSource));
                t.Weight.push_back(weights[k]);
            }
        }
        Balance(t, first);
        if (!weights.empty() && known.size() < KnownWeightRuns)
            known.push_back({distances, offsets, std::vector<std::int32_t>(t.Weight.begin() + first, t.Weight.end())});
        t.Start.push_back(CheckedCast<std::int32_t>(t.Index.size()));
    }
    return t;
}

namespace {

// What the passes over the rows need, worked out once for all rows.
struct TResamplePlan {
    TResampleLoops Loops;
    TKelvoRect Clip;
    std::int32_t ColLo = 0;  // the first source column the rows read
    std::size_t RowValues = 0;
    TKelvoMappingTable Y;
    std::vector<std::int32_t> Base;
    std::vector<std::int32_t> Weight;
    std::int32_t Taps = 1;
};

// Destination rows rowFirst .. rowEnd - 1 of the clip (counted from its top).
void ResampleRows(const TResamplePlan& plan, TKelvoPixels& destination, const TKelvoPixels& source,
                  std::int32_t rowFirst, std::int32_t rowEnd) {
    const TResampleLoops& chosen = plan.Loops;
    const TKelvoMappingTable& yt = plan.Y;
    const TKelvoRect& clip = plan.Clip;
    const std::int32_t colLo = plan.ColLo;
    const std::size_t rowValues = plan.RowValues;
    // Values after the row: the horizontal vector loops read up to four accumulators beside the last pixel's (they
    // take weight 0).
    std::vector<std::int32_t> acc0(rowValues + AccumulatorSpare), acc1(rowValues + AccumulatorSpare);
    std::int32_t* const acc[2] = {acc0.data(), acc1.data()};
    std::vector<const Byte*> rows;
    TRowPairTaps pair;
    const std::int32_t width = std::int32_t(clip.Width());
    for (std::int32_t r = rowFirst; r < rowEnd;) {
        // Vertical pass: weighted sums of whole source rows, contiguous in memory, for two rows at once where the
        // loops can.
        std::int32_t done = 1;
        if (chosen.VerticalPair != nullptr && r + 1 < rowEnd && JoinRowPair(yt, r, pair)) {
            rows.resize(pair.Rows.size());
            for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = source.PixelAddress(colLo, pair.Rows[k]);
            const std::int32_t* const plain[2] = {pair.Plain[0].data(), pair.Plain[1].data()};
            chosen.VerticalPair(acc, rowValues, rows.data(), pair.PairWeight.data(), plain, pair.Pairs,
                                chosen.SplitSums);
            done = 2;
        } else {
            const std::int32_t first = yt.Start[r], rowTaps = yt.Start[r + 1] - first;
            rows.resize(std::size_t(rowTaps));
            for (std::int32_t k = 0; k < rowTaps; ++k)
                rows[std::size_t(k)] = source.PixelAddress(colLo, yt.Index[first + k]);
            chosen.Vertical(acc[0], 0, rowValues, rows.data(), yt.Weight.data() + first, rowTaps, chosen.SplitSums);
        }
        // Horizontal pass over the accumulators.
        if (done == 2 && chosen.HorizontalRows != nullptr) {
            Byte* const d[2] = {destination.PixelAddress(clip.Left, clip.Top + r),
                                destination.PixelAddress(clip.Left, clip.Top + r + 1)};
            chosen.HorizontalRows(d, acc, plan.Base.data(), plan.Weight.data(), plan.Taps, width);
        } else {
            for (std::int32_t d = 0; d < done; ++d)
                chosen.Horizontal(destination.PixelAddress(clip.Left, clip.Top + r + d), acc[d], plan.Base.data(),
                                  plan.Weight.data(), plan.Taps, width);
        }
        r += done;
    }
}

void ResampleWith(const TResampleLoops& loops, TKelvoPixels& destination, const TKelvoRect& destRect,
                  const TKelvoRect& destClip, const TPixelResampler& resampler, const TKelvoRect& sourceRect,
                  const TKelvoPixels& source, int threads) {
    if (destination.Format() != KelvoFormatBGR24 || source.Format() != KelvoFormatBGR24) return;
    if (destination.Bits() == nullptr || source.Bits() == nullptr) return;
    const TKelvoRect clip = IntersectRects(destination.GetBounds(), destClip);
    if (clip.IsEmpty()) return;
    const TKelvoRect available = IntersectRects(sourceRect, source.GetBounds());
    if (available.IsEmpty()) return;

    TKelvoMappingTable xt = BuildMappingTable(destRect.Left, destRect.Right, clip.Left, clip.Right, sourceRect.Left,
                                              sourceRect.Right, resampler);
    TKelvoMappingTable yt = BuildMappingTable(destRect.Top, destRect.Bottom, clip.Top, clip.Bottom, sourceRect.Top,
                                              sourceRect.Bottom, resampler);
    if (xt.Count() == 0 || yt.Count() == 0) return;
    // A source rectangle reaching past the source's memory repeats its edge instead of reading beyond.
    for (auto& j : xt.Index) j = std::clamp(j, available.Left, available.Right - 1);
    for (auto& j : yt.Index) j = std::clamp(j, available.Top, available.Bottom - 1);

    TResamplePlan plan;
    plan.Clip = clip;
    const auto [minIt, maxIt] = std::minmax_element(xt.Index.begin(), xt.Index.end());
    const std::int32_t colLo = *minIt, colHi = *maxIt;
    plan.ColLo = colLo;
    plan.RowValues = std::size_t(colHi - colLo + 1) * 3;

    // Each pixel's list as a run of taps consecutive source pixels, the same count for every pixel. A run starts
    // early where the row would end before it, so that no run reads beyond the accumulators. Entries that the edge
    // put on one source pixel are added up: their sum times that pixel's value is what they gave one by one.
    std::int32_t taps = 1;
    std::vector<std::int32_t> lowest(std::size_t(xt.Count()));
    for (std::int32_t x = 0; x < xt.Count(); ++x) {
        const auto [lo, hi] = std::minmax_element(xt.Index.begin() + xt.Start[x], xt.Index.begin() + xt.Start[x + 1]);
        taps = std::max(taps, *hi - *lo + 1);
        lowest[std::size_t(x)] = *lo;
    }
    std::vector<std::int32_t>& base = plan.Base;
    base.resize(std::size_t(xt.Count()));
    std::vector<std::int32_t> columnWeight(std::size_t(xt.Count()) * std::size_t(taps), 0);
    for (std::int32_t x = 0; x < xt.Count(); ++x) {
        const std::int32_t first = std::min(lowest[std::size_t(x)], colHi - taps + 1);
        base[std::size_t(x)] = (first - colLo) * 3;
        for (std::int32_t i = xt.Start[x]; i < xt.Start[x + 1]; ++i)
            columnWeight[std::size_t(x) * std::size_t(taps) + std::size_t(xt.Index[i] - first)] += xt.Weight[i];
    }

    // The vector loops take weights as 16-bit halves; the lists of any sane kernel stay far inside them, others
    // take the plain loops.
    TResampleLoops& chosen = plan.Loops;
    chosen = loops;
    for (const std::int32_t w : yt.Weight)
        if (!FitsInt16(w)) {
            chosen.Vertical = VerticalPortable;
            chosen.VerticalPair = nullptr;
        }
    if (chosen.SplitSums && !SplitFits(columnWeight, yt)) {
        chosen.Horizontal = HorizontalPortable;
        chosen.SplitSums = false;
        chosen.TapPairWeights = false;
        chosen.HorizontalRows = nullptr;
    }
    // An odd last pixel's partner in the interleaved weights is all zero.
    std::vector<std::int32_t>& weight = plan.Weight;
    if (chosen.TapPairWeights) {
        weight.assign(std::size_t(xt.Count()) * std::size_t((taps + 1) / 2) * TapPairValues, 0);
        for (std::int32_t x = 0; x < xt.Count(); ++x)
            for (std::int32_t k = 0; k < taps; ++k)
                std::fill_n(weight.begin() + std::ptrdiff_t(TapPairWeightAt(x, k / 2, taps) + std::size_t(k % 2) * 3),
                            3, SplitWeight(columnWeight[std::size_t(x) * std::size_t(taps) + std::size_t(k)]));
    } else {
        weight.assign(std::size_t(xt.Count() + 1) / 2 * 2 * std::size_t(taps) * WeightCopies, 0);
        for (std::int32_t x = 0; x < xt.Count(); ++x)
            for (std::int32_t k = 0; k < taps; ++k) {
                const std::int32_t w = columnWeight[std::size_t(x) * std::size_t(taps) + std::size_t(k)];
                std::fill_n(weight.begin() + std::ptrdiff_t(WeightAt(x, k, taps)), WeightCopies,
                            chosen.SplitSums ? SplitWeight(w) : w);
            }
    }

    plan.Taps = taps;
    const std::int32_t height = std::int32_t(clip.Height());
    plan.Y = std::move(yt);
    // Bands of destination rows, one part of the work each. Each row's bytes depend on its lists alone, and the
    // bands start at even rows, where the pairs of rows fall as in one pass over all rows.
    // The vertical pass reads the needed source columns of every tap row, the horizontal one the taps of every
    // destination pixel.
    threads = KelvoThreadsFor(threads, (static_cast<long long>(plan.RowValues) / 3 + clip.Width()) * height * taps,
                              MinWorkPerThread);
    const TKelvoSpans bands = KelvoSplit(height, threads, BandsPerThread, 2, BandMinRows);
    KelvoParallelFor(bands.Count, threads,
                     [&](int band) { ResampleRows(plan, destination, source, bands.First(band), bands.End(band)); });
}

}  // namespace

std::vector<TKelvoResampleLoops> AvailableResampleLoops() {
    std::vector<TKelvoResampleLoops> sets = {TKelvoResampleLoops::Plain};
#if KELVO_X86_RESAMPLE
    sets.push_back(TKelvoResampleLoops::Sse2);
    if (ProcessorFeatures().Avx2) sets.push_back(TKelvoResampleLoops::Avx2);
    if (ProcessorFeatures().AvxVnni) sets.push_back(TKelvoResampleLoops::AvxVnni);
#endif
    return sets;
}

void Resample(TKelvoPixels& destination, const TKelvoRect& destRect, const TKelvoRect& destClip,
              const TPixelResampler& resampler, const TKelvoRect& sourceRect, const TKelvoPixels& source, int threads) {
    static const TResampleLoops fastest = LoopsOf(AvailableResampleLoops().back());
    ResampleWith(fastest, destination, destRect, destClip, resampler, sourceRect, source, threads);
}

void ResampleWithLoops(TKelvoResampleLoops set, TKelvoPixels& destination, const TKelvoRect& destRect,
                       const TKelvoRect& destClip, const TPixelResampler& resampler, const TKelvoRect& sourceRect,
                       const TKelvoPixels& source, int threads) {
    const std::vector<TKelvoResampleLoops> available = AvailableResampleLoops();
    if (std::find(available.begin(), available.end(), set) == available.end())
        throw std::invalid_argument("ResampleWithLoops: this processor cannot run those loops");
    ResampleWith(LoopsOf(set), destination, destRect, destClip, resampler, sourceRect, source, threads);
}
