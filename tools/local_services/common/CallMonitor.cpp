/*
 * Holds lists of method-name prefixes with the faults, delays and holds set for them, and takes
 * admitted calls past them under one mutex. Admit records the call, waits while a hold or delay
 * matches it, and then looks for a fault. The private matchers read the lists without locking, so
 * they may only be called with the mutex held. Restore empties the lists and wakes the waiting
 * calls, which then find nothing that matches.
 */
#include "local_services/common/CallMonitor.h"

#include "local_services/common/Loopback.h"

#include <algorithm>

namespace Quarn {

void CallMonitor::StartRecording() {
    const std::scoped_lock lock(m_Mutex);
    m_IsRecording = true;
}

std::vector<ReceivedCall> CallMonitor::Received(std::string_view method) const {
    const std::scoped_lock lock(m_Mutex);
    std::vector<ReceivedCall> calls;
    std::ranges::copy_if(m_Received, std::back_inserter(calls),
                         [&](const ReceivedCall& call) { return call.method.starts_with(method); });
    return calls;
}

int CallMonitor::Count(std::string_view method) const {
    return static_cast<int>(Received(method).size());
}

void CallMonitor::ForgetReceived() {
    const std::scoped_lock lock(m_Mutex);
    m_Received.clear();
}

void CallMonitor::Fail(std::string method, Fault fault) {
    const std::scoped_lock lock(m_Mutex);
    m_Faults.emplace_back(std::move(method), std::move(fault));
}

void CallMonitor::Delay(std::string method, std::chrono::milliseconds delay) {
    const std::scoped_lock lock(m_Mutex);
    m_Delays.emplace_back(std::move(method), delay);
}

void CallMonitor::Hold(std::string method) {
    const std::scoped_lock lock(m_Mutex);
    m_Holds.push_back(std::move(method));
}

int CallMonitor::HeldCount() const {
    const std::scoped_lock lock(m_Mutex);
    return m_HeldCount;
}

void CallMonitor::Restore() {
    const std::scoped_lock lock(m_Mutex);
    m_Faults.clear();
    m_Delays.clear();
    m_Holds.clear();
    m_Restored.notify_all();
}

bool CallMonitor::IsWatching() const {
    const std::scoped_lock lock(m_Mutex);
    return m_IsRecording || !m_Faults.empty() || !m_Delays.empty() || !m_Holds.empty();
}

std::optional<Fault> CallMonitor::Admit(const ReceivedCall& call, const std::function<bool()>& isAbandoned) {
    std::unique_lock lock(m_Mutex);
    if (m_IsRecording)
        m_Received.push_back(call);

    // Decided once, so that the decrement below matches this increment even if Restore clears the
    // holds in the meantime.
    const int held = IsHeld(call) ? 1 : 0;
    m_HeldCount += held;
    // The wait releases the mutex, so Restore and other calls can get in. Both conditions are
    // tested anew each round, and the timeout lets a delay run out and an abandoned caller be
    // noticed without a notification.
    while ((IsHeld(call) || IsDelayed(call)) && !isAbandoned())
        m_Restored.wait_for(lock, k_AbandonedCallPoll);
    m_HeldCount -= held;

    return TakeFault(call);
}

bool CallMonitor::IsHeld(const ReceivedCall& call) const {
    return std::ranges::any_of(m_Holds, [&](const std::string& method) { return call.method.starts_with(method); });
}

// Time counts from the call's own time stamp, not from its admission. Of several matching delays
// the longest decides: with 100 ms and 300 ms the call waits for 300.
bool CallMonitor::IsDelayed(const ReceivedCall& call) const {
    const auto waited = std::chrono::steady_clock::now() - call.time;
    return std::ranges::any_of(
        m_Delays, [&](const auto& delay) { return call.method.starts_with(delay.first) && waited < delay.second; });
}

// The first matching fault with uses left wins, in the order they were added. With times at 2, two
// calls fail and the third falls through to later entries; the spent entry stays listed, so
// IsWatching remains true until Restore.
std::optional<Fault> CallMonitor::TakeFault(const ReceivedCall& call) {
    for (auto& [method, fault] : m_Faults) {
        const bool isSelected =
            call.method.starts_with(method) && call.request.find(fault.requestContains) != std::string::npos;
        if (isSelected && fault.times > 0) {
            --fault.times;
            return fault;
        }
    }
    return std::nullopt;
}

} // namespace Quarn
