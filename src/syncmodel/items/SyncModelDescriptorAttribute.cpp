/*
 * Answers how a kind of item is named, from one constant table that can be searched by kind, by
 * wire type or by the type name in a key. The look-ups return references into that table, which
 * stay valid for the whole run of the program.
 */
#include "syncmodel/items/SyncModelDescriptorAttribute.h"

#include "Id.pb.h"

#include <algorithm>
#include <stdexcept>

namespace Quarn {

namespace {

using Descriptor = SyncModelDescriptorAttribute;

/// In the order of `SyncModelKind`.
constexpr std::array<Descriptor, 6> k_Descriptors{{
    {SyncModelKind::Object, ".SyncObject", Morvane::OBJECT},
    {SyncModelKind::ObjectInstance, ".SyncInstance", Morvane::OBJECT_INSTANCE},
    {SyncModelKind::Prefab, ".SyncPrefab", std::nullopt},
    {SyncModelKind::Mesh, ".SyncMesh", Morvane::MESH},
    {SyncModelKind::Material, ".SyncMaterial", Morvane::MATERIAL},
    {SyncModelKind::Texture, ".SyncTexture", Morvane::TEXTURE},
}};

} // namespace

const Descriptor& Descriptor::FromSyncModelType(SyncModelKind kind) {
    // The kind is used directly as an index, so the table must keep the order of the enum. `at`
    // throws for a value beyond the last row, and a negative one becomes a huge index and throws
    // too.
    return k_Descriptors.at(static_cast<std::size_t>(kind));
}

const Descriptor& Descriptor::FromAssetType(Morvane::AssetType assetType) {
    // Wrapping the argument makes it comparable with `WireType`. The prefab row holds no value
    // there and so can never match.
    const auto found = std::ranges::find(k_Descriptors, std::optional(assetType), &Descriptor::WireType);
    if (found == k_Descriptors.end())
        throw std::out_of_range("Unknown asset type " + std::to_string(assetType));
    return *found;
}

const Descriptor& Descriptor::FromPersistentKey(const PersistentKey& key) {
    // Compares type names because a key carries no kind; the name has to equal exactly what
    // `GetTypeName` gives.
    const auto found = std::ranges::find_if(k_Descriptors, [&](const Descriptor& descriptor) {
        return GetTypeName(descriptor.SyncModelType) == key.TypeName;
    });
    if (found == k_Descriptors.end())
        throw std::out_of_range("Unsupported ISyncModel Type: '" + key.TypeName.str() + "'");
    return *found;
}

Morvane::AssetType Descriptor::AssetTypeEnum() const {
    if (!WireType)
        throw std::domain_error(std::string(GetTypeName(SyncModelType)) + " has no asset type");
    return *WireType;
}

} // namespace Quarn
