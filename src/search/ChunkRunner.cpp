#include "search/ChunkRunner.h"

#include <algorithm>
#include <atomic>

namespace search {

ChunkRunner::ChunkRunner(int threads) : threads_(std::max(1, threads)) {
    pool_.reserve(static_cast<std::size_t>(threads_ - 1));
    for (int w = 1; w < threads_; ++w) pool_.emplace_back([this, w] { Loop(w); });
}

ChunkRunner::~ChunkRunner() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : pool_) t.join();
}

void ChunkRunner::Work(int worker) {
    for (;;) {
        int i;
        {
            std::lock_guard lock(mutex_);
            if (next_ >= count_) return;
            i = next_++;
        }
        (*task_)(i, worker);
    }
}

void ChunkRunner::Loop(int worker) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            ++busy_;
        }
        Work(worker);
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        done_.notify_all();
    }
}

void ChunkRunner::Run(int count, const std::function<void(int, int)>& task) {
    if (count <= 0) return;
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    Work(0);
    std::unique_lock lock(mutex_);
    // Every task has been handed out; wait for the ones still running elsewhere. A worker
    // that wakes up late finds nothing left and does not count.
    done_.wait(lock, [&] { return busy_ == 0; });
    task_ = nullptr;
    count_ = 0;
}

namespace {
std::atomic<int> g_threadCap{0};
}  // namespace

void SetSearchThreadCap(int cap) { g_threadCap = std::max(0, cap); }

int SearchThreads(bool allCores) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int n = allCores ? cores : std::max(1, cores / 2);
    const int cap = g_threadCap.load();
    return cap > 0 ? std::min(n, cap) : n;
}

}  // namespace search
