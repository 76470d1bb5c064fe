/*
 * Keeps a texture's picture, size and revision in step by changing them together in SetImage.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace Quarn {

Texture::Texture(Image image, TextureOptions options) : m_Options(options) {
    SetImage(std::move(image));
}

// Leaves the picture empty and raises sizes below 1, so 0 by 5 becomes 1 by 5.
Texture::Texture(int width, int height, TextureOptions options)
    : m_Options(options), m_Width(std::max(width, 1)), m_Height(std::max(height, 1)) {}

void Texture::SetImage(Image image) {
    m_Image = image.IsEmpty() ? Image(1, 1, {255, 255, 255, 255}) : std::move(image);
    m_Width = m_Image.Width();
    m_Height = m_Image.Height();
    ++m_Revision;
    s_Edits.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Quarn
