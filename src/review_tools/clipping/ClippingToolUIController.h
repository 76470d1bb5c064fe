#pragma once

#include "app/state/records/ToolState.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace Quarn {

class Button;
class ToolButton;
struct UIStateData;

/// A button for each clipping plane, in the order of `ClippingTool`. A tap records the choice in the tool state; the
/// button of the recorded choice is on. Nothing cuts the model yet. The bar's button opens and closes the picker, and
/// shows its selected look while the picker is open.
class ClippingToolUIController final : public Component {
public:
    ClippingToolUIController(std::vector<Handle<Button>> buttons, bool closeOnSelect,
                             Handle<ToolButton> dialogButton = {});

    void Tap(int index);

private:
    void OnStateChanged(const UIStateData& state);

    Handle<ToolButton> m_DialogButton;
    std::vector<Handle<Button>> m_ButtonControls;
    bool m_CloseOnSelect = false;
    std::optional<ClippingTool> m_cachedClippingTool;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
