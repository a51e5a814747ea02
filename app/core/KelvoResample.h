// Separable two-pass resampling of 24-bit pixels with integer weights from a kernel (the photo resize uses
// Lanczos). The themed layer's stretched drawing of 32-bit alpha images (themed/core/Resample32) filters
// differently, two neighbours when enlarging and the covered area when reducing, so it has a resampler of its own.
#pragma once
#include <cstdint>
#include <vector>

#include "app/core/KelvoGeometry.h"
#include "app/core/KelvoParallel.h"
#include "app/core/TKelvoPixels.h"
#include "app/core/TPixelResampler.h"

// Weights of one axis: for destination pixel i of the clip, the entries Start[i] .. Start[i + 1] - 1 of
// Index (source pixel) and Weight (in 1/256; the entries of one pixel sum to exactly 256).
struct TKelvoMappingTable {
    std::vector<std::int32_t> Start;  // Count() + 1 offsets
    std::vector<std::int32_t> Index;
    std::vector<std::int32_t> Weight;

    std::int32_t Count() const { return Start.empty() ? 0 : std::int32_t(Start.size()) - 1; }
    std::int32_t Entries(std::int32_t i) const { return Start[i + 1] - Start[i]; }
};

// Maps the source span [sourceLo, sourceHi) onto [destLo, destHi) and makes the lists of the destination
// pixels clipLo .. clipHi - 1. Source indices are clamped to the source span, so edge pixels repeat.
// An empty source span, an empty destination span or an empty clip gives no lists.
TKelvoMappingTable BuildMappingTable(std::int32_t destLo, std::int32_t destHi, std::int32_t clipLo, std::int32_t clipHi,
                                     std::int32_t sourceLo, std::int32_t sourceHi, const TPixelResampler& resampler);

// Resamples sourceRect of source onto destRect of destination, writing only the part of destination
// inside destClip (and inside its own bounds). 24-bit pixels only: other formats are left alone. Source
// pixels are read only inside the source's bounds (the edge repeats beyond them). The rows are spread over
// `threads` threads (below 1: every core); the bytes are the same for any count.
void Resample(TKelvoPixels& destination, const TKelvoRect& destRect, const TKelvoRect& destClip,
              const TPixelResampler& resampler, const TKelvoRect& sourceRect, const TKelvoPixels& source,
              int threads = KelvoAllCores);

// The loops Resample can run: the plain ones everywhere, SSE2 on every x86 processor, AVX2 where the processor has
// it, and AVX2 with the VNNI dot products where it has both. Every set gives the same bytes.
enum class TKelvoResampleLoops { Plain, Sse2, Avx2, AvxVnni };

// The sets this processor runs, plain first; Resample runs the last.
std::vector<TKelvoResampleLoops> AvailableResampleLoops();

// Resample with the given set; std::invalid_argument for a set this processor does not run.
void ResampleWithLoops(TKelvoResampleLoops set, TKelvoPixels& destination, const TKelvoRect& destRect,
                       const TKelvoRect& destClip, const TPixelResampler& resampler, const TKelvoRect& sourceRect,
                       const TKelvoPixels& source, int threads = KelvoAllCores);
