/*
 * Uses the binding of a socket name, derived from the user and the data folder, as the lock that
 * makes one process the folder's viewer. A later launch fails to bind, connects to the same name
 * instead, sends one packet and is done. The viewer has to call Poll regularly: it takes in new
 * callers, collects what they have said without waiting, and turns each message into events.
 */
#include "platform/desktop/InstanceChannel.h"

#include "core/Crypto.h"
#include "core/Text.h"
#include "platform/Log.h"

#include <fmt/core.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>

namespace Quarn {

namespace {

constexpr std::string_view k_Scheme = "morvane:";
// Deliver refuses anything longer and Receive reads with a buffer of this size, so a packet from
// Deliver is not cut short.
constexpr std::size_t k_LongestLink = 64 * 1024;
constexpr int k_Backlog = 16;
/// A launch speaks as soon as it connects; one that stays silent this long, or is crowded out, is let go.
constexpr std::size_t k_MostWaitingCallers = k_Backlog;
constexpr auto k_LongestSilence = std::chrono::seconds(5);

class SocketAddress {
public:
    explicit SocketAddress(const std::filesystem::path& dataFolder) {
        // A digest, since a socket's name is far shorter than a path may be. The trailing separator is made uniform.
        const auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(dataFolder)) / "";
        // The user's number keeps the viewers of different users apart. For user 1000 the name has
        // 15 + 4 + 1 + 32 = 52 characters, well within the 107 that are left in sun_path.
        const auto name = fmt::format("morvane-viewer.{}.{}", ::geteuid(), ToHex(Md5(folder.string())));
        m_Address.sun_family = AF_UNIX;
        // The first byte stays zero, which is what makes the name abstract.
        const auto length = name.copy(m_Address.sun_path + 1, sizeof(m_Address.sun_path) - 1);
        // Ends exactly with the name, because every byte within the size is part of an abstract
        // name, trailing zeros too.
        m_Size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    }

    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&m_Address); }
    socklen_t Size() const { return m_Size; }

private:
    sockaddr_un m_Address{};
    socklen_t m_Size = 0;
};

// Sequenced packets keep message boundaries, so one read gives one whole link. Close-on-exec keeps
// the socket out of programs that the viewer starts, and non-blocking lets Poll find no caller
// without stalling.
FileDescriptor OpenSocket() {
    return FileDescriptor(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// The kernel supplies these credentials, not the peer. A failed query counts as a stranger.
bool PeerIsSameUser(const FileDescriptor& socket) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

} // namespace

/// The caller's message, empty when it left without one, or none while it has yet to speak.
std::optional<std::string> InstanceChannel::Receive(const FileDescriptor& caller) {
    m_Buffer.resize(k_LongestLink);
    // An accepted socket does not inherit the listener's non-blocking mode, so the flag is needed
    // here.
    const auto length = ::recv(caller.Get(), m_Buffer.data(), m_Buffer.size(), MSG_DONTWAIT);
    if (length < 0 && (errno == EAGAIN || errno == EINTR))
        return std::nullopt;
    // An empty packet, a hang-up and a read error all become an empty message, which Poll still
    // counts as a launch.
    return m_Buffer.substr(0, length < 0 ? 0 : static_cast<std::size_t>(length));
}

std::shared_ptr<InstanceChannel> InstanceChannel::Claim(const std::filesystem::path& dataFolder) {
    const SocketAddress address(dataFolder);
    auto listener = OpenSocket();
    if (::bind(listener.Get(), address.Get(), address.Size()) != 0 || ::listen(listener.Get(), k_Backlog) != 0)
        return nullptr;
    return std::make_shared<InstanceChannel>(std::move(listener));
}

bool InstanceChannel::Deliver(const std::filesystem::path& dataFolder, std::string_view link) {
    if (link.size() > k_LongestLink)
        return false;
    const auto socket = Connect(dataFolder);
    // Zero bytes sent is a success, as an empty link is allowed. Without MSG_NOSIGNAL, a viewer
    // that has just gone could raise SIGPIPE here.
    return socket && ::send(socket.Get(), link.data(), link.size(), MSG_NOSIGNAL) >= 0;
}

FileDescriptor InstanceChannel::Connect(const std::filesystem::path& dataFolder) {
    const SocketAddress address(dataFolder);
    auto socket = OpenSocket();
    if (::connect(socket.Get(), address.Get(), address.Size()) != 0 || !PeerIsSameUser(socket))
        return FileDescriptor();
    return socket;
}

void InstanceChannel::Poll(ApplicationEvents& events) {
    const auto now = std::chrono::steady_clock::now();
    while (FileDescriptor caller{::accept4(m_Listener.Get(), nullptr, nullptr, SOCK_CLOEXEC)}) {
        if (!PeerIsSameUser(caller))
            continue;
        // Makes room by dropping the one that has waited longest, so the list never grows beyond
        // 16.
        if (m_Callers.size() == k_MostWaitingCallers)
            m_Callers.erase(m_Callers.begin());
        m_Callers.push_back({std::move(caller), now});
    }

    std::vector<std::string> messages;
    // A caller leaves the list once it has spoken, or without any event after more than five
    // seconds of silence.
    std::erase_if(m_Callers, [&](const Caller& caller) {
        auto message = Receive(caller.socket);
        if (message)
            messages.push_back(std::move(*message));
        return message.has_value() || now - caller.connected > k_LongestSilence;
    });
    // Handlers run only after the walk over m_Callers has ended. A link raises both events, the
    // link first; any other message raises launchedAgain alone.
    for (const std::string& message : messages) {
        if (IsDeepLink(message)) {
            Log::Info("A later launch handed over a link");
            events.deepLinkActivated.Raise(message);
        }
        events.launchedAgain.Raise();
    }
}

// Upper case is accepted too, as in "Morvane:x". A text shorter than the scheme is compared whole
// and does not match.
bool IsDeepLink(std::string_view text) {
    return ToLowerAscii(text.substr(0, k_Scheme.size())) == k_Scheme;
}

} // namespace Quarn
