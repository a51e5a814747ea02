// The inner loop of the correction render: takes the pixels of one output row from the source at their
// mapped positions. The result is that of SampleSourceAt for every position, bit for bit; on processors
// with SSE4.1 positions are rounded and checked two at a time and the three channel sums of a bicubic
// neighbourhood run in one vector, with AVX2 the sums of two neighbourhoods in one.
#pragma once

#include <vector>

#include "app/core/TKelvoPixels.h"
#include "classlib/core/Types.h"

// Writes n 3-byte pixels to out for the source positions (X[i], Y[i]).
void SampleSourceRow(const TKelvoPixels& source, const double* X, const double* Y, int n, Byte quality, Byte* out);

// The portable loop alone (one SampleSourceAt per position).
void SampleSourceRowPortable(const TKelvoPixels& source, const double* X, const double* Y, int n, Byte quality,
                             Byte* out);

// The loops SampleSourceRow can run: the portable one everywhere, SSE4.1 and AVX2 where the processor has them.
// Every set gives the same bytes.
enum class TKelvoSampleLoops { Portable, Sse41, Avx2 };

// The sets this processor runs, portable first; SampleSourceRow runs the last.
std::vector<TKelvoSampleLoops> AvailableSampleLoops();

// SampleSourceRow with the given set; std::invalid_argument for a set this processor does not run.
void SampleSourceRowWith(TKelvoSampleLoops set, const TKelvoPixels& source, const double* X, const double* Y, int n,
                         Byte quality, Byte* out);
