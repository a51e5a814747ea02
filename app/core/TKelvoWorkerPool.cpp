#include "app/core/TKelvoWorkerPool.h"

#include <algorithm>
#include <system_error>

#include "app/core/KelvoParallel.h"

namespace {
thread_local TKelvoWorkerPool* current = nullptr;
}

TKelvoWorkerPool::TKelvoWorkerPool(int threads) : size_(threads < 1 ? KelvoCoreCount() : threads), previous_(current) {
    current = this;
}

TKelvoWorkerPool::~TKelvoWorkerPool() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
    current = previous_;
}

TKelvoWorkerPool* TKelvoWorkerPool::Current() { return current; }

int TKelvoWorkerPool::Offer(int seats, const std::function<void()>& task) {
    std::lock_guard<std::mutex> hold(lock_);
    if (lending_ || stopping_ || seats < 1) return 0;
    const std::size_t wanted = std::size_t(std::min(seats, size_));
    while (threads_.size() < wanted) {
        try {
            threads_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones there serve
        }
    }
    seats = std::min(seats, int(threads_.size()));
    if (seats < 1) return 0;
    lending_ = true;
    task_ = &task;
    seats_ = seats;
    changed_.notify_all();
    return seats;
}

int TKelvoWorkerPool::Withdraw() {
    std::unique_lock<std::mutex> hold(lock_);
    const int dropped = seats_;
    seats_ = 0;
    task_ = nullptr;
    changed_.wait(hold, [&] { return inTask_ == 0; });
    lending_ = false;
    return dropped;
}

void TKelvoWorkerPool::Serve() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [&] { return stopping_ || seats_ > 0; });
        if (stopping_) return;
        --seats_;
        ++inTask_;
        const std::function<void()>* task = task_;
        hold.unlock();
        (*task)();
        hold.lock();
        --inTask_;
        changed_.notify_all();
    }
}
