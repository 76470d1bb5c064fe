#pragma once

#include "touch_ui/dial/DialScaling.h"

#include "core/Color.h"
#include "core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Quarn {

class Material;
class Texture;

enum class Orientation { Left = 0, Right = 1 };

/// Draws a dial's marks and fine scale into one row of 2048 coverage values, which a shader wraps around the ring.
class CircularGraduation {
public:
    static constexpr int k_ScaleResolution = 2048;
    using Pixels = std::array<uint8_t, k_ScaleResolution>;

    struct Parameters {
        Vec2 radiusMinMax{0.0f};
        float antialiasing = 1.0f;
        Color color{1, 1, 1, 1};
        float angularRange = 90.0f;
        Orientation orientation = Orientation::Left;
        float scaleDensityHint = 0.0f;
        int entryLineWidth = 4;
        int lineWidth = 2;
    };

    CircularGraduation();
    ~CircularGraduation();

    /// Redraws the row and returns the material that shows it.
    std::shared_ptr<Material> Update(const Parameters& parameters, std::span<const float> entries, float minValue,
                                     float maxValue, const IScaler& scaler);
    void Dispose();

    /// The row as `Update` draws it. Every graduation shares the one buffer.
    static const Pixels& Draw(const Parameters& parameters, std::span<const float> entries, float minValue,
                              float maxValue, const IScaler& scaler);

private:
    std::shared_ptr<Material> m_Material;
    std::shared_ptr<Texture> m_Texture;
};

} // namespace Quarn
