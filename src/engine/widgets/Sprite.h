#pragma once

#include <memory>
#include <string>

namespace Quarn {

class Texture;

/// What a `Picture` shows: an icon, a texture or, if empty, a plain shape.
struct Sprite {
    /// A name from the Material icon font, such as "close", or one of its code points in UTF-8.
    std::string icon;
    std::shared_ptr<Texture> texture;
    /// Texels at each edge of the texture that keep their size while the middle stretches.
    float slice = 0.0f;

    static Sprite Icon(std::string name) { return {.icon = std::move(name), .texture = nullptr}; }
    static Sprite Of(std::shared_ptr<Texture> texture) { return {.icon = {}, .texture = std::move(texture)}; }

    explicit operator bool() const { return !icon.empty() || texture; }
    bool operator==(const Sprite&) const = default;
};

} // namespace Quarn
