/*
 * Makes 16-byte hashes from raw bytes, from hexadecimal text or by running MD5 over data; both
 * readers check the length before they fill the array.
 */
#include "syncmodel/keys/MD5Hash.h"

#include "core/Crypto.h"
#include "core/Text.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace Quarn {

MD5Hash MD5Hash::FromBytes(std::string_view data) {
    Bytes bytes{};
    if (data.size() != bytes.size())
        throw std::invalid_argument("Array size must be 16");
    std::ranges::copy(data, bytes.begin());
    return MD5Hash(bytes);
}

MD5Hash MD5Hash::FromHex(std::string_view hex) {
    Bytes bytes{};
    if (hex.size() != 2 * bytes.size())
        throw std::invalid_argument("String length must be 32");

    const char* digits = hex.data();
    for (auto& byte : bytes) {
        // The parser takes no sign or "0x" here and stops at the first character that is no digit:
        // "a7" gives 167, while "4g" leaves the pointer one short and throws.
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            throw std::invalid_argument("A hash may hold only hexadecimal digits");
        digits += 2;
    }
    return MD5Hash(bytes);
}

std::string MD5Hash::ToString() const {
    return ToHex(m_Bytes);
}

MD5Hash HashingUtils::HashBytes(std::string_view bytes) {
    return MD5Hash(Md5(bytes));
}

MD5Hash HashingUtils::HashText(std::string_view text) {
    constexpr char32_t k_LastAsciiCharacter = 127;
    std::string ascii;
    // One "?" stands for a whole decoded character, not for each of its UTF-8 bytes.
    for (const char32_t character : DecodeUtf8(text))
        ascii += character > k_LastAsciiCharacter ? '?' : static_cast<char>(character);
    return HashBytes(ascii);
}

} // namespace Quarn
