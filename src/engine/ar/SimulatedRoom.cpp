/*
 * Plays an AR session from a list of rectangles, with frame counts in place of real tracking.
 * Construction builds the room on a layer of its own, with a second camera whose render target is
 * handed out as the background. Updates count frames, first until tracking starts and then towards
 * the next surface, which joins the found planes and is announced. The device pose, set by script
 * or by keys and mouse, leaves through CameraPose, and MatchView copies it to the picture camera,
 * so the picture follows the device only while MatchView keeps being called.
 */
#include "engine/ar/SimulatedRoom.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Quarn {
namespace {

Quat Facing(const Vec3& normal) {
    // The turn that takes up to the normal.
    const Vec3 n = Normalized(normal);
    // The cross product gives the axis and the dot product below the angle: (0, 0, -1) comes out
    // as 90 degrees about -x. Along the vertical the axis vanishes and could not be normalized, so
    // up gets no turn and down a half turn.
    const Vec3 axis = glm::cross(k_Up, n);
    if (glm::length(axis) < 1e-6f)
        return n.y > 0 ? Quat(1, 0, 0, 0) : glm::angleAxis(glm::pi<float>(), k_Right);
    return glm::angleAxis(std::acos(std::clamp(glm::dot(k_Up, n), -1.0f, 1.0f)), Normalized(axis));
}

/// A dim, warm picture with a vignette, as a phone's camera shows a room in lamp light.
TexturePtr CameraPicture() {
    constexpr int k_Size = 64;
    Image image(k_Size, k_Size);
    for (int y = 0; y < k_Size; ++y) {
        for (int x = 0; x < k_Size; ++x) {
            const Vec2 p = Vec2(x, y) / float(k_Size - 1) - 0.5f;
            // Each part of p runs from -0.5 to 0.5, so the light falls from about 1 in the middle
            // to 1 - 0.8 * 0.5 = 0.6 in the corners, where red becomes 0.46 * 0.6 * 255, cut to
            // 70.
            const float light = 1 - 0.8f * glm::dot(p, p);
            const auto channel = [&](float value) {
                return static_cast<uint8_t>(std::clamp(value * light, 0.0f, 1.0f) * 255);
            };
            image.At(x, y) = {channel(0.46f), channel(0.42f), channel(0.37f), 255};
        }
    }
    return std::make_shared<Texture>(std::move(image));
}

} // namespace

std::vector<RoomSurface> SimulatedRoom::DefaultRoom() {
    return {
        {"Floor", PlaneAlignment::HorizontalUp, {{0, 0, 0.25f}}, {5, 5.5f}, {0.55f, 0.47f, 0.38f, 1}},
        {"Table", PlaneAlignment::HorizontalUp, {{0, 0.75f, 1}}, {1.2f, 0.8f}, {0.35f, 0.24f, 0.16f, 1}},
        {"Wall North",
         PlaneAlignment::Vertical,
         {{0, 1.25f, 3}, Facing({0, 0, -1})},
         {5, 2.5f},
         {0.85f, 0.83f, 0.78f, 1}},
        {"Wall West",
         PlaneAlignment::Vertical,
         {{-2.5f, 1.25f, 0.25f}, Facing({1, 0, 0})},
         // Turned to face +x, the rectangle's x runs up the wall.
         {2.5f, 5.5f},
         {0.8f, 0.8f, 0.76f, 1}},
    };
}

SimulatedRoom::SimulatedRoom() : SimulatedRoom(Settings{}) {}

SimulatedRoom::SimulatedRoom(Settings settings) : m_Settings(std::move(settings)), m_Background(CameraPicture()) {
    BuildRoom();
}

void SimulatedRoom::BuildRoom() {
    SceneObject& room = Owner().CreateChild("Simulated Room");
    // The room is the camera's picture, drawn by a camera of its own behind the scene, so that the model stands in
    // front of it wherever it is, as it does before a real camera's picture.
    m_Layer = GetScene().LayerNamed("Simulated Room");
    Camera& picture = room.CreateChild("Device Picture").Add<Camera>();
    picture.layers = MaskOf(m_Layer);
    picture.backdrop = Backdrop::Image;
    picture.backdropImage = m_Background;
    // A first size only: MatchView swaps the target as soon as the view's size differs.
    picture.target = std::make_shared<RenderTarget>(640, 360);
    m_PictureCamera = picture;
    for (const RoomSurface& surface : m_Settings.surfaces) {
        SceneObject& object = room.CreateChild(surface.name);
        // A thin slab just behind the surface, so that the detected plane lies on it, and what the viewer draws on
        // the plane does not fight with the room for the same depth.
        const Vec3 behind{0, 0.02f / 2 + 0.005f, 0};
        // The slab's centre lies 0.015 behind the plane and half its thickness is 0.01, so its
        // front face ends 0.005 behind the plane.
        object.SetLocal({surface.pose.position - surface.pose.rotation * behind,
                         surface.pose.rotation,
                         {surface.size.x, 0.02f, surface.size.y}});
        MaterialPtr material = Material::Create("Unlit/Opaque");
        material->SetFloat("_Shading", 1);
        material->SetColor("_Color", surface.color);
        object.SetLayer(m_Layer);
        object.Add<MeshVisual>(Primitives::Cube(), material);
        // A raised level surface is a table: it stands on legs.
        if (surface.alignment != PlaneAlignment::HorizontalUp || surface.pose.position.y < 0.2f)
            continue;
        const float height = surface.pose.position.y;
        for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            SceneObject& leg = room.CreateChild(surface.name + " Leg");
            // Taking 0.06 off the half size keeps the 0.05 wide legs under the top: a table of 1.2
            // by 0.8 has them 0.54 and 0.34 from its middle.
            const Vec2 at = corner * (surface.size * 0.5f - 0.06f);
            leg.SetLocal({surface.pose.position + Vec3(at.x, -height / 2, at.y), {1, 0, 0, 0}, {0.05f, height, 0.05f}});
            leg.SetLayer(m_Layer);
            leg.Add<MeshVisual>(Primitives::Cube(), material);
        }
    }
    // Hidden to agree with m_Paused, which starts true; Resume shows it.
    room.SetActive(false);
    m_Room = &room;
}

ARPlane SimulatedRoom::PlaneOf(size_t index) const {
    const RoomSurface& surface = m_Settings.surfaces[index];
    const Vec2 half = surface.size * 0.5f;
    // The id is the index plus one, so a surface found again after Reset comes back under the same
    // id.
    return {index + 1,
            surface.alignment,
            {surface.pose.position, surface.pose.rotation, Vec3(1)},
            {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}}};
}

TexturePtr SimulatedRoom::BackgroundImage() const {
    return m_PictureCamera ? m_PictureCamera->target : m_Background;
}

void SimulatedRoom::MatchView(float fieldOfView, IVec2 size) {
    Camera* picture = m_PictureCamera.Get();
    if (!picture)
        return;
    picture->fieldOfView = fieldOfView;
    picture->Owner().SetPose(m_Settings.devicePose.position, m_Settings.devicePose.rotation);
    // A view without area still gets a target of one pixel a side. The target is made anew only
    // when the size changes, not on every call.
    size = glm::max(size, IVec2(1));
    if (!picture->target || IVec2(picture->target->Width(), picture->target->Height()) != size)
        picture->target = std::make_shared<RenderTarget>(size.x, size.y);
}

void SimulatedRoom::Pause() {
    m_Paused = true;
    if (m_Room)
        m_Room->SetActive(false);
}

void SimulatedRoom::Resume() {
    m_Paused = false;
    if (m_Room)
        m_Room->SetActive(true);
}

void SimulatedRoom::Reset() {
    // m_Found is emptied before the first event goes out, so a handler that asks for Planes gets
    // none.
    for (const ARPlane& plane : std::exchange(m_Found, {}))
        planeRemoved.Raise(plane.id);
    m_Ready = false;
    m_Frames = 0;
}

std::optional<Placement> SimulatedRoom::CameraPose() const {
    if (!m_Ready || m_Paused)
        return std::nullopt;
    return m_Settings.devicePose;
}

std::vector<Vec3> SimulatedRoom::Points() const {
    std::vector<Vec3> points;
    if (!m_PointDetection)
        return points;
    for (const ARPlane& plane : m_Found) {
        // One point halfway from the centre to each corner: the default floor's corner (2.5, 2.75)
        // gives (1.25, 0, 1.625) in the room.
        for (const Vec2& corner : plane.boundary)
            points.push_back(plane.pose.position + plane.pose.rotation * Vec3(corner.x * 0.5f, 0, corner.y * 0.5f));
    }
    return points;
}

void SimulatedRoom::OnUpdate() {
    if (m_Paused)
        return;
    ++m_Frames;
    // The counter starts over here, so that the wait for surfaces is measured from the start of
    // tracking.
    if (!m_Ready && m_Frames >= m_Settings.framesToTrack) {
        m_Ready = true;
        m_Frames = 0;
    }
    if (!m_Ready)
        return;
    if (m_Settings.keyboardAndMouse)
        Drive();
    // With 2 frames to a plane, the surfaces come when the counter reaches 2, 4, 6 and 8. It also
    // runs while detection is off, so surfaces already due when detection is switched on follow at
    // one an update rather than all at once.
    if (m_PlaneDetection && m_Found.size() < m_Settings.surfaces.size() &&
        m_Frames >= m_Settings.framesPerPlane * static_cast<int>(m_Found.size() + 1)) {
        m_Found.push_back(PlaneOf(m_Found.size()));
        planeAdded.Raise(m_Found.back());
    }
}

void SimulatedRoom::Drive() {
    InputDevices& devices = GetScene().System<Input>().Devices();
    const auto held = [&](const char* key) {
        const InputControl* control = devices.Find(key);
        return control && control->IsPressed();
    };
    Placement& pose = m_Settings.devicePose;
    // Flattened and normalized again, so that looking down neither slows the walk nor sinks the
    // device.
    const Vec3 forward = Normalized(Vec3(pose.rotation * k_Forward) * Vec3(1, 0, 1));
    const Vec3 right = Normalized(Vec3(pose.rotation * k_Right) * Vec3(1, 0, 1));
    Vec3 move{0};
    move += forward * (float(held("Keyboard/W")) - float(held("Keyboard/S")));
    move += right * (float(held("Keyboard/D")) - float(held("Keyboard/A")));
    move += k_Up * (float(held("Keyboard/E")) - float(held("Keyboard/Q")));
    pose.position += move * m_Settings.walkSpeed * Time().delta;
    if (held("Mouse/Right")) {
        Vec3 euler = ToEuler(pose.rotation);
        euler.y += ValueAs<float>(devices.Find("Mouse/DeltaX")->Value()) * m_Settings.lookSpeed;
        // Mouse movement is already a distance, so unlike walking it is not multiplied by the
        // frame's time. Stopping at 80 degrees keeps the view off the vertical, where the
        // flattened forward above would have no length.
        euler.x = std::clamp(euler.x - ValueAs<float>(devices.Find("Mouse/DeltaY")->Value()) * m_Settings.lookSpeed,
                             -80.0f, 80.0f);
        pose.rotation = FromEuler({euler.x, euler.y, 0});
    }
}

void SimulatedRoom::OnDisable() {
    if (m_Room)
        m_Room->SetActive(false);
}

} // namespace Quarn
