#pragma once

#include "review_tools/selection/UISelectionController.h"

namespace Quarn {

/// Draws the selections as outlines after the scene. The outlines stay the same through a change of quality level.
class UISelectionControllerForward final : public UISelectionController {
public:
    using UISelectionController::UISelectionController;

private:
    void ChangePalette(std::shared_ptr<Texture> palette) override;
    void UpdateMultiSelection() override;
};

} // namespace Quarn
