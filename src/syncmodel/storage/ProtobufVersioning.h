#pragma once

#include <optional>
#include <string>

namespace Morvane {
class VersionData;
}

namespace Quarn {

struct DataVersion {
    int Major = 0;
    int Minor = 0;
    int Build = 0;
    int Revision = 0;

    static DataVersion FromData(const Morvane::VersionData& data);
    Morvane::VersionData ToData() const;

    /// "1.0.0.0".
    std::string ToString() const;

    bool operator==(const DataVersion&) const = default;
};

/// A message that carries the version of the model data it holds.
template <class Message>
concept IModelData = requires(Message message) {
    message.has_version();
    DataVersion::FromData(*message.mutable_version());
};

/// The version stamp of stored model data.
namespace ProtobufVersioning {

inline constexpr DataVersion Version{1, 0, 0, 0};

constexpr bool IsSupportedVersion(DataVersion version) {
    return version.Major == Version.Major;
}

Morvane::VersionData GetCurrentVersionData();

std::string VersionExceptionMessage(std::optional<DataVersion> version);

/// Throws MorvaneVersionException unless there is a version and it is supported.
void CheckVersion(std::optional<DataVersion> version);

template <IModelData Message>
void CheckVersion(const Message& data) {
    CheckVersion(data.has_version() ? std::optional(DataVersion::FromData(data.version())) : std::nullopt);
}

} // namespace ProtobufVersioning

} // namespace Quarn
