/*
 * Turns the static outline request into entries of its own pass at each late update. With nothing
 * to draw it empties the pass, otherwise it refreshes the palette if the colour changed and hands
 * over the listed visuals.
 */
#include "annotations/outline/AnnotationsOutlineFeature.h"

#include "annotations/outline/AnnotationsOutlineGlobalSettings.h"
#include "engine/render/SelectionOutlines.h"

namespace Quarn {

AnnotationsOutlineFeature::AnnotationsOutlineFeature() : m_Pass(std::make_unique<SelectionOutlines>(GetScene())) {}

AnnotationsOutlineFeature::~AnnotationsOutlineFeature() = default;

void AnnotationsOutlineFeature::OnLateUpdate() {
    if (!AnnotationsOutlineGlobalSettings::ShouldDraw()) {
        if (m_Drawing)
            m_Pass->SetEntries({});
        m_Drawing = false;
        return;
    }
    // ShouldDraw has just checked that the optional list is set, which the dereference below
    // relies on.
    const Color color = AnnotationsOutlineGlobalSettings::color();
    // The stored colour starts empty, so the first drawn frame sets the palette too.
    if (m_PaletteColor != color) {
        m_Pass->SetPalette(SelectionOutlines::MakePalette(color, {}));
        m_PaletteColor = color;
    }
    // Visuals that died since are skipped by the pass.
    m_Pass->SetEntries({OutlineEntry{0, *AnnotationsOutlineGlobalSettings::renderers()}});
    m_Drawing = true;
}

void AnnotationsOutlineFeature::OnDisable() {
    m_Pass->SetEntries({});
    m_Drawing = false;
}

} // namespace Quarn
