#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Quarn {

/// For naming content, never for protecting it.
std::array<uint8_t, 16> Md5(std::string_view bytes);

std::array<uint8_t, 32> HmacSha256(std::string_view key, std::string_view bytes);

/// Takes the same time wherever the texts differ.
bool SecretsEqual(std::string_view a, std::string_view b);

/// Fills the bytes from the operating system's secure generator.
void FillRandom(std::span<uint8_t> bytes);

/// That many secure random bytes, as hexadecimal digits.
std::string RandomHex(size_t byteCount);

/// A random UUID in its usual lower-case text form.
std::string RandomUuid();

/// Two lower-case digits a byte.
std::string ToHex(std::span<const uint8_t> bytes);

} // namespace Quarn
