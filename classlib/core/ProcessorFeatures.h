// The vector instruction sets this processor (and the system, for the wider registers) lets the program use,
// asked once. Loops with a vector form pick it by these; on a processor other than x86 every answer is false.
#pragma once

struct TProcessorFeatures {
    bool Ssse3 = false;
    bool Sse41 = false;
    bool Avx2 = false;
    bool AvxVnni = false;
};

const TProcessorFeatures& ProcessorFeatures();
