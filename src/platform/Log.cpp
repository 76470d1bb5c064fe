/*
 * Passes each line to one spdlog logger and then to the listeners. A single Output, built on first
 * use, holds both; it starts with standard error, and PrintToFile can add a file to it.
 */
#include "platform/Log.h"

#include "core/Errors.h"
#include "core/Event.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <array>

namespace Quarn::Log {
namespace {

constexpr const char* k_Pattern = "%H:%M:%S.%e %^%-7l%$ %v";
constexpr size_t k_LargestFile = size_t{8} << 20;

// `sinks` stands before `logger` because members are initialised in order and the logger is built
// from it.
struct Output {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks = std::make_shared<spdlog::sinks::dist_sink_mt>();
    spdlog::logger logger{"", sinks};
    ConcurrentEvent<Level, std::string_view> written;

    Output() {
        Add(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        logger.flush_on(spdlog::level::debug);
    }

    void Add(const spdlog::sink_ptr& sink) const {
        // The pattern is set first, so that no line reaches the sink in its default format.
        sink->set_pattern(k_Pattern);
        sinks->add_sink(sink);
    }
};

/// Never destroyed: background work may still log while the process exits.
Output& TheOutput() {
    static auto* const s_Output = new Output;
    return *s_Output;
}

// The array follows the order of Level, whose value is the index: Warning is 2 and gives warn.
spdlog::level::level_enum ToSpdlog(Level level) {
    constexpr std::array k_Levels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return k_Levels[static_cast<size_t>(level)];
}

} // namespace

void Write(Level level, std::string_view line) {
    TheOutput().logger.log(ToSpdlog(level), spdlog::string_view_t(line));
    TheOutput().written.Raise(level, line);
}

void SetPrintLevel(Level level) {
    TheOutput().logger.set_level(ToSpdlog(level));
}

void PrintToFile(const std::filesystem::path& file) {
    try {
        // Rotates at 8 MiB and on opening, keeping one older file. A file that cannot be opened
        // throws before Add runs, so the sinks stay as they were.
        TheOutput().Add(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), k_LargestFile, 1, true));
    } catch (const spdlog::spdlog_ex& error) {
        Warning("The log is not kept in a file: {}", error.what());
    }
}

Subscription Listen(std::function<void(Level, std::string_view)> listener) {
    return TheOutput().written.Subscribe(std::move(listener));
}

void Exception(std::string_view context, const std::exception_ptr& error) {
    Error("{}: {}", context, DescribeError(error));
}

} // namespace Quarn::Log
