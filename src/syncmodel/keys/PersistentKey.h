#pragma once

#include "core/Hash.h"
#include "syncmodel/keys/SyncId.h"
#include "syncmodel/keys/SyncModelKind.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Morvane {
class AssetKeyData;
}

namespace Quarn {

/// Names one item within its source. The key stays the same while the item's content, and so its hash, changes.
struct PersistentKey {
    static const PersistentKey Invalid;

    std::string TypeName;
    std::string Name;

    PersistentKey() = default;
    PersistentKey(std::string typeName, std::string name) : TypeName(std::move(typeName)), Name(std::move(name)) {}
    PersistentKey(SyncModelKind kind, std::string name) : TypeName(GetTypeName(kind)), Name(std::move(name)) {}

    template <class Model>
    static PersistentKey GetKey(SyncId id) {
        return {Model::k_Kind, std::move(id.Value)};
    }

    /// Reads "TypeName;Name", the form of old manifests. Whatever follows a second semicolon is dropped.
    /// Throws std::invalid_argument when there is no semicolon.
    static PersistentKey Decode(std::string_view text);

    /// Throws for a key without an id or of an unknown asset type.
    static PersistentKey FromData(const Morvane::AssetKeyData& data);
    /// Throws for a prefab's key, which has no wire form.
    Morvane::AssetKeyData ToData() const;

    template <class Model>
    bool IsKeyFor() const {
        return TypeName == GetTypeName(Model::k_Kind);
    }

    /// "<[SyncMesh][12]>".
    std::string ToString() const;

    auto operator<=>(const PersistentKey&) const = default; // NOLINT(modernize-use-nullptr)
};

inline const PersistentKey PersistentKey::Invalid{};

} // namespace Quarn

template <>
struct std::hash<Quarn::PersistentKey> {
    std::size_t operator()(const Quarn::PersistentKey& key) const { return Quarn::HashOf(key.TypeName, key.Name); }
};
