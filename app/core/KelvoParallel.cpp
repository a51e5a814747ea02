#include "app/core/KelvoParallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "app/core/TKelvoWorkerPool.h"
#include "classlib/core/ScopeGuard.h"

int KelvoCoreCount() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(std::min(n, 256u));
}

int KelvoThreadsFor(int threads, long long work, long long minWork) {
    if (threads != KelvoAllCores) return threads;
    const long long enough = minWork > 0 ? work / minWork : KelvoCoreCount();
    return static_cast<int>(std::clamp<long long>(enough, 1, KelvoCoreCount()));
}

namespace {

// What the owner and its workers share during one call.
struct TWork {
    const std::function<void(int)>& Part;
    const int Parts;
    std::atomic<int> Next{0};
    std::atomic<bool> Stopped{false};
    std::mutex Lock;
    std::condition_variable Changed;
    // Guarded by Lock.
    std::vector<char> Done;
    int Running = 0;
    std::exception_ptr Failure;
    // The part whose end the owner waits for. Waking the owner at the end of any other part would cost a switch of
    // threads each, which under Wine goes through its server.
    int Awaited = 0;

    TWork(const std::function<void(int)>& part, int parts) : Part(part), Parts(parts), Done(std::size_t(parts), 0) {}

    void Stop() {
        Stopped = true;
        std::lock_guard<std::mutex> hold(Lock);
        Changed.notify_all();
    }

    void Serve() {
        while (!Stopped) {
            const int i = Next++;
            if (i >= Parts) break;
            std::exception_ptr failure;
            try {
                Part(i);
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard<std::mutex> hold(Lock);
            if (failure) {
                if (!Failure) Failure = failure;
                Stopped = true;
            } else {
                Done[std::size_t(i)] = 1;
            }
            if (failure || i == Awaited) Changed.notify_all();
        }
        std::lock_guard<std::mutex> hold(Lock);
        if (--Running == 0) Changed.notify_all();
    }
};

void RunHere(int parts, const std::function<void(int)>& part, const std::function<void(int)>& finished) {
    for (int i = 0; i < parts; ++i) {
        part(i);
        if (finished) finished(i);
    }
}

}  // namespace

void KelvoParallelFor(int parts, int threads, const std::function<void(int)>& part,
                      const std::function<void(int)>& finished) {
    if (parts <= 0) return;
    if (threads < 1) threads = KelvoCoreCount();
    threads = std::min(threads, parts);
    if (threads == 1) {
        RunHere(parts, part, finished);
        return;
    }

    TWork work(part, parts);
    const std::function<void()> serve = [&work] { work.Serve(); };
    TKelvoWorkerPool* pool = TKelvoWorkerPool::Current();
    int lent = 0;
    std::vector<std::thread> workers;
    // However the owner leaves (an exception from finished included), no worker is in the work after the call.
    auto endWorkers = [&] {
        work.Stop();
        if (lent > 0) pool->Withdraw();
        for (std::thread& t : workers) t.join();
    };
    TScopeExit end(endWorkers);
    if (pool) {
        // Seats not taken yet are counted as running until the pool has them all taken or dropped.
        {
            std::lock_guard<std::mutex> hold(work.Lock);
            work.Running = threads;
        }
        lent = pool->Offer(threads, serve);
        std::lock_guard<std::mutex> hold(work.Lock);
        work.Running -= threads - lent;
    }
    if (lent == 0) {
        workers.reserve(std::size_t(threads));
        for (int t = 0; t < threads; ++t) {
            {
                std::lock_guard<std::mutex> hold(work.Lock);
                ++work.Running;
            }
            try {
                workers.emplace_back([&work] { work.Serve(); });
            } catch (const std::system_error&) {
                // No more threads to be had: the ones started do the work.
                std::lock_guard<std::mutex> hold(work.Lock);
                --work.Running;
                break;
            }
        }
        if (workers.empty()) {
            end.Dismiss();
            RunHere(parts, part, finished);
            return;
        }
    }

    int reported = 0;
    std::unique_lock<std::mutex> hold(work.Lock);
    while (reported < parts) {
        work.Awaited = reported;
        work.Changed.wait(hold,
                          [&] { return work.Done[std::size_t(reported)] != 0 || work.Failure || work.Running == 0; });
        if (work.Failure || work.Done[std::size_t(reported)] == 0) break;
        int ready = reported;
        while (ready < parts && work.Done[std::size_t(ready)] != 0) ++ready;
        hold.unlock();
        try {
            for (; reported < ready; ++reported)
                if (finished) finished(reported);
        } catch (...) {
            // No part is handed out any more while the exception is on its way.
            work.Stop();
            throw;
        }
        hold.lock();
    }
    hold.unlock();
    end.Dismiss();
    endWorkers();
    if (work.Failure) std::rethrow_exception(work.Failure);
}

TKelvoSpans KelvoSplit(int count, int threads, int partsPerThread, int grain, int minItems) {
    TKelvoSpans s;
    if (count <= 0) return s;
    if (threads < 1) threads = KelvoCoreCount();
    grain = std::max(grain, 1);
    const long long wanted = std::max(1LL, static_cast<long long>(threads) * std::max(partsPerThread, 1));
    long long size = std::max<long long>((count + wanted - 1) / wanted, std::max(minItems, 1));
    size = (size + grain - 1) / grain * grain;
    s.Items = count;
    s.Size = static_cast<int>(std::min<long long>(size, count));
    s.Count = static_cast<int>((count + s.Size - 1) / s.Size);
    return s;
}
