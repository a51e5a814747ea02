// The median of a set of benchmark runs, for the native and the Windows benchmarks alike.
#pragma once
#include <algorithm>
#include <vector>

// The middle value of the runs (of an even number, the mean of the two in the middle; 0 for none).
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
