#pragma once

#include "core/Color.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Quarn {

void PrintTo(const Pixel& pixel, std::ostream* out);

/// For `EXPECT_TRUE(HasColor(picture.At(x, y), color))`: red, green and blue are within `tolerance` of 255 steps.
testing::AssertionResult HasColor(Pixel actual, Color expected, int tolerance = 2);
int Brightness(Pixel pixel);

int CountPixels(const Image& picture, Color color, int tolerance = 2);
/// The number of pixels that differ between two pictures of one size.
int CountDifferences(const Image& first, const Image& second, int tolerance = 2);

/// For looking at what a test drew: writes `name`.png into the folder that MORVANE_PICTURES names, if that is set.
void KeepPicture(const Image& picture, const std::string& name);

} // namespace Quarn
