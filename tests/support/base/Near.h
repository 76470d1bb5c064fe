/*
 * Compares vectors by component and rotations by angle, and gives a GoogleTest result whose
 * failure message shows both values.
 */
#pragma once

#include "core/Math.h"

#include <gtest/gtest.h>

#include <ostream>

namespace glm {

// It stands in glm's namespace because GoogleTest finds PrintTo through the namespace of the
// argument's type.
template <length_t N, class T>
void PrintTo(const vec<N, T>& v, std::ostream* out) {
    // The unary plus turns byte components into ints, which print as numbers and not as
    // characters.
    for (length_t index = 0; index < N; ++index)
        *out << (index == 0 ? "(" : ", ") << +v[index];
    *out << ")";
}

} // namespace glm

namespace Quarn {

/// For `EXPECT_TRUE(Near(position, {1, 2, 3}))`: no component differs by more than the tolerance.
template <int N>
testing::AssertionResult Near(const glm::vec<N, float>& actual,
                              const std::type_identity_t<glm::vec<N, float>>& expected, float tolerance = 0.002f) {
    for (int index = 0; index < N; ++index) {
        // Written as a negated <= so that a NaN, for which every comparison is false, fails.
        if (!(std::abs(actual[index] - expected[index]) <= tolerance))
            return testing::AssertionFailure()
                   << testing::PrintToString(actual) << " is not " << testing::PrintToString(expected);
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult Near(const Quat& actual, const Quat& expected, float degrees = 0.05f) {
    if (Angle(actual, expected) <= degrees)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(ToEuler(actual)) << " is not "
                                       << testing::PrintToString(ToEuler(expected));
}

} // namespace Quarn
