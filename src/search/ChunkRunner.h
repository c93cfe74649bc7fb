#pragma once
// A small fixed set of threads that runs numbered tasks: the searches hand it the chunks of
// one batch of candidates and wait until all are done. The calling thread takes part as
// worker 0, so a runner of one thread starts no thread at all. Each task gets its worker's
// index, so that every worker evaluates on a model of its own.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace search {

class ChunkRunner {
public:
    // `threads` workers in all (at least 1), the calling thread included.
    explicit ChunkRunner(int threads);
    ~ChunkRunner();
    ChunkRunner(const ChunkRunner&) = delete;
    ChunkRunner& operator=(const ChunkRunner&) = delete;

    int Threads() const { return threads_; }
    // Calls task(i, worker) once for every i in [0, count), spread over the workers; returns
    // when every call has returned. Not reentrant.
    void Run(int count, const std::function<void(int, int)>& task);

private:
    void Loop(int worker);
    void Work(int worker);

    int threads_;
    std::vector<std::thread> pool_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int, int)>* task_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int busy_ = 0;
    std::uint64_t generation_ = 0;
    bool quit_ = false;
};

// The number of workers a search uses: every core with the full-processor choice, otherwise
// half of them (at least one).
int SearchThreads(bool allCores);
// Caps SearchThreads (0: no cap), for a machine shared with other work (the tests).
void SetSearchThreadCap(int cap);

}  // namespace search
