#pragma once

#include "core/Math.h"
#include "syncmodel/keys/SyncId.h"

namespace Morvane {
class MapData;
}

namespace Quarn {

/// A texture and how it lies on a surface. A map without a texture id has no effect.
struct SyncMap {
    SyncId TextureId;
    Vec2 Offset{0};
    Vec2 Tiling{1};
    float Brightness = 1;
    bool Invert = false;
    float RotationDegrees = 0;

    static SyncMap Empty() { return {}; }

    static SyncMap FromData(const Morvane::MapData& data);
    Morvane::MapData ToData() const;

    /// Unlike plain floats, a brightness or rotation that is not a number equals itself.
    bool operator==(const SyncMap& other) const;
};

} // namespace Quarn
