#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quarn::TestXR {

/// In the runtime's own space: right-handed, metres, -Z ahead.
struct Pose {
    glm::vec3 position{0};
    glm::quat orientation{1, 0, 0, 0};
};

/// What one eye last showed, as rows of RGBA bytes from the bottom up.
struct EyeImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// A headset with two controllers that exists only in memory. The loader reaches it through the manifest at
/// `ManifestPath`; a test sets where the head and hands are and which inputs are held, and reads what was shown.
///
/// The runtime's calls read these fields as they are: a test changes them between the program's frames.
class Runtime {
public:
    static Runtime& Get();
    static const char* ManifestPath() { return MORVANE_TEST_XR_MANIFEST; }
    /// Points the loader at this runtime, and with `validate` at the core validation layer when it is installed.
    /// Debian's build of that layer knows no EGL graphics binding and refuses every session made with one, so tests of
    /// sessions run without it.
    static void Select(bool validate);

    /// Back to a headset at rest with nothing pressed.
    void Reset();

    // What the headset is.
    std::string runtimeName = "Morvane test runtime";
    /// 0.1.2, as OpenXR packs versions.
    uint64_t runtimeVersion = (1ull << 32) | 2;
    std::string systemName = "Morvane test headset";
    /// False: there is no headset to find.
    bool headsetConnected = true;
    std::string interactionProfile = "/interaction_profiles/khr/simple_controller";
    int eyeWidth = 64;
    int eyeHeight = 48;
    float interpupillaryDistance = 0.064f;

    // Where it is.
    Pose head{{0, 1.6f, 0}, {1, 0, 0, 0}};
    Pose leftHand{{-0.2f, 1.2f, -0.3f}, {1, 0, 0, 0}};
    Pose rightHand{{0.2f, 1.2f, -0.3f}, {1, 0, 0, 0}};
    /// The input at a path, such as "/user/hand/right/input/trigger"; it serves that path's components too.
    std::map<std::string, float> inputs;
    std::map<std::string, glm::vec2> sticks;
    /// The session is asked to end, as when the user quits from the runtime's menu.
    bool exitRequested = false;
    /// False takes the focus away from a running session, as the runtime's own menu does; true gives it back.
    bool focused = true;

    // What it saw.
    std::vector<EyeImage> eyeImages;
    int framesEnded = 0;
    int instancesAlive = 0;
    int sessionsAlive = 0;
    std::vector<std::string> enabledExtensions;
    std::string applicationName;
};

} // namespace Quarn::TestXR
