/*
 * Draws outlines in a pass that is subscribed only while there are entries. Each entry with a
 * living visual is drawn into a mask, which is blurred along both axes and added to a collecting
 * target; that one goes onto the camera's picture once, at the end. All entries share the same
 * three temporary targets, so one must be finished before the next clears the mask.
 */
#include "engine/render/SelectionOutlines.h"

#include "engine/render/MeshVisual.h"
#include "engine/render/PassContext.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Quarn {
namespace {

// The passes of "Engine/Outline".
constexpr int k_MaskPass = 0;
constexpr int k_CompositePass = 1;
constexpr int k_BlurPass = 2;
constexpr int k_FinalPass = 3;

/// The outline colour where no palette says otherwise.
constexpr Color k_DefaultColor = Color::FromBytes(255, 102, 0);

// Clamps before rounding, so that the cast to a byte cannot wrap: 0.4 becomes 102 and 1.2 becomes
// 255. The colour's own alpha is dropped.
Pixel ToPixel(Color color) {
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

} // namespace

// Starts with a palette of one colour, so the passes have one to read even if `SetPalette` is
// never called.
SelectionOutlines::SelectionOutlines(Scene& scene) : m_Scene(scene), m_Material(Material::Create("Engine/Outline")) {
    m_Material->SetTexture("_ColorPalette", MakePalette(k_DefaultColor, {}));
}

TexturePtr SelectionOutlines::MakePalette(Color first, const std::vector<Color>& others) {
    // Entry 0 is `first`, so `others[i]` answers to id i + 1; two others make an image 3 wide.
    Image image(static_cast<int>(others.size()) + 1, 1);
    image.At(0, 0) = ToPixel(first);
    for (std::size_t i = 0; i < others.size(); ++i)
        image.At(static_cast<int>(i) + 1, 0) = ToPixel(others[i]);
    // Display values, read as they are and never blended between neighbours.
    return std::make_shared<Texture>(std::move(image), TextureOptions{.colorSpace = ColorSpace::Linear,
                                                                      .filter = TextureFilter::Point,
                                                                      .wrap = TextureWrap::Clamp,
                                                                      .mipmaps = false});
}

// A null palette leaves the current one in place.
void SelectionOutlines::SetPalette(TexturePtr palette) {
    if (palette)
        m_Material->SetTexture("_ColorPalette", std::move(palette));
}

// A subscription that exists is kept when one non-empty list replaces another, so the pass never
// runs twice. Its callback holds `this`, so the object must stay at its address.
void SelectionOutlines::SetEntries(std::vector<OutlineEntry> entries) {
    m_Entries = std::move(entries);
    if (m_Entries.empty())
        m_Pass = {};
    else if (!m_Pass)
        m_Pass = m_Scene.System<RenderHooks>().afterScene.Subscribe([this](PassContext& context) { Draw(context); });
}

void SelectionOutlines::Draw(PassContext& context) {
    const auto live = [](const OutlineEntry& entry) {
        return std::ranges::any_of(entry.visuals, [](const Handle<MeshVisual>& visual) { return visual.Get(); });
    };
    // Entries can outlast their visuals; if none is left, no targets are taken and the picture is
    // not touched.
    if (std::ranges::none_of(m_Entries, live))
        return;

    m_Material->SetFloat("_Width", width);
    const RenderTargetPtr final = context.TemporaryTarget();
    const RenderTargetPtr mask = context.TemporaryTarget();
    const RenderTargetPtr blur = context.TemporaryTarget();
    // Temporary targets start with undefined content. This one gathers all entries and is cleared
    // once, the mask is cleared for each entry, and `blur` needs no clearing because the blit
    // covers it.
    context.Clear(final);
    for (const OutlineEntry& entry : m_Entries) {
        if (!live(entry))
            continue;
        context.Clear(mask);
        // The whole of each visual: a part of an object in each material is a sub-mesh of its own.
        for (const Handle<MeshVisual>& visual : entry.visuals)
            if (const MeshVisual* drawn = visual.Get())
                context.DrawVisual(mask, *drawn, *m_Material, k_MaskPass);
        // The blur goes sideways into `blur`, then vertically back into `mask`, so no step reads
        // the target it writes. One material can serve every step because each call draws at once
        // with the values just set.
        m_Material->SetVector("_BlurDirection", {1, 0, 0, 0});
        context.Blit(mask, blur, *m_Material, k_BlurPass);
        m_Material->SetVector("_BlurDirection", {0, 1, 0, 0});
        context.Blit(blur, mask, *m_Material, k_BlurPass);
        m_Material->SetFloat("_Id", static_cast<float>(entry.colorId));
        context.Blit(mask, final, *m_Material, k_CompositePass);
    }
    context.Blit(final, context.Target(), *m_Material, k_FinalPass);
}

} // namespace Quarn
