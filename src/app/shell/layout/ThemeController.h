#pragma once

#include "core/Color.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/WidgetPart.h"

#include <string>
#include <vector>

namespace Quarn {

class Picture;
class Visual;
struct UIStateData;

/// How one theme dresses the themed parts of the interface.
struct ThemeSettings {
    std::string Name;
    Color BackgroundColor;
    Sprite SelectionBackground;
    bool IsBackgroundEnable = true;
    /// The least height and width of the themed layout elements.
    float LayoutSize = 0;
};

/// Marks the parts of one piece of the interface that a theme changes.
class ThemeContext final : public Component {
public:
    std::vector<Handle<Visual>> Backgrounds;
    std::vector<Handle<Picture>> SelectionBackgrounds;
    std::vector<Handle<Visual>> EnableBackgrounds;
    std::vector<Handle<Widget>> LayoutElements;
};

/// Applies the UI record's named theme to every `ThemeContext` below it.
class ThemeController final : public Component {
public:
    static constexpr const char* k_Default = "Default";
    /// Solid panels, for a headset, where see-through ones are hard to read.
    static constexpr const char* k_VROpaque = "VROpaque";

    /// The interface's own two themes.
    static std::vector<ThemeSettings> StandardThemes();

    /// Collects the contexts below it now, shown or not: add them before.
    explicit ThemeController(std::vector<ThemeSettings> themes = StandardThemes());

private:
    void OnState(const UIStateData& state);
    void Apply(const ThemeSettings& theme);

    std::vector<ThemeSettings> m_ThemeSettings;
    std::vector<Handle<ThemeContext>> m_ThemeContexts;
    std::string m_CurrentThemeName;
    Subscription m_State;
};

} // namespace Quarn
