/*
 * Converts a texture map between its message and the struct, and defines when two maps are equal.
 * Materials hold their maps by value, so their own comparison goes through the operator here.
 */
#include "syncmodel/items/SyncMap.h"

#include "syncmodel/items/DataUtils.h"

#include "Material.pb.h"

#include <cmath>

namespace Quarn {

namespace {

// The `==` test covers ordinary numbers; the second half is needed because NaN never equals
// itself, which would make a map differ from its own copy.
bool IsSame(float left, float right) {
    return left == right || (std::isnan(left) && std::isnan(right));
}

} // namespace

SyncMap SyncMap::FromData(const Morvane::MapData& data) {
    // An unset sub-message would read as zeros, which for tiling means 0 and not the struct's
    // default of 1, so absence is refused instead.
    DataUtils::Require(data.has_offset(), "MapData.offset");
    DataUtils::Require(data.has_tiling(), "MapData.tiling");
    return {.TextureId = SyncId::FromData(data.textureid()),
            .Offset = DataUtils::FromData(data.offset()),
            .Tiling = DataUtils::FromData(data.tiling()),
            .Brightness = data.brightness(),
            .Invert = data.invert(),
            .RotationDegrees = data.rotationdegrees()};
}

Morvane::MapData SyncMap::ToData() const {
    Morvane::MapData data;
    *data.mutable_textureid() = TextureId.ToData();
    *data.mutable_offset() = DataUtils::ToData(Offset);
    *data.mutable_tiling() = DataUtils::ToData(Tiling);
    data.set_brightness(Brightness);
    data.set_invert(Invert);
    data.set_rotationdegrees(RotationDegrees);
    return data;
}

bool SyncMap::operator==(const SyncMap& other) const {
    return TextureId == other.TextureId && Offset == other.Offset && Tiling == other.Tiling &&
           IsSame(Brightness, other.Brightness) && Invert == other.Invert &&
           IsSame(RotationDegrees, other.RotationDegrees);
}

} // namespace Quarn
