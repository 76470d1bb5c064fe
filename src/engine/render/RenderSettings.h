#pragma once

#include "engine/render/Material.h"
#include "engine/render/QualityLevel.h"
#include "engine/scene/Layers.h"

namespace Quarn {

/// The sky in full daylight. It reddens and darkens by itself as the sun sinks or dims.
struct Sky {
    Color zenith = Color::FromHex(0x5B8FD0);
    Color horizon = Color::FromHex(0xD5E0EA);
    Color ground = Color::FromHex(0x3F4D63);
    /// What lights a surface from above and from below, apart from the sun.
    Color skyLight = Color::FromHex(0xC2C8D4);
    Color groundLight = Color::FromHex(0xA9A6A2);
};

/// How a scene is drawn: `scene.System<RenderSettings>()`. Changes show in the next frame.
class RenderSettings {
public:
    const QualityLevel& Quality() const { return k_QualityLevels[m_QualityIndex]; }
    /// An index into `k_QualityLevels`; one out of range takes the nearest level.
    int QualityIndex() const { return m_QualityIndex; }
    void SetQualityIndex(int index) {
        m_QualityIndex = std::clamp(index, 0, static_cast<int>(k_QualityLevels.size()) - 1);
    }

    /// In pixels. The engine keeps it at the size of the window.
    IVec2 screenSize{1280, 720};
    Sky sky;
    /// Values for every material that does not set them itself, such as "_UseTexture".
    ShaderValues globals;
    /// Everything on a layer that has a material here is drawn with it in place of its own.
    std::array<MaterialPtr, k_LayerCount> layerMaterials;
    /// Off, even what cannot be seen is drawn. The picture is the same; this is for checking just that.
    bool culling = true;
    /// The interface covers the whole screen, opaque: the main camera's scene is not drawn, the overlays are. The
    /// interface keeps it up to date.
    bool isSceneCovered = false;

private:
    int m_QualityIndex = k_DefaultQualityLevel;
};

} // namespace Quarn
