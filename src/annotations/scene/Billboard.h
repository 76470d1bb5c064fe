#pragma once

#include "engine/scene/Component.h"

namespace Quarn {

/// Keeps its object turned toward the main camera, so that a marker reads the same from any side.
class Billboard final : public Component {
public:
    /// Turns only about the world's up axis, so the object stays upright.
    bool m_Yup = false;

private:
    void OnLateUpdate() override;
};

} // namespace Quarn
