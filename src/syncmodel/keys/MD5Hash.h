#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quarn {

/// Identifies the content of an item. Both readers throw std::invalid_argument for anything but a whole hash.
class MD5Hash {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    explicit MD5Hash(const Bytes& bytes) : m_Bytes(bytes) {}

    static MD5Hash FromBytes(std::string_view data);
    /// Takes digits of either case.
    static MD5Hash FromHex(std::string_view hex);

    /// 32 lower-case hexadecimal digits.
    std::string ToString() const;
    /// As a message's bytes field wants them.
    std::string ToByteString() const { return {m_Bytes.begin(), m_Bytes.end()}; }

    bool operator==(const MD5Hash&) const = default;

private:
    Bytes m_Bytes;
};

namespace HashingUtils {

MD5Hash HashBytes(std::string_view bytes);

/// The hash of a text in ASCII, where every other character counts as "?". Cache files are named by it.
MD5Hash HashText(std::string_view text);

} // namespace HashingUtils

} // namespace Quarn
