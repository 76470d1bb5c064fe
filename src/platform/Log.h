#pragma once

#include "core/Subscription.h"

#include <fmt/core.h>

#include <exception>
#include <filesystem>
#include <string_view>

/// The program's log, safe on any thread. Lines go to standard error. Secrets never go here.
namespace Quarn::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view line);

/// Lines below the level are not printed; listeners still hear them. It starts at `Info`.
void SetPrintLevel(Level level);

/// Prints to this file as well, keeping the previous run's beside it. A file that cannot be opened is logged.
void PrintToFile(const std::filesystem::path& file);

/// Hears every line, on the thread that wrote it.
Subscription Listen(std::function<void(Level, std::string_view)> listener);

/// An error line with the messages of the error and its causes.
void Exception(std::string_view context, const std::exception_ptr& error = std::current_exception());

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Begins the line that `Guarded` writes.
inline constexpr std::string_view k_UnhandledException = "Unhandled exception";

/// Runs a callback on behalf of the frame loop: an exception that leaves it is logged, and the loop goes on.
template <class Callback>
void Guarded(Callback&& callback) {
    try {
        callback();
    } catch (...) {
        Exception(k_UnhandledException);
    }
}

} // namespace Quarn::Log
