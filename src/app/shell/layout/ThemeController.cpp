/*
 * Chooses a theme by the name in the UI record and writes its colours, sprites and sizes into the
 * contexts collected at construction. `OnState` acts only when the name changes, and `Apply`
 * passes over contexts and parts that no longer exist.
 */
#include "app/shell/layout/ThemeController.h"

#include "app/state/UIStateManager.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Theme.h"

namespace Quarn {

std::vector<ThemeSettings> ThemeController::StandardThemes() {
    const Theme& theme = GetTheme();
    // The two themes differ only in the alpha of the panel colour, so a change to the panel colour
    // reaches both.
    Color opaque = theme.panel;
    opaque.a = 1;
    return {{.Name = k_Default, .BackgroundColor = theme.panel, .IsBackgroundEnable = true, .LayoutSize = 0},
            {.Name = k_VROpaque, .BackgroundColor = opaque, .IsBackgroundEnable = true, .LayoutSize = 0}};
}

ThemeController::ThemeController(std::vector<ThemeSettings> themes) : m_ThemeSettings(std::move(themes)) {
    for (ThemeContext* context : Owner().FindAllInChildren<ThemeContext>(Inactive::Include))
        m_ThemeContexts.push_back(*context);
    m_State = UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnState(state); });
}

void ThemeController::OnState(const UIStateData& state) {
    // An empty name leaves the current look alone.
    if (state.themeName.empty() || state.themeName == m_CurrentThemeName)
        return;
    // An unknown name is remembered too, so that it is not looked for again on every record.
    m_CurrentThemeName = state.themeName;
    // The first theme with the name wins. If none matches, nothing is applied and the parts keep
    // their previous look.
    for (const ThemeSettings& theme : m_ThemeSettings) {
        if (theme.Name == m_CurrentThemeName) {
            Apply(theme);
            return;
        }
    }
}

void ThemeController::Apply(const ThemeSettings& theme) {
    for (Handle<ThemeContext>& context : m_ThemeContexts) {
        if (!context)
            continue;
        for (Handle<Visual>& image : context->EnableBackgrounds) {
            if (image)
                image->SetEnabled(theme.IsBackgroundEnable);
        }
        for (Handle<Visual>& image : context->Backgrounds) {
            if (image)
                image->SetColor(theme.BackgroundColor);
        }
        for (Handle<Picture>& image : context->SelectionBackgrounds) {
            if (image)
                image->SetSprite(theme.SelectionBackground);
        }
        for (Handle<Widget>& element : context->LayoutElements) {
            // One number serves as both least width and least height; the standard themes set it
            // to 0.
            if (element)
                element->SetMinSize(Vec2(theme.LayoutSize));
        }
    }
}

} // namespace Quarn
