#pragma once

#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/items/SyncColor.h"
#include "syncmodel/items/SyncMap.h"
#include "syncmodel/keys/SyncId.h"

#include <optional>
#include <string>
#include <utility>

namespace Morvane {
class MaterialData;
}

namespace Quarn {

/// The look of a surface.
struct SyncMaterial final : ISyncModel {
    static constexpr SyncModelKind k_Kind = SyncModelKind::Material;

    SyncId Id;
    std::string Name;
    SyncColor Tint = SyncColor::White;
    SyncColor AlbedoColor = SyncColor::White;
    std::optional<SyncMap> AlbedoMap = SyncMap::Empty();
    float AlbedoFade = 1;
    float Alpha = 1;
    std::optional<SyncMap> AlphaMap = SyncMap::Empty();
    std::optional<SyncMap> NormalMap = SyncMap::Empty();
    float NormalScale = 1;
    std::optional<SyncMap> CutoutMap = SyncMap::Empty();
    float CutoutThreshold = 1;
    float Glossiness = 0.5f;
    std::optional<SyncMap> GlossinessMap = SyncMap::Empty();
    float Metallic = 0;
    std::optional<SyncMap> MetallicMap = SyncMap::Empty();
    SyncColor Emission = SyncColor::Black;
    float EmissionTemperature = 0;
    std::optional<SyncMap> EmissionMap = SyncMap::Empty();
    bool IsDoubleSided = false;

    SyncMaterial() = default;
    SyncMaterial(SyncId id, std::string name) : Id(std::move(id)), Name(std::move(name)) {}

    /// Takes the message as it is: a map that it lacks is absent and a number that it lacks is 0, whatever the
    /// defaults above say. Throws when one of the three colours is missing.
    static SyncMaterial FromData(const Morvane::MaterialData& data);
    Morvane::MaterialData ToData() const;

    SyncModelKind Kind() const override { return k_Kind; }

    bool operator==(const SyncMaterial&) const = default;
};

} // namespace Quarn
