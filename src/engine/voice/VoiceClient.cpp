#include "engine/voice/VoiceClient.h"

#include "core/Overloaded.h"
#include "engine/audio/AudioDevice.h"
#include "engine/netcode/EnetHost.h"
#include "engine/voice/VoiceMessage.h"

#include <opus.h>

#include <fmt/format.h>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Quarn::Voice {
namespace {

/// Frames held before a sender is played, against the jitter of the network.
constexpr size_t k_JitterFrames = 3;
/// The most frames held of one sender; past it the oldest go, so that a stall costs a skip rather than a delay.
constexpr size_t k_MaxBufferedFrames = 10;
/// Frames concealed in a row before a sender counts as silent again.
constexpr int k_MaxConcealed = 5;
/// Frames concealed in a row while none waits: a late frame is not waited for long, so that a sender who stops is
/// soon silent.
constexpr int k_MaxLate = 2;
constexpr int k_MaxOpusBytes = 1275;
/// The longest that the pump sleeps when the network library has no timer due sooner: its bandwidth throttle's pace.
constexpr int k_LongestSleepMs = 1000;

float Level(std::span<const float> samples) {
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    if (sum == 0)
        return 0;
    // A full-scale sine reads 1.
    return std::min(1.0f, float(std::sqrt(sum / samples.size()) * std::sqrt(2.0)));
}

const char* ToString(Request request) {
    switch (request) {
    case Request::Login:
        return "login";
    case Request::Join:
        return "channel";
    case Request::Leave:
        return "leave";
    case Request::SetMutedForAll:
        return "mute";
    }
    return "unknown";
}

/// Wakes the pump from any thread: a frame to send, a request to send, or the end of the connection. A pipe, so that
/// the pump waits for it and for the relay's socket at once.
class Wakeup {
public:
    Wakeup() {
        if (pipe(m_Ends) != 0)
            throw std::runtime_error("cannot make the voice connection's wake-up pipe");
        for (int end : m_Ends) {
            fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
            fcntl(end, F_SETFD, FD_CLOEXEC);
        }
    }
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;
    ~Wakeup() {
        close(m_Ends[0]);
        close(m_Ends[1]);
    }

    /// Once a wake-up is pending, more are no-ops: the pipe is full or the pump has yet to drain it.
    void Raise() {
        if (m_Pending.exchange(true))
            return;
        const char byte = 0;
        [[maybe_unused]] const auto written = write(m_Ends[1], &byte, 1);
    }

    /// The pump's end, to wait on.
    int Fd() const { return m_Ends[0]; }

    /// Before the pump looks for work: a wake-up raised while it drains finds the flag still set and writes
    /// nothing, but its work was queued before and is found.
    void Drain() {
        char bytes[64];
        while (read(m_Ends[0], bytes, sizeof bytes) > 0) {
        }
        m_Pending = false;
    }

private:
    int m_Ends[2] = {-1, -1};
    std::atomic<bool> m_Pending = false;
};

/// Milliseconds until the network library has something of its own to do for `peer` (none: only the throttle's
/// pace): a reliable command to send again, or a ping once the relay has been quiet for the ping interval. Called
/// right after servicing the host, which has sent everything that could go.
int MsUntilDue(const ENetPeer* peer) {
    if (!peer)
        return k_LongestSleepMs;
    // Acknowledgements go out with the next service; so does whatever is queued unless the window holds it back,
    // in which case its acknowledgements arrive on the socket.
    if (!enet_list_empty(&peer->acknowledgements) ||
        (!enet_list_empty(&peer->outgoingCommands) && enet_list_empty(&peer->sentReliableCommands)))
        return 0;
    const enet_uint32 now = enet_time_get();
    const enet_uint32 due =
        enet_list_empty(&peer->sentReliableCommands) ? peer->lastReceiveTime + peer->pingInterval : peer->nextTimeout;
    const auto left = static_cast<int32_t>(due - now);
    // One millisecond more: the library's clock counts whole ones and compares with "at least".
    return std::clamp(left + 1, 0, k_LongestSleepMs);
}

} // namespace

/// The socket to the relay, which the pump services on its own thread: sound goes between the relay and the devices
/// there, at the pace of the sound, however seldom the main thread polls. The rest comes to `Poll` in `inbox`.
struct VoiceClient::Link {
    struct Connected {};
    struct Disconnected {};
    using Event = std::variant<Connected, Disconnected, Message>;

    Link(double drop, std::shared_ptr<Wakeup> wakeup) : wakeup(std::move(wakeup)), host(nullptr, 1, drop, 2) {}

    /// Tells the pump that there is something to send.
    std::shared_ptr<Wakeup> wakeup;
    /// Guards everything below: the network library is not thread-safe. Taken before `Audio::mutex`, never after;
    /// never held while waiting.
    std::mutex mutex;
    Netcode::EnetHost host;
    /// None once the relay has gone.
    ENetPeer* peer = nullptr;
    /// Whether what the microphone says goes out.
    bool inChannel = false;
    std::vector<Event> inbox;

    /// On the reliable channel; false when the relay has gone.
    bool SendControl(const Message& message) {
        {
            std::lock_guard lock(mutex);
            if (!peer)
                return false;
            Netcode::EnetHost::Send(peer, Encode(message), k_ControlChannel, true);
        }
        wakeup->Raise();
        return true;
    }
};

struct VoiceClient::Connection {
    Connection(double drop, std::shared_ptr<Wakeup> wakeup) : link(std::make_shared<Link>(drop, std::move(wakeup))) {}

    std::shared_ptr<Link> link;
    bool up = false;
    std::string pendingLoginToken;
    Done loginDone;
    uint32_t nextRequest = 1;
    std::map<uint32_t, std::pair<Voice::Request, Done>> pending;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    /// Last: it stops before the link goes.
    std::jthread pump;
};

struct VoiceClient::Audio {
    struct Stream {
        OpusDecoder* decoder = nullptr;
        std::map<uint32_t, Bytes> packets;
        bool playing = false;
        uint32_t next = 0;
        std::vector<float> frame;
        size_t at = 0;
        int concealed = 0;
        float energy = 0;
        bool localMute = false;

        Stream() {
            int error = 0;
            decoder = opus_decoder_create(48000, 1, &error);
        }
        Stream(const Stream&) = delete;
        ~Stream() { opus_decoder_destroy(decoder); }

        /// Keeps the newest frames: after a stall the sender is heard as they are now, not a second late.
        void Add(uint32_t sequence, Bytes opus) {
            if (playing && int32_t(sequence - next) < 0)
                return;
            packets.insert_or_assign(sequence, std::move(opus));
            if (packets.size() <= k_MaxBufferedFrames)
                return;
            while (packets.size() > k_MaxBufferedFrames)
                packets.erase(packets.begin());
            if (playing && int32_t(packets.begin()->first - next) > 0)
                next = packets.begin()->first;
        }

        /// The next 20 ms, concealing a lost frame while later ones wait.
        bool NextFrame() {
            frame.assign(k_FrameSamples, 0.0f);
            at = 0;
            if (!playing) {
                if (packets.size() < k_JitterFrames)
                    return false;
                playing = true;
                next = packets.begin()->first;
            }
            // Frames that came too late to be played are of no use.
            while (!packets.empty() && int32_t(packets.begin()->first - next) < 0)
                packets.erase(packets.begin());
            const auto found = packets.find(next);
            int decoded = 0;
            bool late = false;
            if (found != packets.end()) {
                decoded = opus_decode_float(decoder, reinterpret_cast<const unsigned char*>(found->second.data()),
                                            int(found->second.size()), frame.data(), k_FrameSamples, 0);
                packets.erase(found);
                concealed = 0;
            } else if (++concealed <= (packets.empty() ? k_MaxLate : k_MaxConcealed)) {
                // A frame lost while later ones wait, or one that is late because this loudspeaker runs a little
                // faster than the sender's microphone: the latter is still played when it comes.
                decoded = opus_decode_float(decoder, nullptr, 0, frame.data(), k_FrameSamples, 0);
                late = packets.empty();
            } else {
                playing = false;
                concealed = 0;
                energy = 0;
                return false;
            }
            if (!late)
                ++next;
            if (decoded < 0)
                frame.assign(k_FrameSamples, 0.0f);
            energy = Level(frame);
            return true;
        }
    };

    Audio() {
        int error = 0;
        encoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_VOIP, &error);
    }
    ~Audio() { opus_encoder_destroy(encoder); }

    std::mutex mutex;
    /// Tells the pump that a frame waits in `outgoing`, or that a connection's request does.
    std::shared_ptr<Wakeup> wakeup = std::make_shared<Wakeup>();
    OpusEncoder* encoder = nullptr;
    std::vector<float> captured;
    uint32_t sequence = 0;
    /// The relay passes on what this participant says.
    bool sending = false;
    /// The microphone is taken in: only while sending and not muted by the device's owner.
    bool capturing = false;
    std::deque<std::pair<uint32_t, Bytes>> outgoing;
    std::map<std::string, std::unique_ptr<Stream>> streams;
    std::unique_ptr<AudioDevice> capture;
    std::unique_ptr<AudioDevice> playback;
    std::atomic<uint64_t> framesReceived = 0;
};

void VoiceClient::Pump(const std::stop_token& stop, const std::shared_ptr<Link>& link,
                       const std::shared_ptr<Audio>& audio) {
    pthread_setname_np(pthread_self(), "voice");
    Wakeup& wakeup = *link->wakeup;
    const std::stop_callback woken(stop, [&] { wakeup.Raise(); });
    // Sleeps until a frame or a request is to be sent, a datagram arrives or the library has a timer due, never
    // holding the link's lock meanwhile, so that the main thread's `Poll` waits at most for one service.
    int sleepMs = 0;
    while (!stop.stop_requested()) {
        std::array<pollfd, 2> waits{{{wakeup.Fd(), POLLIN, 0}, {link->host.get()->socket, POLLIN, 0}}};
        if (sleepMs > 0)
            poll(waits.data(), waits.size(), sleepMs);
        wakeup.Drain();
        if (stop.stop_requested())
            break;
        std::deque<std::pair<uint32_t, Bytes>> outgoing;
        {
            std::lock_guard lock(audio->mutex);
            outgoing = std::exchange(audio->outgoing, {});
        }
        std::lock_guard lock(link->mutex);
        if (link->peer && link->inChannel) {
            for (auto& [sequence, opus] : outgoing)
                Netcode::EnetHost::Send(link->peer, Encode(Voice::Audio{"", sequence, std::move(opus)}), k_AudioChannel,
                                        false);
        }
        ENetEvent event;
        while (enet_host_service(link->host.get(), &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                // Sound is sent unreliably, and the library would drop it whenever a round trip takes longer than
                // the last ones: a stutter of either side would break the call up. Also tells the relay so.
                enet_peer_throttle_configure(link->peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                             ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
                link->inbox.emplace_back(Link::Connected{});
                continue;
            }
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                link->peer = nullptr;
                link->inbox.emplace_back(Link::Disconnected{});
                continue;
            }
            if (event.type != ENET_EVENT_TYPE_RECEIVE)
                continue;
            auto message = Decode(std::as_bytes(std::span(event.packet->data, event.packet->dataLength)));
            enet_packet_destroy(event.packet);
            if (!message)
                continue;
            if (auto* sound = std::get_if<Voice::Audio>(&*message)) {
                std::lock_guard audioLock(audio->mutex);
                const auto stream = audio->streams.find(sound->participantId);
                if (stream != audio->streams.end()) {
                    stream->second->Add(sound->sequence, std::move(sound->opus));
                    ++audio->framesReceived;
                }
                continue;
            }
            link->inbox.emplace_back(std::move(*message));
        }
        sleepMs = MsUntilDue(link->peer);
    }
}

VoiceClient::VoiceClient(Options options) : m_Options(options), m_Audio(std::make_shared<Audio>()) {
    // The microphone opens only while somebody can hear it (`UpdateCapture`).
    if (m_Options.useAudioDevices) {
        m_Audio->playback = std::make_unique<AudioDevice>(AudioDevice::Direction::Playback,
                                                          [this](std::span<float> s) { ReadOutput(s); });
    }
}

void VoiceClient::SetInputMuted(bool muted) {
    m_InputMuted = muted;
    UpdateCapture();
}

uint64_t VoiceClient::FramesReceived() const {
    return m_Audio->framesReceived;
}

bool VoiceClient::IsCapturing() const {
    std::lock_guard lock(m_Audio->mutex);
    return m_Audio->capturing;
}

void VoiceClient::UpdateCapture() {
    bool open = false;
    {
        std::lock_guard lock(m_Audio->mutex);
        open = m_Audio->sending && !m_InputMuted;
        if (m_Audio->capturing == open)
            return;
        m_Audio->capturing = open;
        if (!open) {
            m_Audio->captured.clear();
            m_CaptureLevel = 0;
        }
    }
    if (!m_Options.useAudioDevices)
        return;
    // Outside the lock: closing the device waits for its callback, which takes the lock.
    if (open)
        m_Audio->capture = std::make_unique<AudioDevice>(AudioDevice::Direction::Capture,
                                                         [this](std::span<float> s) { FeedCapture(s); });
    else
        m_Audio->capture.reset();
}

VoiceClient::~VoiceClient() {
    m_Audio->capture.reset();
    m_Audio->playback.reset();
    Logout();
}

void VoiceClient::Login(const std::string& accountId, const std::string& serverUri, const std::string& token,
                        Done done) {
    Logout();
    m_ServerUri = serverUri;
    const auto fail = [&](std::string cause) {
        m_LastError = std::move(cause);
        done(false);
    };
    if (accountId.size() > k_MaxId || token.size() > k_MaxToken)
        return fail("the account id or the login token is too long");
    const std::string prefix = "udp://";
    const size_t colon = serverUri.rfind(':');
    if (!serverUri.starts_with(prefix) || colon == std::string::npos || colon <= prefix.size())
        return fail(fmt::format("the voice relay's address {} is not of the form udp://host:port", serverUri));
    int port = 0;
    const std::string portText = serverUri.substr(colon + 1);
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (error != std::errc() || end != portText.data() + portText.size())
        return fail(fmt::format("the voice relay's address {} has no valid port", serverUri));
    ENetAddress address{};
    try {
        address = Netcode::ResolveAddress(serverUri.substr(prefix.size(), colon - prefix.size()), port);
    } catch (const std::runtime_error& cause) {
        return fail(fmt::format("cannot reach the voice relay at {}: {}", serverUri, cause.what()));
    }
    m_Connection = std::make_unique<Connection>(m_Options.dropIncoming, m_Audio->wakeup);
    ++m_Logins;
    Link& link = *m_Connection->link;
    link.peer = enet_host_connect(link.host.get(), &address, 2, 0);
    const auto timeout = static_cast<enet_uint32>(m_Options.timeout.count());
    if (link.peer)
        enet_peer_timeout(link.peer, 0, timeout, timeout);
    m_Connection->pump = std::jthread(
        [link = m_Connection->link, audio = m_Audio](const std::stop_token& stop) { Pump(stop, link, audio); });
    m_Connection->pendingLoginToken = token;
    m_Connection->loginDone = std::move(done);
    m_AccountId = accountId;
    m_State = LoginState::LoggingIn;
    OnLoginStateChanged.Raise(m_State);
}

void VoiceClient::Logout() {
    if (!m_Connection)
        return;
    LeaveChannel();
    {
        std::lock_guard lock(m_Connection->link->mutex);
        if (m_Connection->link->peer)
            enet_peer_disconnect_now(m_Connection->link->peer, 0);
    }
    auto connection = std::move(m_Connection);
    for (auto& [id, pending] : connection->pending)
        pending.second(false);
    if (connection->loginDone)
        connection->loginDone(false);
    m_State = LoginState::LoggedOut;
    OnLoginStateChanged.Raise(m_State);
}

uint32_t VoiceClient::Request(uint8_t request, const std::string& id, const std::string& token, bool muted, Done done) {
    // A relay that has gone leaves no peer, even while the connection still counts as up.
    const uint32_t requestId = m_Connection ? m_Connection->nextRequest : 0;
    if (!m_Connection || !m_Connection->up ||
        !m_Connection->link->SendControl(Command{static_cast<Voice::Request>(request), requestId, id, token, muted})) {
        m_LastError = "not connected to the voice relay";
        if (done)
            done(false);
        return 0;
    }
    ++m_Connection->nextRequest;
    if (done)
        m_Connection->pending[requestId] = {static_cast<Voice::Request>(request), std::move(done)};
    return requestId;
}

void VoiceClient::JoinChannel(const std::string& channelId, const std::string& token, Done done) {
    if (m_State != LoginState::LoggedIn) {
        m_LastError = "not logged in to the voice relay";
        done(false);
        return;
    }
    LeaveChannel();
    m_EarlyPresences.clear();
    const uint32_t request = Request(static_cast<uint8_t>(Voice::Request::Join), channelId, token, false,
                                     [this, channelId, done = std::move(done)](bool ok) {
                                         m_JoinRequest.reset();
                                         if (ok) {
                                             m_ChannelId = channelId;
                                             SetSoundSent(true);
                                         }
                                         done(ok);
                                         // Listeners subscribe in the completion, so the roster follows it.
                                         for (const Presence& early : std::exchange(m_EarlyPresences, {})) {
                                             if (ok && early.present)
                                                 AddParticipant(early.participantId, early.mutedForAll);
                                         }
                                     });
    if (request != 0)
        m_JoinRequest = request;
}

void VoiceClient::LeaveChannel() {
    if (!m_ChannelId)
        return;
    Request(static_cast<uint8_t>(Voice::Request::Leave), "", "", false, {});
    SetSoundSent(false);
    m_ChannelId.reset();
    std::vector<std::string> ids;
    for (const auto& [id, participant] : m_Participants)
        ids.push_back(id);
    for (const std::string& id : ids)
        RemoveParticipant(id);
}

void VoiceClient::SetSoundSent(bool sent) {
    if (!m_Connection)
        return;
    std::lock_guard lock(m_Connection->link->mutex);
    m_Connection->link->inChannel = sent;
}

const Participant* VoiceClient::FindParticipant(const std::string& id) const {
    const auto it = m_Participants.find(id);
    return it == m_Participants.end() ? nullptr : &it->second;
}

void VoiceClient::SetMutedForAll(const std::string& participantId, bool muted, const std::string& token, Done done) {
    Request(static_cast<uint8_t>(Voice::Request::SetMutedForAll), participantId, token, muted, std::move(done));
}

void VoiceClient::SetLocalMute(const std::string& participantId, bool muted) {
    const auto it = m_Participants.find(participantId);
    if (it == m_Participants.end() || it->second.localMute == muted)
        return;
    it->second.localMute = muted;
    {
        std::lock_guard lock(m_Audio->mutex);
        if (const auto stream = m_Audio->streams.find(participantId); stream != m_Audio->streams.end())
            stream->second->localMute = muted;
    }
    OnParticipantChanged.Raise(participantId);
}

void VoiceClient::AddParticipant(const std::string& id, bool mutedForAll) {
    const bool isSelf = id == m_AccountId;
    // A relay that announces more participants than a channel holds is not followed past the limit.
    if (!m_Participants.contains(id) && m_Participants.size() >= k_MaxRoster)
        return;
    auto [it, added] = m_Participants.try_emplace(id, Participant{id, isSelf, false, mutedForAll, 0});
    if (!added) {
        if (it->second.mutedForAll == mutedForAll)
            return;
        it->second.mutedForAll = mutedForAll;
    }
    {
        std::lock_guard lock(m_Audio->mutex);
        if (isSelf)
            m_Audio->sending = !mutedForAll;
        else if (added)
            m_Audio->streams[id] = std::make_unique<Audio::Stream>();
    }
    if (isSelf)
        UpdateCapture();
    if (added)
        OnParticipantAdded.Raise(id);
    else
        OnParticipantChanged.Raise(id);
}

void VoiceClient::KeepEarlyPresence(const Presence& presence) {
    // One entry a participant, the latest word on them, and no more than a channel holds.
    const auto same = std::ranges::find(m_EarlyPresences, presence.participantId, &Presence::participantId);
    if (same != m_EarlyPresences.end())
        *same = presence;
    else if (m_EarlyPresences.size() < k_MaxRoster)
        m_EarlyPresences.push_back(presence);
}

void VoiceClient::RemoveParticipant(const std::string& id) {
    if (m_Participants.erase(id) == 0)
        return;
    {
        std::lock_guard lock(m_Audio->mutex);
        m_Audio->streams.erase(id);
        if (id == m_AccountId)
            m_Audio->sending = false;
    }
    UpdateCapture();
    OnParticipantRemoved.Raise(id);
}

void VoiceClient::FeedCapture(std::span<const float> samples) {
    std::unique_lock lock(m_Audio->mutex);
    Audio& audio = *m_Audio;
    // A closed microphone hears nothing, also when a test feeds it.
    if (!audio.capturing)
        return;
    const size_t waiting = audio.outgoing.size();
    audio.captured.insert(audio.captured.end(), samples.begin(), samples.end());
    while (audio.captured.size() >= k_FrameSamples) {
        const std::span frame(audio.captured.data(), k_FrameSamples);
        m_CaptureLevel = Level(frame);
        {
            Bytes packet(k_MaxOpusBytes);
            const int size = opus_encode_float(audio.encoder, frame.data(), k_FrameSamples,
                                               reinterpret_cast<unsigned char*>(packet.data()), k_MaxOpusBytes);
            if (size > 0) {
                packet.resize(size);
                audio.outgoing.emplace_back(audio.sequence, std::move(packet));
            }
        }
        ++audio.sequence;
        audio.captured.erase(audio.captured.begin(), audio.captured.begin() + k_FrameSamples);
    }
    const bool framed = audio.outgoing.size() > waiting;
    lock.unlock();
    if (framed)
        audio.wakeup->Raise();
}

void VoiceClient::ReadOutput(std::span<float> samples) {
    std::fill(samples.begin(), samples.end(), 0.0f);
    std::lock_guard lock(m_Audio->mutex);
    for (auto& [id, stream] : m_Audio->streams) {
        for (size_t i = 0; i < samples.size();) {
            if (stream->at >= stream->frame.size() && !stream->NextFrame())
                break;
            const size_t n = std::min(samples.size() - i, stream->frame.size() - stream->at);
            if (!stream->localMute && !m_OutputMuted) {
                for (size_t k = 0; k < n; ++k)
                    samples[i + k] += stream->frame[stream->at + k];
            }
            stream->at += n;
            i += n;
        }
    }
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
}

void VoiceClient::Lost() {
    if (m_Connection) {
        m_LastError = m_Connection->up ? fmt::format("the connection to the voice relay at {} was lost", m_ServerUri)
                                       : fmt::format("the voice relay at {} did not answer within {} ms", m_ServerUri,
                                                     m_Options.timeout.count());
    }
    const bool loggingIn = m_State == LoginState::LoggingIn;
    Done done = m_Connection ? std::move(m_Connection->loginDone) : Done{};
    Logout();
    if (loggingIn && done)
        done(false);
}

void VoiceClient::Poll() {
    if (!m_Connection)
        return;
    std::vector<Link::Event> inbox;
    {
        std::lock_guard lock(m_Connection->link->mutex);
        inbox = std::exchange(m_Connection->link->inbox, {});
    }
    // A handler may log out, and in again: what is left belongs to the connection that went.
    const uint64_t login = m_Logins;
    const auto current = [&] { return m_Connection && m_Logins == login; };
    for (const Link::Event& event : inbox) {
        if (!current())
            return;
        if (std::holds_alternative<Link::Connected>(event)) {
            m_Connection->up = true;
            const uint32_t id = m_Connection->nextRequest++;
            m_Connection->link->SendControl(Command{Voice::Request::Login, id, m_AccountId,
                                                    std::exchange(m_Connection->pendingLoginToken, {}), false});
            m_Connection->pending[id] = {Voice::Request::Login, [this](bool ok) {
                                             // Also called while the connection is being torn down, with nothing left
                                             // to tell.
                                             if (!m_Connection)
                                                 return;
                                             Done done = std::move(m_Connection->loginDone);
                                             if (!ok) {
                                                 Logout();
                                             } else {
                                                 m_State = LoginState::LoggedIn;
                                                 OnLoginStateChanged.Raise(m_State);
                                             }
                                             if (done)
                                                 done(ok);
                                         }};
            continue;
        }
        if (std::holds_alternative<Link::Disconnected>(event)) {
            Lost();
            return;
        }
        std::visit(Overloaded{
                       [&](const Reply& m) {
                           const auto node = m_Connection->pending.extract(m.requestId);
                           if (node.empty())
                               return;
                           if (!m.ok)
                               m_LastError = fmt::format("the voice relay at {} refused the {} token", m_ServerUri,
                                                         ToString(node.mapped().first));
                           node.mapped().second(m.ok);
                       },
                       [&](const Presence& m) {
                           if (m_JoinRequest)
                               KeepEarlyPresence(m);
                           else if (!m_ChannelId)
                               return;
                           else if (m.present)
                               AddParticipant(m.participantId, m.mutedForAll);
                           else
                               RemoveParticipant(m.participantId);
                       },
                       // The pump hands sound to the streams itself.
                       [](const Voice::Audio&) {},
                       [](const Command&) {},
                   },
                   std::get<Message>(event));
    }
    if (!current())
        return;
    if (!m_Connection->up && std::chrono::steady_clock::now() - m_Connection->started > m_Options.timeout) {
        Lost();
        return;
    }
    std::map<std::string, float> energies;
    {
        std::lock_guard lock(m_Audio->mutex);
        for (const auto& [id, stream] : m_Audio->streams)
            energies[id] = stream->energy;
    }
    energies[m_AccountId] = m_CaptureLevel;
    for (const auto& [id, energy] : energies) {
        const auto it = m_Participants.find(id);
        if (it == m_Participants.end())
            continue;
        // Small flickers are not worth an event, but the way to and from silence always is.
        const float before = it->second.energy;
        if (std::abs(before - energy) > 0.02f || ((before == 0) != (energy == 0))) {
            it->second.energy = energy;
            OnParticipantChanged.Raise(id);
        }
    }
    const float level = m_CaptureLevel;
    if (std::abs(level - m_ReportedCaptureLevel) > 0.02f || ((level == 0) != (m_ReportedCaptureLevel == 0))) {
        m_ReportedCaptureLevel = level;
        OnCaptureLevelChanged.Raise(level);
    }
}

} // namespace Quarn::Voice
