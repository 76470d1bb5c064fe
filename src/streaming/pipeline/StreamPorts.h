/*
 * Gives names to the port and parameter types through which nodes exchange items and services.
 * Each item type has an input and an output alias over the same `SyncedData`, and that shared type
 * is what lets `TryConnect` join them. A `SyncMeshOutput` therefore connects to a `SyncMeshInput`
 * but is refused by a `MeshInput`. The cache and update parameters instead bind to a node that
 * implements the named interface.
 */
#pragma once

#include "core/Handle.h"
#include "streaming/pipeline/Caches.h"
#include "streaming/pipeline/Ports.h"
#include "streaming/pipeline/StreamRecords.h"

#include <memory>

// The kinds of port that the nodes declare.

namespace Quarn {

// Declarations are enough for the aliases. Code that creates an `UpdateDelegateParam` needs the
// full class, since `TryBind` casts to it with dynamic_cast.
class IUpdateDelegate;
class SceneObject;
struct SyncMaterial;
struct SyncMesh;
struct SyncTexture;

using StreamAssetInput = DataInput<StreamAsset>;
using StreamAssetOutput = DataOutput<StreamAsset>;
using StreamInstanceInput = DataInput<StreamInstance>;
using StreamInstanceOutput = DataOutput<StreamInstance>;
using StreamInstanceDataInput = DataInput<StreamInstanceData>;
using StreamInstanceDataOutput = DataOutput<StreamInstanceData>;

using SyncMeshInput = DataInput<std::shared_ptr<const SyncMesh>>;
using SyncMeshOutput = DataOutput<std::shared_ptr<const SyncMesh>>;
using SyncMaterialInput = DataInput<std::shared_ptr<const SyncMaterial>>;
using SyncMaterialOutput = DataOutput<std::shared_ptr<const SyncMaterial>>;
using SyncTextureInput = DataInput<std::shared_ptr<const SyncTexture>>;
using SyncTextureOutput = DataOutput<std::shared_ptr<const SyncTexture>>;

using MeshInput = DataInput<std::shared_ptr<Mesh>>;
using MeshOutput = DataOutput<std::shared_ptr<Mesh>>;
using MaterialInput = DataInput<std::shared_ptr<Material>>;
using MaterialOutput = DataOutput<std::shared_ptr<Material>>;
using TextureInput = DataInput<std::shared_ptr<Texture>>;
using TextureOutput = DataOutput<std::shared_ptr<Texture>>;
using SceneObjectInput = DataInput<Handle<SceneObject>>;
using SceneObjectOutput = DataOutput<Handle<SceneObject>>;
using SeenObjectInput = DataInput<SeenObject>;
using SeenObjectOutput = DataOutput<SeenObject>;

using HashCacheParam = Param<IHashProvider>;
using TextureCacheParam = Param<ITextureCache>;
using MeshCacheParam = Param<IMeshCache>;
using MaterialCacheParam = Param<IMaterialCache>;
using UpdateDelegateParam = Param<IUpdateDelegate>;

} // namespace Quarn
