#pragma once

#include "local_services/projects/ProjectFolder.h"

#include <span>

namespace Morvane {
class ManifestData;
class ManifestDeltaResponse;
} // namespace Morvane

namespace Quarn {

/// What turns the client's revision into the last one: only the differences when the client's is among `revisions`,
/// else a reset.
Morvane::ManifestDeltaResponse MakeManifestDelta(std::span<const ProjectFolder::Revision> revisions,
                                                 const std::string& clientVersion);

/// A manifest as old servers send it: a map keyed "SyncMesh;12", with hashes as text.
Morvane::ManifestData MakeMapFormManifest(const SyncManifest& manifest);

} // namespace Quarn
