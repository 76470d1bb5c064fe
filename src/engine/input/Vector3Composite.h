#pragma once

#include "engine/input/IInputComposite.h"
#include "engine/input/InputParameters.h"

namespace Quarn {

/// A direction in space from the parts up, down, left, right, forward and backward. Its parameters are `mode` and
/// `normalize`.
class Vector3Composite final : public IInputComposite {
public:
    enum class Mode { DigitalNormalized, Digital, Analog };

    explicit Vector3Composite(const InputParameters& parameters);

    InputValue ReadValue(const CompositeParts& parts) const override;

private:
    Mode m_Mode;
    bool m_Normalize;
};

} // namespace Quarn
