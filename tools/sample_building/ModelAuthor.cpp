/*
 * Writes elements through the ProjectWriter as meshes, objects, materials and instances, and keeps
 * running totals. Add and Place both use Define, which writes the geometry, and then PutInstance,
 * which writes one positioned copy; Place skips Define for a family it has seen. The instance
 * count in m_Facts also supplies the next ID and mark, so it advances only at the end of
 * PutInstance. Building, origin and level apply as they stand at each call, so they have to be set
 * beforehand.
 */
#include "sample_building/ModelAuthor.h"

#include "syncmodel/items/DataUtils.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <Object.pb.h>
#include <fmt/core.h>

namespace Quarn::Sample {
namespace {

constexpr int k_FirstElementId = 100'000;

std::string SourceOf(const Kind& kind) {
    return kind.discipline == Discipline::Services ? "services" : "architecture";
}

std::string Millimetres(float metres) {
    return fmt::format("{} mm", RoundToInt(metres * 1000));
}

} // namespace

void ModelAuthor::SetBuilding(std::string name, const Vec3& origin) {
    m_Building = std::move(name);
    m_Origin = origin;
}

void ModelAuthor::Add(const Kind& kind, Solid solid) {
    const Vec3 center = solid.GetBounds().Center();
    // The mesh is centred on its own origin and the instance carries the offset, so the element
    // still ends up where it was drawn.
    solid.Translate(-center);
    // This family lives only for the call, so it must stay out of m_Definitions, which is keyed by
    // address. Object and instance get the same number, as the count has not moved yet.
    const Family unique{kind, std::move(solid)};
    ++m_Facts.instancesWithOwnMesh;
    PutInstance(unique, Define(unique, std::to_string(k_FirstElementId + m_Facts.instances)), {m_Origin + center});
}

void ModelAuthor::Place(const Family& family, const Vec3& position, float yaw, const Vec3& scale) {
    // The first placement writes the object with the family's name as its ID, so families placed
    // here need different names to get different IDs.
    const auto [entry, isNew] = m_Definitions.try_emplace(&family);
    if (isNew)
        entry->second = Define(family, family.kind.family);
    PutInstance(family, entry->second, {m_Origin + position, AngleAxis(yaw, k_Up), scale});
}

ModelAuthor::Definition ModelAuthor::Define(const Family& family, const std::string& id) {
    const std::string source = SourceOf(family.kind);
    Definition definition{id, family.solid.GetBounds(), family.solid.TriangleCount()};
    SyncObject object(id, family.kind.family);
    AttachMesh(object, family.solid, source);
    for (const Family::Child& part : family.children) {
        SyncObject& child = object.Children.emplace_back(id + " " + part.name, part.name);
        child.Transform.Position = part.position;
        child.Light = part.light;
        if (!part.solid)
            continue;
        AttachMesh(child, *part.solid, source);
        definition.bounds.Include(part.solid->GetBounds().Transformed(Placement{part.position}.ToMatrix()));
        definition.triangles += part.solid->TriangleCount();
    }
    // Written last, once the children and the material IDs are in place.
    m_Writer.Put(source, object);
    return definition;
}

void ModelAuthor::AttachMesh(SyncObject& object, const Solid& solid, const std::string& source) {
    SyncMesh mesh = solid.Mesh();
    mesh.Id = object.MeshId = object.Id;
    mesh.Name = object.Name;
    m_Writer.Put(source, mesh);

    for (const Finish finish : solid.Finishes()) {
        object.MaterialIds.emplace_back(NameOf(finish));
        // The source is part of the key, since a finish used by both architecture and services has
        // to be written to each.
        if (!m_WrittenFinishes.emplace(source, finish).second)
            continue;
        const FinishItems items = MakeFinish(finish);
        m_Writer.Put(source, items.material);
        for (const SyncTexture& texture : items.textures)
            m_Writer.Put(source, texture);
    }
}

void ModelAuthor::PutInstance(const Family& family, const Definition& definition, const Placement& placement) {
    const std::string id = std::to_string(k_FirstElementId + m_Facts.instances);
    SyncObjectInstance instance(id, fmt::format("{} [{}]", family.kind.family, id));
    instance.ObjectId = definition.objectId;
    instance.Transform = {placement.position, placement.rotation, placement.scale};
    // A mirrored placement has a negative scale, hence the absolute value. The yaw is left out, so
    // the sizes follow the element's own axes.
    instance.Metadata = Describe(family, definition.bounds.Size() * glm::abs(placement.scale));

    // Exporters give scaled and mirrored placements as matrices.
    const Mat4 matrix = placement.ToMatrix();
    Morvane::ObjectDataInstance data = instance.ToData();
    if (placement.scale != Vec3(1)) {
        Morvane::MatrixData& columns = *data.mutable_transform()->mutable_matrix();
        *columns.mutable_c0() = DataUtils::ToData(matrix[0]);
        *columns.mutable_c1() = DataUtils::ToData(matrix[1]);
        *columns.mutable_c2() = DataUtils::ToData(matrix[2]);
        *columns.mutable_c3() = DataUtils::ToData(matrix[3]);
    }
    const Bounds bounds = definition.bounds.Transformed(matrix);
    m_Writer.PutData(SourceOf(family.kind), PersistentKey::GetKey<SyncObjectInstance>(id), std::move(data),
                     {bounds.min, bounds.max});

    // The first instance replaces the initial bounds, which would otherwise be merged into the
    // result.
    if (m_Facts.instances++ == 0)
        m_Facts.bounds = bounds;
    m_Facts.bounds.Include(bounds);
    m_Facts.triangles += definition.triangles;
}

SyncMetadata ModelAuthor::Describe(const Family& family, const Vec3& size) const {
    const auto shown = [](const char* group, std::string value) {
        return SyncParameter{std::move(value), group, true};
    };
    return {{
        {"Category", shown("Identity Data", family.kind.category)},
        {"Family", shown("Identity Data", family.kind.family)},
        {"Document",
         shown("Identity Data", family.kind.discipline == Discipline::Services ? "Building Services" : "Architecture")},
        {"Mark", shown("Identity Data", fmt::format("{}-{:04}", family.kind.category[0], m_Facts.instances + 1))},
        {"Building", shown("Location", m_Building)},
        {"Level", shown("Location", m_Level)},
        {"Material", shown("Materials and Finishes", NameOf(family.solid.Finishes().front()))},
        {"Length", shown("Dimensions", Millimetres(std::max(size.x, size.z)))},
        {"Width", shown("Dimensions", Millimetres(std::min(size.x, size.z)))},
        {"Height", shown("Dimensions", Millimetres(size.y))},
    }};
}

} // namespace Quarn::Sample
