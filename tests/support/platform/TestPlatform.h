#pragma once

#include "platform/Platform.h"
#include "support/base/TempFolder.h"
#include "support/platform/TestDevice.h"

namespace Quarn {

/// A platform over a temporary folder, with the shipped settings, real preferences and real HTTP. The rest of the
/// device is `fake`.
struct TestPlatform : Platform {
    TestPlatform();

    /// Reads the preferences from their file again, as the next run of the program would.
    void ReloadPreferences();

    TempFolder root;
    std::shared_ptr<TestDevice> fake = std::make_shared<TestDevice>();
};

} // namespace Quarn
