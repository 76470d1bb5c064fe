/*
 * Moves whole protobuf messages between memory and files, and turns foreign names into file names.
 * Reading and saving both go through one string of bytes, so for a moment the content is in memory
 * twice. Of the two name functions, EncodePathComponent keeps different names apart, while
 * SanitizeName loses information and can give two names the same result.
 */
#include "syncmodel/storage/FileUtils.h"

#include "core/Text.h"
#include "platform/Files.h"
#include "syncmodel/storage/StorageExceptions.h"

#include <fmt/format.h>
#include <google/protobuf/message_lite.h>

namespace Quarn::FileUtils {

namespace {

bool NeedsEscape(char character) {
    // Without the cast, the bytes of non-ASCII characters would be negative where char is signed,
    // and would be escaped as control characters.
    return character == '/' || character == '\\' || character == '%' || static_cast<unsigned char>(character) < ' ';
}

// Turns each run of forbidden characters into a single "_": "a:/b" gives "a_b".
std::string ReplaceForbiddenCharacters(std::string_view name) {
    constexpr std::string_view k_Forbidden = R"(\/:"*?<>|)";
    std::string result;
    bool isInRun = false;
    for (const char character : name) {
        const bool isForbidden = k_Forbidden.find(character) != std::string_view::npos;
        if (!isForbidden)
            result += character;
        else if (!isInRun)
            result += '_';
        isInRun = isForbidden;
    }
    if (result.starts_with('.'))
        result.front() = '_';
    return result;
}

} // namespace

void ReadMessage(google::protobuf::MessageLite& message, const std::filesystem::path& path) {
    const auto bytes = ReadFile(path);
    if (!bytes) {
        throw std::filesystem::filesystem_error("Cannot read", path,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    }
    // A failed parse may leave the message partly filled, so its content means nothing after the
    // exception.
    if (!message.ParseFromString(*bytes))
        throw InvalidMessageException(fmt::format("'{}' does not hold a {}", path.string(), message.GetTypeName()));
}

void SaveMessage(const google::protobuf::MessageLite& message, const std::filesystem::path& path) {
    std::string bytes;
    // Serialised completely before the file is touched, so a failure here leaves an existing file
    // as it was.
    if (!message.SerializeToString(&bytes))
        throw InvalidMessageException(
            fmt::format("The {} for '{}' is too large", message.GetTypeName(), path.string()));
    ReplaceFile(path, bytes);
}

std::string EncodePathComponent(std::string_view name) {
    if (name.empty())
        throw std::invalid_argument("An empty id cannot name a file or a folder");

    // Dots are escaped in these two names only: ".." becomes "%2E%2E", but "a.b" stays. Escaping
    // "%" itself keeps "a/b", which gives "a%2Fb", apart from a literal "a%2Fb", which gives
    // "a%252Fb".
    const bool isDotName = name == "." || name == "..";
    std::string encoded;
    for (const char character : name) {
        if (isDotName || NeedsEscape(character))
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(character));
        else
            encoded += character;
    }
    return encoded;
}

std::string SanitizeName(std::string_view dirtyName, std::size_t maxLength, std::size_t maxLengthTolerance) {
    // Decoded first so that lengths count characters, not bytes, and the cut cannot split a UTF-8
    // sequence.
    const auto name = DecodeUtf8(Trim(ReplaceForbiddenCharacters(dirtyName)));
    // With a length of 10 and a tolerance of 3, a name of 13 characters stays whole; one of 14 is
    // cut to 10 and is 13 long with the dots.
    const bool fits = name.size() <= maxLength + maxLengthTolerance;
    return EncodeUtf8(fits ? name : name.substr(0, maxLength) + U"...");
}

} // namespace Quarn::FileUtils
