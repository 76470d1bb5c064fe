#pragma once

#include "core/ConcurrentQueue.h"
#include "streaming/nodes/providers/DownloadPool.h"
#include "syncmodel/stream/StreamKey.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Quarn {

/// Downloads of which only the latest for each key counts.
///
/// Replies come back in any order, and the model changes while they are under way. Without this, a slow reply would
/// undo a newer one, or bring back an item that has been removed. A `Request` is a record with a stream `key`.
template <class Request, class Value>
class LatestDownloads {
public:
    struct Result {
        Request request;
        Value value{};
        std::exception_ptr exception;
    };

    explicit LatestDownloads(DownloadPool& pool) : m_Pool(pool) {}

    /// `fetch(request, token)` runs on a worker and gives the value or throws. It must own all that it touches.
    template <class Fetch>
    void Start(Request request, Fetch fetch) {
        const std::uint64_t generation = ++m_LastGeneration;
        m_Generations.insert_or_assign(request.key, generation);
        Finished finished{{.request = std::move(request)}, generation};
        m_Pool.Enqueue([queue = m_Finished, finished = std::move(finished),
                        fetch = std::move(fetch)](const CancellationToken& token) mutable {
            try {
                finished.result.value = fetch(finished.result.request, token);
            } catch (...) {
                finished.result.exception = std::current_exception();
            }
            queue->Push(std::move(finished));
        });
    }

    /// The result of a download under way for the key will be dropped.
    void Forget(const StreamKey& key) { m_Generations.erase(key); }

    /// Counts stale results too.
    std::size_t FinishedCount() const { return m_Finished->Size(); }

    std::optional<Result> TryTake() {
        while (std::optional<Finished> finished = m_Finished->TryPop()) {
            const auto latest = m_Generations.find(finished->result.request.key);
            if (latest != m_Generations.end() && latest->second == finished->generation) {
                m_Generations.erase(latest);
                return std::move(finished->result);
            }
        }
        return std::nullopt;
    }

private:
    struct Finished {
        Result result;
        std::uint64_t generation = 0;
    };

    DownloadPool& m_Pool;
    std::shared_ptr<ConcurrentQueue<Finished>> m_Finished = std::make_shared<ConcurrentQueue<Finished>>();
    std::unordered_map<StreamKey, std::uint64_t> m_Generations;
    std::uint64_t m_LastGeneration = 0;
};

} // namespace Quarn
