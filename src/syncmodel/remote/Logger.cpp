/*
 * Passes log messages through a queue to the registered receivers. Log pushes a message and posts
 * Flush to the thread pool; the Flush that gets the lock first drains the queue, so a later one
 * may find nothing to do. The queue, the receivers and their mutex live in one state shared by the
 * whole process.
 */
#include "syncmodel/remote/Logger.h"

#include "core/ConcurrentQueue.h"
#include "core/ThreadPool.h"
#include "platform/Log.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Quarn {

namespace {

struct Message {
    Logger::Level level;
    std::string text;
};

struct LoggerState {
    ConcurrentQueue<Message> waiting;
    /// Guards the list, and is held while a receiver runs.
    std::mutex lock;
    // Not owned: a receiver must stay alive until RemoveReceiver has returned.
    std::vector<ILogReceiver*> receivers;
};

LoggerState& State() {
    // Never destroyed: a worker may still be delivering while the process exits.
    static auto& s_State = *new LoggerState;
    return s_State;
}

void SendToReceivers(const std::vector<ILogReceiver*>& receivers, const Message& message) {
    try {
        for (auto* receiver : receivers)
            receiver->LogReceived(message.level, message.text);
    } catch (...) {
        // Ends the exception here, so that Flush goes on with the next message. Reporting it
        // through Logger would queue another message for the same receivers.
        Quarn::Log::Exception("A log receiver failed");
    }
}

} // namespace

void Logger::AddReceiver(ILogReceiver& receiver) {
    const std::lock_guard guard(State().lock);
    State().receivers.push_back(&receiver);
}

void Logger::RemoveReceiver(ILogReceiver& receiver) {
    // Must run before the lock is taken, because Flush locks the same mutex and it is not
    // recursive.
    Flush();
    const std::lock_guard guard(State().lock);
    auto& receivers = State().receivers;
    if (const auto found = std::ranges::find(receivers, &receiver); found != receivers.end())
        receivers.erase(found);
}

void Logger::Log(Level level, std::string message) {
    if (level < minLevel)
        return;
    State().waiting.Push({level, std::move(message)});
    ThreadPool::Post(Flush);
}

void Logger::Flush() {
    auto& state = State();
    // Locked before the first pop: two threads that popped side by side could deliver their
    // messages in the wrong order.
    const std::lock_guard guard(state.lock);
    while (const auto message = state.waiting.TryPop())
        SendToReceivers(state.receivers, *message);
}

} // namespace Quarn
