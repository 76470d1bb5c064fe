#pragma once

#include "core/Geometry.h"
#include "project_writer/ProjectWriter.h"

namespace Quarn {

class SyncFeed;
struct SyncMesh;

/// Adds the six faces of a box to the mesh, as a sub-mesh of their own, with normals and texture coordinates.
void AddBoxFaces(SyncMesh& mesh, const Bounds& box);

/// A project that a test builds, and edits while it is being served.
class TestProject : public ProjectWriter {
public:
    TestProject(std::filesystem::path folder, const std::string& projectId, std::string name, SyncFeed& feed);

    /// Puts an instance of a white cube of one metre, centred on `position`, with what it needs: the object, the mesh
    /// and the material, all with the id "box".
    TestProject& PutBox(const std::string& sourceId, const std::string& instanceId, const Vec3& position = Vec3(0));

    /// When this returns, the server gives the new manifests and has queued a notice of them on every open stream.
    void Publish(DateTime time = DateTime::FromCivil({2021, 6, 1}));

private:
    SyncFeed& m_Feed;
};

} // namespace Quarn
