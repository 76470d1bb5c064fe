#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <vector>

namespace Quarn {

class MeshVisual;
class PassContext;
class Scene;

/// One outline to draw: the visuals that make up an object, and the palette entry of its colour.
struct OutlineEntry {
    int colorId = 0;
    std::vector<Handle<MeshVisual>> visuals;
};

/// Draws a soft coloured outline around each listed object, after the scene, in every camera and eye. The outline
/// lies outside the object's silhouette and shows through whatever stands in front of it. While nothing is listed it
/// is not part of the frame at all. `scene.System<SelectionOutlines>()`
class SelectionOutlines {
public:
    explicit SelectionOutlines(Scene& scene);

    /// Later entries are drawn over earlier ones. Visuals that die meanwhile are skipped.
    void SetEntries(std::vector<OutlineEntry> entries);
    const std::vector<OutlineEntry>& Entries() const { return m_Entries; }

    /// A row of colours, sampled exactly: entry i is the colour of `colorId` i. An id outside it takes entry 0.
    void SetPalette(TexturePtr palette);
    /// A palette of one row, `first` then `others`, as the outlines read it.
    static TexturePtr MakePalette(Color first, const std::vector<Color>& others);

    /// How many pixels the outline reaches out at full strength, roughly.
    float width = 3;

private:
    void Draw(PassContext& context);

    Scene& m_Scene;
    std::vector<OutlineEntry> m_Entries;
    MaterialPtr m_Material;
    Subscription m_Pass;
};

} // namespace Quarn
