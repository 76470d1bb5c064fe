#pragma once

#include "streaming/import/RuntimeImporter.h"
#include "streaming/nodes/converters/MemoryTrackerCacheCreatedEvent.h"
#include "streaming/pipeline/StreamPorts.h"

#include <memory>
#include <optional>

namespace Quarn {

class EventHub;

/// Turns model items into engine resources, and keeps those in a cache of the memory tracker while the pipeline runs.
/// A changed item is imported into the resource that exists, so whatever shows it follows.
template <class Model, class Asset>
class SyncModelConverter final : public IMorvaneNodeProcessor {
public:
    using Importer = RuntimeImporter<Model, Asset>;

    SyncModelConverter(EventHub& hub, MemoryTracker& memoryTracker, std::unique_ptr<const Importer> importer,
                       DataOutput<std::shared_ptr<Asset>>& output)
        : m_Hub(hub), m_MemTracker(memoryTracker), m_Importer(std::move(importer)), m_Output(output) {}

    void OnPipelineInitialized() override;
    void OnPipelineShutdown() override;

    /// Throws for an item that cannot be imported. Removals are ignored: resources leave through the memory tracker.
    void OnStreamEvent(const typename Importer::Synced& synced, StreamEvent event);
    /// None, with a warning, for an item that has not been converted.
    std::shared_ptr<Asset> GetFromCache(const StreamKey& key) const;

private:
    std::shared_ptr<Asset> Find(const StreamKey& key) const;

    EventHub& m_Hub;
    MemoryTracker& m_MemTracker;
    std::unique_ptr<const Importer> m_Importer;
    DataOutput<std::shared_ptr<Asset>>& m_Output;
    std::optional<ConverterCacheHandle<Asset>> m_ObjectHandle;
};

using MeshConverter = SyncModelConverter<SyncMesh, Mesh>;
using TextureConverter = SyncModelConverter<SyncTexture, Texture>;
using MaterialConverter = SyncModelConverter<SyncMaterial, Material>;

} // namespace Quarn
