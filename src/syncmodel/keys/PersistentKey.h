#pragma once

#include "core/Hash.h"
#include "syncmodel/keys/SyncId.h"
#include "syncmodel/keys/SyncModelKind.h"

#include <compare>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Morvane {
class AssetKeyData;
}

namespace Quarn {

/// The type name of a key. A model's hundreds of thousands of keys share the six kinds' names, so a key holds one of
/// those without a copy; any other name is kept as given, shared by the copies of its key.
class KeyTypeName {
public:
    KeyTypeName() : KeyTypeName(std::string_view{}) {}
    KeyTypeName(std::string_view name);
    KeyTypeName(const std::string& name) : KeyTypeName(std::string_view{name}) {}
    KeyTypeName(const char* name) : KeyTypeName(std::string_view{name}) {}

    const std::string& str() const { return *m_Name; }
    operator const std::string&() const { return *m_Name; }
    operator std::string_view() const { return *m_Name; }
    bool empty() const { return m_Name->empty(); }

    friend bool operator==(const KeyTypeName& a, const KeyTypeName& b) {
        return a.m_Name == b.m_Name || *a.m_Name == *b.m_Name;
    }
    friend bool operator==(const KeyTypeName& a, std::string_view b) { return *a.m_Name == b; }
    friend std::strong_ordering operator<=>(const KeyTypeName& a, const KeyTypeName& b) {
        return a.m_Name == b.m_Name ? std::strong_ordering::equal : a.str() <=> b.str();
    }

private:
    /// Points at a name that lives as long as the program, or owns its own.
    std::shared_ptr<const std::string> m_Name;
};

/// Names one item within its source. The key stays the same while the item's content, and so its hash, changes.
struct PersistentKey {
    static const PersistentKey Invalid;

    KeyTypeName TypeName;
    std::string Name;

    PersistentKey() = default;
    PersistentKey(KeyTypeName typeName, std::string name) : TypeName(std::move(typeName)), Name(std::move(name)) {}
    PersistentKey(std::string_view typeName, std::string name) : TypeName(typeName), Name(std::move(name)) {}
    PersistentKey(const std::string& typeName, std::string name) : TypeName(typeName), Name(std::move(name)) {}
    PersistentKey(const char* typeName, std::string name) : TypeName(typeName), Name(std::move(name)) {}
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
struct std::hash<Quarn::KeyTypeName> {
    std::size_t operator()(const Quarn::KeyTypeName& name) const { return std::hash<std::string>{}(name.str()); }
};

template <>
struct std::hash<Quarn::PersistentKey> {
    std::size_t operator()(const Quarn::PersistentKey& key) const { return Quarn::HashOf(key.TypeName, key.Name); }
};
