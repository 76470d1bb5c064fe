#pragma once

#include <string>

namespace Quarn {

class ILogReceiver;

/// The log of the service clients. Logging returns at once; the receivers hear of it on a worker thread, one message
/// at a time and in the order logged.
class Logger {
public:
    enum class Level { Debug, Info, Warn, Error, Fatal };

    static constexpr Level minLevel = Level::Debug;

    static void AddReceiver(ILogReceiver& receiver);
    /// The receiver first hears what is still waiting; once this returns it may be destroyed.
    static void RemoveReceiver(ILogReceiver& receiver);

    static void Log(Level level, std::string message);
    static void Info(std::string message) { Log(Level::Info, std::move(message)); }
    static void Warn(std::string message) { Log(Level::Warn, std::move(message)); }
    static void Error(std::string message) { Log(Level::Error, std::move(message)); }
    static void Fatal(std::string message) { Log(Level::Fatal, std::move(message)); }

    /// Delivers, on the calling thread, whatever is still waiting.
    static void Flush();
};

class ILogReceiver {
public:
    /// May log, but must not add or remove a receiver.
    virtual void LogReceived(Logger::Level level, const std::string& message) = 0;

protected:
    ~ILogReceiver() = default;
};

} // namespace Quarn
