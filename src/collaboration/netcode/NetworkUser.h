#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "engine/netcode/NetcodeClient.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Quarn {

/// The model item that a user has selected, as the room sees it; not the model's own stream key.
struct NetcodeStreamKey {
    std::string Source;
    std::string PersistentKeyName;

    bool operator==(const NetcodeStreamKey&) const = default;
};

/// A value of a user's networked object.
using NetworkValue = std::variant<float, Vec3, Quat, NetcodeStreamKey, Netcode::Bytes>;

struct NetworkedTypeDescriptor {
    std::function<Netcode::Bytes(const NetworkValue&)> Serialize;
    /// None for bytes that are not a value of the type.
    std::function<std::optional<NetworkValue>(const Netcode::Bytes&)> Deserialize;
};

/// Keyed values of one type that the owner sends at a capped rate when they have moved far enough, and that the
/// others ease towards.
template <class T>
class ValueInterpolator {
public:
    struct Settings {
        float FixedSendsPerSecond = 20;
        bool Interpolate = true;
        float SnapDistance = 10;
        float MinDistance = 0.15f;
    };

    explicit ValueInterpolator(std::function<float(const T&, const T&)> distance,
                               std::function<T(const T&, const T&, float)> lerp)
        : m_Distance(std::move(distance)), m_Lerp(std::move(lerp)) {}

    Settings settings;

    std::optional<T> Value(const std::string& key) const {
        const auto it = m_Values.find(key);
        return it == m_Values.end() ? std::nullopt : std::optional(it->second.value);
    }
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [key, data] : m_Values)
            visit(key, data.value);
    }

    /// The owner's side. Gives false for a missing key that is not to be added.
    bool SetValue(const std::string& key, const T& value, bool addIfMissing) {
        auto it = m_Values.find(key);
        if (it == m_Values.end()) {
            if (!addIfMissing)
                return false;
            it = m_Values.emplace(key, Data{.value = value}).first;
        }
        it->second.value = value;
        OnValueUpdate.Raise(key, value);
        return true;
    }

    /// A value that the owner sent.
    void ApplyValue(const std::string& key, const T& value, double now) {
        auto [it, added] = m_Values.try_emplace(key, Data{.value = value, .lerpStart = value, .lerpEnd = value});
        Data& data = it->second;
        if (!settings.Interpolate || added) {
            data.value = data.lerpEnd = value;
            data.lerpT = 1;
            OnValueUpdate.Raise(key, value);
            return;
        }
        data.lastReceiveTime = now;
        data.lerpStart = data.value;
        data.lerpEnd = value;
        data.lerpT = 0;
    }

    /// Once a frame. `send` is called for the owner's values that are due.
    template <class Send>
    void Update(bool isOwner, double networkTime, float unscaledDelta, Send send) {
        for (auto& [key, data] : m_Values) {
            if (isOwner) {
                if (networkTime - data.lastSendTime >= 1.0 / settings.FixedSendsPerSecond &&
                    (!data.sent || m_Distance(data.value, data.lastSent) > settings.MinDistance)) {
                    data.lastSendTime = networkTime;
                    data.lastSent = data.value;
                    data.sent = true;
                    send(key, data.value);
                }
                continue;
            }
            if (!settings.Interpolate || data.lerpT >= 1)
                continue;
            if (m_Distance(data.value, data.lerpEnd) > settings.SnapDistance)
                data.lerpT = 1;
            data.lerpT = std::min(1.0f, data.lerpT + unscaledDelta * settings.FixedSendsPerSecond);
            const T next = m_Lerp(data.lerpStart, data.lerpEnd, data.lerpT);
            if (!(next == data.value)) {
                data.value = next;
                OnValueUpdate.Raise(key, next);
            }
        }
    }

    Event<std::string, T> OnValueUpdate;

private:
    struct Data {
        T value{};
        T lerpStart{};
        T lerpEnd{};
        T lastSent{};
        float lerpT = 1;
        double lastSendTime = -1e9;
        double lastReceiveTime = 0;
        bool sent = false;
    };

    std::function<float(const T&, const T&)> m_Distance;
    std::function<T(const T&, const T&, float)> m_Lerp;
    std::map<std::string, Data> m_Values;
};

/// The networked object of one participant: camera pose, selection and microphone level, written by its owner and
/// read by everybody in the room.
class NetworkUser final : public Component {
public:
    static constexpr const char* k_SelectionDataKey = "selection";
    static constexpr const char* k_PositionDataKey = "position";
    static constexpr const char* k_RotationDataKey = "rotation";

    /// The matchmaker id and the object, once it exists and until it goes.
    static Event<std::string, NetworkUser&> OnUserTemplateCreated;
    static Event<std::string, NetworkUser&> OnUserTemplateDestroyed;

    NetworkUser(Netcode::NetcodeClient& client, Netcode::ClientId owner, std::string userId);
    ~NetworkUser() override;

    const std::string& MatchmakerUserId() const { return m_UserId; }
    Netcode::ClientId OwnerClientId() const { return m_Owner; }
    bool IsOwner() const;

    std::optional<NetworkValue> GetValue(const std::string& key) const;
    /// Vectors and rotations go to their interpolators; other values to the keyed bytes of their descriptor.
    void SetValue(const std::string& key, const NetworkValue& value, bool interpolate);

    /// The first registration of a key holds.
    static void RegisterDescriptorKey(const std::string& key, NetworkedTypeDescriptor descriptor);
    static void DeregisterDescriptorKey(const std::string& key);

    Event<NetworkUser&, std::string, NetworkValue> OnValueChange;
    Event<std::string> OnRemoveKey;

    ValueInterpolator<Vec3> positions;
    ValueInterpolator<Quat> rotations;

    // From the connection.
    void ReceiveDictionary(Netcode::DictionaryChange change, const std::string& key, const Netcode::Bytes& bytes);
    void ReceiveValue(const std::string& key, const Netcode::PoseValue& value);
    /// The connection is gone; nothing is sent any more.
    void Detach() { m_Client = nullptr; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ForceDictionarySyncEvents();

    Netcode::NetcodeClient* m_Client;
    Netcode::ClientId m_Owner;
    std::string m_UserId;
    std::map<std::string, NetworkValue> m_CachedValues;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
