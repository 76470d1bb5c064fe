#include "engine/render/frame/SunShadows.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Quarn {
namespace {

constexpr int k_NearCascade = 0;
constexpr int k_FarCascade = 1;

/// Redrawing for changed casters waits one frame for each so many vertices, which bounds its share of the frame time.
constexpr std::size_t k_VerticesPerFrameOfDelay = 150'000;
constexpr std::size_t k_MaxFramesOfDelay = 30;

/// The near cascade is centred this share of its reach ahead of the viewer, and follows after this much drift.
constexpr float k_NearLead = 0.5f;
constexpr float k_NearDrift = 0.25f;
/// It is not worth having unless it is this much smaller than the far one.
constexpr float k_NearGain = 1.5f;

/// Cascades come in this many sizes per doubling, so that texels keep their place while a model streams in.
constexpr float k_SizesPerOctave = 4;
constexpr float k_Margin = 1.02f;
constexpr float k_MinHalfSide = 1e-4f;

bool Casts(const DrawItem& item) {
    return item.batch->Key().castsShadows && item.material->GetShader()->castsShadows &&
           item.queue < k_TransparentQueue;
}

Mat4 ToSunSpace(const Vec3& toSun) {
    const Vec3 across = Normalized(glm::cross(toSun, std::abs(toSun.y) > 0.999f ? k_Forward : k_Up));
    return Mat4(glm::transpose(Mat3(across, glm::cross(across, toSun), toSun)));
}

void Include(std::optional<Bounds>& all, const Bounds& one) {
    all = all.value_or(one);
    all->Include(one);
}

} // namespace

struct SunShadows::Casters {
    std::optional<Bounds> inWorld;
    std::optional<Bounds> inSunSpace;
    std::map<const SceneObject*, Mat4> spaces;
    /// Changes whenever the set of casting triangles may have.
    std::size_t content = 0;
    std::size_t vertices = 0;
};

bool SunShadows::Prepare(const View& view, const Vec3& toSun, const QualityLevel& quality, ViewUniforms& uniforms,
                         Viewer viewer) {
    m_Use.Use();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (const int resolution = std::min(quality.shadowResolution, maxSize / 2); resolution != m_Resolution)
        Allocate(resolution);

    // A picture of other layers than the frame's, such as the axes beside the gizmo button, goes without shadows
    // rather than have the frame's cascades drawn again for it and then again for the frame.
    if (viewer == Viewer::Passing && !m_Spaces.empty() && view.layers != m_Layers)
        return false;
    const bool sunMoved = std::exchange(m_ToSunSpace, ToSunSpace(toSun)) != ToSunSpace(toSun);
    Casters casters = Survey(view);
    if (!casters.inWorld) {
        m_Spaces.clear();
        return false;
    }

    const bool mayRedraw =
        m_FramesSinceDrawn >= std::min(casters.vertices / k_VerticesPerFrameOfDelay, k_MaxFramesOfDelay);
    const bool redrawsFar = sunMoved || casters.spaces != m_Spaces || view.layers != m_Layers ||
                            (casters.content != m_Content && mayRedraw);
    if (redrawsFar) {
        m_Spaces = std::move(casters.spaces);
        m_Layers = view.layers;
        m_Content = casters.content;
        const Bounds& bounds = *casters.inSunSpace;
        m_Far = Snapped({Vec2(bounds.Center()), std::max(bounds.HalfSize().x, bounds.HalfSize().y) * k_Margin});
        m_DepthRange = Vec2(-bounds.max.z, -bounds.min.z) + Vec2(-1, 1) * m_Far.halfSide * (k_Margin - 1);
        DrawCascade(k_FarCascade, m_Far, view.layers);
    }

    const std::optional<Square> wanted = WantedNearSquare(view, casters, quality.shadowDistance);
    const bool nearServes = NearSquareServes(wanted);
    if (viewer == Viewer::Passing) {
        // The kept near cascade follows the frame's viewer; redrawn for the far one's sake, it stays where it was.
        if (redrawsFar && m_Near)
            DrawCascade(k_NearCascade, *m_Near, view.layers);
    } else if (redrawsFar || (!nearServes && mayRedraw)) {
        m_Near = nearServes ? m_Near : wanted;
        if (m_Near)
            DrawCascade(k_NearCascade, *m_Near, view.layers);
    }

    FillUniforms(quality, viewer == Viewer::Frame || (nearServes && wanted), uniforms);
    glActiveTexture(GL_TEXTURE0 + MaterialBinding::k_ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, m_Atlas.Name());
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void SunShadows::EndFrame() {
    ++m_FramesSinceDrawn;
    if (m_Use.EndFrame()) {
        m_Framebuffer = {};
        m_Atlas = {};
        m_Resolution = 0;
    }
}

std::size_t SunShadows::GraphicsBytes() const {
    return sizeof(GLushort) * 2 * m_Resolution * m_Resolution;
}

SunShadows::Casters SunShadows::Survey(const View& view) const {
    const DrawList everything = m_Painter.Collect(view, DrawList::Culling::Off);
    Casters casters;
    for (const DrawItem& item : everything.items) {
        if (!Casts(item))
            continue;
        const DrawList::Space& space = everything.spaces[item.space];
        casters.spaces.try_emplace(space.object, space.toWorld);
        Include(casters.inWorld, item.slice->bounds.Transformed(space.toWorld));
        Include(casters.inSunSpace, item.slice->bounds.Transformed(m_ToSunSpace * space.toWorld));
        // Revisions only grow, so their sum tells states apart; it also ignores the order, which follows the viewer.
        casters.content += item.chunk->Revision() + item.material->Keywords().size();
        casters.vertices += item.slice->weight;
    }
    return casters;
}

std::optional<SunShadows::Square> SunShadows::WantedNearSquare(const View& view, const Casters& casters,
                                                               float reach) const {
    // From outside the model the reach grows with the distance, to take in the part of it that is nearest.
    const float gap = std::sqrt(casters.inWorld->DistanceSquared(view.Position()));
    while (reach < 2 * gap && reach < m_Far.halfSide)
        reach *= 2;
    if (reach * k_NearGain > m_Far.halfSide)
        return std::nullopt;
    const Vec3 centre = view.Position() + view.Forward() * reach * k_NearLead;
    return Snapped({Vec2(TransformPoint(m_ToSunSpace, centre)), reach});
}

bool SunShadows::NearSquareServes(const std::optional<Square>& wanted) const {
    if (!wanted || !m_Near)
        return !wanted && !m_Near;
    return wanted->halfSide == m_Near->halfSide &&
           glm::distance(wanted->centre, m_Near->centre) < m_Near->halfSide * k_NearDrift;
}

void SunShadows::Allocate(int resolution) {
    m_Resolution = resolution;
    m_Spaces.clear();
    m_Atlas = {};
    glBindTexture(GL_TEXTURE_2D, m_Atlas.Name());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, 2 * resolution, resolution);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_Atlas.Name(), 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

SunShadows::Square SunShadows::Snapped(Square square) const {
    const float octaves = std::log2(std::max(square.halfSide, k_MinHalfSide));
    const float halfSide = std::exp2(std::ceil(octaves * k_SizesPerOctave) / k_SizesPerOctave);
    const float texel = 2 * halfSide / static_cast<float>(m_Resolution);
    return {glm::round(square.centre / texel) * texel, halfSide};
}

View SunShadows::ViewOf(const Square& square, LayerMask layers) const {
    const Rect window{square.centre - square.halfSide, square.centre + square.halfSide};
    return {m_ToSunSpace, OrthographicProjection(window, m_DepthRange.x, m_DepthRange.y), IVec2(m_Resolution), layers};
}

void SunShadows::DrawCascade(int cascade, const Square& square, LayerMask layers) {
    const View view = ViewOf(square, layers);
    DrawList list = m_Painter.Collect(view);
    std::erase_if(list.items, [](const DrawItem& item) { return !Casts(item); });

    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Name());
    glViewport(cascade * m_Resolution, 0, m_Resolution, m_Resolution);
    glScissor(cascade * m_Resolution, 0, m_Resolution, m_Resolution);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 2);
    m_Painter.SetView(view);
    m_Painter.DrawItems(list, list.items, {.forShadows = true});
    glDisable(GL_POLYGON_OFFSET_FILL);

    m_FramesSinceDrawn = 0;
    ++m_Statistics.shadowCascadesDrawn;
}

void SunShadows::FillUniforms(const QualityLevel& quality, bool withNear, ViewUniforms& uniforms) const {
    const Mat4 clipToTexture = Placement{.position = Vec3(0.5f), .scale = Vec3(0.5f)}.ToMatrix();
    const float texel = 1 / static_cast<float>(m_Resolution);
    const auto fill = [&](int cascade, const Square& square) {
        uniforms.worldToShadow[cascade] = clipToTexture * ViewOf(square, m_Layers).ToClip();
        // Surfaces look their shadow up from far enough above themselves for the whole filter to clear them.
        uniforms.shadowOffsets[cascade] = square.halfSide * texel * static_cast<float>(quality.shadowTaps + 1);
    };
    uniforms.shadowOffsets = Vec4(0, 0, texel / 2, texel);
    fill(k_FarCascade, m_Far);
    // Without a near cascade its matrix stays zero, which puts every point outside it.
    if (m_Near && withNear)
        fill(k_NearCascade, *m_Near);
}

} // namespace Quarn
