#pragma once

#include "core/Color.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>

namespace Quarn {

class SelectionOutlines;

/// Draws the annotation tool's outline request in every camera and eye, with the scene's outline pass: the object
/// into a mask, the mask blurred both ways, the soft edge laid over the image in the request's colour. It keeps its
/// own pass, so the review tools' selection outlines are left as they are.
class AnnotationsOutlineFeature final : public Component {
public:
    AnnotationsOutlineFeature();
    ~AnnotationsOutlineFeature() override;

    /// Whether the pass is part of the frame now.
    bool IsDrawing() const { return m_Drawing; }

private:
    void OnLateUpdate() override;
    void OnDisable() override;

    std::unique_ptr<SelectionOutlines> m_Pass;
    std::optional<Color> m_PaletteColor;
    bool m_Drawing = false;
};

} // namespace Quarn
