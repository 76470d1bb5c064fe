#pragma once

#include "engine/render/Texture.h"

namespace Quarn {

/// A texture that cameras and passes draw into. It holds display values, and shaders read them unchanged.
/// `Renderer::ReadPixels` fetches its content.
class RenderTarget final : public Texture {
public:
    RenderTarget(int width, int height)
        : Texture(width, height, {.colorSpace = ColorSpace::Linear, .wrap = TextureWrap::Clamp, .mipmaps = false}) {}

    void SetImage(Image) = delete;
};

using RenderTargetPtr = std::shared_ptr<RenderTarget>;

} // namespace Quarn
