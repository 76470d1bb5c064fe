#include "core/ThreadPool.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace Quarn::ThreadPool {
namespace {

constexpr auto k_IdleLifetime = std::chrono::seconds(20);
/// How long the end of the process waits for threads still busy before it leaves them running.
constexpr auto k_ExitGrace = std::chrono::seconds(2);
constexpr size_t k_LongestThreadName = 15;

/// Threads left running at the end of the process were detached and cannot be joined.
void Join(std::vector<std::thread> threads) {
    for (std::thread& thread : threads) {
        if (thread.joinable())
            thread.join();
    }
}

/// A thread of the pool. It marks itself finished as the last thing it does under the lock, so whoever joins it next
/// waits only for the thread's own clean-up (its thread-local storage among it).
struct Worker {
    std::thread thread;
    bool isFinished = false;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable jobPosted;
    std::condition_variable drained;
    std::condition_variable workerFinished;
    std::deque<std::function<void()>> queue;
    std::list<Worker> workers;
    size_t freeThreads = 0;
    size_t unfinishedJobs = 0;
    bool isStopping = false;

    void FinishJob() {
        if (--unfinishedJobs == 0)
            drained.notify_all();
    }

    /// Takes the threads that have finished, for joining outside the lock.
    std::vector<std::thread> TakeFinished() {
        std::vector<std::thread> finished;
        for (auto worker = workers.begin(); worker != workers.end();) {
            if (worker->isFinished) {
                finished.push_back(std::move(worker->thread));
                worker = workers.erase(worker);
            } else {
                ++worker;
            }
        }
        return finished;
    }

    /// Called under the lock with the new thread's record already in `workers`.
    template <typename Body>
    void Start(Body body) {
        Worker& worker = workers.emplace_back();
        worker.thread = std::thread([this, &worker, body = std::move(body)]() mutable {
            body();
            const std::lock_guard lock(mutex);
            worker.isFinished = true;
            workerFinished.notify_all();
        });
    }

    /// The end of the process: idle threads leave at once, busy ones get a short while. Joining them lets each
    /// thread's clean-up finish before the process does, rather than racing the process's own clean-up.
    void StopAndJoin() {
        std::unique_lock lock(mutex);
        isStopping = true;
        jobPosted.notify_all();
        workerFinished.wait_for(lock, k_ExitGrace, [&] {
            for (const Worker& worker : workers) {
                if (!worker.isFinished)
                    return false;
            }
            return true;
        });
        std::vector<std::thread> finished = TakeFinished();
        // The records of threads left running stay, since each still marks its own as finished.
        for (Worker& worker : workers) {
            if (worker.thread.joinable())
                worker.thread.detach();
        }
        lock.unlock();
        Join(std::move(finished));
    }
};

class Shutdown {
public:
    explicit Shutdown(Pool& pool) : m_Pool(pool) {}
    Shutdown(const Shutdown&) = delete;
    Shutdown& operator=(const Shutdown&) = delete;
    ~Shutdown() { m_Pool.StopAndJoin(); }

private:
    Pool& m_Pool;
};

/// Never destroyed, since a thread left running at the end of the process may still wait on it.
Pool& ThePool() {
    static auto* const s_Pool = new Pool;
    static const Shutdown s_Shutdown(*s_Pool);
    return *s_Pool;
}

void NameThisThread(const std::string& name) {
    pthread_setname_np(pthread_self(), name.substr(0, k_LongestThreadName).c_str());
}

void Work(Pool& pool) {
    NameThisThread("pool");
    std::unique_lock lock(pool.mutex);
    while (pool.jobPosted.wait_for(lock, k_IdleLifetime, [&] { return !pool.queue.empty() || pool.isStopping; }) &&
           !pool.queue.empty()) {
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
    std::vector<std::thread> finished;
    {
        const std::lock_guard lock(pool.mutex);
        finished = pool.TakeFinished();
        if (pool.queue.size() >= pool.freeThreads) {
            pool.Start([&pool] { Work(pool); });
            ++pool.freeThreads;
        }
        pool.queue.push_back(std::move(job));
        ++pool.unfinishedJobs;
    }
    pool.jobPosted.notify_one();
    Join(std::move(finished));
}

void Spawn(std::string name, std::function<void()> job) {
    Pool& pool = ThePool();
    std::vector<std::thread> finished;
    {
        const std::lock_guard lock(pool.mutex);
        finished = pool.TakeFinished();
        pool.Start([&pool, name = std::move(name), job = std::move(job)]() mutable {
            NameThisThread(name);
            job();
            job = nullptr;
            const std::lock_guard finishing(pool.mutex);
            pool.FinishJob();
        });
        ++pool.unfinishedJobs;
    }
    Join(std::move(finished));
}

bool WaitUntilIdle(Duration timeout) {
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex);
    return pool.drained.wait_for(lock, BoundedWait(timeout), [&] { return pool.unfinishedJobs == 0; });
}

} // namespace Quarn::ThreadPool
