#pragma once

#include "core/Color.h"
#include "engine/ar/ARSession.h"
#include "engine/scene/Component.h"

namespace Quarn {

/// One flat thing of a simulated room: a rectangle of the given size around its pose, whose up faces into the room.
struct RoomSurface {
    std::string name;
    PlaneAlignment alignment = PlaneAlignment::HorizontalUp;
    Placement pose;
    Vec2 size{1};
    Color color{0.8f, 0.8f, 0.8f, 1};
};

/// An AR session without a device: a room of a floor, a table and two walls, drawn as the camera would see it, whose
/// surfaces are found one after another once detection runs. The device is where a script puts it; with the keys
/// W, A, S, D, Q and E it walks and rises, and with the right mouse button held it looks around.
class SimulatedRoom final : public Component, public ARSession {
public:
    struct Settings {
        std::vector<RoomSurface> surfaces = DefaultRoom();
        Placement devicePose{{0, 1.5f, -1.5f}, {1, 0, 0, 0}};
        /// Frames from resuming until tracking starts, and between two surfaces found.
        int framesToTrack = 3;
        int framesPerPlane = 2;
        float walkSpeed = 1;
        float lookSpeed = 0.2f;
        bool keyboardAndMouse = true;
    };

    /// Floor at y 0, a table top 0.75 high around (0, 0.75, 1), and walls at z 3 and x -2.5.
    static std::vector<RoomSurface> DefaultRoom();

    SimulatedRoom();
    explicit SimulatedRoom(Settings settings);

    void SetDevicePose(const Placement& pose) { m_Settings.devicePose = pose; }
    const Placement& DevicePose() const { return m_Settings.devicePose; }

    bool IsReady() const override { return m_Ready; }
    bool IsPaused() const override { return m_Paused; }
    void Pause() override;
    void Resume() override;
    void Reset() override;
    void SetPlaneDetection(bool enabled) override { m_PlaneDetection = enabled; }
    void SetPointDetection(bool enabled) override { m_PointDetection = enabled; }
    bool IsPlaneDetectionEnabled() const override { return m_PlaneDetection; }
    std::optional<Placement> CameraPose() const override;
    /// The room as the device's camera sees it, drawn over a dim picture of the space beyond.
    TexturePtr BackgroundImage() const override;
    std::vector<ARPlane> Planes() const override { return m_Found; }
    std::vector<Vec3> Points() const override;
    LayerMask PictureLayers() const override { return MaskOf(m_Layer); }
    void MatchView(float fieldOfView, IVec2 size) override;

private:
    void OnUpdate() override;
    void OnDisable() override;
    void Drive();
    void BuildRoom();
    ARPlane PlaneOf(size_t index) const;

    Settings m_Settings;
    TexturePtr m_Background;
    Handle<SceneObject> m_Room;
    Handle<class Camera> m_PictureCamera;
    Layer m_Layer = 0;
    std::vector<ARPlane> m_Found;
    bool m_Ready = false;
    bool m_Paused = true;
    bool m_PlaneDetection = false;
    bool m_PointDetection = false;
    int m_Frames = 0;
};

} // namespace Quarn
