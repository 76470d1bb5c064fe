/*
 * Converts a material between its message and the struct. Reading demands the three colours, takes
 * numbers as they come and keeps track of which maps the message really has. Writing mirrors this:
 * ids, colours and numbers are set every time, a map only when it is present, so that absence
 * survives a round trip. A new field has to be added to both directions.
 */
#include "syncmodel/items/SyncMaterial.h"

#include "syncmodel/items/DataUtils.h"

#include "Material.pb.h"

namespace Quarn {

SyncMaterial SyncMaterial::FromData(const Morvane::MaterialData& data) {
    // Checked before anything is built. An unset colour would otherwise read as four zeros, which
    // is neither of the defaults, `White` and `Black`.
    DataUtils::Require(data.has_tint(), "MaterialData.tint");
    DataUtils::Require(data.has_albedocolor(), "MaterialData.albedoColor");
    DataUtils::Require(data.has_emission(), "MaterialData.emission");
    // Needs the presence flag beside the value, because the getter of an unset message field
    // returns a default message that could pass for a real map.
    const auto readMap = DataUtils::OptionalFromData<SyncMap, Morvane::MapData>;

    SyncMaterial material(SyncId::FromData(data.id()), data.name());
    material.Tint = SyncColor::FromData(data.tint());
    material.AlbedoColor = SyncColor::FromData(data.albedocolor());
    // Assigned even when the message lacks the map: the member starts out as `SyncMap::Empty()`,
    // so skipping the assignment would leave a map where there was none.
    material.AlbedoMap = readMap(data.has_albedomap(), data.albedomap());
    material.AlbedoFade = data.albedofade();
    material.Alpha = data.alpha();
    material.AlphaMap = readMap(data.has_alphamap(), data.alphamap());
    material.NormalMap = readMap(data.has_normalmap(), data.normalmap());
    material.NormalScale = data.normalscale();
    material.CutoutMap = readMap(data.has_cutoutmap(), data.cutoutmap());
    material.CutoutThreshold = data.cutoutthreshold();
    material.Glossiness = data.glossiness();
    material.GlossinessMap = readMap(data.has_glossinessmap(), data.glossinessmap());
    material.Metallic = data.metallic();
    material.MetallicMap = readMap(data.has_metallicmap(), data.metallicmap());
    material.Emission = SyncColor::FromData(data.emission());
    material.EmissionTemperature = data.emissiontemperature();
    material.EmissionMap = readMap(data.has_emissionmap(), data.emissionmap());
    material.IsDoubleSided = data.isdoublesided();
    return material;
}

Morvane::MaterialData SyncMaterial::ToData() const {
    Morvane::MaterialData data;
    *data.mutable_id() = Id.ToData();
    data.set_name(Name);
    *data.mutable_tint() = Tint.ToData();
    *data.mutable_albedocolor() = AlbedoColor.ToData();
    data.set_albedofade(AlbedoFade);
    data.set_alpha(Alpha);
    data.set_normalscale(NormalScale);
    data.set_cutoutthreshold(CutoutThreshold);
    data.set_glossiness(Glossiness);
    data.set_metallic(Metallic);
    *data.mutable_emission() = Emission.ToData();
    data.set_emissiontemperature(EmissionTemperature);
    data.set_isdoublesided(IsDoubleSided);

    // Merely calling a `mutable_` accessor marks the field as set, hence the test before each one.
    // A default-built material writes all seven maps, each of them empty, while one read from a
    // message without maps writes none.
    if (AlbedoMap)
        *data.mutable_albedomap() = AlbedoMap->ToData();
    if (AlphaMap)
        *data.mutable_alphamap() = AlphaMap->ToData();
    if (NormalMap)
        *data.mutable_normalmap() = NormalMap->ToData();
    if (CutoutMap)
        *data.mutable_cutoutmap() = CutoutMap->ToData();
    if (GlossinessMap)
        *data.mutable_glossinessmap() = GlossinessMap->ToData();
    if (MetallicMap)
        *data.mutable_metallicmap() = MetallicMap->ToData();
    if (EmissionMap)
        *data.mutable_emissionmap() = EmissionMap->ToData();
    return data;
}

} // namespace Quarn
