// Spreads one piece of work over the processor's cores. The calling thread owns the work: it starts the workers,
// hands the parts out, waits, and hears of every finished part in the parts' order, so that a progress bar driven
// from it advances in order however the parts overtake one another. The workers are those of the worker pool that
// serves the calling thread (TKelvoWorkerPool: the program keeps one for its run), or else threads that live as
// long as the call.
#pragma once
#include <functional>

// A thread count that asks for one thread a core.
constexpr int KelvoAllCores = 0;

// The number of threads that makes the work run on every core: the processor count, at least 1.
int KelvoCoreCount();

// The threads a job of `work` units should run on: `threads` when that is a count; for KelvoAllCores one a core,
// but no more than one for every minWork units (at least 1): starting a thread and waiting for it to be scheduled
// takes milliseconds on a busy machine, more than a small job takes on one thread.
int KelvoThreadsFor(int threads, long long work, long long minWork);

// Runs part(0) .. part(parts - 1), each exactly once, on up to `threads` worker threads (threads below 1: one a
// core), parts handed out in order of their number. part must be safe to run on several threads at once.
// Meanwhile the calling thread waits and calls finished(i) (when given) on itself, for each i in increasing order,
// once part i and every part before it have finished. With one thread, or one part, the calling thread runs the
// parts itself.
// The first exception a part raises stops the handing out (parts already running complete), and is raised again
// on the calling thread once every worker has ended; later exceptions are dropped, and finished is called no more.
// An exception from finished ends the work the same way.
void KelvoParallelFor(int parts, int threads, const std::function<void(int)>& part,
                      const std::function<void(int)>& finished = nullptr);

// count items cut into Count spans of Size items (a whole multiple of the grain; the last span takes the rest).
struct TKelvoSpans {
    int Items = 0;
    int Size = 0;
    int Count = 0;
    int First(int i) const { return i * Size; }
    int End(int i) const { return i + 1 < Count ? (i + 1) * Size : Items; }
};
// Spans for `threads` threads (below 1: one a core): about partsPerThread spans a thread, each at least minItems
// items, sizes multiples of grain.
TKelvoSpans KelvoSplit(int count, int threads, int partsPerThread, int grain, int minItems);
