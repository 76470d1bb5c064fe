/*
 * Splits UTF-8 text into characters, words or line stretches with ICU's break iterators. An
 * iterator holds the text it is working on, so each thread keeps its own set, and a call gives the
 * iterator its new text before reading offsets.
 */
#include "engine/widgets/text/TextBoundaries.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <array>
#include <stdexcept>

namespace Quarn {
namespace {

/// Opening a breaker loads its rules, which costs far more than running it, so each one is kept.
UBreakIterator* BreakerFor(TextUnit unit) {
    // Indexed by `TextUnit`, so both must keep the same order.
    constexpr std::array k_Types{UBRK_CHARACTER, UBRK_WORD, UBRK_LINE};
    thread_local std::array<icu::LocalUBreakIteratorPointer, k_Types.size()> s_Breakers;

    const auto index = static_cast<std::size_t>(unit);
    if (s_Breakers[index].isNull()) {
        UErrorCode status = U_ZERO_ERROR;
        s_Breakers[index].adoptInstead(ubrk_open(k_Types[index], "", nullptr, 0, &status));
        if (U_FAILURE(status))
            throw std::runtime_error("Cannot load the rules for text boundaries");
    }
    return s_Breakers[index].getAlias();
}

} // namespace

std::vector<std::size_t> FindBoundaries(std::string_view text, TextUnit unit) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUTextPointer source(utext_openUTF8(nullptr, text.data(), std::ssize(text), &status));
    UBreakIterator* breaker = BreakerFor(unit);
    ubrk_setUText(breaker, source.getAlias(), &status);

    std::vector<std::size_t> boundaries;
    // ICU counts in bytes here because the source is UTF-8. An e with a combining accent followed
    // by a gives 0, 3 and 4; empty text gives just 0.
    for (std::int32_t offset = ubrk_first(breaker); offset != UBRK_DONE; offset = ubrk_next(breaker))
        boundaries.push_back(static_cast<std::size_t>(offset));
    return boundaries;
}

} // namespace Quarn
