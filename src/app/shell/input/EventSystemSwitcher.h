#pragma once

#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

/// Lets the mouse and fingers work the interface, or, in VR, the controllers' rays.
class EventSystemSwitcher final : public Component {
public:
    EventSystemSwitcher();

private:
    void OnState(const UIStateData& state);

    std::optional<UIStateData> m_LastState;
    Subscription m_State;
};

/// Gives its widget's picture a depth test of its own, so that it is hidden, or not, by the model before it.
class GUIZTestAttribute final : public Component {
public:
    enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

    explicit GUIZTestAttribute(CompareFunction compare = CompareFunction::Equal);

private:
    void OnStart() override;

    CompareFunction m_CompareFunction;
};

} // namespace Quarn
