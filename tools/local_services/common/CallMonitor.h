#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Quarn {

/// A call as a server received it.
struct ReceivedCall {
    /// The bare name of a gRPC method ("GetMesh"), or an HTTP verb, path and query ("GET /api/topics/1").
    std::string method;
    /// By lower-case name.
    std::map<std::string, std::string> headers{};
    /// The serialised message, or the HTTP body.
    std::string request{};
    std::chrono::steady_clock::time_point time = std::chrono::steady_clock::now();
};

/// An answer given in place of the real one.
struct Fault {
    /// A gRPC status code, or an HTTP status.
    int status = 0;
    /// The status detail, or the HTTP body.
    std::string detail{};
    std::map<std::string, std::string> trailers{};
    /// How many calls fail before the method works again.
    int times = std::numeric_limits<int>::max();
    /// Spares the calls whose request does not contain this text, such as an item's hash.
    std::string requestContains{};
};

/// Sees every call before its service does, so that a test can record, delay, hold or fail it. Safe on any thread.
///
/// A call is selected by the start of its method's name: "GetObject" also takes in GetObjectInstance, and "" all.
class CallMonitor {
public:
    /// Off by default, because streaming a large model would fill the memory with records.
    void StartRecording();
    std::vector<ReceivedCall> Received(std::string_view method) const;
    int Count(std::string_view method) const;
    void ForgetReceived();

    void Fail(std::string method, Fault fault);
    void Delay(std::string method, std::chrono::milliseconds delay);
    /// Keeps calls waiting until `Restore`, or until their caller gives up.
    void Hold(std::string method);
    /// How many calls are waiting because of `Hold`.
    int HeldCount() const;
    /// Ends every fault, delay and hold.
    void Restore();

    /// For services: whether `Admit` has anything to do, so that an undisturbed call need not be described.
    bool IsWatching() const;
    /// For services: records the call, waits as long as it is to wait, and tells how it is to fail, if at all.
    std::optional<Fault> Admit(const ReceivedCall& call, const std::function<bool()>& isAbandoned);

private:
    bool IsHeld(const ReceivedCall& call) const;
    bool IsDelayed(const ReceivedCall& call) const;
    std::optional<Fault> TakeFault(const ReceivedCall& call);

    mutable std::mutex m_Mutex;
    std::condition_variable m_Restored;
    bool m_IsRecording = false;
    std::vector<ReceivedCall> m_Received;
    std::vector<std::pair<std::string, Fault>> m_Faults;
    std::vector<std::pair<std::string, std::chrono::milliseconds>> m_Delays;
    std::vector<std::string> m_Holds;
    int m_HeldCount = 0;
};

} // namespace Quarn
