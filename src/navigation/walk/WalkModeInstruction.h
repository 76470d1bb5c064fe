#pragma once

#include "app/state/interfaces/NavigationInterfaces.h"
#include "app/state/records/DisplayData.h"
#include "engine/scene/Component.h"

#include <map>

namespace Quarn {

class WalkModeSwitcher;
struct StoreHooks;

/// The steps of a walk: choose where to start, glide there, and walk.
class WalkModeInstruction final : public IWalkInstructionUI {
public:
    enum class Step { Init, Place, Rotate, Complete };

    static const char* FindAPlaneText(DisplayType display);
    static const char* PlacementText(DisplayType display);

    void Initialize(WalkModeSwitcher& switcher);

    void Next() override;
    void Back() override;
    void Restart();
    void Cancel() override;
    void Reset(const Vec3& offset) override;

    Step CurrentStep() const { return m_Step; }
    InstructionUIStep CurrentInstructionStep() const { return m_States.at(m_Step); }

private:
    void Run(Step step, bool forward);
    void StartInstruction();
    void FindTeleportLocation();
    void ChooseRotation();
    void OnComplete();

    Handle<WalkModeSwitcher> m_WalkModeSwitcher;
    Step m_Step = Step::Init;
    std::map<Step, InstructionUIStep> m_States;
};

/// Makes the instruction that the store keeps once walking is first enabled.
class WalkInstructionFactory final : public Component, public IWalkInstructionFactory {
public:
    explicit WalkInstructionFactory(StoreHooks& hooks);
    std::shared_ptr<IWalkInstructionUI> CreateWalkInstruction() override;

private:
    Subscription m_Hook;
};

} // namespace Quarn
