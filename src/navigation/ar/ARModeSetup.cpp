#include "navigation/ar/ARModeSetup.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "app/state/records/NavigationState.h"
#include "engine/ar/ARSessionCamera.h"
#include "engine/ar/SimulatedRoom.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "navigation/ar/ARCardSelectionUIController.h"
#include "navigation/ar/ARModeUIController.h"
#include "navigation/ar/ARSessionControl.h"
#include "navigation/ar/Raycaster.h"
#include "navigation/ar/TableTopInstructionUI.h"

namespace Quarn {
namespace {

ToolButton& ButtonIn(Widget& panel, const char* name) {
    return panel.Find(name)->Owner().Get<ToolButton>();
}

/// Runs OK, back and cancel on whichever flow the store holds.
void WireInstructionBar(Widget& bar, Subscriptions& subscriptions) {
    const auto onFlow = [](auto call) {
        return [call] {
            if (const auto flow = UIStateManager::current().arStateData().currentInstructionUI)
                call(*flow);
        };
    };
    subscriptions += ButtonIn(bar, "Back").buttonClicked.Subscribe(onFlow([](IInstructionUI& f) { f.Back(); }));
    subscriptions += ButtonIn(bar, "OK").buttonClicked.Subscribe(onFlow([](IInstructionUI& f) { f.Next(); }));
    if (Widget* cancel = bar.Find("Cancel"))
        subscriptions += cancel->Owner().Get<ToolButton>().buttonClicked.Subscribe(
            [] { Dispatcher::Dispatch(ActionTypes::Cancel, true); });
}

/// Keeps the bar's buttons usable as the AR tool record says.
class ARBarState final : public Component {
public:
    explicit ARBarState(Widget& bar) : m_Bar(&bar) {
        m_Subscriptions += UIStateManager::arStateChanged.Subscribe([this](const UIARStateData& ar) { Apply(ar); });
    }

private:
    void Apply(const UIARStateData& ar) {
        if (!m_Bar)
            return;
        const ARToolStateData& tools = ar.arToolStateData;
        const auto set = [&](const char* name, bool usable) {
            if (Widget* button = m_Bar->Find(name))
                button->Owner().Get<ToolButton>().SetInteractable(usable);
        };
        set("Back", tools.previousStepEnabled);
        set("Cancel", tools.cancelEnabled);
        const bool ok = tools.okEnabled && (!tools.okButtonValidator || tools.okButtonValidator->ButtonValidate());
        set("OK", ok);
    }
    void OnUpdate() override { Apply(UIStateManager::current().arStateData()); }

    Handle<Widget> m_Bar;
    Subscriptions m_Subscriptions;
};

/// Holds the connections of the AR bars and cards for as long as the program runs.
class ARShellWiring final : public Component {
public:
    Subscriptions subscriptions;
};

} // namespace

void SetUpARMode(SceneObject& host, StoreHooks& hooks, ShellLayout& shell, Camera& camera) {
    using namespace Ui;
    Scene& scene = host.GetScene();
    SceneObject& sessionObject = scene.Create("AR Session");
    SimulatedRoom& room = sessionObject.Add<SimulatedRoom>();
    camera.Owner().Add<ARSessionCamera>(room);
    sessionObject.Add<ARSessionControl>(room, sessionObject, hooks);

    Widget& cards =
        shell.AddDialog(DialogType::ARCardSelection, DialogPlace::Free,
                        Toolbar("AR Cards", StackDirection::Row,
                                {BarButton("Table Top", "table_restaurant"), BarButton("View Based", "photo_camera"),
                                 BarButton("Wall Based", "crop_free")}));
    Widget& instructions = shell.AddToolbar(
        ToolbarType::ARInstructionSidebar,
        Toolbar("AR Instructions", StackDirection::Column,
                {BarButton("Back", "arrow_back"), BarButton("OK", "check"), BarButton("Cancel", "close")}));
    Widget& arBar =
        shell.AddToolbar(ToolbarType::ARSidebar, Toolbar("AR", StackDirection::Column,
                                                         {BarButton("Back", "arrow_back"), BarButton("OK", "check")}));
    Widget& alignBar = shell.AddToolbar(
        ToolbarType::ARModelAlignSidebar,
        Toolbar("AR Model Align", StackDirection::Column, {BarButton("Back", "arrow_back"), BarButton("OK", "check")}));

    host.Add<ARBarState>(instructions);
    host.Add<ARBarState>(alignBar);
    Subscriptions& wiring = host.Add<ARShellWiring>().subscriptions;
    for (Widget* bar : {&instructions, &arBar, &alignBar})
        WireInstructionBar(*bar, wiring);

    // The flows live as long as the program; the controller and the ray come and go with the AR scene.
    const std::vector<std::shared_ptr<IInstructionUI>> flows = {
        std::make_shared<TableTopInstructionUI>(),
        std::make_shared<ViewBasedInstructionUI>(Handle<SceneObject>(camera.Owner()))};
    ARCardSelectionUIController& chooser = host.Add<ARCardSelectionUIController>();
    const auto pick = [&](const char* name, ARMode mode) {
        wiring += ButtonIn(cards, name)
                      .buttonClicked.Subscribe([chooser = Handle<ARCardSelectionUIController>(chooser), mode] {
                          if (chooser)
                              chooser->OnCardClicked(mode);
                      });
    };
    pick("Table Top", ARMode::TableTop);
    pick("View Based", ARMode::ViewBased);
    pick("Wall Based", ARMode::WallBased);

    scene.System<SceneLoader>().Register(ModeScenes::k_AR, [&room, cam = Handle<Camera>(camera),
                                                            flows](SceneObject& root) {
        if (!cam)
            return;
        SceneObject& cursor = root.CreateChild("Placement Cursor");
        SceneObject& ring = cursor.CreateChild("Ring");
        ring.SetLocalScale({0.3f, 0.004f, 0.3f});
        MaterialPtr material = Material::Create("Unlit/Transparent");
        material->SetColor("_Color", {1, 1, 1, 0.8f});
        ring.Add<MeshVisual>(Primitives::Cylinder(), std::move(material));
        Raycaster& raycaster = root.Add<Raycaster>(*cam, cursor, Raycaster::Settings{});
        root.Add<ARModeUIController>(room, *cam, raycaster, ARModeUIController::Settings{.instructionUIList = flows});
    });
}

} // namespace Quarn
