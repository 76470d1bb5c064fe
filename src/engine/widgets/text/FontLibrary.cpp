/*
 * Chooses installed fonts through Fontconfig and shapes text with them. A line is decoded into
 * code points, split into runs that one font can show, and shaped run by run. Fonts are opened on
 * first use and kept in one map; the other caches and the shaped glyphs point into it, so glyphs
 * must not outlive the library.
 */
#include "engine/widgets/text/FontLibrary.h"

#include "core/Text.h"
#include "platform/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unicode/uchar.h>

#include <array>
#include <stdexcept>

namespace Quarn {
namespace {

using Pattern = std::unique_ptr<FcPattern, void (*)(FcPattern*)>;

// Indexed by the value of `FontWeight`, so the order here must follow that enumeration.
constexpr std::array k_Weights{FC_WEIGHT_REGULAR, FC_WEIGHT_MEDIUM, FC_WEIGHT_DEMIBOLD, FC_WEIGHT_BOLD};

std::vector<TextCharacter> Decode(std::string_view text, std::size_t base) {
    std::vector<TextCharacter> characters;
    characters.reserve(text.size());
    for (std::size_t next = 0; next < text.size();) {
        // The offset is taken before NextCodePoint moves `next` on. With a base of 10, "é!" gives
        // offsets 10 and 12.
        const auto offset = static_cast<std::uint32_t>(base + next);
        const char32_t code = NextCodePoint(text, next);
        // A control character such as a tab becomes a blank but keeps its offset.
        characters.push_back({u_charType(static_cast<UChar32>(code)) == U_CONTROL_CHAR ? U' ' : code, offset});
    }
    return characters;
}

/// Accents and joiners are shaped with the letter before them, so they must stay in its font.
bool ClingsToPrevious(char32_t code) {
    return (U_GET_GC_MASK(static_cast<UChar32>(code)) & (U_GC_M_MASK | U_GC_CF_MASK)) != 0;
}

Pattern Describe(const std::string& family, FontWeight weight, std::optional<char32_t> code) {
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, k_Weights[static_cast<std::size_t>(weight)]);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // The pattern holds its own reference to the character set, so the local one is released at
    // once.
    if (code) {
        FcCharSet* characters = FcCharSetCreate();
        FcCharSetAddChar(characters, *code);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters);
        FcCharSetDestroy(characters);
    }
    // Fontconfig expects both substitutions before a match: the first applies the user's rules,
    // the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

FT_Library StartFreeType() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("Cannot start FreeType");
    return library;
}

} // namespace

// The FreeType library is declared before the fonts, so it is destroyed after them; a face must be
// released while its library still exists.
FontLibrary::FontLibrary(std::string textFamily, std::string iconFamily)
    : m_TextFamily(std::move(textFamily)),
      m_IconFamily(std::move(iconFamily)),
      m_FreeType(StartFreeType(), FT_Done_FreeType) {}

std::vector<ShapedGlyph> FontLibrary::Shape(std::string_view line, FontWeight weight, std::size_t base) {
    const std::vector<TextCharacter> characters = Decode(line, base);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(characters.size());
    for (auto first = characters.begin(); first != characters.end();) {
        const Font& font = FontFor(first->code, weight);
        auto last = std::next(first);
        // A run grows while the next character resolves to the same font or clings to the one
        // before. If the text font lacks only 東, "a東b" becomes three runs.
        while (last != characters.end() && (&FontFor(last->code, weight) == &font || ClingsToPrevious(last->code)))
            ++last;
        font.Shape({first, last}, false, glyphs);
        first = last;
    }
    return glyphs;
}

std::optional<ShapedGlyph> FontLibrary::Icon(const std::string& name) {
    // The empty entry goes in before the search, so a name that fails is remembered as missing and
    // warned about once.
    const auto [entry, isNew] = m_Icons.try_emplace(name);
    if (!isNew)
        return entry->second;

    if (!m_IconFont)
        m_IconFont = Match(m_IconFamily, FontWeight::Regular, std::nullopt);
    // The icon font spells each of its names as a ligature.
    std::vector<ShapedGlyph> glyphs;
    if (m_IconFont)
        m_IconFont->Shape(Decode(name, 0), true, glyphs);
    // Only a name joined into a single real glyph counts. An unknown name stays a row of letters,
    // and glyph 0 means the font lacks the character.
    if (glyphs.size() == 1 && glyphs.front().id != 0)
        entry->second = glyphs.front();
    else
        Log::Warning("There is no icon named \"{}\".", name);
    return entry->second;
}

const Font& FontLibrary::TextFont(FontWeight weight) {
    // A reference to the cache slot, so the match below is stored in the map. If nothing matches,
    // the slot stays null and the next call searches again.
    const Font*& font = m_TextFonts[weight];
    if (!font)
        font = Match(m_TextFamily, weight, std::nullopt);
    if (!font)
        throw std::runtime_error("No font is installed");
    return *font;
}

const Font& FontLibrary::FontFor(char32_t code, FontWeight weight) {
    const Font& preferred = TextFont(weight);
    if (preferred.Covers(code))
        return preferred;

    const Font*& fallback = m_Fallbacks[{code, weight}];
    if (!fallback) {
        // Fontconfig returns the nearest font even if it lacks the character, hence the check.
        // Failing that, the preferred font is stored, so its missing glyph is drawn and the search
        // is not repeated.
        const Font* match = Match("sans-serif", weight, code);
        fallback = match && match->Covers(code) ? match : &preferred;
    }
    return *fallback;
}

const Font* FontLibrary::Match(const std::string& family, FontWeight weight, std::optional<char32_t> code) {
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, Describe(family, weight, code).get(), &result), FcPatternDestroy);
    // The string belongs to the matched pattern: it is not freed here and is copied before the
    // pattern goes.
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;

    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    const std::string path = reinterpret_cast<const char*>(file);
    try {
        // A font is opened only if this file and index are new, so different weights or characters
        // can share one. Map nodes do not move, which keeps the returned pointer valid as more
        // fonts are added.
        return &m_Fonts.try_emplace({path, index}, m_FreeType.get(), path, index).first->second;
    } catch (const std::runtime_error& error) {
        Log::Warning("{}", error.what());
        return nullptr;
    }
}

} // namespace Quarn
