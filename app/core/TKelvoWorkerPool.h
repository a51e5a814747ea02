// Worker threads kept between the calls of KelvoParallelFor on one thread. Starting threads is cheap natively but
// takes milliseconds under Wine, each time, which a render of a few tens of milliseconds feels; the program keeps
// one pool on its user-interface thread for its whole run, so that only the first heavy loop starts them.
//
// The pool serves the thread that made it, and only while it lives: it is installed on that thread when made and
// removed when destroyed (pools nest; the newest serves). Its threads start on the first offer of work, and the
// destructor stops and joins them, so nothing of it outlives its owner's scope. A pool that is still lending its
// workers to a call refuses another offer, and that call starts threads of its own.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TKelvoWorkerPool {
public:
    // threads below 1: one a core.
    explicit TKelvoWorkerPool(int threads = 0);
    ~TKelvoWorkerPool();
    TKelvoWorkerPool(const TKelvoWorkerPool&) = delete;
    TKelvoWorkerPool& operator=(const TKelvoWorkerPool&) = delete;

    // The pool that serves the calling thread, or null.
    static TKelvoWorkerPool* Current();

    // Offers task to up to `seats` workers, each of which runs it once; returns how many seats were offered (0 when
    // the pool is lending its workers already or has none). task must live until Withdraw has returned.
    int Offer(int seats, const std::function<void()>& task);
    // Ends the offer: seats nobody has taken are dropped, and this waits until every worker that took one has
    // returned from task. Returns the number of seats dropped.
    int Withdraw();

private:
    void Serve();

    int size_;
    TKelvoWorkerPool* previous_;
    std::vector<std::thread> threads_;
    std::mutex lock_;
    std::condition_variable changed_;
    // Guarded by lock_.
    const std::function<void()>* task_ = nullptr;
    int seats_ = 0;
    int inTask_ = 0;
    bool lending_ = false;
    bool stopping_ = false;
};
