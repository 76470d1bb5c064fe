#pragma once

#include "engine/Engine.h"
#include "support/platform/TestPlatform.h"
#include "support/xr/TestXRRuntime.h"

namespace Quarn {

/// The test headset, reset to a hand-held controller profile, and the context it draws with, which an engine off the
/// screen makes current. Comes before the fixture whose scene uses the headset.
struct HeadsetContext {
    HeadsetContext() {
        TestXR::Runtime::Get().Reset();
        TestXR::Runtime::Select(false);
        TestXR::Runtime::Get().interactionProfile = "/interaction_profiles/valve/index_controller";
    }
    TestPlatform contextPlatform;
    Engine engine{contextPlatform, {.size = {320, 240}, .offscreen = true}};
};

} // namespace Quarn
