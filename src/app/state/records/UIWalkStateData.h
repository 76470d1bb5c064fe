#pragma once

#include "app/state/records/InstructionUI.h"

namespace Quarn {

/// The walk record.
struct UIWalkStateData {
    bool walkEnabled = false;
    InstructionUIState instructionUIState = InstructionUIState::Init;
    /// Made when walking is first enabled.
    std::shared_ptr<IWalkInstructionUI> instruction;

    bool operator==(const UIWalkStateData&) const = default;
};

} // namespace Quarn
