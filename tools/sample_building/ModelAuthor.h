#pragma once

#include "project_writer/ProjectWriter.h"
#include "sample_building/Family.h"
#include "sample_building/SampleBuilding.h"
#include "syncmodel/items/SyncObject.h"

#include <set>

namespace Quarn::Sample {

/// Turns elements into the items that an authoring tool would publish: meshes, objects, and instances with their
/// parameters, and each material and texture once per source.
class ModelAuthor {
public:
    explicit ModelAuthor(ProjectWriter& writer) : m_Writer(writer) {}

    /// What follows is placed relative to this point and filed under this building.
    void SetBuilding(std::string name, const Vec3& origin);
    void SetLevel(std::string name) { m_Level = std::move(name); }

    /// An element with a mesh of its own.
    void Add(const Kind& kind, Solid solid);
    /// One more instance of a family, which must outlive the author. A negative scale mirrors it.
    void Place(const Family& family, const Vec3& position, float yaw = 0, const Vec3& scale = Vec3(1));

    const SampleBuildingFacts& Facts() const { return m_Facts; }

private:
    struct Definition {
        SyncId objectId;
        Bounds bounds;
        size_t triangles = 0;
    };

    Definition Define(const Family& family, const std::string& id);
    void AttachMesh(SyncObject& object, const Solid& solid, const std::string& source);
    void PutInstance(const Family& family, const Definition& definition, const Placement& placement);
    SyncMetadata Describe(const Family& family, const Vec3& size) const;

    ProjectWriter& m_Writer;
    std::map<const Family*, Definition> m_Definitions;
    std::set<std::pair<std::string, Finish>> m_WrittenFinishes;
    std::string m_Building;
    std::string m_Level;
    Vec3 m_Origin{0};
    SampleBuildingFacts m_Facts;
};

} // namespace Quarn::Sample
