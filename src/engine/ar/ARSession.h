#pragma once

#include "core/Event.h"
#include "core/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layers.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quarn {

/// Which way a detected plane faces.
enum class PlaneAlignment { HorizontalUp, HorizontalDown, Vertical };

/// A flat surface that the session found in the room. Its pose's up is the plane's normal, into the room; its
/// boundary lies in its own x-z plane, around its pose.
struct ARPlane {
    uint64_t id = 0;
    PlaneAlignment alignment = PlaneAlignment::HorizontalUp;
    Placement pose;
    std::vector<Vec2> boundary;

    Vec3 Normal() const { return pose.rotation * k_Up; }
    bool operator==(const ARPlane&) const = default;
};

/// What the AR session of a device gives the viewer: where the device is in the room, what its camera sees, and the
/// surfaces and points that it has found. Everything is in the session's space, which the viewer's world is.
class ARSession {
public:
    virtual ~ARSession() = default;

    /// Whether tracking has started, so that poses and planes mean something.
    virtual bool IsReady() const = 0;
    virtual bool IsPaused() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// Forgets every plane and point, and starts tracking anew.
    virtual void Reset() = 0;

    virtual void SetPlaneDetection(bool enabled) = 0;
    virtual void SetPointDetection(bool enabled) = 0;
    virtual bool IsPlaneDetectionEnabled() const = 0;

    /// The device's camera, while tracking.
    virtual std::optional<Placement> CameraPose() const = 0;
    /// What the device's camera sees, drawn behind the scene. None without one.
    virtual TexturePtr BackgroundImage() const = 0;
    virtual std::vector<ARPlane> Planes() const = 0;
    virtual std::vector<Vec3> Points() const = 0;

    /// The layers of what the session draws into its picture itself, which the viewer's camera leaves out.
    virtual LayerMask PictureLayers() const { return 0; }
    /// How the viewer's camera sees, so that a picture that the session draws matches it.
    virtual void MatchView(float /*fieldOfView*/, IVec2 /*size*/) {}

    Event<ARPlane> planeAdded;
    Event<ARPlane> planeChanged;
    Event<uint64_t> planeRemoved;
};

} // namespace Quarn
