/*
 * Wraps OpenSSL's digests, random bytes and constant-time comparison, and throws when a digest or
 * random call fails, so no caller gets a half-made result. RandomHex and RandomUuid both draw from
 * FillRandom and print through ToHex.
 */
#include "core/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace Quarn {

std::array<uint8_t, 16> Md5(std::string_view bytes) {
    std::array<uint8_t, 16> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 is not available");
    return digest;
}

std::array<uint8_t, 32> HmacSha256(std::string_view key, std::string_view bytes) {
    std::array<uint8_t, 32> digest{};
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const uint8_t*>(bytes.data()),
              bytes.size(), digest.data(), nullptr))
        throw std::runtime_error("HMAC is not available");
    return digest;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // The sizes must match first, because CRYPTO_memcmp reads that many bytes from both texts.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void FillRandom(std::span<uint8_t> bytes) {
    // RAND_bytes reports failure as 0 or -1, so anything but 1 is an error.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("Secure random numbers are not available");
}

std::string RandomHex(size_t byteCount) {
    std::vector<uint8_t> bytes(byteCount);
    FillRandom(bytes);
    return ToHex(bytes);
}

std::string RandomUuid() {
    std::array<uint8_t, 16> bytes{};
    FillRandom(bytes);
    // Keeps the low half of the byte: 0xAB becomes 0x4B.
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // version 4
    // Keeps the low six bits: 0xFF becomes 0xBF, so this digit is 8, 9, a or b.
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // the standard variant
    std::string text = ToHex(bytes);
    // The positions are those in the finished text and count the dashes before them, so they must
    // be inserted in ascending order. 32 digits become 36 characters.
    for (const size_t dash : {8, 13, 18, 23})
        text.insert(dash, 1, '-');
    return text;
}

std::string ToHex(std::span<const uint8_t> bytes) {
    constexpr std::string_view k_Digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        // High half first, so 0x4B gives "4b".
        text += k_Digits[byte >> 4];
        text += k_Digits[byte & 0x0F];
    }
    return text;
}

} // namespace Quarn
