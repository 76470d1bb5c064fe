/*
 * Carries one participant's keyed values between the scene and the netcode client. Vectors and
 * rotations run through interpolators, which OnUpdate drives to send when this client owns the
 * object and to ease otherwise; other values become bytes through a descriptor table that all
 * users share. Received values surface through OnValueChange, whichever store they land in.
 * OnStart announces the user first and then replays what is already known, so that a listener that
 * attaches during the announcement gets the existing values too.
 */
#include "collaboration/netcode/NetworkUser.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"

#include <Netcode/NetworkUserData.pb.h>

#include <cmath>

namespace Quarn {
namespace {

std::map<std::string, NetworkedTypeDescriptor>& Descriptors() {
    static std::map<std::string, NetworkedTypeDescriptor> descriptors;
    return descriptors;
}

// Gives the angle between two rotations in degrees. `abs` puts q and -q, which are the same
// rotation, at distance zero. For a quarter turn from identity the dot product is about 0.7071,
// whose arc cosine is 45 degrees, doubled to 90.
float QuaternionDistance(const Quat& a, const Quat& b) {
    const float dot = std::abs(glm::dot(a, b));
    if (dot >= 1.0f - 1e-7f)
        return 0;
    return 2 * std::acos(std::min(dot, 1.0f)) * k_RadiansToDegrees;
}

NetworkedTypeDescriptor SelectionDescriptor() {
    return {[](const NetworkValue& value) {
                // Throws std::bad_variant_access when something other than a stream key is set
                // under this descriptor's key.
                const auto& key = std::get<NetcodeStreamKey>(value);
                Morvane::Multiplayer::StreamKey message;
                message.set_source(key.Source);
                message.set_persistentkeyname(key.PersistentKeyName);
                const std::string bytes = message.SerializeAsString();
                const auto view = std::as_bytes(std::span(bytes));
                return Netcode::Bytes(view.begin(), view.end());
            },
            [](const Netcode::Bytes& bytes) -> std::optional<NetworkValue> {
                Morvane::Multiplayer::StreamKey message;
                if (!message.ParseFromArray(bytes.data(), int(bytes.size())))
                    return std::nullopt;
                return NetcodeStreamKey{message.source(), message.persistentkeyname()};
            }};
}

const char* TypeName(const NetworkValue& value) {
    // The order must follow the alternatives of NetworkValue, since the index picks the name: a
    // Quat has index 2 and gives "rotation".
    static constexpr const char* k_Names[] = {"float", "vector", "rotation", "stream key", "bytes"};
    return k_Names[value.index()];
}

} // namespace

Event<std::string, NetworkUser&> NetworkUser::OnUserTemplateCreated;
Event<std::string, NetworkUser&> NetworkUser::OnUserTemplateDestroyed;

NetworkUser::NetworkUser(Netcode::NetcodeClient& client, Netcode::ClientId owner, std::string userId)
    : positions([](const Vec3& a, const Vec3& b) { return glm::distance(a, b); },
                [](const Vec3& a, const Vec3& b, float t) { return glm::mix(a, b, Clamp01(t)); }),
      rotations(QuaternionDistance, [](const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }),
      m_Client(&client),
      m_Owner(owner),
      m_UserId(std::move(userId)) {
    // Runs for each user, but the table keeps the first registration, so later users change
    // nothing.
    RegisterDescriptorKey(k_SelectionDataKey, SelectionDescriptor());
    m_Subscriptions += positions.OnValueUpdate.Subscribe(
        [this](const std::string& key, const Vec3& value) { OnValueChange.Raise(*this, key, value); });
    m_Subscriptions += rotations.OnValueUpdate.Subscribe(
        [this](const std::string& key, const Quat& value) { OnValueChange.Raise(*this, key, value); });
}

NetworkUser::~NetworkUser() = default;

bool NetworkUser::IsOwner() const {
    // After Detach this is false even for the local user's own object.
    return m_Client && m_Client->LocalClientId() == m_Owner;
}

void NetworkUser::RegisterDescriptorKey(const std::string& key, NetworkedTypeDescriptor descriptor) {
    Descriptors().try_emplace(key, std::move(descriptor));
}

void NetworkUser::DeregisterDescriptorKey(const std::string& key) {
    // The table is shared, so this takes the descriptor away from all users, not just one.
    Descriptors().erase(key);
}

std::optional<NetworkValue> NetworkUser::GetValue(const std::string& key) const {
    // A key held by an interpolator hides a cached value of the same name.
    if (const auto position = positions.Value(key))
        return *position;
    if (const auto rotation = rotations.Value(key))
        return *rotation;
    const auto it = m_CachedValues.find(key);
    return it == m_CachedValues.end() ? std::nullopt : std::optional(it->second);
}

void NetworkUser::SetValue(const std::string& key, const NetworkValue& value, bool interpolate) {
    // `interpolate` serves as the interpolator's add-if-missing flag. With false, a vector under a
    // key not yet held there falls through to the descriptors, and is logged and dropped if the
    // key has none.
    if (const auto* vector = std::get_if<Vec3>(&value); vector && positions.SetValue(key, *vector, interpolate))
        return;
    if (const auto* rotation = std::get_if<Quat>(&value); rotation && rotations.SetValue(key, *rotation, interpolate))
        return;
    const auto descriptor = Descriptors().find(key);
    if (descriptor == Descriptors().end()) {
        Log::Error("[Multiplayer] Trying to set key {} of type {}. But there is no descriptor for that type.", key,
                   TypeName(value));
        return;
    }
    // The cache is not written here; it is filled by ReceiveDictionary, so GetValue does not show
    // the new value until it comes back that way.
    if (m_Client)
        m_Client->SetValue(key, descriptor->second.Serialize(value));
}

void NetworkUser::ReceiveDictionary(Netcode::DictionaryChange change, const std::string& key,
                                    const Netcode::Bytes& bytes) {
    switch (change) {
    case Netcode::DictionaryChange::Add:
    case Netcode::DictionaryChange::Value: {
        const auto descriptor = Descriptors().find(key);
        // For a key without a descriptor, the raw bytes themselves are the value.
        std::optional<NetworkValue> value = bytes;
        if (descriptor != Descriptors().end())
            value = descriptor->second.Deserialize(bytes);
        // Bytes that are not a value of their key's type are a peer's fault, and dropped.
        if (!value)
            return;
        m_CachedValues.insert_or_assign(key, *value);
        OnValueChange.Raise(*this, key, *value);
        break;
    }
    case Netcode::DictionaryChange::Remove:
        if (m_CachedValues.erase(key) > 0)
            OnRemoveKey.Raise(key);
        break;
    case Netcode::DictionaryChange::Clear: {
        // Emptied before the events are raised, so listeners find the keys gone from the cache and
        // cannot disturb the loop by changing it.
        const auto cached = std::exchange(m_CachedValues, {});
        for (const auto& [cachedKey, value] : cached)
            OnRemoveKey.Raise(cachedKey);
        break;
    }
    }
}

void NetworkUser::ReceiveValue(const std::string& key, const Netcode::PoseValue& value) {
    const double now = Time().unscaledNow;
    // Three components make a position; any other size is read as a rotation. Rotations travel as
    // x, y, z, w while the Quat constructor takes w first, hence v[3] leads.
    if (value.size == 3)
        positions.ApplyValue(key, Vec3(value.v[0], value.v[1], value.v[2]), now);
    else
        rotations.ApplyValue(key, Normalized(Quat(value.v[3], value.v[0], value.v[1], value.v[2])), now);
}

void NetworkUser::OnStart() {
    Owner().SetName("User " + std::to_string(m_Owner));
    OnUserTemplateCreated.Raise(m_UserId, *this);
    ForceDictionarySyncEvents();
}

void NetworkUser::ForceDictionarySyncEvents() {
    Log::Info("Dispatching Cached changes for {}:{}", m_Owner, m_UserId);
    if (m_Client) {
        // Held by value, so a listener that makes the client change its objects does not
        // invalidate the loop.
        const auto objects = m_Client->Objects();
        if (const auto it = objects.find(m_Owner); it != objects.end()) {
            for (const auto& [key, bytes] : it->second.dictionary)
                ReceiveDictionary(Netcode::DictionaryChange::Add, key, bytes);
        }
    }
    positions.ForEach([&](const std::string& key, const Vec3& value) { OnValueChange.Raise(*this, key, value); });
    rotations.ForEach([&](const std::string& key, const Quat& value) { OnValueChange.Raise(*this, key, value); });
}

void NetworkUser::OnUpdate() {
    // A detached user neither sends nor eases: its values stay where they were.
    if (!m_Client)
        return;
    const bool owner = IsOwner();
    const double now = m_Client->NetworkTime();
    // At the default 20 sends per second, a frame of 1/60 s moves an ease on by a third, so a
    // received value is reached in about three frames.
    const float delta = Time().unscaledDelta;
    positions.Update(owner, now, delta, [&](const std::string& key, const Vec3& v) {
        m_Client->SubmitValue(key, {3, {v.x, v.y, v.z, 0}});
    });
    // Distances are degrees here, so the default settings send after a turn of more than 0.15
    // degrees and snap when more than 10 remain.
    rotations.Update(owner, now, delta, [&](const std::string& key, const Quat& q) {
        m_Client->SubmitValue(key, {4, {q.x, q.y, q.z, q.w}});
    });
}

void NetworkUser::OnDestroy() {
    // The user may already be detached at this point, since NetcodeManager detaches before it
    // destroys; a value set by a listener is then not sent.
    OnUserTemplateDestroyed.Raise(m_UserId, *this);
}

} // namespace Quarn
