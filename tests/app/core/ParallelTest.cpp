#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/core/KelvoParallel.h"
#include "app/core/TKelvoWorkerPool.h"

namespace {
// Runs check with threads started per call, then with a pool of workers serving the calling thread.
template <class F>
void BothWays(F check) {
    {
        SCOPED_TRACE("threads of its own");
        check();
    }
    SCOPED_TRACE("a pool's workers");
    TKelvoWorkerPool pool(5);
    check();
    check();
}
}  // namespace

// Every part runs once, and the owner hears of them in order, on its own thread, only after each has run.
TEST(ParallelFor, RunsEveryPartOnceAndReportsThemInOrderOnTheOwner) {
    BothWays([] {
        const std::thread::id owner = std::this_thread::get_id();
        for (int threads : {1, 2, 3, 7})
            for (int parts : {1, 5, 37}) {
                std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
                std::vector<int> reported;
                std::atomic<int> elsewhere{0};
                KelvoParallelFor(
                    parts, threads,
                    [&](int i) {
                        // Later parts finish first more often than not.
                        if (i % 3 == 0) std::this_thread::yield();
                        if (std::this_thread::get_id() != owner) ++elsewhere;
                        ++runs[std::size_t(i)];
                    },
                    [&](int i) {
                        EXPECT_EQ(std::this_thread::get_id(), owner);
                        for (int j = 0; j <= i; ++j) EXPECT_EQ(runs[std::size_t(j)].load(), 1) << j;
                        reported.push_back(i);
                    });
                for (int i = 0; i < parts; ++i) EXPECT_EQ(runs[std::size_t(i)].load(), 1) << threads << "/" << parts;
                ASSERT_EQ(int(reported.size()), parts);
                for (int i = 0; i < parts; ++i) EXPECT_EQ(reported[std::size_t(i)], i);
                // With more than one thread and part the owner only hands out and waits.
                EXPECT_EQ(elsewhere.load(), threads > 1 && parts > 1 ? parts : 0) << threads << "/" << parts;
            }
    });
}

// An exception from a worker's part, or from the owner's report, reaches the owner after every worker has ended,
// and no part is handed out after it.
TEST(ParallelFor, CarriesAnExceptionBackAfterTheWorkersEnd) {
    BothWays([] {
        constexpr int threads = 4;
        std::atomic<int> running{0};
        std::atomic<int> started{0};
        std::atomic<bool> thrown{false};
        // Parts after the failing one wait for the failure and take a while after it, so that the workers can take
        // one more part each at most while the exception is on its way to the owner.
        auto part = [&](int i, int failing, bool throws) {
            ++running;
            ++started;
            if (i > failing) {
                while (!thrown) std::this_thread::yield();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            --running;
            if (i == failing && throws) {
                thrown = true;
                throw std::runtime_error("part");
            }
        };
        int lastReported = -1;
        try {
            KelvoParallelFor(
                100, threads, [&](int i) { part(i, 4, true); }, [&](int i) { lastReported = i; });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "part");
        }
        EXPECT_EQ(running.load(), 0);
        EXPECT_LT(lastReported, 4);
        EXPECT_LE(started.load(), 5 + 2 * threads);

        running = 0;
        started = 0;
        thrown = false;
        EXPECT_THROW(KelvoParallelFor(
                         100, threads, [&](int i) { part(i, 2, false); },
                         [&](int i) {
                             if (i == 2) {
                                 thrown = true;
                                 throw std::logic_error("report 2");
                             }
                         }),
                     std::logic_error);
        EXPECT_EQ(running.load(), 0);
        EXPECT_LE(started.load(), 3 + 2 * threads);
    });
}

// The pool's workers are the same threads from call to call; a call made while the pool lends them (from the
// owner's report) starts threads of its own; the pool serves only the thread that made it.
TEST(ParallelFor, APoolLendsTheSameWorkersToEveryCallOfItsThread) {
    static std::atomic<int> call{0};
    // Threads of the call that had already run parts of an earlier call. With `together`, no part ends before
    // every part has started, so that each runs on a thread of its own.
    auto carriedOver = [](int threads, int parts = 64, bool together = false) {
        static thread_local int servedCall = 0;
        const int thisCall = ++call;
        std::atomic<int> carried{0}, started{0};
        KelvoParallelFor(parts, threads, [&](int) {
            ++started;
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (together && started < parts && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
            if (servedCall != 0 && servedCall != thisCall) ++carried;
            servedCall = thisCall;
        });
        return carried.load();
    };
    TKelvoWorkerPool pool(3);
    EXPECT_EQ(carriedOver(3, 3, true), 0);  // each of the pool's three workers has served
    EXPECT_GT(carriedOver(8), 0);           // more threads asked than the pool has: its 3 serve

    int nested = -1;
    KelvoParallelFor(
        2, 2, [](int) {},
        [&](int i) {
            if (i == 0) nested = carriedOver(2);
        });
    EXPECT_EQ(nested, 0);
    int elsewhere = -1;
    std::thread([&] { elsewhere = carriedOver(2); }).join();
    EXPECT_EQ(elsewhere, 0);
    EXPECT_GT(carriedOver(3), 0);
}

TEST(ParallelFor, SmallJobsStayOnOneThreadUnlessACountIsAsked) {
    EXPECT_EQ(KelvoThreadsFor(KelvoAllCores, 999, 1000), 1);
    EXPECT_EQ(KelvoThreadsFor(KelvoAllCores, 2500, 1000), std::min(2, KelvoCoreCount()));
    EXPECT_EQ(KelvoThreadsFor(KelvoAllCores, 1LL << 40, 1000), KelvoCoreCount());
    EXPECT_EQ(KelvoThreadsFor(3, 10, 1000), 3);
}

TEST(ParallelFor, SplitsIntoSpansOfWholeGrains) {
    const TKelvoSpans s = KelvoSplit(6000, 8, 6, 16, 64);
    EXPECT_EQ(s.Size, 128);
    EXPECT_EQ(s.Count, 47);
    EXPECT_EQ(s.First(46), 5888);
    EXPECT_EQ(s.End(46), 6000);
    const TKelvoSpans small = KelvoSplit(97, 8, 6, 16, 33);
    EXPECT_EQ(small.Size, 48);
    EXPECT_EQ(small.First(1), 48);
    EXPECT_EQ(small.Count, 3);
    EXPECT_EQ(small.End(1), 96);
    EXPECT_EQ(small.End(2), 97);
    const TKelvoSpans tiny = KelvoSplit(5, 3, 4, 16, 1);
    EXPECT_EQ(tiny.Count, 1);
    EXPECT_EQ(tiny.End(0), 5);
    EXPECT_EQ(KelvoSplit(0, 3, 4, 2, 1).Count, 0);
}
