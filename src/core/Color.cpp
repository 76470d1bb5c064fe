/*
 * Converts colours between sRGB and linear light, one channel at a time, with the two-part sRGB
 * curve.
 */
#include "core/Color.h"

#include <cmath>

namespace Quarn {
namespace {

// A channel of 0.5 decodes to about 0.214.
float Decode(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// Negative channels take the straight part, so pow never gets a negative base.
float Encode(float channel) {
    return channel <= 0.0031308f ? channel * 12.92f : 1.055f * std::pow(channel, 1 / 2.4f) - 0.055f;
}

} // namespace

Color Color::ToLinear() const {
    return {Decode(r), Decode(g), Decode(b), a};
}

Color Color::ToSrgb() const {
    return {Encode(r), Encode(g), Encode(b), a};
}

} // namespace Quarn
