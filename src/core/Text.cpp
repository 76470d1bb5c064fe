/*
 * Handles UTF-8 text by bytes where that is enough and through ICU where Unicode matters. Trim,
 * FindAllIgnoringCase and DecodeUtf8 walk the text with NextCodePoint, which moves their offset
 * along. Caseless matching folds both sides and compares bytes, while sorting uses root-locale
 * collators that are built once and kept. Trim and Split return views, so the text must outlive
 * their results.
 */
#include "core/Text.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Quarn {
namespace {

constexpr char32_t k_ReplacementMark = 0xFFFD;

icu::StringPiece Piece(std::string_view text) {
    return {text.data(), static_cast<int32_t>(text.size())};
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

std::unique_ptr<icu::Collator> MakeCollator(icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Text cannot be sorted: ") + u_errorName(status));
    collator->setStrength(strength);
    return collator;
}

int Compare(const icu::Collator& collator, std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    return collator.compareUTF8(Piece(a), Piece(b), status);
}

} // namespace

// One pass notes where the first non-space starts and the last one ends: " a b " gives 1 and 4, so
// three bytes are kept. In blank text both stay at the size, and the result is empty.
std::string_view Trim(std::string_view text) {
    size_t first = text.size();
    size_t end = text.size();
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        if (!u_isUWhiteSpace(static_cast<UChar32>(NextCodePoint(text, offset)))) {
            first = std::min(first, start);
            end = offset;
        }
    }
    return text.substr(first, end - first);
}

// There is one piece more than there are separators: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever without shortening the text, hence the check.
    // Replacements are not searched again: "aaa" with "aa" to "b" gives "ba".
    for (size_t at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

std::string ToUpper(std::string_view text) {
    return ToUtf8(icu::UnicodeString::fromUTF8(Piece(text)).toUpper(icu::Locale::getRoot()));
}

std::string FoldCase(std::string_view text) {
    // For pure ASCII, folding is the same as lowering, so the trip through UTF-16 is spared.
    if (std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; }))
        return ToLowerAscii(text);
    return ToUtf8(icu::UnicodeString::fromUTF8(Piece(text)).foldCase());
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return FoldCase(a) == FoldCase(b);
}

// An empty needle is contained in every text, yet FindAllIgnoringCase reports no match for it.
bool ContainsIgnoringCase(std::string_view text, std::string_view needle) {
    return FoldCase(text).find(FoldCase(needle)) != std::string::npos;
}

std::vector<TextRange> FindAllIgnoringCase(std::string_view text, std::string_view needle) {
    // Folding changes lengths, so each folded byte remembers the character it came from.
    std::string folded;
    std::vector<TextRange> origins;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        NextCodePoint(text, offset);
        folded += FoldCase(text.substr(start, offset - start));
        // Only the bytes just added get this origin. The "ß" of "Straße" starts at byte 4 and
        // folds to "ss", so folded bytes 4 and 5 both hold {4, 2}.
        origins.resize(folded.size(), {start, offset - start});
    }

    std::vector<TextRange> matches;
    const std::string wanted = FoldCase(needle);
    for (size_t at = folded.find(wanted); !wanted.empty() && at != std::string::npos;) {
        size_t next = at + wanted.size();
        const TextRange last = origins[next - 1];
        // Matches are widened to whole characters, since one may begin or end inside a folded one.
        matches.push_back({origins[at].start, last.start + last.length - origins[at].start});
        // Skips what is left of the last character, or "s" would match the "ß" of "Straße" twice.
        while (next < origins.size() && origins[next] == last)
            ++next;
        at = folded.find(wanted, next);
    }
    return matches;
}

int Collate(std::string_view a, std::string_view b) {
    // Initialised once even if threads race; if creation throws, the next call tries again.
    static const auto s_Collator = MakeCollator(icu::Collator::TERTIARY);
    return Compare(*s_Collator, a, b);
}

int CollateIgnoringCase(std::string_view a, std::string_view b) {
    // Secondary strength ignores case but still tells accents apart: "a" equals "A" but not "á".
    static const auto s_Collator = MakeCollator(icu::Collator::SECONDARY);
    return Compare(*s_Collator, a, b);
}

// The offset must be below the size, since U8_NEXT reads a byte before it checks the length. It
// moves at least one byte even on an invalid sequence, so loops over it end.
char32_t NextCodePoint(std::string_view text, size_t& offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    UChar32 codePoint = 0;
    U8_NEXT(bytes, offset, text.size(), codePoint);
    return codePoint < 0 ? k_ReplacementMark : static_cast<char32_t>(codePoint);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    for (size_t offset = 0; offset < text.size();)
        result += NextCodePoint(text, offset);
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    icu::UnicodeString result;
    for (const char32_t codePoint : text)
        result.append(static_cast<UChar32>(codePoint));
    return ToUtf8(result);
}

} // namespace Quarn
