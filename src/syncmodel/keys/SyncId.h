#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Morvane {
class IdData;
}

namespace Quarn {

/// The id of a model item within its source. The empty id refers to nothing.
struct SyncId {
    static const SyncId None;

    std::string Value;

    SyncId() = default;
    SyncId(std::string value) : Value(std::move(value)) {}
    SyncId(const char* value) : Value(value) {}

    static SyncId FromData(const Morvane::IdData& data);
    Morvane::IdData ToData() const;

    bool IsNone() const { return Value.empty(); }

    auto operator<=>(const SyncId&) const = default;
};

inline const SyncId SyncId::None{};

} // namespace Quarn

template <>
struct std::hash<Quarn::SyncId> {
    std::size_t operator()(const Quarn::SyncId& id) const { return std::hash<std::string>{}(id.Value); }
};
