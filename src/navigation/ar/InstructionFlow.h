#pragma once

#include "app/state/records/InstructionUI.h"
#include "app/state/records/UIARStateData.h"
#include "core/Handle.h"
#include "engine/scene/Routine.h"

#include <map>
#include <memory>

namespace Quarn {

class ARModeUIController;
class Raycaster;

/// Which AR controls a step offers.
struct ARControls {
    bool selection = false;
    bool navigation = false;
    bool previousStep = false;
    bool ok = false;
    bool cancel = false;
    bool scale = false;
    bool rotate = false;
    bool measureTool = false;
    bool wallIndicators = false;
    bool anchorPoints = false;
    bool arWallIndicators = false;
    bool arAnchorPoints = false;
    bool validator = false;
};

/// The step machinery that the placement flows share: a table of steps, each with what to do on arriving forward or
/// back and what must hold before leaving it forward.
class InstructionFlow : public IInstructionUI,
                        public IUIButtonValidator,
                        public std::enable_shared_from_this<InstructionFlow> {
public:
    void Initialize(ARModeUIController& resolver) override;
    void Next() override;
    void Back() override;
    void Restart() override;
    void Reset() override {}
    InstructionUIStep CurrentInstructionStep() const override;

    int CurrentStep() const { return m_Step; }

    /// Whether every validation of the step passes; the first that fails shows why.
    static bool CheckValidations(const InstructionUIStep& step);

protected:
    virtual std::map<int, InstructionUIStep> BuildSteps() = 0;
    /// Runs a routine on the controller, if it is still there.
    void Soon(Routine routine);
    Routine AcknowledgeCancel();

    void Tools(const ARControls& controls);
    /// The store's navigation with every move off and the scale reference shown, or the other way about.
    static void LockNavigation(bool locked);
    static void SetSettingsTools(bool bimFilter, bool sceneOptions, bool sunStudy);
    static void Status(const char* text);
    /// Shows or hides the detected surfaces that the placement rule offers, without making them anew.
    void ShowPlacementRules(bool shown) const;

    Raycaster* GetRaycaster() const;
    Handle<ARModeUIController> m_Controller;
    int m_Step = 0;
    std::map<int, InstructionUIStep> m_States;
};

} // namespace Quarn
