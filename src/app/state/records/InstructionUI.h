#pragma once

#include "core/Math.h"

#include <functional>
#include <memory>
#include <vector>

// A guided flow leads the user through a few steps: placing the model in AR, or choosing where to start a walk. The
// side bars drive whichever flow the store holds through these interfaces.

namespace Quarn {

class ARModeUIController;
struct ARPlacementStateData;
struct ModalPopupData;

enum class InstructionUIState { Init, Started, Completed };
enum class ARMode { ViewBased, WallBased, TableTop };

class IPlacementValidation {
public:
    virtual ~IPlacementValidation() = default;
    /// Fills `error` when the answer is false.
    virtual bool IsValid(const ARPlacementStateData& placement, ModalPopupData& error) const = 0;
};

struct InstructionUIStep {
    int stepIndex = 0;
    /// Run on arriving at the step going forward, and going back. Either may be empty.
    std::function<void()> onNext;
    std::function<void()> onBack;
    /// Must all pass before the flow leaves the step forward.
    std::vector<std::shared_ptr<const IPlacementValidation>> validations;
};

class IInstructionUIIterable {
public:
    virtual ~IInstructionUIIterable() = default;
    virtual void Next() = 0;
    virtual void Back() = 0;
};

class IInstructionUICancelable {
public:
    virtual ~IInstructionUICancelable() = default;
    virtual void Cancel() = 0;
};

/// A flow that places the model in AR.
class IInstructionUI : public IInstructionUIIterable, public IInstructionUICancelable {
public:
    virtual void Initialize(ARModeUIController& resolver) = 0;
    virtual void Restart() = 0;
    virtual void Reset() = 0;
    virtual ARMode arMode() const = 0;
    virtual InstructionUIStep CurrentInstructionStep() const = 0;
};

/// The flow that starts a walk.
class IWalkInstructionUI : public IInstructionUIIterable, public IInstructionUICancelable {
public:
    virtual void Reset(const Vec3& offset) = 0;
};

class IUIButtonValidator {
public:
    virtual ~IUIButtonValidator() = default;
    /// Whether OK may be pressed now.
    virtual bool ButtonValidate() = 0;
};

} // namespace Quarn
