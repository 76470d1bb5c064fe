/*
 * Draws a small picture of the world's axes in the bar and turns clicks on the view buttons into
 * requests to the store. BuildGizmoAxes makes an empty object for the axes, a camera and the
 * picture. OnStart later hangs the coloured lines on the target that the controller was given. In
 * each late update the target takes the inverse of the main camera's rotation, and GizmoEye moves
 * so that the lines stay centred. The button handlers dispatch actions built from the state last
 * announced, and that state changes here only when the store announces it.
 */
#include "navigation/camera/GizmoController.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/builder/Elements.h"

#include <array>

namespace Quarn {

namespace {

struct AxisLine {
    const char* name;
    Vec3 axis;
    // Degrees that tip a rod built along y onto the axis: 90 about z lays it along x, and 90 about
    // x lays it along z.
    Vec3 angles;
    Color color;
};

constexpr AxisLine k_Lines[] = {
    {"Up", {0, 1, 0}, {0, 0, 0}, {0, 1, 0, 1}},
    {"Right", {1, 0, 0}, {0, 0, 90}, {1, 0, 0, 1}},
    {"Forward", {0, 0, 1}, {90, 0, 0}, {0, 0.4f, 1, 1}},
};

/// A rod of diameter 1.6 from -1 to 1 along y, so that the lines, scaled, meet in one corner.
MeshPtr LineMesh() {
    const std::array profile{Vec2(0, -1), Vec2(0.8f, -1), Vec2(0.8f, -1), Vec2(0.8f, 1), Vec2(0.8f, 1), Vec2(0, 1)};
    return Primitives::Lathe(profile, 12);
}

/// The middle of the three lines, which meet at (-0.5, -0.5, -0.5) in the axes' own space.
constexpr Vec3 k_Middle{-0.25f, -0.25f, -0.25f};

/// Keeps the lines in the middle of the picture, however the axes turn about their centre: the gizmo camera moves,
/// facing north, three units south of them.
class GizmoEye final : public Component {
public:
    explicit GizmoEye(SceneObject& axes) : m_Axes(axes) {}

private:
    // Works from the main camera's rotation and not from that of the axes, so the result is the
    // same whether or not the controller has already turned them this frame.
    void OnLateUpdate() override {
        const Camera* main = Camera::Main(GetScene());
        if (!m_Axes || !main)
            return;
        const Vec3 middle = m_Axes->Position() + glm::inverse(main->Owner().Rotation()) * k_Middle;
        // The lines span a cube of side 0.5, whose corners are about 0.43 from its middle. At
        // distance 3, a field of view of 24 degrees shows 3 tan 12° = 0.64 to each side, so no
        // rotation cuts them off, and the clip planes at 1 and 6 leave room in depth.
        Owner().SetPosition(middle - Vec3(0, 0, 3));
    }

    Handle<SceneObject> m_Axes;
};

} // namespace

// The returned target has no lines yet. It has to reach a GizmoController as Controls::target,
// whose OnStart adds them.
GizmoAxes BuildGizmoAxes(Scene& scene, Widget& bar, float side) {
    // Out of reach of the cameras that look at the model.
    constexpr Vec3 k_Place{0, -5000, 0};
    constexpr int k_PictureSize = 128;
    const Layer layer = scene.LayerNamed("Gizmo");
    SceneObject& root = scene.Create("Gizmo");
    root.SetPosition(k_Place);
    SceneObject& target = root.CreateChild("Axes");
    SceneObject& eye = root.CreateChild("Gizmo Camera");
    eye.Add<GizmoEye>(target);
    Camera& camera = eye.Add<Camera>();
    camera.fieldOfView = 24;
    camera.nearClip = 1;
    camera.farClip = 6;
    // The camera sees nothing but this layer, so whatever is to appear in the picture must be put
    // on it.
    camera.layers = MaskOf(layer);
    camera.backdrop = Backdrop::Color;
    camera.backdropColor = k_Transparent;
    camera.target = std::make_shared<RenderTarget>(k_PictureSize, k_PictureSize);
    Widget& view = Ui::Photo("Gizmo Axes", Sprite::Of(camera.target)).Size(side).PassThrough().Build(bar);
    return {.target = target, .view = view.Owner()};
}

// The controls are moved into the member first, and the wiring then reads them from there. The
// handlers capture this, so their subscriptions are kept with the component.
GizmoController::GizmoController(Controls controls) : m_Controls(std::move(controls)) {
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
    m_Subscriptions += UIStateManager::walkStateChanged.Subscribe(
        [this](const UIWalkStateData& walk) { m_WalkEnabled = walk.walkEnabled; });
    // A button that was not supplied is passed over, so a bar may have just some of them.
    const auto wire = [this](const Handle<ToolButton>& button, void (GizmoController::*handler)()) {
        if (button)
            m_Subscriptions += button->buttonClicked.Subscribe([this, handler] { (this->*handler)(); });
    };
    wire(m_Controls.navigationGizmoButton, &GizmoController::OnNavigationButtonClicked);
    wire(m_Controls.topViewButton, &GizmoController::OnTopView);
    wire(m_Controls.leftViewButton, &GizmoController::OnLeftView);
    wire(m_Controls.rightViewButton, &GizmoController::OnRightView);
}

void GizmoController::OnStart() {
    if (!m_Controls.target)
        return;
    const Layer layer = GetScene().LayerNamed("Gizmo");
    const MeshPtr cylinder = LineMesh();
    for (const AxisLine& line : k_Lines) {
        SceneObject& object = m_Controls.target->CreateChild(line.name);
        // The layer is set on each line itself, since the gizmo camera draws by layer.
        object.SetLayer(layer);
        // Puts one end of each rod at the shared corner. For Up the centre is ((0, 1, 0) - 2) *
        // 0.25 = (-0.5, -0.25, -0.5), and the scaled half-length of 0.25 makes it run from y =
        // -0.5 to y = 0. The radius becomes 0.8 * 0.06 = 0.048.
        object.SetLocal({(line.axis - Vec3(2)) * 0.25f, FromEuler(line.angles), {0.06f, 0.25f, 0.06f}});
        MaterialPtr material = Material::Create("Unlit/Opaque");
        material->SetColor("_Color", line.color);
        object.Add<MeshVisual>(cylinder, std::move(material));
    }
}

// The inverse takes world directions into the camera's own space. With the main camera turned to
// look along +x, the Right line points along +z, straight away from the gizmo camera.
void GizmoController::OnLateUpdate() {
    if (const Camera* camera = Camera::Main(GetScene()); camera && m_Controls.target)
        m_Controls.target->SetRotation(glm::inverse(camera->Owner().Rotation()));
}

void GizmoController::OnStateChanged(const UIStateData& state) {
    m_CameraOptionData = state.cameraOptionData;
    m_ActiveDialog = state.activeDialog;
}

// Toggles the fan by the dialog last announced. While walking, the click does nothing.
void GizmoController::OnNavigationButtonClicked() {
    if (m_WalkEnabled)
        return;
    Dispatcher::Dispatch(ActionTypes::OpenDialog,
                         m_ActiveDialog == DialogType::GizmoMode ? DialogType::None : DialogType::GizmoMode);
}

// The count restarts with every click, so asking for the top view again turns nothing further. The
// other options go back as they were announced.
void GizmoController::OnTopView() {
    CameraOptionData options = m_CameraOptionData;
    options.cameraViewType = CameraViewType::Top;
    options.numberOfCLick = 0;
    Send(options);
}

void GizmoController::OnLeftView() {
    RequestSideView(CameraViewType::Left);
}

void GizmoController::OnRightView() {
    RequestSideView(CameraViewType::Right);
}

// Counts repeated requests for the same side: Left after Top sends 0, Left again sends 1, then 2,
// and Right after that sends 0. The comparison has to come before the new view is stored, or every
// request would look like a repeat.
void GizmoController::RequestSideView(CameraViewType view) {
    CameraOptionData options = m_CameraOptionData;
    options.numberOfCLick = options.cameraViewType == view ? options.numberOfCLick + 1 : 0;
    options.cameraViewType = view;
    Send(options);
}

void GizmoController::Send(CameraOptionData options) const {
    Dispatcher::Dispatch(ActionTypes::SetCameraOption, options);
}

// Switches off the object that carries the lines. The picture in the bar is a separate object and
// is not touched.
void GizmoController::HideGizmo() {
    if (m_Controls.target)
        m_Controls.target->SetActive(false);
}

void GizmoController::ShowGizmo() {
    if (m_Controls.target)
        m_Controls.target->SetActive(true);
}

} // namespace Quarn
