/*
 * Runs an OpenXR session that draws through OpenGL ES and EGL. `Initialize` makes the instance and
 * finds the headset, `StartSession` adds spaces, swapchains and actions, and from then on
 * `BeginFrame` and `EndFrame` go in pairs. The runtime decides when the session may run: its
 * events, polled in `BeginFrame`, start and end it. `BeginFrame` also fills the device states that
 * `Device` returns and keeps the predicted time and eye views, which `EndFrame` must hand back
 * with the pictures.
 */
#include "engine/xr/XRSystem.h"

#include "platform/Log.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#define XR_USE_GRAPHICS_API_OPENGL_ES
#define XR_USE_PLATFORM_EGL
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace Quarn {
namespace {

// Tried first; `StartSession` falls back to the local space where the runtime offers no stage.
constexpr XrReferenceSpaceType k_Floor = XR_REFERENCE_SPACE_TYPE_STAGE;

// OpenXR packs a version into 64 bits, 16 each for major and minor and 32 for the patch, so 1, 0
// and 34 read "1.0.34".
std::string VersionText(uint64_t version) {
    if (version == 0)
        return "0.0.0";
    return fmt::format("{}.{}.{}", XR_VERSION_MAJOR(version), XR_VERSION_MINOR(version), XR_VERSION_PATCH(version));
}

// Success covers every code from zero up, so qualified results such as an unfocused session pass
// without a log entry. The caller decides whether a failure ends its work.
bool Check(XrResult result, std::string_view call) {
    if (XR_SUCCEEDED(result))
        return true;
    Log::Error("OpenXR: {} failed with {}", call, static_cast<int>(result));
    return false;
}

XRSessionState StateOf(XrSessionState state) {
    switch (state) {
    case XR_SESSION_STATE_IDLE:
        return XRSessionState::Idle;
    case XR_SESSION_STATE_READY:
        return XRSessionState::Ready;
    case XR_SESSION_STATE_SYNCHRONIZED:
        return XRSessionState::Synchronized;
    case XR_SESSION_STATE_VISIBLE:
        return XRSessionState::Visible;
    case XR_SESSION_STATE_FOCUSED:
        return XRSessionState::Focused;
    case XR_SESSION_STATE_STOPPING:
        return XRSessionState::Stopping;
    case XR_SESSION_STATE_LOSS_PENDING:
        return XRSessionState::LossPending;
    case XR_SESSION_STATE_EXITING:
        return XRSessionState::Exiting;
    default:
        return XRSessionState::None;
    }
}

/// The inputs of one controller that a profile offers, by what we use them for.
struct ProfileBindings {
    // An input left null is not bound, and its action then reads as zero or unpressed on that
    // controller.
    const char* profile;
    const char* trigger;
    const char* grip;
    const char* primary;
    const char* secondary;
    const char* stick;
    /// The left hand's primary and secondary buttons, where they are named differently.
    const char* leftPrimary = nullptr;
    const char* leftSecondary = nullptr;
};

// The common controllers. A runtime takes the profile that fits its hardware best and maps the rest.
constexpr ProfileBindings k_Profiles[] = {
    {"/interaction_profiles/khr/simple_controller", "/input/select/click", nullptr, nullptr, "/input/menu/click",
     nullptr},
    {"/interaction_profiles/oculus/touch_controller", "/input/trigger/value", "/input/squeeze/value", "/input/a/click",
     "/input/b/click", "/input/thumbstick", "/input/x/click", "/input/y/click"},
    {"/interaction_profiles/valve/index_controller", "/input/trigger/value", "/input/squeeze/value", "/input/a/click",
     "/input/b/click", "/input/thumbstick"},
    {"/interaction_profiles/htc/vive_controller", "/input/trigger/value", "/input/squeeze/click",
     "/input/trackpad/click", "/input/menu/click", "/input/trackpad"},
    {"/interaction_profiles/microsoft/motion_controller", "/input/trigger/value", "/input/squeeze/click",
     "/input/thumbstick/click", "/input/menu/click", "/input/thumbstick"},
};

// The angles are signed and may differ from side to side, so the frustum need not be symmetric.
// Their tangents, scaled by the near distance, give its edges on the near plane: -45 degrees at
// 0.01 puts the left edge at -0.01.
Mat4 Projection(const XrFovf& fov, float nearClip, float farClip) {
    return glm::frustum(std::tan(fov.angleLeft) * nearClip, std::tan(fov.angleRight) * nearClip,
                        std::tan(fov.angleDown) * nearClip, std::tan(fov.angleUp) * nearClip, nearClip, farClip);
}

} // namespace

// Holds two lifetimes: `instance`, `system` and `facts` last until `Deinitialize`, the rest
// belongs to one session and is cleared by `DestroySession`.
struct XRSystem::Runtime {
    XrInstance instance = XR_NULL_HANDLE;
    XrSystemId system = XR_NULL_SYSTEM_ID;
    XRRuntimeFacts facts;

    XrSession session = XR_NULL_HANDLE;
    XrSessionState state = XR_SESSION_STATE_UNKNOWN;
    // True from a successful xrBeginSession to xrEndSession. A session can exist without running,
    // and frames need both.
    bool running = false;
    XrSpace floor = XR_NULL_HANDLE;
    XrSpace head = XR_NULL_HANDLE;
    float nearClip = 0.01f;
    float farClip = 1000;

    struct Eye {
        XrSwapchain swapchain = XR_NULL_HANDLE;
        // Texture names that belong to the swapchain and go with it, so they are not deleted here.
        std::vector<GLuint> images;
        IVec2 size{0};
    };
    std::array<Eye, 2> eyes;
    GLuint framebuffer = 0;

    XrActionSet actionSet = XR_NULL_HANDLE;
    std::array<XrPath, 2> hands{};
    XrAction pose = XR_NULL_HANDLE;
    XrAction trigger = XR_NULL_HANDLE;
    XrAction grip = XR_NULL_HANDLE;
    XrAction primary = XR_NULL_HANDLE;
    XrAction secondary = XR_NULL_HANDLE;
    XrAction stick = XR_NULL_HANDLE;
    std::array<XrSpace, 2> handSpaces{};
    // The head, the left hand and the right hand, in that order. `Device` indexes this by the
    // value of `XRNode`, so the two orders must agree.
    std::array<XRDeviceState, 3> devices;

    bool frameOpen = false;
    XrFrameState frameState{XR_TYPE_FRAME_STATE};
    // Kept after `BeginFrame`, because `EndFrame` has to state the pose and field of view with
    // which the eyes were drawn.
    std::array<XrView, 2> views{XrView{XR_TYPE_VIEW}, XrView{XR_TYPE_VIEW}};

    XrPath Path(const char* text) const {
        XrPath path = XR_NULL_PATH;
        xrStringToPath(instance, text, &path);
        return path;
    }

    std::string PathText(XrPath path) const {
        if (path == XR_NULL_PATH)
            return {};
        char text[XR_MAX_PATH_LENGTH] = {};
        uint32_t count = 0;
        if (XR_FAILED(xrPathToString(instance, path, sizeof text, &count, text)))
            return {};
        return text;
    }

    bool CreateActions();
    bool CreateSwapchains();
    void DestroySession();
    void PollEvents();
    void OnStateChanged(XrSessionState newState);
    void ReadDevices();
    void ReadProfiles();
};

// Works in the order that OpenXR demands: make the actions, suggest bindings, then attach the set.
// Once attached, the set takes no further actions or suggestions. The session must already exist,
// for the hand spaces and the attachment.
bool XRSystem::Runtime::CreateActions() {
    XrActionSetCreateInfo setInfo{XR_TYPE_ACTION_SET_CREATE_INFO};
    std::strcpy(setInfo.actionSetName, "viewer");
    std::strcpy(setInfo.localizedActionSetName, "Viewer");
    if (!Check(xrCreateActionSet(instance, &setInfo, &actionSet), "xrCreateActionSet"))
        return false;
    // Set before `make` runs, since it passes these paths on with each action.
    hands = {Path("/user/hand/left"), Path("/user/hand/right")};
    const auto make = [&](XrAction& action, XrActionType type, const char* name, const char* localized) {
        XrActionCreateInfo info{XR_TYPE_ACTION_CREATE_INFO};
        info.actionType = type;
        std::strcpy(info.actionName, name);
        std::strcpy(info.localizedActionName, localized);
        // One action serves both hands; naming them as subaction paths lets `ReadDevices` ask for
        // each hand apart.
        info.countSubactionPaths = 2;
        info.subactionPaths = hands.data();
        return Check(xrCreateAction(actionSet, &info, &action), "xrCreateAction");
    };
    if (!make(pose, XR_ACTION_TYPE_POSE_INPUT, "aim", "Aim") ||
        !make(trigger, XR_ACTION_TYPE_FLOAT_INPUT, "trigger", "Trigger") ||
        !make(grip, XR_ACTION_TYPE_FLOAT_INPUT, "grip", "Grip") ||
        !make(primary, XR_ACTION_TYPE_BOOLEAN_INPUT, "primary", "Primary button") ||
        !make(secondary, XR_ACTION_TYPE_BOOLEAN_INPUT, "secondary", "Secondary button") ||
        !make(stick, XR_ACTION_TYPE_VECTOR2F_INPUT, "stick", "Stick"))
        return false;

    for (const ProfileBindings& profile : k_Profiles) {
        std::vector<XrActionSuggestedBinding> bindings;
        for (const char* hand : {"/user/hand/left", "/user/hand/right"}) {
            const bool left = std::string_view(hand).ends_with("left");
            const auto bind = [&](XrAction action, const char* input) {
                if (input)
                    bindings.push_back({action, Path((std::string(hand) + input).c_str())});
            };
            bind(pose, "/input/aim/pose");
            // Some profiles offer only a click for the trigger or grip. The runtime turns a click
            // bound to a float action into 0 or 1.
            bind(trigger, profile.trigger);
            bind(grip, profile.grip);
            // On the touch controller the left hand binds "/input/x/click" and the right
            // "/input/a/click"; a profile without left names uses the same input for both.
            bind(primary, left && profile.leftPrimary ? profile.leftPrimary : profile.primary);
            bind(secondary, left && profile.leftSecondary ? profile.leftSecondary : profile.secondary);
            bind(stick, profile.stick);
        }
        XrInteractionProfileSuggestedBinding suggested{XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING};
        suggested.interactionProfile = Path(profile.profile);
        suggested.countSuggestedBindings = static_cast<uint32_t>(bindings.size());
        suggested.suggestedBindings = bindings.data();
        // A runtime may not know every profile; it then ignores those bindings.
        if (XR_FAILED(xrSuggestInteractionProfileBindings(instance, &suggested)))
            Log::Debug("OpenXR: the runtime takes no bindings for {}", profile.profile);
    }

    for (size_t i = 0; i < 2; ++i) {
        XrActionSpaceCreateInfo info{XR_TYPE_ACTION_SPACE_CREATE_INFO};
        info.action = pose;
        info.subactionPath = hands[i];
        // Makes the identity rotation. The zeroed quaternion would not be a valid pose.
        info.poseInActionSpace.orientation.w = 1;
        if (!Check(xrCreateActionSpace(session, &info, &handSpaces[i]), "xrCreateActionSpace"))
            return false;
    }
    XrSessionActionSetsAttachInfo attach{XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO};
    attach.countActionSets = 1;
    attach.actionSets = &actionSet;
    return Check(xrAttachSessionActionSets(session, &attach), "xrAttachSessionActionSets");
}

bool XRSystem::Runtime::CreateSwapchains() {
    // The usual pair of calls in OpenXR: a capacity of 0 asks only for the count, and the second
    // call fills an array of that size.
    uint32_t count = 0;
    if (!Check(xrEnumerateSwapchainFormats(session, 0, &count, nullptr), "xrEnumerateSwapchainFormats"))
        return false;
    std::vector<int64_t> formats(count);
    xrEnumerateSwapchainFormats(session, count, &count, formats.data());
    if (formats.empty())
        return false;
    // Our eyes hold display values already: an sRGB format would encode them twice.
    int64_t format = formats.front();
    // Runtimes list formats by preference, so the first one stands where GL_RGBA8 is missing.
    if (std::find(formats.begin(), formats.end(), GL_RGBA8) != formats.end())
        format = GL_RGBA8;

    uint32_t viewCount = 0;
    xrEnumerateViewConfigurationViews(instance, system, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO, 0, &viewCount,
                                      nullptr);
    std::vector<XrViewConfigurationView> configs(viewCount, {XR_TYPE_VIEW_CONFIGURATION_VIEW});
    // Each element carries its structure type before the call, as the runtime requires. Anything
    // but two views is refused, because the eye arrays have exactly two places.
    if (!Check(xrEnumerateViewConfigurationViews(instance, system, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO, viewCount,
                                                 &viewCount, configs.data()),
               "xrEnumerateViewConfigurationViews") ||
        viewCount != 2)
        return false;

    for (size_t i = 0; i < 2; ++i) {
        Eye& eye = eyes[i];
        eye.size = {static_cast<int>(configs[i].recommendedImageRectWidth),
                    static_cast<int>(configs[i].recommendedImageRectHeight)};
        XrSwapchainCreateInfo info{XR_TYPE_SWAPCHAIN_CREATE_INFO};
        // The images are written as a framebuffer's colour attachment, by the blit in `EndFrame`.
        info.usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT | XR_SWAPCHAIN_USAGE_TRANSFER_DST_BIT;
        info.format = format;
        info.sampleCount = 1;
        info.width = static_cast<uint32_t>(eye.size.x);
        info.height = static_cast<uint32_t>(eye.size.y);
        info.faceCount = 1;
        info.arraySize = 1;
        info.mipCount = 1;
        if (!Check(xrCreateSwapchain(session, &info, &eye.swapchain), "xrCreateSwapchain"))
            return false;
        uint32_t imageCount = 0;
        xrEnumerateSwapchainImages(eye.swapchain, 0, &imageCount, nullptr);
        std::vector<XrSwapchainImageOpenGLESKHR> images(imageCount, {XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_ES_KHR});
        if (!Check(xrEnumerateSwapchainImages(eye.swapchain, imageCount, &imageCount,
                                              reinterpret_cast<XrSwapchainImageBaseHeader*>(images.data())),
                   "xrEnumerateSwapchainImages"))
            return false;
        for (const auto& image : images)
            eye.images.push_back(image.image);
    }
    // This one framebuffer serves both eyes; `EndFrame` attaches the current image to it each
    // time.
    glGenFramebuffers(1, &framebuffer);
    return true;
}

// Also clears up after a `StartSession` that failed halfway, so each handle is tested before it is
// destroyed and set to null after. What was made from the session goes before the session itself.
// The instance stays, and a new session can be started on it.
void XRSystem::Runtime::DestroySession() {
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
    for (Eye& eye : eyes) {
        if (eye.swapchain)
            xrDestroySwapchain(eye.swapchain);
        // Empties the image list too. Otherwise the next `CreateSwapchains` would append behind
        // the old names, and an index from the runtime would pick a dead texture.
        eye = {};
    }
    for (XrSpace& space : handSpaces) {
        if (space)
            xrDestroySpace(space);
        space = XR_NULL_HANDLE;
    }
    for (XrSpace* space : {&floor, &head}) {
        if (*space)
            xrDestroySpace(*space);
        *space = XR_NULL_HANDLE;
    }
    // The actions in the set are destroyed with it, so they need no calls of their own.
    if (actionSet)
        xrDestroyActionSet(actionSet);
    actionSet = XR_NULL_HANDLE;
    if (session)
        xrDestroySession(session);
    session = XR_NULL_HANDLE;
    state = XR_SESSION_STATE_UNKNOWN;
    running = false;
    frameOpen = false;
    // Lets go of whatever was held: the buttons read as released until a new session is running.
    devices = {};
}

// Follows the runtime's lead: a session may begin only once it is ready and end only once it is
// stopping. The `running` tests keep a repeated event from beginning or ending it twice.
void XRSystem::Runtime::OnStateChanged(XrSessionState newState) {
    state = newState;
    Log::Debug("OpenXR: session state {}", static_cast<int>(newState));
    if (newState == XR_SESSION_STATE_READY && !running) {
        XrSessionBeginInfo info{XR_TYPE_SESSION_BEGIN_INFO};
        info.primaryViewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;
        // If beginning fails, `running` stays false and `BeginFrame` keeps returning nothing.
        running = Check(xrBeginSession(session, &info), "xrBeginSession");
    } else if (newState == XR_SESSION_STATE_STOPPING && running) {
        Check(xrEndSession(session), "xrEndSession");
        running = false;
        // A frame left open went with the session; with the flag cleared, `EndFrame` will not try
        // to submit it.
        frameOpen = false;
    }
}

void XRSystem::Runtime::PollEvents() {
    XrEventDataBuffer event{XR_TYPE_EVENT_DATA_BUFFER};
    // Compared with XR_SUCCESS itself, since an empty queue answers XR_EVENT_UNAVAILABLE, which
    // also counts as success and would keep the loop going for ever.
    while (instance && xrPollEvent(instance, &event) == XR_SUCCESS) {
        switch (event.type) {
        case XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED: {
            const auto& changed = reinterpret_cast<const XrEventDataSessionStateChanged&>(event);
            // An event still queued for an earlier session must not change the present one.
            if (changed.session == session)
                OnStateChanged(changed.state);
            break;
        }
        case XR_TYPE_EVENT_DATA_INTERACTION_PROFILE_CHANGED:
            ReadProfiles();
            break;
        case XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING:
            Log::Warning("OpenXR: the runtime is going away");
            DestroySession();
            break;
        default:
            break;
        }
        // The runtime wrote the event's own type over the buffer's, and the next poll needs the
        // buffer type again.
        event = {XR_TYPE_EVENT_DATA_BUFFER};
    }
}

// Names each hand after the profile in use. The name is empty while no profile is bound, and a
// failed query leaves the old one.
void XRSystem::Runtime::ReadProfiles() {
    for (size_t i = 0; i < 2; ++i) {
        XrInteractionProfileState profile{XR_TYPE_INTERACTION_PROFILE_STATE};
        if (XR_SUCCEEDED(xrGetCurrentInteractionProfile(session, hands[i], &profile)))
            devices[1 + i].name = PathText(profile.interactionProfile);
    }
}

// Needs a frame that xrWaitFrame has timed: poses are asked for the moment at which the picture
// will be seen, not for now.
void XRSystem::Runtime::ReadDevices() {
    XrActiveActionSet active{actionSet, XR_NULL_PATH};
    XrActionsSyncInfo sync{XR_TYPE_ACTIONS_SYNC_INFO};
    sync.countActiveActionSets = 1;
    sync.activeActionSets = &active;
    const XrResult synced = xrSyncActions(session, &sync);
    // An unfocused session is a success code, so it is tested by name. The hands keep only their
    // names, because `ReadProfiles` sets those just when a profile changes.
    if (XR_FAILED(synced) || synced == XR_SESSION_NOT_FOCUSED) {
        // The runtime keeps the inputs while it has the focus, so what was held when its menu opened would stay held.
        for (size_t i = 0; i < 2; ++i)
            devices[1 + i] = {.name = devices[1 + i].name};
        return;
    }
    const XrTime time = frameState.predictedDisplayTime;
    const auto locate = [&](XrSpace space, XRDeviceState& device) {
        XrSpaceLocation location{XR_TYPE_SPACE_LOCATION};
        // Both parts must be valid for the device to count as tracked. If either is missing,
        // position and rotation keep their last values.
        device.isTracked = XR_SUCCEEDED(xrLocateSpace(space, floor, time, &location)) &&
                           (location.locationFlags & XR_SPACE_LOCATION_POSITION_VALID_BIT) &&
                           (location.locationFlags & XR_SPACE_LOCATION_ORIENTATION_VALID_BIT);
        if (device.isTracked) {
            const XrPosef& pose = location.pose;
            device.position = FromXRPosition(pose.position.x, pose.position.y, pose.position.z);
            device.rotation =
                FromXRRotation(pose.orientation.x, pose.orientation.y, pose.orientation.z, pose.orientation.w);
        }
    };
    locate(head, devices[0]);
    for (size_t i = 0; i < 2; ++i) {
        XRDeviceState& device = devices[1 + i];
        locate(handSpaces[i], device);
        XrActionStateGetInfo info{XR_TYPE_ACTION_STATE_GET_INFO};
        info.subactionPath = hands[i];
        XrActionStateFloat value{XR_TYPE_ACTION_STATE_FLOAT};
        info.action = trigger;
        // A failed query reads as 0, so an input cannot stay held because of an error.
        device.trigger = XR_SUCCEEDED(xrGetActionStateFloat(session, &info, &value)) ? value.currentState : 0;
        info.action = grip;
        value = {XR_TYPE_ACTION_STATE_FLOAT};
        device.grip = XR_SUCCEEDED(xrGetActionStateFloat(session, &info, &value)) ? value.currentState : 0;
        XrActionStateBoolean pressed{XR_TYPE_ACTION_STATE_BOOLEAN};
        info.action = primary;
        device.primaryButton = XR_SUCCEEDED(xrGetActionStateBoolean(session, &info, &pressed)) && pressed.currentState;
        pressed = {XR_TYPE_ACTION_STATE_BOOLEAN};
        info.action = secondary;
        device.secondaryButton =
            XR_SUCCEEDED(xrGetActionStateBoolean(session, &info, &pressed)) && pressed.currentState;
        XrActionStateVector2f axes{XR_TYPE_ACTION_STATE_VECTOR2F};
        info.action = stick;
        device.stick = XR_SUCCEEDED(xrGetActionStateVector2f(session, &info, &axes))
                           ? Vec2(axes.currentState.x, axes.currentState.y)
                           : Vec2(0);
    }
}

// The runtime object exists from here on, empty until `Initialize`, so the methods use it without
// a null test.
XRSystem::XRSystem() : m_Runtime(std::make_unique<Runtime>()) {}

XRSystem::~XRSystem() {
    Deinitialize();
}

// Returns true at once if already initialized. Having no runtime or no headset is an ordinary
// outcome, logged as information, and leaves the system uninitialized so that a later call can try
// again.
bool XRSystem::Initialize(std::string_view applicationName) {
    if (IsInitialized())
        return true;
    Runtime& rt = *m_Runtime;
    uint32_t count = 0;
    if (XR_FAILED(xrEnumerateInstanceExtensionProperties(nullptr, 0, &count, nullptr))) {
        Log::Info("OpenXR: no runtime is installed");
        return false;
    }
    std::vector<XrExtensionProperties> available(count, {XR_TYPE_EXTENSION_PROPERTIES});
    xrEnumerateInstanceExtensionProperties(nullptr, count, &count, available.data());
    std::vector<const char*> wanted;
    // Both extensions are needed: one allows OpenGL ES sessions, the other lets an EGL context be
    // bound to them.
    for (const char* name : {XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME, XR_MNDX_EGL_ENABLE_EXTENSION_NAME}) {
        if (std::any_of(available.begin(), available.end(),
                        [&](const XrExtensionProperties& p) { return std::strcmp(p.extensionName, name) == 0; }))
            wanted.push_back(name);
    }
    if (wanted.size() != 2) {
        Log::Warning("OpenXR: the runtime cannot draw with OpenGL ES through EGL");
        return false;
    }

    XrInstanceCreateInfo info{XR_TYPE_INSTANCE_CREATE_INFO};
    // Cut to leave a place for the terminating zero in the fixed array.
    const std::string name(applicationName.substr(0, XR_MAX_APPLICATION_NAME_SIZE - 1));
    std::strcpy(info.applicationInfo.applicationName, name.c_str());
    std::strcpy(info.applicationInfo.engineName, name.c_str());
    info.applicationInfo.apiVersion = XR_CURRENT_API_VERSION;
    info.enabledExtensionCount = static_cast<uint32_t>(wanted.size());
    info.enabledExtensionNames = wanted.data();
    if (!Check(xrCreateInstance(&info, &rt.instance), "xrCreateInstance"))
        return false;

    XrSystemGetInfo systemInfo{XR_TYPE_SYSTEM_GET_INFO};
    systemInfo.formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY;
    if (XR_FAILED(xrGetSystem(rt.instance, &systemInfo, &rt.system))) {
        Log::Info("OpenXR: the runtime finds no headset");
        // Destroys the instance just made; otherwise `IsInitialized` would report true without a
        // headset.
        Deinitialize();
        return false;
    }
    XrInstanceProperties properties{XR_TYPE_INSTANCE_PROPERTIES};
    xrGetInstanceProperties(rt.instance, &properties);
    rt.facts.runtimeName = properties.runtimeName;
    rt.facts.runtimeVersion = VersionText(properties.runtimeVersion);
    rt.facts.apiVersion = VersionText(XR_CURRENT_API_VERSION);
    rt.facts.pluginVersion = MORVANE_VERSION_TEXT;
    rt.facts.enabledExtensions.assign(wanted.begin(), wanted.end());
    return true;
}

// The session must go before the instance it was made from. Assigning a fresh `Runtime` also
// forgets the facts and the system id, and a second call finds nothing left to destroy.
void XRSystem::Deinitialize() {
    StopSession();
    Runtime& rt = *m_Runtime;
    if (rt.instance)
        xrDestroyInstance(rt.instance);
    rt = Runtime();
}

bool XRSystem::IsInitialized() const {
    return m_Runtime->instance != XR_NULL_HANDLE;
}

std::optional<XRRuntimeFacts> XRSystem::Facts() const {
    if (!IsInitialized())
        return std::nullopt;
    return m_Runtime->facts;
}

// Needs an EGL context current on the calling thread. If a session already exists it returns true
// and keeps the clip distances of that session, ignoring the new ones. A failure after the session
// is made takes everything down again.
bool XRSystem::StartSession(float nearClip, float farClip) {
    Runtime& rt = *m_Runtime;
    if (!IsInitialized())
        return false;
    if (rt.session)
        return true;
    rt.nearClip = nearClip;
    rt.farClip = farClip;

    // An extension's function has to be fetched by name. OpenXR refuses to create a session unless
    // the graphics requirements have been asked for first.
    auto getRequirements = PFN_xrGetOpenGLESGraphicsRequirementsKHR{};
    xrGetInstanceProcAddr(rt.instance, "xrGetOpenGLESGraphicsRequirementsKHR",
                          reinterpret_cast<PFN_xrVoidFunction*>(&getRequirements));
    XrGraphicsRequirementsOpenGLESKHR requirements{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_ES_KHR};
    if (!getRequirements || !Check(getRequirements(rt.instance, rt.system, &requirements), "graphics requirements"))
        return false;

    XrGraphicsBindingEGLMNDX binding{XR_TYPE_GRAPHICS_BINDING_EGL_MNDX};
    binding.getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(&eglGetProcAddress);
    binding.display = eglGetCurrentDisplay();
    binding.context = eglGetCurrentContext();
    // The binding wants the context's EGL config, but a context tells only its config's id.
    // Choosing by that id finds the config itself; `found` stays 0 if any step before it fails.
    EGLint configId = 0;
    EGLint found = 0;
    if (binding.display != EGL_NO_DISPLAY && binding.context != EGL_NO_CONTEXT &&
        eglQueryContext(binding.display, binding.context, EGL_CONFIG_ID, &configId)) {
        const EGLint attributes[] = {EGL_CONFIG_ID, configId, EGL_NONE};
        eglChooseConfig(binding.display, attributes, &binding.config, 1, &found);
    }
    if (!binding.display || !binding.context || found != 1) {
        Log::Error("OpenXR: there is no current EGL context to draw the eyes with");
        return false;
    }

    XrSessionCreateInfo info{XR_TYPE_SESSION_CREATE_INFO};
    info.next = &binding;
    info.systemId = rt.system;
    if (!Check(xrCreateSession(rt.instance, &info, &rt.session), "xrCreateSession"))
        return false;
    XrReferenceSpaceCreateInfo space{XR_TYPE_REFERENCE_SPACE_CREATE_INFO};
    space.poseInReferenceSpace.orientation.w = 1;
    space.referenceSpaceType = k_Floor;
    // Without a stage the origin lies near where the head started rather than on the floor, which
    // is the case that `XRRig::SetCameraYOffset` makes up for.
    if (XR_FAILED(xrCreateReferenceSpace(rt.session, &space, &rt.floor))) {
        space.referenceSpaceType = XR_REFERENCE_SPACE_TYPE_LOCAL;
        Check(xrCreateReferenceSpace(rt.session, &space, &rt.floor), "xrCreateReferenceSpace");
    }
    // This space moves with the viewer, so locating it in the floor's space gives the head's pose.
    space.referenceSpaceType = XR_REFERENCE_SPACE_TYPE_VIEW;
    Check(xrCreateReferenceSpace(rt.session, &space, &rt.head), "xrCreateReferenceSpace");
    if (!rt.floor || !rt.head || !rt.CreateSwapchains() || !rt.CreateActions()) {
        rt.DestroySession();
        return false;
    }
    // If the ready event is already waiting, the session begins here and the first `BeginFrame`
    // finds it running.
    rt.PollEvents();
    return true;
}

// Closes the open frame, asks the runtime to let the session end and then destroys it, whether or
// not the answer came.
void XRSystem::StopSession() {
    Runtime& rt = *m_Runtime;
    if (!rt.session)
        return;
    if (rt.frameOpen)
        EndFrame(std::nullopt);
    // The number of polls is bounded, so a runtime that does not answer cannot hold the caller
    // here.
    if (rt.running && XR_SUCCEEDED(xrRequestExitSession(rt.session))) {
        // The runtime answers with the stopping state, in which the session may end.
        for (int i = 0; i < 8 && rt.running; ++i)
            rt.PollEvents();
    }
    rt.DestroySession();
}

bool XRSystem::IsSessionRunning() const {
    return m_Runtime->running;
}

XRSessionState XRSystem::State() const {
    return m_Runtime->session ? StateOf(m_Runtime->state) : XRSessionState::None;
}

bool XRSystem::IsFrameOpen() const {
    return m_Runtime->frameOpen;
}

// Returns nothing when no session is running or the runtime refuses a frame. Any frame it does
// return must be closed by `EndFrame`, even if `shouldRender` is false. Waiting comes first:
// xrWaitFrame blocks to set the pace and supplies the display time used by all that follows.
std::optional<XRFrame> XRSystem::BeginFrame() {
    Runtime& rt = *m_Runtime;
    if (rt.frameOpen)
        EndFrame(std::nullopt);
    rt.PollEvents();
    // In these states the session cannot be used again, so it is dropped and the test below
    // returns nothing.
    if (rt.state == XR_SESSION_STATE_EXITING || rt.state == XR_SESSION_STATE_LOSS_PENDING)
        rt.DestroySession();
    if (!rt.session || !rt.running)
        return std::nullopt;

    rt.frameState = {XR_TYPE_FRAME_STATE};
    XrFrameWaitInfo waitInfo{XR_TYPE_FRAME_WAIT_INFO};
    if (!Check(xrWaitFrame(rt.session, &waitInfo, &rt.frameState), "xrWaitFrame"))
        return std::nullopt;
    XrFrameBeginInfo beginInfo{XR_TYPE_FRAME_BEGIN_INFO};
    if (!Check(xrBeginFrame(rt.session, &beginInfo), "xrBeginFrame"))
        return std::nullopt;
    // Set only once xrBeginFrame has succeeded, so that each xrEndFrame answers a frame that was
    // really begun.
    rt.frameOpen = true;
    rt.ReadDevices();

    XRFrame frame;
    frame.shouldRender = rt.frameState.shouldRender;
    XrViewLocateInfo locate{XR_TYPE_VIEW_LOCATE_INFO};
    locate.viewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;
    locate.displayTime = rt.frameState.predictedDisplayTime;
    locate.space = rt.floor;
    XrViewState viewState{XR_TYPE_VIEW_STATE};
    uint32_t count = 0;
    rt.views = {XrView{XR_TYPE_VIEW}, XrView{XR_TYPE_VIEW}};
    // Without two views and a valid orientation there is nothing sensible to draw, but the frame
    // stays open and still has to be ended.
    if (XR_FAILED(xrLocateViews(rt.session, &locate, &viewState, 2, &count, rt.views.data())) || count != 2 ||
        !(viewState.viewStateFlags & XR_VIEW_STATE_ORIENTATION_VALID_BIT))
        frame.shouldRender = false;
    for (size_t i = 0; i < 2; ++i) {
        const XrPosef& pose = rt.views[i].pose;
        frame.views[i] = {
            FromXRPosition(pose.position.x, pose.position.y, pose.position.z),
            FromXRRotation(pose.orientation.x, pose.orientation.y, pose.orientation.z, pose.orientation.w),
            Projection(rt.views[i].fov, rt.nearClip, rt.farClip), rt.eyes[i].size};
    }
    return frame;
}

// Copies each eye's framebuffer into the image that the runtime hands out, then submits both as
// one projection layer. Without framebuffers, or when the runtime wants no picture, the frame ends
// with no layer. Does nothing if no frame is open.
void XRSystem::EndFrame(const std::optional<std::array<unsigned, 2>>& eyeFramebuffers) {
    Runtime& rt = *m_Runtime;
    if (!rt.frameOpen)
        return;
    // Cleared before the work, so a failing call cannot leave the frame marked open and have it
    // ended twice.
    rt.frameOpen = false;
    std::array<XrCompositionLayerProjectionView, 2> projected{};
    XrCompositionLayerProjection layer{XR_TYPE_COMPOSITION_LAYER_PROJECTION};
    const XrCompositionLayerBaseHeader* layers[] = {reinterpret_cast<XrCompositionLayerBaseHeader*>(&layer)};
    const bool draw = eyeFramebuffers && rt.frameState.shouldRender;
    if (draw) {
        GLint previous = 0;
        // The copying below rebinds framebuffers; this binding is put back afterwards for whatever
        // draws next.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        for (size_t i = 0; i < 2; ++i) {
            Runtime::Eye& eye = rt.eyes[i];
            uint32_t index = 0;
            // Acquire, wait, release is the order OpenXR requires. The wait lasts until the
            // compositor has finished reading the image, and only then may it be written.
            XrSwapchainImageAcquireInfo acquire{XR_TYPE_SWAPCHAIN_IMAGE_ACQUIRE_INFO};
            Check(xrAcquireSwapchainImage(eye.swapchain, &acquire, &index), "xrAcquireSwapchainImage");
            XrSwapchainImageWaitInfo wait{XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO};
            wait.timeout = XR_INFINITE_DURATION;
            Check(xrWaitSwapchainImage(eye.swapchain, &wait), "xrWaitSwapchainImage");
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, rt.framebuffer);
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, eye.images[index], 0);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, (*eyeFramebuffers)[i]);
            // Source and destination are equal in size, since `XRDisplay` makes its targets from
            // the view size given in `BeginFrame`; nearest filtering thus copies pixel for pixel.
            glBlitFramebuffer(0, 0, eye.size.x, eye.size.y, 0, 0, eye.size.x, eye.size.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            XrSwapchainImageReleaseInfo release{XR_TYPE_SWAPCHAIN_IMAGE_RELEASE_INFO};
            // The layer shows the image released last, so this must come before xrEndFrame.
            Check(xrReleaseSwapchainImage(eye.swapchain, &release), "xrReleaseSwapchainImage");

            projected[i] = {XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW};
            // With the pose used for drawing, the runtime can correct the picture for how the head
            // has moved since.
            projected[i].pose = rt.views[i].pose;
            projected[i].fov = rt.views[i].fov;
            projected[i].subImage.swapchain = eye.swapchain;
            projected[i].subImage.imageRect = {{0, 0}, {eye.size.x, eye.size.y}};
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        layer.space = rt.floor;
        layer.viewCount = 2;
        layer.views = projected.data();
    }
    XrFrameEndInfo info{XR_TYPE_FRAME_END_INFO};
    // Must be the time that xrWaitFrame predicted for this very frame.
    info.displayTime = rt.frameState.predictedDisplayTime;
    info.environmentBlendMode = XR_ENVIRONMENT_BLEND_MODE_OPAQUE;
    info.layerCount = draw ? 1 : 0;
    info.layers = layers;
    Check(xrEndFrame(rt.session, &info), "xrEndFrame");
}

// The reference stays good for the life of the system, even through `Deinitialize`, which assigns
// in place. What it shows changes with the next `BeginFrame`, so copy it to compare frames, as
// `XRDisplay` does with `m_SentHands`.
const XRDeviceState& XRSystem::Device(XRNode node) const {
    return m_Runtime->devices[static_cast<size_t>(node)];
}

} // namespace Quarn
