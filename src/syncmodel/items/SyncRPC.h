#pragma once

#include <string>

namespace Morvane {
class RPCData;
}

namespace Quarn {

/// Marks an object as a stand-in for ready-made content, such as a tree or a person, of this name.
struct SyncRPC {
    std::string Name;

    static SyncRPC FromData(const Morvane::RPCData& data);
    Morvane::RPCData ToData() const;

    bool operator==(const SyncRPC&) const = default;
};

} // namespace Quarn
