/*
 * Draws lists of items, single meshes and fullscreen triangles with the view that was set last.
 * SetView uploads the view's uniforms and keeps its defines, which Bind then puts into the program
 * variants for items and meshes, so it has to run before them. DrawItems walks a list in the given
 * order and changes the program, space and winding as the items require. Draw calls are counted in
 * the shared statistics.
 */
#include "engine/render/frame/Painter.h"

#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace Quarn {
namespace {

void SetWinding(const Mat4& toWorld, bool isMirroredWithin) {
    // Two mirrorings cancel out: a mirrored batch inside a space with a negative determinant winds
    // like an ordinary one.
    const bool isMirrored = (glm::determinant(Mat3(toWorld)) < 0) != isMirroredWithin;
    glFrontFace(isMirrored ? GL_CCW : GL_CW);
}

/// Turns a clip position into the direction in which it is seen. A parallel view gets the sky of an ordinary lens.
Mat4 ClipToDirection(const View& view) {
    const Mat4& projection = view.projection;
    Vec2 scale = 1.0f / Vec2(projection[0][0], projection[1][1]);
    // A parallel projection has no opening angle, so the height is set to 0.5 and the width
    // follows in proportion: a scale of (8, 4) becomes (1, 0.5), about 53 degrees from top to
    // bottom.
    if (view.IsParallel())
        scale *= 0.5f / scale.y;
    // The third column undoes the shift of an off-centre projection. The transpose below stands in
    // for an inverse, which holds while the view's linear part is a pure rotation.
    const Mat3 toView({scale.x, 0, 0}, {0, scale.y, 0}, {Vec2(projection[2]) * scale, -1});
    return Mat4(glm::transpose(Mat3(view.fromWorld)) * toView);
}

} // namespace

Painter::Painter(GlDevice& device, RenderScene& scene, const RenderSettings& settings, FrameStatistics& statistics)
    : m_Device(device), m_Scene(scene), m_Settings(settings), m_Statistics(statistics) {}

void Painter::SetView(const View& view, ViewUniforms uniforms, std::string defines) {
    m_View = view;
    m_ViewDefines = std::move(defines);
    uniforms.viewProjection = view.ToClip();
    uniforms.clipToDirection = ClipToDirection(view);
    uniforms.eye = view.Eye();
    // The third number is the height of a pixel at distance 1: with a projection term of 1 and
    // 1000 rows it is 0.002.
    uniforms.viewport = Vec4(view.size, 2 / (view.projection[1][1] * static_cast<float>(view.size.y)), 0);
    // This also binds the buffer to the general GL_UNIFORM_BUFFER target, which is the one that
    // glBufferData fills.
    glBindBufferBase(GL_UNIFORM_BUFFER, GlProgram::k_ViewBinding, m_Uniforms.Name());
    glBufferData(GL_UNIFORM_BUFFER, sizeof(uniforms), &uniforms, GL_STREAM_DRAW);
}

DrawList Painter::Collect(const View& view, DrawList::Culling culling) const {
    return {m_Scene.Batches(), m_Settings, view, culling};
}

MaterialBinding Painter::Bind(const Material& material, const Options& options, bool isInstanced) const {
    std::string defines = m_ViewDefines;
    if (isInstanced)
        defines += "#define INSTANCED\n";
    if (options.forShadows)
        defines += "#define SHADOW_CASTER\n";
    return {m_Device, material, m_Settings.globals, {options.pass, std::move(defines), options.forShadows}};
}

void Painter::DrawItems(const DrawList& list, std::span<const DrawItem> items, const Options& options) {
    // Each material is resolved once per call and per kind of drawing, instanced or not. Map nodes
    // stay where they are as others are added, so the pointer in applied remains valid.
    std::map<std::pair<const Material*, bool>, MaterialBinding> bindings;
    const MaterialBinding* applied = nullptr;
    const DrawList::Space* appliedSpace = nullptr;
    for (const DrawItem& item : items) {
        const BatchKey& key = item.batch->Key();
        const std::pair wanted(options.material ? options.material : item.material, key.mesh != nullptr);
        auto found = bindings.find(wanted);
        if (found == bindings.end())
            found = bindings.emplace(wanted, Bind(*wanted.first, options, wanted.second)).first;

        const MaterialBinding& binding = found->second;
        if (std::exchange(applied, &binding) != &binding) {
            binding.Apply();
            if (options.forShadows)
                glDisable(GL_CULL_FACE);
            // The space's matrices are uniforms of the program, so a newly applied binding needs
            // them even if the space is the same.
            appliedSpace = nullptr;
        }
        const DrawList::Space& space = list.spaces[item.space];
        if (std::exchange(appliedSpace, &space) != &space)
            binding.SetSpace(space.toWorld);
        SetWinding(space.toWorld, key.isMirrored);

        const bool skipsBackFaces = m_Settings.culling && binding.Cull() == CullMode::Back && !options.forShadows;
        item.chunk->Draw({m_Device, m_Statistics, binding.Layout(), item.slice->layer,
                          skipsBackFaces ? std::optional(space.eye) : std::nullopt});
    }
}

void Painter::DrawMesh(const MeshPtr& mesh, std::size_t subMesh, const Mat4& toWorld, const Material& material,
                       int pass) {
    const MaterialBinding binding = Bind(material, {.pass = pass}, false);
    binding.Apply();
    binding.SetSpace(toWorld);
    SetWinding(toWorld, false);

    GlMesh& buffers = m_Device.MeshBuffers(mesh);
    buffers.Bind(*mesh, binding.Layout());
    m_Statistics.triangles += buffers.Draw(subMesh, 1);
    ++m_Statistics.drawCalls;
}

// Leaves out the view's defines, so the variant does not depend on the last SetView.
void Painter::DrawFullscreen(const Material& material, int pass) {
    MaterialBinding(m_Device, material, m_Settings.globals, {pass, {}, false}).Apply();
    DrawFullscreenTriangle();
}

void Painter::DrawFullscreenTriangle() {
    UnbindVertices();
    // The winding left by the last draw could otherwise cull the triangle.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_Statistics.drawCalls;
}

} // namespace Quarn
