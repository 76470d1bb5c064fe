/*
 * Implements an OpenXR runtime without a headset, whose behaviour a test scripts through the one
 * shared Runtime object. The loader enters at xrNegotiateLoaderRuntimeInterface, receives
 * GetInstanceProcAddr, and gets the other calls by name from its table. Handles are plain pointers
 * to the structures below. Session states change in the calls and in PollEvent, and the
 * application learns of them from the instance's event queue. Head, hands and inputs are read from
 * the script at the moment of each call, and EndFrame copies the submitted eyes back into it.
 */
#include "support/xr/TestXRRuntime.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#define XR_USE_GRAPHICS_API_OPENGL_ES
#define XR_USE_PLATFORM_EGL
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

namespace Quarn::TestXR {
namespace {

// The loader's side of the runtime interface, as the loader documentation describes it.
enum LoaderStructType { k_LoaderInfo = 1, k_RuntimeRequest = 3 };

// The loader fills this in and passes it across a C interface, so the order and types of the
// fields are fixed by that interface and must not change.
struct NegotiateLoaderInfo {
    int structType;
    uint32_t structVersion;
    size_t structSize;
    uint32_t minInterfaceVersion;
    uint32_t maxInterfaceVersion;
    XrVersion minApiVersion;
    XrVersion maxApiVersion;
};

// The loader sets the first three fields; the runtime answers in the last three. The layout is
// fixed as for NegotiateLoaderInfo.
struct NegotiateRuntimeRequest {
    int structType;
    uint32_t structVersion;
    size_t structSize;
    uint32_t runtimeInterfaceVersion;
    XrVersion runtimeApiVersion;
    PFN_xrGetInstanceProcAddr getInstanceProcAddr;
};

// Both the list offered to the application and the list of what CreateInstance accepts.
constexpr const char* k_Extensions[] = {XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME, XR_MNDX_EGL_ENABLE_EXTENSION_NAME};
constexpr XrSystemId k_System = 1;
// In nanoseconds, as OpenXR counts time: about 90 frames a second.
constexpr XrDuration k_FramePeriod = 11'111'111;

struct Instance;
struct Session;

struct Action {
    XrActionType type;
    std::string name;
    std::vector<XrPath> subactionPaths;
};

struct ActionSet {
    std::string name;
    // Held by pointer because an XrAction handle is the action's address, which must stay the same
    // while the vector grows.
    std::vector<std::unique_ptr<Action>> actions;
    // Set once a session takes the set; from then on CreateAction refuses to add to it.
    bool attached = false;
};

// Either a reference space or, when action is set, a space that follows the hand to which the
// action is bound. With an action the reference type has no meaning.
struct Space {
    Session* session;
    XrReferenceSpaceType referenceType = XR_REFERENCE_SPACE_TYPE_STAGE;
    Action* action = nullptr;
    XrPath subactionPath = XR_NULL_PATH;
    Pose offset;
};

struct Swapchain {
    int width;
    int height;
    std::vector<GLuint> textures;
    // The index that the next acquire hands out; it runs round the textures.
    uint32_t next = 0;
    // The image that was last released, which is the one EndFrame reads. Empty until the first
    // release.
    std::optional<uint32_t> released;
};

struct Session {
    Instance* instance;
    XrSessionState state = XR_SESSION_STATE_IDLE;
    bool running = false;
    bool frameBegun = false;
    // Counts ended frames and serves as the clock: predicted display times and event times are
    // computed from it, so no real time is involved.
    int64_t frame = 0;
    std::vector<ActionSet*> attached;
    // The profile last announced to the application. SyncActions compares it with the script's to
    // notice a change.
    std::string boundProfile;
};

struct Instance {
    std::map<std::string, XrPath> paths;
    // A path's number is its index here. Index 0 is taken by the empty name, so that XR_NULL_PATH,
    // which is 0, never belongs to a real path.
    std::vector<std::string> pathNames{""};
    /// Profile path -> (action, binding path).
    std::map<std::string, std::vector<std::pair<Action*, std::string>>> bindings;
    std::deque<XrEventDataBuffer> events;
    Session* session = nullptr;
    bool askedForRequirements = false;

    // Gives equal names equal numbers. The first name asked for gets 1 and the next new one 2;
    // asking for the first again finds its entry, adds nothing and returns 1. Both containers must
    // grow together.
    XrPath Path(const std::string& name) {
        auto [at, added] = paths.emplace(name, pathNames.size());
        if (added)
            pathNames.push_back(name);
        return at->second;
    }
    const std::string& Name(XrPath path) const {
        // An unknown number gives a reference to this lasting empty string, so the result is valid
        // in either case.
        static const std::string none;
        return path < pathNames.size() ? pathNames[path] : none;
    }
};

Runtime& Script() {
    return Runtime::Get();
}

// glm's constructor takes w first, whereas OpenXR's structure stores it last.
glm::quat ToGlm(const XrQuaternionf& q) {
    return {q.w, q.x, q.y, q.z};
}
glm::vec3 ToGlm(const XrVector3f& v) {
    return {v.x, v.y, v.z};
}
// OpenXR wants unit quaternions, so a scripted orientation of another length is normalized on its
// way out.
XrPosef ToXr(const Pose& pose) {
    const glm::quat q = glm::normalize(pose.orientation);
    return {{q.x, q.y, q.z, q.w}, {pose.position.x, pose.position.y, pose.position.z}};
}
// Expresses the child's pose in the space in which the parent is given. With the parent at (0, 1,
// 0) turned 90 degrees about y, a child at (0, 0, -1) lands at (-1, 1, 0).
Pose Compose(const Pose& parent, const Pose& child) {
    return {parent.position + parent.orientation * child.position, parent.orientation * child.orientation};
}
// Undoes a pose: Compose(Inverse(p), p) is the identity. LocateSpace and LocateViews use it to go
// from the stage into a base space.
Pose Inverse(const Pose& pose) {
    const glm::quat inverse = glm::inverse(pose.orientation);
    return {inverse * -pose.position, inverse};
}

// Events of every kind travel in the same fixed buffer. The copy overwrites its header too, so the
// buffer takes on the event's own type, and the event must not be larger than the buffer.
void Push(Instance& instance, const void* event, size_t size) {
    XrEventDataBuffer buffer{XR_TYPE_EVENT_DATA_BUFFER};
    std::memcpy(&buffer, event, size);
    instance.events.push_back(buffer);
}

// The state changes at once, while the application hears of it only when it polls that far.
// Several calls in a row therefore leave the session in the last state with all the steps queued
// in order.
void SetState(Session& session, XrSessionState state) {
    XrEventDataSessionStateChanged event{XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED};
    event.session = reinterpret_cast<XrSession>(&session);
    event.state = state;
    // The added 1 keeps the time positive before the first frame, as OpenXR requires of a valid
    // time.
    event.time = session.frame * k_FramePeriod + 1;
    session.state = state;
    Push(*session.instance, &event, sizeof event);
}

// Lets a script name an input without its component: a scripted ".../input/trigger" covers the
// binding ".../input/trigger/value". The slash is checked so that it does not cover
// ".../input/trigger_other".
bool Covers(const std::string& scripted, const std::string& binding) {
    return binding == scripted ||
           (binding.size() > scripted.size() && binding.starts_with(scripted) && binding[scripted.size()] == '/');
}

/// The bindings of the action in the current profile, limited to a user path when one is given.
std::vector<std::string> Bound(Instance& instance, const Action& action, XrPath subactionPath) {
    std::vector<std::string> found;
    const auto profile = instance.bindings.find(Script().interactionProfile);
    if (profile == instance.bindings.end())
        return found;
    // XR_NULL_PATH has the empty name, which means no limit to one hand.
    const std::string& user = instance.Name(subactionPath);
    for (const auto& [bound, path] : profile->second) {
        // The slash makes the user path match as a whole part and not as the beginning of a longer
        // name.
        if (bound == &action && (user.empty() || path.starts_with(user + "/")))
            found.push_back(path);
    }
    return found;
}

bool Focused(const Session* session) {
    return session && session->state == XR_SESSION_STATE_FOCUSED;
}

// Only the hand's prefix counts, so the grip and the aim of a hand have the same pose.
std::optional<Pose> HandPose(const std::string& binding) {
    if (binding.starts_with("/user/hand/left/"))
        return Script().leftHand;
    if (binding.starts_with("/user/hand/right/"))
        return Script().rightHand;
    return std::nullopt;
}

// The pose of a space in the stage, the common ground in which any two spaces are compared. The
// local space coincides with the stage here. An action space has no pose when the current profile
// binds nothing to its action, or when the binding belongs to neither hand.
std::optional<Pose> InStage(Instance& instance, const Space& space) {
    if (!space.action) {
        if (space.referenceType == XR_REFERENCE_SPACE_TYPE_VIEW)
            return Compose(Script().head, space.offset);
        return space.offset;
    }
    const std::vector<std::string> bound = Bound(instance, *space.action, space.subactionPath);
    if (bound.empty())
        return std::nullopt;
    // With several bindings the first one suggested decides.
    const std::optional<Pose> hand = HandPose(bound.front());
    return hand ? std::optional(Compose(*hand, space.offset)) : std::nullopt;
}

// OpenXR's way of returning lists in two calls: with capacity 0 the caller learns the count, then
// it calls again with room for that many. For two values, capacity 0 gives count 2 and success,
// and capacity 1 gives count 2 and XR_ERROR_SIZE_INSUFFICIENT with nothing written.
template <class T>
XrResult Fill(uint32_t capacity, uint32_t* count, T* out, const std::vector<T>& values) {
    *count = static_cast<uint32_t>(values.size());
    if (capacity == 0)
        return XR_SUCCESS;
    if (capacity < values.size())
        return XR_ERROR_SIZE_INSUFFICIENT;
    std::copy(values.begin(), values.end(), out);
    return XR_SUCCESS;
}

XrResult FillString(uint32_t capacity, uint32_t* count, char* out, const std::string& text) {
    std::vector<char> chars(text.begin(), text.end());
    // The terminator is part of the count, as OpenXR has it: "/user" counts 6.
    chars.push_back('\0');
    return Fill(capacity, count, out, chars);
}

// The handle is the address, and nothing checks that it still points to a living object.
Instance* Of(XrInstance handle) {
    return reinterpret_cast<Instance*>(handle);
}
Session* Of(XrSession handle) {
    return reinterpret_cast<Session*>(handle);
}

// The calls.

XrResult XRAPI_CALL EnumerateInstanceExtensionProperties(const char* layer, uint32_t capacity, uint32_t* count,
                                                         XrExtensionProperties* properties) {
    if (layer)
        return XR_ERROR_API_LAYER_NOT_PRESENT;
    std::vector<XrExtensionProperties> values;
    for (const char* name : k_Extensions) {
        XrExtensionProperties value{XR_TYPE_EXTENSION_PROPERTIES};
        // The structure starts out zeroed, so leaving out the last byte keeps the name terminated.
        std::strncpy(value.extensionName, name, XR_MAX_EXTENSION_NAME_SIZE - 1);
        value.extensionVersion = 1;
        values.push_back(value);
    }
    return Fill(capacity, count, properties, values);
}

XrResult XRAPI_CALL EnumerateApiLayerProperties(uint32_t, uint32_t* count, XrApiLayerProperties*) {
    *count = 0;
    return XR_SUCCESS;
}

XrResult XRAPI_CALL CreateInstance(const XrInstanceCreateInfo* info, XrInstance* instance) {
    Runtime& script = Script();
    // Recorded for the test to look at. A refused extension ends the call early, with the names
    // before it already recorded and no instance counted.
    script.enabledExtensions.clear();
    for (uint32_t i = 0; i < info->enabledExtensionCount; ++i) {
        const std::string name = info->enabledExtensionNames[i];
        if (std::find(std::begin(k_Extensions), std::end(k_Extensions), name) == std::end(k_Extensions))
            return XR_ERROR_EXTENSION_NOT_PRESENT;
        script.enabledExtensions.push_back(name);
    }
    script.applicationName = info->applicationInfo.applicationName;
    ++script.instancesAlive;
    *instance = reinterpret_cast<XrInstance>(new Instance);
    return XR_SUCCESS;
}

XrResult XRAPI_CALL DestroyInstance(XrInstance instance) {
    delete Of(instance);
    --Script().instancesAlive;
    return XR_SUCCESS;
}

XrResult XRAPI_CALL GetInstanceProperties(XrInstance, XrInstanceProperties* properties) {
    properties->runtimeVersion = Script().runtimeVersion;
    std::strncpy(properties->runtimeName, Script().runtimeName.c_str(), XR_MAX_RUNTIME_NAME_SIZE - 1);
    return XR_SUCCESS;
}

// Besides handing out events, this is where the script's wishes for exit and focus become state
// changes. They take effect only when the application polls.
XrResult XRAPI_CALL PollEvent(XrInstance handle, XrEventDataBuffer* event) {
    Instance& instance = *Of(handle);
    // The headset's user asks to quit. The request is used up here and answered with the whole way
    // down to STOPPING; one made before the session runs waits until it does.
    if (Session* session = instance.session;
        session && Script().exitRequested && session->running && session->state != XR_SESSION_STATE_STOPPING) {
        Script().exitRequested = false;
        for (XrSessionState state :
             {XR_SESSION_STATE_VISIBLE, XR_SESSION_STATE_SYNCHRONIZED, XR_SESSION_STATE_STOPPING})
            SetState(*session, state);
    }
    // Follows the script's focus between FOCUSED and VISIBLE. In other states, such as STOPPING
    // after the exit above, neither branch applies. Since BeginSession goes up to FOCUSED in any
    // case, a script without focus gets its step back to VISIBLE at the next poll.
    if (Session* session = instance.session; session && session->running) {
        if (session->state == XR_SESSION_STATE_FOCUSED && !Script().focused)
            SetState(*session, XR_SESSION_STATE_VISIBLE);
        else if (session->state == XR_SESSION_STATE_VISIBLE && Script().focused)
            SetState(*session, XR_SESSION_STATE_FOCUSED);
    }
    // One event a call; the application polls until it gets XR_EVENT_UNAVAILABLE.
    if (instance.events.empty())
        return XR_EVENT_UNAVAILABLE;
    *event = instance.events.front();
    instance.events.pop_front();
    return XR_SUCCESS;
}

XrResult XRAPI_CALL GetSystem(XrInstance, const XrSystemGetInfo* info, XrSystemId* system) {
    // An unplugged headset is reported as an unavailable form factor, which OpenXR lets an
    // application ask about again later.
    if (info->formFactor != XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY || !Script().headsetConnected)
        return XR_ERROR_FORM_FACTOR_UNAVAILABLE;
    *system = k_System;
    return XR_SUCCESS;
}

XrResult XRAPI_CALL GetSystemProperties(XrInstance, XrSystemId system, XrSystemProperties* properties) {
    if (system != k_System)
        return XR_ERROR_SYSTEM_INVALID;
    properties->systemId = k_System;
    properties->vendorId = 0x4d56;
    std::strncpy(properties->systemName, Script().systemName.c_str(), XR_MAX_SYSTEM_NAME_SIZE - 1);
    properties->graphicsProperties = {4096, 4096, 16};
    properties->trackingProperties = {XR_TRUE, XR_TRUE};
    return XR_SUCCESS;
}

XrResult XRAPI_CALL EnumerateViewConfigurations(XrInstance, XrSystemId, uint32_t capacity, uint32_t* count,
                                                XrViewConfigurationType* types) {
    return Fill(capacity, count, types, std::vector{XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO});
}

XrResult XRAPI_CALL GetViewConfigurationProperties(XrInstance, XrSystemId, XrViewConfigurationType type,
                                                   XrViewConfigurationProperties* properties) {
    if (type != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO)
        return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    properties->viewConfigurationType = type;
    // LocateViews reports a fixed field of view, and EndFrame does not look at the one submitted.
    properties->fovMutable = XR_FALSE;
    return XR_SUCCESS;
}

XrResult XRAPI_CALL EnumerateViewConfigurationViews(XrInstance, XrSystemId, XrViewConfigurationType type,
                                                    uint32_t capacity, uint32_t* count,
                                                    XrViewConfigurationView* views) {
    if (type != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO)
        return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    XrViewConfigurationView view{XR_TYPE_VIEW_CONFIGURATION_VIEW};
    // Recommended and largest size are equal and the same for both eyes, taken from the script at
    // the time of the call.
    view.recommendedImageRectWidth = view.maxImageRectWidth = static_cast<uint32_t>(Script().eyeWidth);
    view.recommendedImageRectHeight = view.maxImageRectHeight = static_cast<uint32_t>(Script().eyeHeight);
    view.recommendedSwapchainSampleCount = view.maxSwapchainSampleCount = 1;
    return Fill(capacity, count, views, std::vector{view, view});
}

XrResult XRAPI_CALL EnumerateEnvironmentBlendModes(XrInstance, XrSystemId, XrViewConfigurationType, uint32_t capacity,
                                                   uint32_t* count, XrEnvironmentBlendMode* modes) {
    return Fill(capacity, count, modes, std::vector{XR_ENVIRONMENT_BLEND_MODE_OPAQUE});
}

XrResult XRAPI_CALL GetOpenGLESGraphicsRequirements(XrInstance instance, XrSystemId,
                                                    XrGraphicsRequirementsOpenGLESKHR* requirements) {
    // CreateSession insists on this call having been made, as OpenXR demands.
    Of(instance)->askedForRequirements = true;
    requirements->minApiVersionSupported = XR_MAKE_VERSION(3, 0, 0);
    requirements->maxApiVersionSupported = XR_MAKE_VERSION(3, 2, 0);
    return XR_SUCCESS;
}

XrResult XRAPI_CALL CreateSession(XrInstance handle, const XrSessionCreateInfo* info, XrSession* out) {
    Instance& instance = *Of(handle);
    if (info->systemId != k_System)
        return XR_ERROR_SYSTEM_INVALID;
    if (!instance.askedForRequirements)
        return XR_ERROR_GRAPHICS_REQUIREMENTS_CALL_MISSING;
    // The graphics binding may stand anywhere in the chain of extension structures, so the chain
    // is walked until the EGL one turns up.
    const auto* binding = static_cast<const XrBaseInStructure*>(info->next);
    while (binding && binding->type != XR_TYPE_GRAPHICS_BINDING_EGL_MNDX)
        binding = binding->next;
    if (!binding)
        return XR_ERROR_GRAPHICS_DEVICE_INVALID;
    const auto& egl = *reinterpret_cast<const XrGraphicsBindingEGLMNDX*>(binding);
    if (!egl.display || !egl.context || !egl.getProcAddress)
        return XR_ERROR_GRAPHICS_DEVICE_INVALID;
    // An instance holds one session at a time; DestroySession makes room for the next.
    if (instance.session)
        return XR_ERROR_LIMIT_REACHED;
    auto* session = new Session{&instance};
    instance.session = session;
    ++Script().sessionsAlive;
    // Both changes are queued before the application has the handle. When it polls READY it may
    // call BeginSession.
    SetState(*session, XR_SESSION_STATE_IDLE);
    SetState(*session, XR_SESSION_STATE_READY);
    *out = reinterpret_cast<XrSession>(session);
    return XR_SUCCESS;
}

XrResult XRAPI_CALL DestroySession(XrSession handle) {
    Session* session = Of(handle);
    session->instance->session = nullptr;
    // Queued state changes name the session by its handle, which is about to become invalid, so
    // they are dropped while the session still leads to its instance.
    std::erase_if(session->instance->events, [&](const XrEventDataBuffer& event) {
        return event.type == XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED &&
               reinterpret_cast<const XrEventDataSessionStateChanged&>(event).session == handle;
    });
    delete session;
    --Script().sessionsAlive;
    return XR_SUCCESS;
}

XrResult XRAPI_CALL BeginSession(XrSession handle, const XrSessionBeginInfo* info) {
    Session& session = *Of(handle);
    if (session.running)
        return XR_ERROR_SESSION_RUNNING;
    // The order is fixed: READY comes from CreateSession, so a session that has ended cannot be
    // begun again and a new one has to be created.
    if (session.state != XR_SESSION_STATE_READY)
        return XR_ERROR_SESSION_NOT_READY;
    if (info->primaryViewConfigurationType != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO)
        return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    session.running = true;
    // Goes straight up to FOCUSED without waiting for a first frame. The application still
    // receives the three steps one by one.
    for (XrSessionState state : {XR_SESSION_STATE_SYNCHRONIZED, XR_SESSION_STATE_VISIBLE, XR_SESSION_STATE_FOCUSED})
        SetState(session, state);
    return XR_SUCCESS;
}

XrResult XRAPI_CALL EndSession(XrSession handle) {
    Session& session = *Of(handle);
    if (!session.running)
        return XR_ERROR_SESSION_NOT_RUNNING;
    // Ending is allowed only after RequestExitSession or a scripted exit has brought the session
    // to STOPPING.
    if (session.state != XR_SESSION_STATE_STOPPING)
        return XR_ERROR_SESSION_NOT_STOPPING;
    session.running = false;
    SetState(session, XR_SESSION_STATE_IDLE);
    // EXITING tells the application to destroy the session and not to wait for another READY.
    SetState(session, XR_SESSION_STATE_EXITING);
    return XR_SUCCESS;
}

XrResult XRAPI_CALL RequestExitSession(XrSession handle) {
    Session& session = *Of(handle);
    if (!session.running)
        return XR_ERROR_SESSION_NOT_RUNNING;
    // Steps down one state at a time, each test seeing what the one before it set. From FOCUSED
    // the application gets VISIBLE, SYNCHRONIZED and STOPPING; from SYNCHRONIZED it gets STOPPING
    // alone.
    if (session.state == XR_SESSION_STATE_FOCUSED)
        SetState(session, XR_SESSION_STATE_VISIBLE);
    if (session.state == XR_SESSION_STATE_VISIBLE)
        SetState(session, XR_SESSION_STATE_SYNCHRONIZED);
    SetState(session, XR_SESSION_STATE_STOPPING);
    return XR_SUCCESS;
}

XrResult XRAPI_CALL EnumerateReferenceSpaces(XrSession, uint32_t capacity, uint32_t* count,
                                             XrReferenceSpaceType* types) {
    return Fill(
        capacity, count, types,
        std::vector{XR_REFERENCE_SPACE_TYPE_VIEW, XR_REFERENCE_SPACE_TYPE_LOCAL, XR_REFERENCE_SPACE_TYPE_STAGE});
}

Pose FromXr(const XrPosef& pose) {
    return {ToGlm(pose.position), ToGlm(pose.orientation)};
}

// The space belongs to the application until DestroySpace deletes it. It keeps a pointer to the
// session, through which LocateSpace reaches the instance.
XrResult XRAPI_CALL CreateReferenceSpace(XrSession session, const XrReferenceSpaceCreateInfo* info, XrSpace* space) {
    *space = reinterpret_cast<XrSpace>(
        new Space{Of(session), info->referenceSpaceType, nullptr, XR_NULL_PATH, FromXr(info->poseInReferenceSpace)});
    return XR_SUCCESS;
}

XrResult XRAPI_CALL CreateActionSpace(XrSession session, const XrActionSpaceCreateInfo* info, XrSpace* space) {
    auto* action = reinterpret_cast<Action*>(info->action);
    // Only a pose action has a place that a space could follow.
    if (action->type != XR_ACTION_TYPE_POSE_INPUT)
        return XR_ERROR_ACTION_TYPE_MISMATCH;
    *space = reinterpret_cast<XrSpace>(new Space{Of(session), XR_REFERENCE_SPACE_TYPE_STAGE, action,
                                                 info->subactionPath, FromXr(info->poseInActionSpace)});
    return XR_SUCCESS;
}

XrResult XRAPI_CALL DestroySpace(XrSpace space) {
    delete reinterpret_cast<Space*>(space);
    return XR_SUCCESS;
}

// The time asked for is ignored: the answer is where the script has things now.
XrResult XRAPI_CALL LocateSpace(XrSpace spaceHandle, XrSpace baseHandle, XrTime, XrSpaceLocation* location) {
    const Space& space = *reinterpret_cast<Space*>(spaceHandle);
    const Space& base = *reinterpret_cast<Space*>(baseHandle);
    Instance& instance = *space.session->instance;
    const std::optional<Pose> pose = InStage(instance, space);
    const std::optional<Pose> basePose = InStage(instance, base);
    location->locationFlags = 0;
    // A space that cannot be located is no error in OpenXR. The call succeeds with no flags set,
    // and the pose is left unwritten, so the caller has to look at the flags first.
    if (!pose || !basePose || !Focused(space.session))
        return XR_SUCCESS;
    // Takes the pose from the stage into the base space. For an unturned base at (0, 0, -1), a
    // space at (0, 1, -2) is located at (0, 1, -1).
    location->pose = ToXr(Compose(Inverse(*basePose), *pose));
    location->locationFlags = XR_SPACE_LOCATION_POSITION_VALID_BIT | XR_SPACE_LOCATION_ORIENTATION_VALID_BIT |
                              XR_SPACE_LOCATION_POSITION_TRACKED_BIT | XR_SPACE_LOCATION_ORIENTATION_TRACKED_BIT;
    return XR_SUCCESS;
}

XrResult XRAPI_CALL EnumerateSwapchainFormats(XrSession, uint32_t capacity, uint32_t* count, int64_t* formats) {
    // OpenXR lists formats in the runtime's order of preference, so sRGB comes first.
    return Fill(capacity, count, formats, std::vector<int64_t>{GL_SRGB8_ALPHA8, GL_RGBA8});
}

XrResult XRAPI_CALL CreateSwapchain(XrSession, const XrSwapchainCreateInfo* info, XrSwapchain* out) {
    if (info->format != GL_SRGB8_ALPHA8 && info->format != GL_RGBA8)
        return XR_ERROR_SWAPCHAIN_FORMAT_UNSUPPORTED;
    auto* swapchain = new Swapchain{static_cast<int>(info->width), static_cast<int>(info->height)};
    // The textures are made in whichever GL context is current, so the application's must be
    // current here, in DestroySwapchain and in EndFrame.
    swapchain->textures.resize(3);
    glGenTextures(3, swapchain->textures.data());
    for (GLuint texture : swapchain->textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, static_cast<GLenum>(info->format), swapchain->width, swapchain->height);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    *out = reinterpret_cast<XrSwapchain>(swapchain);
    return XR_SUCCESS;
}

XrResult XRAPI_CALL DestroySwapchain(XrSwapchain handle) {
    auto* swapchain = reinterpret_cast<Swapchain*>(handle);
    glDeleteTextures(static_cast<GLsizei>(swapchain->textures.size()), swapchain->textures.data());
    delete swapchain;
    return XR_SUCCESS;
}

XrResult XRAPI_CALL EnumerateSwapchainImages(XrSwapchain handle, uint32_t capacity, uint32_t* count,
                                             XrSwapchainImageBaseHeader* images) {
    const auto& swapchain = *reinterpret_cast<Swapchain*>(handle);
    *count = static_cast<uint32_t>(swapchain.textures.size());
    if (capacity == 0)
        return XR_SUCCESS;
    if (capacity < *count)
        return XR_ERROR_SIZE_INSUFFICIENT;
    auto* gles = reinterpret_cast<XrSwapchainImageOpenGLESKHR*>(images);
    // Only the image field is written. The array's elements are larger than the base type in the
    // signature, hence the cast before indexing.
    for (uint32_t i = 0; i < *count; ++i)
        gles[i].image = swapchain.textures[i];
    return XR_SUCCESS;
}

// Hands out 0, 1, 2 and then 0 again.
XrResult XRAPI_CALL AcquireSwapchainImage(XrSwapchain handle, const XrSwapchainImageAcquireInfo*, uint32_t* index) {
    auto& swapchain = *reinterpret_cast<Swapchain*>(handle);
    *index = swapchain.next;
    swapchain.next = (swapchain.next + 1) % swapchain.textures.size();
    return XR_SUCCESS;
}

// Images are read back within EndFrame, so none is ever still in use and there is nothing to wait
// for.
XrResult XRAPI_CALL WaitSwapchainImage(XrSwapchain, const XrSwapchainImageWaitInfo*) {
    return XR_SUCCESS;
}

XrResult XRAPI_CALL ReleaseSwapchainImage(XrSwapchain handle, const XrSwapchainImageReleaseInfo*) {
    auto& swapchain = *reinterpret_cast<Swapchain*>(handle);
    // The image released is the one acquired last, one before next. Adding the size first keeps
    // the unsigned subtraction from going below zero: with next at 0 of 3 images, (0 + 3 - 1) % 3
    // is 2. This holds while each image is released before another is acquired.
    swapchain.released =
        static_cast<uint32_t>((swapchain.next + swapchain.textures.size() - 1) % swapchain.textures.size());
    return XR_SUCCESS;
}

// Does not block, so tests run as fast as they can draw. Time advances by one period for each
// ended frame: the first frame is predicted for 11,111,111 ns and the second for 22,222,222.
XrResult XRAPI_CALL WaitFrame(XrSession handle, const XrFrameWaitInfo*, XrFrameState* state) {
    Session& session = *Of(handle);
    if (!session.running)
        return XR_ERROR_SESSION_NOT_RUNNING;
    state->predictedDisplayTime = (session.frame + 1) * k_FramePeriod;
    state->predictedDisplayPeriod = k_FramePeriod;
    state->shouldRender = session.state == XR_SESSION_STATE_VISIBLE || session.state == XR_SESSION_STATE_FOCUSED;
    return XR_SUCCESS;
}

XrResult XRAPI_CALL BeginFrame(XrSession handle, const XrFrameBeginInfo*) {
    Session& session = *Of(handle);
    if (!session.running)
        return XR_ERROR_SESSION_NOT_RUNNING;
    const bool discarded = session.frameBegun;
    session.frameBegun = true;
    // Beginning again without an end drops the earlier frame. XR_FRAME_DISCARDED is a success
    // code, and the new frame is open.
    return discarded ? XR_FRAME_DISCARDED : XR_SUCCESS;
}

// Copies a part of the last released image into memory, four bytes a pixel, with the bottom row
// first as GL reads it. An image that was never released comes back as zeros.
EyeImage Read(const Swapchain& swapchain, const XrRect2Di& rect) {
    EyeImage image{rect.extent.width, rect.extent.height};
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (!swapchain.released)
        return image;
    // The application's own read framebuffer is put back afterwards, so that looking at the
    // picture does not disturb its drawing.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           swapchain.textures[*swapchain.released], 0);
    glReadPixels(rect.offset.x, rect.offset.y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return image;
}

XrResult XRAPI_CALL EndFrame(XrSession handle, const XrFrameEndInfo* info) {
    Session& session = *Of(handle);
    if (!session.frameBegun)
        return XR_ERROR_CALL_ORDER_INVALID;
    if (info->environmentBlendMode != XR_ENVIRONMENT_BLEND_MODE_OPAQUE)
        return XR_ERROR_ENVIRONMENT_BLEND_MODE_UNSUPPORTED;
    // The frame counts as ended from here on, even if one of its layers is refused below.
    session.frameBegun = false;
    ++session.frame;
    ++Script().framesEnded;
    for (uint32_t i = 0; i < info->layerCount; ++i) {
        if (info->layers[i]->type != XR_TYPE_COMPOSITION_LAYER_PROJECTION)
            return XR_ERROR_LAYER_INVALID;
        const auto& layer = *reinterpret_cast<const XrCompositionLayerProjection*>(info->layers[i]);
        if (layer.viewCount != 2)
            return XR_ERROR_VALIDATION_FAILURE;
        // Cleared for each projection layer, so the last one's two eyes remain. A frame without
        // layers leaves the images of an earlier frame in place.
        Script().eyeImages.clear();
        for (uint32_t view = 0; view < layer.viewCount; ++view) {
            const XrSwapchainSubImage& sub = layer.views[view].subImage;
            Script().eyeImages.push_back(Read(*reinterpret_cast<Swapchain*>(sub.swapchain), sub.imageRect));
        }
    }
    return XR_SUCCESS;
}

XrResult XRAPI_CALL LocateViews(XrSession handle, const XrViewLocateInfo* info, XrViewState* state, uint32_t capacity,
                                uint32_t* count, XrView* views) {
    Session& session = *Of(handle);
    *count = 2;
    if (capacity == 0)
        return XR_SUCCESS;
    if (capacity < 2)
        return XR_ERROR_SIZE_INSUFFICIENT;
    const Space& base = *reinterpret_cast<Space*>(info->space);
    const std::optional<Pose> basePose = InStage(*session.instance, base);
    state->viewStateFlags = 0;
    // Happens only with an action space that has no pose; as in LocateSpace, the empty flags say
    // so. Unlike there, focus is not needed, because a session that is merely visible draws too.
    if (!basePose)
        return XR_SUCCESS;
    state->viewStateFlags = XR_VIEW_STATE_POSITION_VALID_BIT | XR_VIEW_STATE_ORIENTATION_VALID_BIT |
                            XR_VIEW_STATE_POSITION_TRACKED_BIT | XR_VIEW_STATE_ORIENTATION_TRACKED_BIT;
    for (int eye = 0; eye < 2; ++eye) {
        // Each eye sits half the distance to its side of the head: 0.064 gives -0.032 for the left
        // and 0.032 for the right.
        const float side = (eye == 0 ? -0.5f : 0.5f) * Script().interpupillaryDistance;
        // Read from the inside out: the eye in the head, the head in the stage, the stage in the
        // base space. The quaternion {1, 0, 0, 0} has w first and turns nothing.
        const Pose pose = Compose(Inverse(*basePose), Compose(Script().head, {{side, 0, 0}, {1, 0, 0, 0}}));
        views[eye].pose = ToXr(pose);
        // Angles in radians in the order left, right, up, down, so left and down are negative.
        views[eye].fov = {-0.8f, 0.8f, 0.65f, -0.65f};
    }
    return XR_SUCCESS;
}

XrResult XRAPI_CALL StringToPath(XrInstance instance, const char* text, XrPath* path) {
    const std::string name = text;
    // Checks the slashes at both ends and nothing more of the path syntax.
    if (name.empty() || name.front() != '/' || name.back() == '/')
        return XR_ERROR_PATH_FORMAT_INVALID;
    *path = Of(instance)->Path(name);
    return XR_SUCCESS;
}

XrResult XRAPI_CALL PathToString(XrInstance instance, XrPath path, uint32_t capacity, uint32_t* count, char* text) {
    // Number 0 has an entry in pathNames, the empty name, so it has to be refused by itself.
    if (path == XR_NULL_PATH || path >= Of(instance)->pathNames.size())
        return XR_ERROR_PATH_INVALID;
    return FillString(capacity, count, text, Of(instance)->Name(path));
}

XrResult XRAPI_CALL CreateActionSet(XrInstance, const XrActionSetCreateInfo* info, XrActionSet* set) {
    *set = reinterpret_cast<XrActionSet>(new ActionSet{info->actionSetName});
    return XR_SUCCESS;
}

XrResult XRAPI_CALL DestroyActionSet(XrActionSet set) {
    delete reinterpret_cast<ActionSet*>(set);
    return XR_SUCCESS;
}

XrResult XRAPI_CALL CreateAction(XrActionSet handle, const XrActionCreateInfo* info, XrAction* action) {
    auto& set = *reinterpret_cast<ActionSet*>(handle);
    // OpenXR freezes a set once it is attached to a session.
    if (set.attached)
        return XR_ERROR_ACTIONSETS_ALREADY_ATTACHED;
    auto& added = set.actions.emplace_back(std::make_unique<Action>(
        Action{info->actionType, info->actionName,
               std::vector(info->subactionPaths, info->subactionPaths + info->countSubactionPaths)}));
    *action = reinterpret_cast<XrAction>(added.get());
    return XR_SUCCESS;
}

XrResult XRAPI_CALL DestroyAction(XrAction) {
    // Actions belong to their set.
    return XR_SUCCESS;
}

XrResult XRAPI_CALL SuggestInteractionProfileBindings(XrInstance handle,
                                                      const XrInteractionProfileSuggestedBinding* suggested) {
    Instance& instance = *Of(handle);
    const std::string profile = instance.Name(suggested->interactionProfile);
    if (!profile.starts_with("/interaction_profiles/"))
        return XR_ERROR_PATH_UNSUPPORTED;
    auto& list = instance.bindings[profile];
    // A later suggestion for the same profile replaces the earlier one as a whole.
    list.clear();
    for (uint32_t i = 0; i < suggested->countSuggestedBindings; ++i) {
        const XrActionSuggestedBinding& binding = suggested->suggestedBindings[i];
        // The binding is kept as text and not as a number, because Bound and Covers compare
        // beginnings of paths.
        list.emplace_back(reinterpret_cast<Action*>(binding.action), instance.Name(binding.binding));
    }
    return XR_SUCCESS;
}

XrResult XRAPI_CALL AttachSessionActionSets(XrSession handle, const XrSessionActionSetsAttachInfo* info) {
    Session& session = *Of(handle);
    // Sets can be attached only once in a session's life, so the application has to pass them all
    // in one call.
    if (!session.attached.empty())
        return XR_ERROR_ACTIONSETS_ALREADY_ATTACHED;
    for (uint32_t i = 0; i < info->countActionSets; ++i) {
        auto* set = reinterpret_cast<ActionSet*>(info->actionSets[i]);
        set->attached = true;
        session.attached.push_back(set);
    }
    return XR_SUCCESS;
}

XrResult XRAPI_CALL SyncActions(XrSession handle, const XrActionsSyncInfo*) {
    Session& session = *Of(handle);
    if (session.attached.empty())
        return XR_ERROR_ACTIONSET_NOT_ATTACHED;
    // Also a success code: the application carries on, and its actions read as inactive.
    if (!Focused(&session))
        return XR_SESSION_NOT_FOCUSED;
    // A controller change made by the script is announced here, once, at the first sync with
    // focus. The application then asks GetCurrentInteractionProfile, which answers from
    // boundProfile and so agrees with the event.
    if (session.boundProfile != Script().interactionProfile) {
        session.boundProfile = Script().interactionProfile;
        XrEventDataInteractionProfileChanged event{XR_TYPE_EVENT_DATA_INTERACTION_PROFILE_CHANGED};
        event.session = handle;
        Push(*session.instance, &event, sizeof event);
    }
    return XR_SUCCESS;
}

XrResult XRAPI_CALL GetCurrentInteractionProfile(XrSession handle, XrPath user, XrInteractionProfileState* state) {
    Session& session = *Of(handle);
    const std::string& name = session.instance->Name(user);
    if (name != "/user/hand/left" && name != "/user/hand/right" && name != "/user/head")
        return XR_ERROR_PATH_UNSUPPORTED;
    // A profile shows as current only after a sync has taken it up and only if the application
    // suggested bindings for it. The head is a valid path to ask about but never has a profile.
    const bool bound = !session.boundProfile.empty() && session.instance->bindings.contains(session.boundProfile) &&
                       name != "/user/head";
    state->interactionProfile = bound ? session.instance->Path(session.boundProfile) : XR_NULL_PATH;
    return XR_SUCCESS;
}

// What an action reads across all its bindings; it stays inactive and at rest when there are none.
struct Reading {
    bool active = false;
    float value = 0;
    glm::vec2 stick{0};
};

// Shared by the four state calls, each of which passes the type it stands for. On a mismatch the
// reading is left as it was, so the caller reports an inactive action along with the error.
XrResult Read(XrSession handle, const XrActionStateGetInfo* info, XrActionType type, Reading& reading) {
    Session& session = *Of(handle);
    const auto& action = *reinterpret_cast<Action*>(info->action);
    if (action.type != type)
        return XR_ERROR_ACTION_TYPE_MISMATCH;
    if (!Focused(&session))
        return XR_SUCCESS;
    for (const std::string& binding : Bound(*session.instance, action, info->subactionPath)) {
        // A binding alone makes the action active, whether or not the script moves the input.
        reading.active = true;
        for (const auto& [path, value] : Script().inputs) {
            if (Covers(path, binding))
                reading.value = std::max(reading.value, value);
        }
        for (const auto& [path, value] : Script().sticks) {
            // Sticks are compared by how far they are pushed, so (0, -0.9) wins over (0.2, 0).
            if (Covers(path, binding) && glm::length(value) > glm::length(reading.stick))
                reading.stick = value;
        }
    }
    return XR_SUCCESS;
}

XrResult XRAPI_CALL GetActionStateBoolean(XrSession session, const XrActionStateGetInfo* info,
                                          XrActionStateBoolean* state) {
    Reading reading;
    const XrResult result = Read(session, info, XR_ACTION_TYPE_BOOLEAN_INPUT, reading);
    state->isActive = reading.active;
    // A pressure scripted for an analogue input works as a button too, pressed from one half
    // upwards.
    state->currentState = reading.value >= 0.5f;
    // Changes are not tracked, so an application tested here has to compare with its own earlier
    // state.
    state->changedSinceLastSync = XR_FALSE;
    state->lastChangeTime = 0;
    return result;
}

XrResult XRAPI_CALL GetActionStateFloat(XrSession session, const XrActionStateGetInfo* info,
                                        XrActionStateFloat* state) {
    Reading reading;
    const XrResult result = Read(session, info, XR_ACTION_TYPE_FLOAT_INPUT, reading);
    state->isActive = reading.active;
    state->currentState = reading.value;
    state->changedSinceLastSync = XR_FALSE;
    state->lastChangeTime = 0;
    return result;
}

XrResult XRAPI_CALL GetActionStateVector2f(XrSession session, const XrActionStateGetInfo* info,
                                           XrActionStateVector2f* state) {
    Reading reading;
    const XrResult result = Read(session, info, XR_ACTION_TYPE_VECTOR2F_INPUT, reading);
    state->isActive = reading.active;
    state->currentState = {reading.stick.x, reading.stick.y};
    state->changedSinceLastSync = XR_FALSE;
    state->lastChangeTime = 0;
    return result;
}

// Tells only whether the action is bound; the pose itself comes from LocateSpace.
XrResult XRAPI_CALL GetActionStatePose(XrSession session, const XrActionStateGetInfo* info, XrActionStatePose* state) {
    Reading reading;
    const XrResult result = Read(session, info, XR_ACTION_TYPE_POSE_INPUT, reading);
    state->isActive = reading.active;
    return result;
}

XrResult XRAPI_CALL ResultToString(XrInstance, XrResult value, char buffer[XR_MAX_RESULT_STRING_SIZE]) {
    std::snprintf(buffer, XR_MAX_RESULT_STRING_SIZE, "XR_RESULT_%d", static_cast<int>(value));
    return XR_SUCCESS;
}

XrResult XRAPI_CALL StructureTypeToString(XrInstance, XrStructureType value, char buffer[XR_MAX_STRUCTURE_NAME_SIZE]) {
    std::snprintf(buffer, XR_MAX_STRUCTURE_NAME_SIZE, "XR_STRUCTURE_TYPE_%d", static_cast<int>(value));
    return XR_SUCCESS;
}

XrResult XRAPI_CALL GetInstanceProcAddr(XrInstance instance, const char* name, PFN_xrVoidFunction* function) {
// Builds the public name from the function's own, so CreateSession is listed as "xrCreateSession".
// A call has to stand in this table for an application to reach it.
#define MORVANE_XR_CALL(call)                                                                                          \
    { "xr" #call, reinterpret_cast<PFN_xrVoidFunction>(&(call)) }
    static const std::map<std::string, PFN_xrVoidFunction, std::less<>> calls = {
        MORVANE_XR_CALL(EnumerateInstanceExtensionProperties),
        MORVANE_XR_CALL(EnumerateApiLayerProperties),
        MORVANE_XR_CALL(CreateInstance),
        MORVANE_XR_CALL(DestroyInstance),
        MORVANE_XR_CALL(GetInstanceProperties),
        MORVANE_XR_CALL(PollEvent),
        MORVANE_XR_CALL(ResultToString),
        MORVANE_XR_CALL(StructureTypeToString),
        MORVANE_XR_CALL(GetSystem),
        MORVANE_XR_CALL(GetSystemProperties),
        MORVANE_XR_CALL(EnumerateViewConfigurations),
        MORVANE_XR_CALL(GetViewConfigurationProperties),
        MORVANE_XR_CALL(EnumerateViewConfigurationViews),
        MORVANE_XR_CALL(EnumerateEnvironmentBlendModes),
        {"xrGetOpenGLESGraphicsRequirementsKHR",
         reinterpret_cast<PFN_xrVoidFunction>(&GetOpenGLESGraphicsRequirements)},
        MORVANE_XR_CALL(CreateSession),
        MORVANE_XR_CALL(DestroySession),
        MORVANE_XR_CALL(BeginSession),
        MORVANE_XR_CALL(EndSession),
        MORVANE_XR_CALL(RequestExitSession),
        MORVANE_XR_CALL(EnumerateReferenceSpaces),
        MORVANE_XR_CALL(CreateReferenceSpace),
        MORVANE_XR_CALL(CreateActionSpace),
        MORVANE_XR_CALL(LocateSpace),
        MORVANE_XR_CALL(DestroySpace),
        MORVANE_XR_CALL(EnumerateSwapchainFormats),
        MORVANE_XR_CALL(CreateSwapchain),
        MORVANE_XR_CALL(DestroySwapchain),
        MORVANE_XR_CALL(EnumerateSwapchainImages),
        MORVANE_XR_CALL(AcquireSwapchainImage),
        MORVANE_XR_CALL(WaitSwapchainImage),
        MORVANE_XR_CALL(ReleaseSwapchainImage),
        MORVANE_XR_CALL(WaitFrame),
        MORVANE_XR_CALL(BeginFrame),
        MORVANE_XR_CALL(EndFrame),
        MORVANE_XR_CALL(LocateViews),
        MORVANE_XR_CALL(StringToPath),
        MORVANE_XR_CALL(PathToString),
        MORVANE_XR_CALL(CreateActionSet),
        MORVANE_XR_CALL(DestroyActionSet),
        MORVANE_XR_CALL(CreateAction),
        MORVANE_XR_CALL(DestroyAction),
        MORVANE_XR_CALL(SuggestInteractionProfileBindings),
        MORVANE_XR_CALL(AttachSessionActionSets),
        MORVANE_XR_CALL(GetCurrentInteractionProfile),
        MORVANE_XR_CALL(GetActionStateBoolean),
        MORVANE_XR_CALL(GetActionStateFloat),
        MORVANE_XR_CALL(GetActionStateVector2f),
        MORVANE_XR_CALL(GetActionStatePose),
        MORVANE_XR_CALL(SyncActions),
        MORVANE_XR_CALL(GetInstanceProcAddr),
    };
#undef MORVANE_XR_CALL
    // The result is set to null before any refusal, so a caller that ignores the error does not
    // keep an old pointer.
    const auto found = calls.find(name);
    *function = nullptr;
    if (found == calls.end())
        return XR_ERROR_FUNCTION_UNSUPPORTED;
    const std::string_view call = name;
    // The three calls that OpenXR lets an application look up without an instance, since they lead
    // to having one.
    const bool beforeInstance = call == "xrEnumerateInstanceExtensionProperties" ||
                                call == "xrEnumerateApiLayerProperties" || call == "xrCreateInstance";
    if (!instance && !beforeInstance)
        return XR_ERROR_HANDLE_INVALID;
    *function = found->second;
    return XR_SUCCESS;
}

} // namespace

// One object for the whole process, so the test that writes the script and the calls made through
// the loader see the same state. The environment is read on first use only.
Runtime& Runtime::Get() {
    static Runtime runtime = [] {
        Runtime fresh;
        // A viewer run by hand against this headset shows its eyes in the window; they may be made larger to read it.
        if (const char* size = std::getenv("MORVANE_TEST_XR_EYES")) {
            int width = 0;
            int height = 0;
            // Both numbers must parse and lie between 1 and 4096, or the default size stays:
            // "2048x1024" is taken, "2048" and "5000x100" are not.
            if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0 && width <= 4096 &&
                height <= 4096) {
                fresh.eyeWidth = width;
                fresh.eyeHeight = height;
            }
        }
        return fresh;
    }();
    return runtime;
}

// The loader takes its choice of runtime from the environment, so this has to run before the
// application creates its instance. The validation layer is switched off first, lest a choice made
// earlier linger.
void Runtime::Select(bool validate) {
    ::setenv("XR_RUNTIME_JSON", ManifestPath(), 1);
    ::unsetenv("XR_ENABLE_API_LAYERS");
    if (!validate)
        return;
    const std::filesystem::path layer = "/usr/share/openxr/1/api_layers/explicit.d";
    std::error_code error;
    // The error code keeps a missing directory from throwing. The loop then runs over nothing, and
    // the session goes on without validation.
    for (const auto& entry : std::filesystem::directory_iterator(layer, error)) {
        if (entry.path().filename().string().find("core_validation") != std::string::npos) {
            ::setenv("XR_ENABLE_API_LAYERS", "XR_APILAYER_LUNARG_core_validation", 1);
            ::setenv("XR_CORE_VALIDATION_EXPORT_TYPE", "text", 1);
        }
    }
}

// Puts back every scripted value and every record, the counts of living instances and sessions
// among them, so it belongs before an instance is created.
void Runtime::Reset() {
    *this = Runtime();
}

} // namespace Quarn::TestXR

// The loader looks this function up by name in the library, which is why it has C linkage and
// default visibility.
extern "C" __attribute__((visibility("default"))) XrResult
xrNegotiateLoaderRuntimeInterface(const Quarn::TestXR::NegotiateLoaderInfo* loaderInfo,
                                  Quarn::TestXR::NegotiateRuntimeRequest* request) {
    using namespace Quarn::TestXR;
    // The loader names the range of interface versions it can speak, and this runtime speaks
    // version 1: a range of 1 to 1 is accepted, one that starts at 2 is refused.
    if (!loaderInfo || !request || loaderInfo->structType != k_LoaderInfo || request->structType != k_RuntimeRequest ||
        loaderInfo->minInterfaceVersion > 1 || loaderInfo->maxInterfaceVersion < 1)
        return XR_ERROR_INITIALIZATION_FAILED;
    request->runtimeInterfaceVersion = 1;
    request->runtimeApiVersion = XR_CURRENT_API_VERSION;
    request->getInstanceProcAddr = &GetInstanceProcAddr;
    return XR_SUCCESS;
}
