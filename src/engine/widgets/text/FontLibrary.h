#pragma once

#include "engine/widgets/text/Font.h"
#include "engine/widgets/text/TextStyle.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quarn {

/// Finds the interface's fonts among those installed, and another font for every character that they lack.
class FontLibrary {
public:
    FontLibrary(std::string textFamily, std::string iconFamily);

    /// Shapes one line of UTF-8. Bytes that are not UTF-8 become the replacement mark. Offsets count from `base`.
    std::vector<ShapedGlyph> Shape(std::string_view line, FontWeight weight, std::size_t base = 0);

    /// The icon font's glyph for a name such as "close", or for a code point in UTF-8; none if there is no such icon.
    std::optional<ShapedGlyph> Icon(const std::string& name);

private:
    const Font& TextFont(FontWeight weight);
    const Font& FontFor(char32_t code, FontWeight weight);
    const Font* Match(const std::string& family, FontWeight weight, std::optional<char32_t> code);

    std::string m_TextFamily;
    std::string m_IconFamily;
    std::unique_ptr<FT_LibraryRec_, int (*)(FT_LibraryRec_*)> m_FreeType;
    std::map<std::pair<std::string, int>, Font> m_Fonts;
    std::map<FontWeight, const Font*> m_TextFonts;
    std::map<std::pair<char32_t, FontWeight>, const Font*> m_Fallbacks;
    const Font* m_IconFont = nullptr;
    std::unordered_map<std::string, std::optional<ShapedGlyph>> m_Icons;
};

} // namespace Quarn
