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
constexpr std::size_t k_LongestLink = 64 * 1024;
constexpr int k_Backlog = 16;

class SocketAddress {
public:
    explicit SocketAddress(const std::filesystem::path& dataFolder) {
        // A digest, since a socket's name is far shorter than a path may be. The trailing separator is made uniform.
        const auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(dataFolder)) / "";
        const auto name = fmt::format("morvane-viewer.{}.{}", ::geteuid(), ToHex(Md5(folder.string())));
        m_Address.sun_family = AF_UNIX;
        const auto length = name.copy(m_Address.sun_path + 1, sizeof(m_Address.sun_path) - 1);
        m_Size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    }

    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&m_Address); }
    socklen_t Size() const { return m_Size; }

private:
    sockaddr_un m_Address{};
    socklen_t m_Size = 0;
};

FileDescriptor OpenSocket() {
    return FileDescriptor(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

bool PeerIsSameUser(const FileDescriptor& socket) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

/// The caller's message, empty when it left without one, or none while it has yet to speak.
std::optional<std::string> Receive(const FileDescriptor& caller) {
    std::string message(k_LongestLink, '\0');
    const auto length = ::recv(caller.Get(), message.data(), message.size(), MSG_DONTWAIT);
    if (length < 0 && (errno == EAGAIN || errno == EINTR))
        return std::nullopt;
    message.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    return message;
}

} // namespace

std::shared_ptr<InstanceChannel> InstanceChannel::Claim(const std::filesystem::path& dataFolder) {
    const SocketAddress address(dataFolder);
    auto listener = OpenSocket();
    if (::bind(listener.Get(), address.Get(), address.Size()) != 0 || ::listen(listener.Get(), k_Backlog) != 0)
        return nullptr;
    return std::make_shared<InstanceChannel>(std::move(listener));
}

bool InstanceChannel::Deliver(const std::filesystem::path& dataFolder, std::string_view link) {
    const SocketAddress address(dataFolder);
    const auto socket = OpenSocket();
    return link.size() <= k_LongestLink && ::connect(socket.Get(), address.Get(), address.Size()) == 0 &&
           PeerIsSameUser(socket) && ::send(socket.Get(), link.data(), link.size(), MSG_NOSIGNAL) >= 0;
}

void InstanceChannel::Poll(ApplicationEvents& events) {
    while (FileDescriptor caller{::accept4(m_Listener.Get(), nullptr, nullptr, SOCK_CLOEXEC)}) {
        if (PeerIsSameUser(caller))
            m_Callers.push_back(std::move(caller));
    }

    std::vector<std::string> messages;
    std::erase_if(m_Callers, [&](const FileDescriptor& caller) {
        auto message = Receive(caller);
        if (message)
            messages.push_back(std::move(*message));
        return message.has_value();
    });
    for (const std::string& message : messages) {
        if (IsDeepLink(message)) {
            Log::Info("A later launch handed over a link");
            events.deepLinkActivated.Raise(message);
        }
        events.launchedAgain.Raise();
    }
}

bool IsDeepLink(std::string_view text) {
    return ToLowerAscii(text.substr(0, k_Scheme.size())) == k_Scheme;
}

} // namespace Quarn
