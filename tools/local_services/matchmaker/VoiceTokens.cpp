/*
 * Turns a voice grant into a short-lived signed text and back. Issue writes the grant, an expiry
 * time and some random text as JSON, encodes that as hex and appends a dot and the JSON's
 * HMAC-SHA256. Verify undoes these steps and compares signatures before it parses anything. Both
 * use the one key set at construction, so a token passes only in an object that holds the same
 * key.
 */
#include "local_services/matchmaker/VoiceTokens.h"

#include "core/Crypto.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// In seconds of the system clock. A token issued at 1000 carries 1060, still passes at 1060 and
// fails from 1061 on.
constexpr int64_t k_Lifetime = 60;

std::string Signature(const std::string& key, const std::string& body) {
    const auto mac = HmacSha256(key, body);
    return ToHex(mac);
}

} // namespace

VoiceTokens::VoiceTokens(std::optional<std::string> key) : m_Key(key ? std::move(*key) : RandomHex(32)) {}

std::string VoiceTokens::Issue(const VoiceGrant& grant) const {
    const nlohmann::json body{{"a", static_cast<int>(grant.action)},
                              {"p", grant.participantId},
                              {"c", grant.channelId},
                              {"m", grant.muted},
                              {"e", Now() + k_Lifetime},
                              {"n", RandomHex(8)}};
    const std::string text = body.dump();
    return ToHex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())) + "." + Signature(m_Key, text);
}

std::optional<VoiceGrant> VoiceTokens::Verify(const std::string& token) const {
    const size_t dot = token.find('.');
    // Two hex digits make one byte, so the part before the dot needs an even length, which also
    // keeps the loop's i + 1 short of the dot.
    if (dot == std::string::npos || dot % 2 != 0 || token.size() > 4096)
        return std::nullopt;
    std::string text;
    for (size_t i = 0; i < dot; i += 2) {
        const int high = std::isxdigit(token[i]) ? std::stoi(token.substr(i, 1), nullptr, 16) : -1;
        const int low = std::isxdigit(token[i + 1]) ? std::stoi(token.substr(i + 1, 1), nullptr, 16) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        text.push_back(static_cast<char>(high * 16 + low));
    }
    if (!SecretsEqual(Signature(m_Key, text), token.substr(dot + 1)))
        return std::nullopt;
    const auto body = nlohmann::json::parse(text, nullptr, false);
    if (!body.is_object() || body.value("e", int64_t{0}) < Now())
        return std::nullopt;
    const int action = body.value("a", -1);
    if (action < 0 || action > static_cast<int>(VoiceGrant::Action::Unmute))
        return std::nullopt;
    return VoiceGrant{static_cast<VoiceGrant::Action>(action), body.value("p", ""), body.value("c", ""),
                      body.value("m", false)};
}

} // namespace Quarn
