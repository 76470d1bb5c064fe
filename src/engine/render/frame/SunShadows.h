#pragma once

#include "engine/render/QualityLevel.h"
#include "engine/render/frame/FrameUse.h"
#include "engine/render/frame/Painter.h"

namespace Quarn {

/// The sun's shadow maps: a far cascade over everything that casts and, in large scenes, a near one around the viewer.
/// They are kept from frame to frame. A move of the sun or of a space redraws them at once; changes of the casters and
/// of the viewer's place do so too in small scenes, and every few frames in heavy ones.
class SunShadows {
public:
    SunShadows(Painter& painter, FrameStatistics& statistics) : m_Painter(painter), m_Statistics(statistics) {}

    /// Whose maps a view may change: the frame's own views keep the near cascade around them, a passing view such as
    /// a picture taken from elsewhere only reads it, and where it does not serve makes do with the far cascade.
    enum class Viewer { Frame, Passing };

    /// Brings the maps up to date, binds them and fills in their uniforms; false when nothing casts a shadow. It
    /// changes the painter's view and the framebuffer.
    bool Prepare(const View& view, const Vec3& toSun, const QualityLevel& quality, ViewUniforms& uniforms,
                 Viewer viewer = Viewer::Frame);
    void EndFrame();
    std::size_t GraphicsBytes() const;

private:
    /// A square across the sun's rays.
    struct Square {
        Vec2 centre{0};
        float halfSide = 0;
    };
    struct Casters;

    Casters Survey(const View& view) const;
    std::optional<Square> WantedNearSquare(const View& view, const Casters& casters, float reach) const;
    bool NearSquareServes(const std::optional<Square>& wanted) const;
    void Allocate(int resolution);
    Square Snapped(Square square) const;
    View ViewOf(const Square& square, LayerMask layers) const;
    void DrawCascade(int cascade, const Square& square, LayerMask layers);
    void FillUniforms(const QualityLevel& quality, bool withNear, ViewUniforms& uniforms) const;

    Painter& m_Painter;
    FrameStatistics& m_Statistics;
    GlTexture m_Atlas;
    GlFramebuffer m_Framebuffer;
    int m_Resolution = 0;

    /// What the maps were drawn from.
    Mat4 m_ToSunSpace{0};
    std::map<const SceneObject*, Mat4> m_Spaces;
    LayerMask m_Layers = 0;
    std::size_t m_Content = 0;
    Vec2 m_DepthRange{0};
    Square m_Far;
    std::optional<Square> m_Near;

    std::size_t m_FramesSinceDrawn = 0;
    FrameUse m_Use;
};

} // namespace Quarn
