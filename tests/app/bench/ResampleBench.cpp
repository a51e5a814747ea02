// Resizes a 6000 x 4000 24-bit image to 50 %, 25 % and 200 % with our Lanczos resampler and with OpenCV's
// Lanczos resize (both on one thread), and prints the time ratio ours/OpenCV for each scale, two ways:
// - a new output for every call, as the program resizes (a fresh buffer that the resize overwrites) and as a caller of
//   cv::resize with an empty matrix does. Both sides then pay the same first touches of fresh memory; the
//   "faults" column shows them per call (at 200 % they are most of the time on a virtual machine);
// - one output reused across calls, the resize's own work alone.
// Then both on every core (ours one thread a core, OpenCV at its default thread count), a new output every call:
// one line a scale that begins "all cores:" and ends in the ratio ours/OpenCV. Beside them the memory floor of this
// machine, on every core as well: the source read once, and read once with a fresh output of the scale's size
// written once; no resize can take less time than that, so ours/floor and OpenCV/floor tell how much of a resize is
// computing and how much is moving memory.
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/bench/BenchRatios.h"
#include "app/core/KelvoParallel.h"
#include "app/core/KelvoResample.h"
#include "app/core/TKelvoPixelBuffer.h"

namespace {

constexpr int SourceWidth = 6000, SourceHeight = 4000;

// A photo-like test image: smooth gradients with some texture, the same for both resizers.
const TKelvoPixelBuffer& Source() {
    static std::unique_ptr<TKelvoPixelBuffer> image = [] {
        auto b = std::make_unique<TKelvoPixelBuffer>(KelvoFormatBGR24, MakeRect(0, 0, SourceWidth, SourceHeight));
        std::uint32_t seed = 12345;
        for (int y = 0; y < SourceHeight; ++y) {
            Byte* row = b->Row(y);
            for (int x = 0; x < SourceWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int noise = int(seed >> 28);
                row[3 * x + 0] = Byte((x / 24 + noise) & 0xFF);
                row[3 * x + 1] = Byte((y / 16 + noise) & 0xFF);
                row[3 * x + 2] = Byte(((x + y) / 40) & 0xFF);
            }
        }
        return b;
    }();
    return *image;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Page faults per call while the loop ran.
class TFaultCount {
public:
    explicit TFaultCount(benchmark::State& state) : state_(state), start_(MinorFaults()) {}
    ~TFaultCount() {
        state_.counters["faults"] =
            benchmark::Counter(double(MinorFaults() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long start_;
};

cv::Mat SourceMat() {
    const TKelvoPixelBuffer& s = Source();
    return cv::Mat(s.Height(), s.Width(), CV_8UC3, s.Bits(), std::size_t(s.Stride()));
}

// range(0): the scale in percent; range(1): 0 for a new output every call, 1 for one output reused (its pages
// touched by one call before the timing).
void Ours(benchmark::State& state) {
    const int percent = int(state.range(0));
    const bool reuse = state.range(1) != 0;
    const TKelvoPixelBuffer& src = Source();
    const TKelvoRect destRect = MakeRect(0, 0, SourceWidth * percent / 100, SourceHeight * percent / 100);
    TLanczosResampler kernel;
    TKelvoPixelBuffer kept(KelvoFormatBGR24, reuse ? destRect : TKelvoRect{});
    if (reuse) Resample(kept, destRect, destRect, kernel, src.GetBounds(), src, 1);
    const TFaultCount faults(state);
    for (auto _ : state) {
        TKelvoPixelBuffer fresh(KelvoFormatBGR24, reuse ? TKelvoRect{} : destRect, TKelvoPixelBuffer::TForOverwrite{});
        TKelvoPixelBuffer& dst = reuse ? kept : fresh;
        Resample(dst, destRect, destRect, kernel, src.GetBounds(), src, 1);
        benchmark::DoNotOptimize(dst.Bits());
    }
}

void OpenCV(benchmark::State& state) {
    const int percent = int(state.range(0));
    const bool reuse = state.range(1) != 0;
    cv::setNumThreads(1);
    const cv::Mat src = SourceMat();
    const cv::Size size(SourceWidth * percent / 100, SourceHeight * percent / 100);
    cv::Mat kept;
    if (reuse) cv::resize(src, kept, size, 0, 0, cv::INTER_LANCZOS4);
    const TFaultCount faults(state);
    for (auto _ : state) {
        cv::Mat fresh;
        cv::Mat& dst = reuse ? kept : fresh;
        cv::resize(src, dst, size, 0, 0, cv::INTER_LANCZOS4);
        benchmark::DoNotOptimize(dst.data);
    }
}

// OpenCV's thread count before the benchmarks set it to 1.
int openCvThreads = 1;

// Every core, a new output every call; range(0): the scale in percent.
void OursAllCores(benchmark::State& state) {
    const int percent = int(state.range(0));
    const TKelvoPixelBuffer& src = Source();
    const TKelvoRect destRect = MakeRect(0, 0, SourceWidth * percent / 100, SourceHeight * percent / 100);
    TLanczosResampler kernel;
    const TFaultCount faults(state);
    for (auto _ : state) {
        TKelvoPixelBuffer dst(KelvoFormatBGR24, destRect, TKelvoPixelBuffer::TForOverwrite{});
        Resample(dst, destRect, destRect, kernel, src.GetBounds(), src, KelvoAllCores);
        benchmark::DoNotOptimize(dst.Bits());
    }
}

void OpenCVAllCores(benchmark::State& state) {
    const int percent = int(state.range(0));
    cv::setNumThreads(openCvThreads);
    const cv::Mat src = SourceMat();
    const cv::Size size(SourceWidth * percent / 100, SourceHeight * percent / 100);
    const TFaultCount faults(state);
    for (auto _ : state) {
        cv::Mat dst;
        cv::resize(src, dst, size, 0, 0, cv::INTER_LANCZOS4);
        benchmark::DoNotOptimize(dst.data);
    }
    cv::setNumThreads(1);
}

// The floor, a new output every call as above; range(0): the scale in percent, 0 for reading the source alone. Every
// thread reads a band of whole source rows, a word at a time, and writes the same share of the output rows.
void FloorAllCores(benchmark::State& state) {
    const int percent = int(state.range(0));
    const TKelvoPixelBuffer& src = Source();
    const TKelvoRect destRect = MakeRect(0, 0, SourceWidth * percent / 100, SourceHeight * percent / 100);
    const int threads = KelvoCoreCount();
    const TKelvoSpans bands = KelvoSplit(SourceHeight, threads, 4, 1, 1);
    std::vector<std::uint64_t> sums(std::size_t(bands.Count));
    const TFaultCount faults(state);
    for (auto _ : state) {
        TKelvoPixelBuffer dst(KelvoFormatBGR24, destRect, TKelvoPixelBuffer::TForOverwrite{});
        KelvoParallelFor(bands.Count, threads, [&](int band) {
            std::uint64_t sum[4] = {};
            for (int y = bands.First(band); y < bands.End(band); ++y) {
                const Byte* row = src.Row(y);
                for (int i = 0; i + 32 <= SourceWidth * 3; i += 32)
                    for (int k = 0; k < 4; ++k) {
                        std::uint64_t word;
                        std::memcpy(&word, row + i + 8 * k, 8);
                        sum[k] += word;
                    }
            }
            sums[std::size_t(band)] = sum[0] + sum[1] + sum[2] + sum[3];
            const int outHeight = int(destRect.Height());
            for (int y = bands.First(band) * outHeight / SourceHeight; y < bands.End(band) * outHeight / SourceHeight;
                 ++y)
                std::memset(dst.Row(y), int(sums[std::size_t(band)]), std::size_t(destRect.Width()) * 3);
        });
        benchmark::DoNotOptimize(sums.data());
        benchmark::DoNotOptimize(dst.Bits());
    }
}

BENCHMARK(Ours)->ArgsProduct({{50, 25, 200}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(OpenCV)->ArgsProduct({{50, 25, 200}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(OursAllCores)->Arg(50)->Arg(25)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(OpenCVAllCores)->Arg(50)->Arg(25)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FloorAllCores)
    ->Arg(0)
    ->Arg(50)
    ->Arg(25)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // Three runs of each, in random order, and the ratios of the medians: a machine whose load changes while the
    // benchmark runs then weighs on both sides alike. Flags given on the command line come after and win.
    openCvThreads = cv::getNumThreads();
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=3", interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, interleave});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* mode : {"0", "1"})
        for (const char* p : {"50", "25", "200"}) {
            const std::string run = std::string("/") + p + "/" + mode + "/min_time:2.000/real_time_median";
            reporter.PrintRatio(std::string("resize to ") + p + (mode[0] == '0' ? " %" : " %, reused"), "Ours" + run,
                                "OpenCV" + run);
        }
    std::printf("every core: our threads %d, OpenCV's %d\n", KelvoCoreCount(), openCvThreads);
    for (const char* p : {"50", "25", "200"}) {
        const std::string run = std::string("/") + p + "/min_time:2.000/real_time_median";
        const auto ours = reporter.seconds.find("OursAllCores" + run);
        const auto theirs = reporter.seconds.find("OpenCVAllCores" + run);
        if (ours == reporter.seconds.end() || theirs == reporter.seconds.end() || theirs->second <= 0) continue;
        std::printf("all cores: resize to %s %%: ours %.1f ms, OpenCV %.1f ms; ratio ours/OpenCV %.2f\n", p,
                    ours->second, theirs->second, ours->second / theirs->second);
    }
    const auto read = reporter.seconds.find("FloorAllCores/0/min_time:2.000/real_time_median");
    for (const char* p : {"50", "25", "200"}) {
        const std::string run = std::string("/") + p + "/min_time:2.000/real_time_median";
        const auto ours = reporter.seconds.find("OursAllCores" + run);
        const auto theirs = reporter.seconds.find("OpenCVAllCores" + run);
        const auto floor = reporter.seconds.find("FloorAllCores" + run);
        if (read == reporter.seconds.end() || ours == reporter.seconds.end() || theirs == reporter.seconds.end() ||
            floor == reporter.seconds.end() || floor->second <= 0)
            continue;
        std::printf(
            "memory floor, every core: resize to %s %%: source read %.1f ms, read and output written %.1f ms; "
            "ours/floor %.2f, OpenCV/floor %.2f\n",
            p, read->second, floor->second, ours->second / floor->second, theirs->second / floor->second);
    }
    benchmark::Shutdown();
    return 0;
}
