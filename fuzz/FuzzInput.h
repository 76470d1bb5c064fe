#pragma once

#include "platform/Log.h"

#include <google/protobuf/stubs/logging.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

// What the fuzz targets share. A target rejects nothing: anything that it cannot use must end in an exception that
// the product already catches, and anything else is a finding.
namespace Quarn::Fuzz {

/// Keeps the logs of bad input from slowing every run down. Errors still show.
inline const bool k_Quiet = [] {
    google::protobuf::SetLogHandler(nullptr);
    Log::SetPrintLevel(Log::Level::Error);
    return true;
}();

/// A folder of this process's own, made once and left for the system to clear.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("morvane-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

/// Aborts, so that libFuzzer keeps the input, when a promise of the code under test is broken.
inline void Expect(bool condition, const char* promise) {
    if (!condition) {
        fprintf(stderr, "Broken promise: %s\n", promise);
        std::abort();
    }
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// An input of a target that reads several kinds: the first byte picks the kind, the rest is read as that kind.
struct KindedInput {
    std::uint8_t kind;
    std::string_view rest;
};

/// Nothing for an empty input, which picks no kind.
inline std::optional<KindedInput> ReadKind(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return std::nullopt;
    return KindedInput{data[0], AsText(data + 1, size - 1)};
}

} // namespace Quarn::Fuzz
