#pragma once

#include <string>

namespace Quarn {

/// Info closes by itself, Debug and Instruction stay, and a Warning has a window of its own.
enum class StatusMessageType { Debug, Info, Instruction, Warning };

struct StatusMessageData {
    StatusMessageType type = StatusMessageType::Info;
    std::string text;

    bool operator==(const StatusMessageData&) const = default;
};

} // namespace Quarn
