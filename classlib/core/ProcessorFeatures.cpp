#include "classlib/core/ProcessorFeatures.h"

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#include <cpuid.h>

namespace {
TProcessorFeatures Probe() {
    __builtin_cpu_init();
    TProcessorFeatures f;
    f.Ssse3 = __builtin_cpu_supports("ssse3") != 0;
    f.Sse41 = __builtin_cpu_supports("sse4.1") != 0;
    f.Avx2 = __builtin_cpu_supports("avx2") != 0;
    // Leaf 7, sub-leaf 1, bit 4 of EAX (not every compiler's __builtin_cpu_supports knows the name); its registers
    // are AVX's, whose saving by the system the AVX2 answer has found.
    unsigned a = 0, b = 0, c = 0, d = 0;
    f.AvxVnni = f.Avx2 && __get_cpuid_count(7, 1, &a, &b, &c, &d) != 0 && (a & (1u << 4)) != 0;
    return f;
}
}  // namespace
#else
namespace {
TProcessorFeatures Probe() { return {}; }
}  // namespace
#endif

const TProcessorFeatures& ProcessorFeatures() {
    static const TProcessorFeatures features = Probe();
    return features;
}
