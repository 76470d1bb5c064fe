#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Quarn {

/// The kinds of item that are fetched and stored on their own.
enum class SyncModelKind { Object, ObjectInstance, Prefab, Mesh, Material, Texture };

/// The name by which keys call a kind. Servers and peers use it too.
constexpr std::string_view GetTypeName(SyncModelKind kind) {
    constexpr std::array<std::string_view, 6> k_Names{"SyncObject", "SyncObjectInstance", "SyncPrefab",
                                                      "SyncMesh",   "SyncMaterial",       "SyncTexture"};
    return k_Names[static_cast<std::size_t>(kind)];
}

} // namespace Quarn
