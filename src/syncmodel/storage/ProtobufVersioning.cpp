/*
 * Converts a version between its plain struct and its protobuf message, and turns an unacceptable
 * one into an exception. Stamping and checking both rest on the constant `Version`, so changing
 * its major number shuts out the data stored before.
 */
#include "syncmodel/storage/ProtobufVersioning.h"

#include "syncmodel/storage/StorageExceptions.h"

#include "Id.pb.h"

#include <fmt/format.h>

namespace Quarn {

DataVersion DataVersion::FromData(const Morvane::VersionData& data) {
    return {data.major(), data.minor(), data.build(), data.revision()};
}

Morvane::VersionData DataVersion::ToData() const {
    Morvane::VersionData data;
    data.set_major(Major);
    data.set_minor(Minor);
    data.set_build(Build);
    data.set_revision(Revision);
    return data;
}

std::string DataVersion::ToString() const {
    return fmt::format("{}.{}.{}.{}", Major, Minor, Build, Revision);
}

Morvane::VersionData ProtobufVersioning::GetCurrentVersionData() {
    return Version.ToData();
}

// No version stands for data without a stamp, which gets the vaguer wording.
std::string ProtobufVersioning::VersionExceptionMessage(std::optional<DataVersion> version) {
    const auto exporter =
        version ? "Quarn Morvane version " + version->ToString() : "a different version of Quarn Morvane";
    return fmt::format("The data version was exported using {}. (Current version is {}).", exporter,
                       Version.ToString());
}

void ProtobufVersioning::CheckVersion(std::optional<DataVersion> version) {
    if (!version || !IsSupportedVersion(*version))
        throw MorvaneVersionException(VersionExceptionMessage(version));
}

} // namespace Quarn
