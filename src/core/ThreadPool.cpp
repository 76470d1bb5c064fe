#include "core/ThreadPool.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Quarn::ThreadPool {
namespace {

constexpr auto k_IdleLifetime = std::chrono::seconds(20);
constexpr size_t k_LongestThreadName = 15;

struct Pool {
    std::mutex mutex;
    std::condition_variable jobPosted;
    std::condition_variable drained;
    std::deque<std::function<void()>> queue;
    size_t freeThreads = 0;
    size_t unfinishedJobs = 0;

    void FinishJob() {
        if (--unfinishedJobs == 0)
            drained.notify_all();
    }
};

/// Never destroyed, since idle threads wait on it until the process ends.
Pool& ThePool() {
    static auto* const s_Pool = new Pool;
    return *s_Pool;
}

void NameThisThread(const std::string& name) {
    pthread_setname_np(pthread_self(), name.substr(0, k_LongestThreadName).c_str());
}

void Work() {
    NameThisThread("pool");
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex);
    while (pool.jobPosted.wait_for(lock, k_IdleLifetime, [&] { return !pool.queue.empty(); })) {
        auto job = std::move(pool.queue.front());
        pool.queue.pop_front();
        --pool.freeThreads;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        ++pool.freeThreads;
        pool.FinishJob();
    }
    --pool.freeThreads;
}

} // namespace

void Post(std::function<void()> job) {
    Pool& pool = ThePool();
    {
        const std::lock_guard lock(pool.mutex);
        if (pool.queue.size() >= pool.freeThreads) {
            std::thread(Work).detach();
            ++pool.freeThreads;
        }
        pool.queue.push_back(std::move(job));
        ++pool.unfinishedJobs;
    }
    pool.jobPosted.notify_one();
}

void Spawn(std::string name, std::function<void()> job) {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    std::thread([&pool, name = std::move(name), job = std::move(job)]() mutable {
        NameThisThread(name);
        job();
        job = nullptr;
        const std::lock_guard finishing(pool.mutex);
        pool.FinishJob();
    }).detach();
    ++pool.unfinishedJobs;
}

bool WaitUntilIdle(Duration timeout) {
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex);
    return pool.drained.wait_for(lock, BoundedWait(timeout), [&] { return pool.unfinishedJobs == 0; });
}

} // namespace Quarn::ThreadPool
