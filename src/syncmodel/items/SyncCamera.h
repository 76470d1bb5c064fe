#pragma once

#include <string>

namespace Morvane {
class CameraData;
}

namespace Quarn {

/// A point of view saved in the authoring tool.
struct SyncCamera {
    std::string Name;
    float Aspect = 0;
    bool Orthographic = false;
    float Size = 0;
    float Near = 0;
    float Far = 0;
    float Fov = 0;
    float Left = 0;
    float Right = 0;
    float Bottom = 0;
    float Top = 0;

    static SyncCamera FromData(const Morvane::CameraData& data);
    Morvane::CameraData ToData() const;

    bool operator==(const SyncCamera&) const = default;
};

} // namespace Quarn
