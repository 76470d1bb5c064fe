#pragma once

#include "app/state/records/ToolState.h"
#include "app/state/records/UIARStateData.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class ToolButton;
struct UIStateData;

/// The bar of the steps that frame or pick on the model in 3D: select, orbit (or pan or zoom), look around, OK and
/// back.
class ARModelAlignSideBarController final : public Component {
public:
    struct Buttons {
        Handle<ToolButton> select;
        Handle<ToolButton> orbit;
        Handle<ToolButton> lookAround;
        Handle<ToolButton> ok;
        Handle<ToolButton> back;
    };

    explicit ARModelAlignSideBarController(Buttons buttons);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateChanged(const UIStateData& state);
    void OnARStateChanged(const UIARStateData& ar);
    void ValidateOk();
    static void CloseOrbitChooser();
    void OnSelect();
    void OnLookAround();
    void OnOrbit();

    Buttons m_Buttons;
    ToolType m_CurrentOrbitButtonType = ToolType::None;
    bool m_ToolbarsEnabled = false;
    std::optional<ToolState> m_CurrentToolState;
    std::optional<ARToolStateData> m_CachedARToolStateData;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
