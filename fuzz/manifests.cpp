// A stored or old-form manifest, and a delta from the sync server applied to it. The first two bytes give the length
// of the manifest's message; the rest is the delta's.

#include "FuzzInput.h"

#include "services/protocols/ManifestDelta.h"
#include "syncmodel/manifest/SyncManifest.h"
#include "syncmodel/storage/PlayerFile.h"

#include "Manifest.pb.h"
#include "ServiceModels.pb.h"

#include <google/protobuf/util/field_comparator.h>
#include <google/protobuf/util/message_differencer.h>

#include <stdexcept>

namespace Quarn {
namespace {

template <class Message>
bool Parse(Message& message, std::string_view bytes) {
    return message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

/// Items are stored under names that the manifest gives, which must not lead out of the project's folder.
void CheckStoragePaths(const SyncManifest& manifest) {
    const std::filesystem::path project = "/data/project";
    try {
        const auto source = PlayerFile::GetSourceFolder(project, manifest.SourceId);
        Fuzz::Expect(source.parent_path() == project && source.filename() != "..",
                     "a source's folder is in its project");
        Fuzz::Expect(PlayerFile::GetManifestPath(project, manifest.SourceId).parent_path() == project,
                     "a source's manifest is in its project");
        for (const auto& [key, entry] : manifest.Content) {
            try {
                Fuzz::Expect(PlayerFile::GetItemPath(source, key, entry.Hash).parent_path() == source,
                             "an item is in its source's folder");
            } catch (const std::logic_error&) {
                // A hash that is not 32 hexadecimal digits, or a kind of item that this viewer does not store.
            }
        }
    } catch (const std::invalid_argument&) {
    }
}

/// Whether two messages hold the same, whatever the order of their maps and wherever a bound is not a number.
bool Same(const Morvane::ManifestData& one, const Morvane::ManifestData& other) {
    google::protobuf::util::DefaultFieldComparator comparator;
    comparator.set_treat_nan_as_equal(true);
    google::protobuf::util::MessageDifferencer differencer;
    differencer.set_field_comparator(&comparator);
    return differencer.Compare(one, other);
}

void Read(const Morvane::ManifestData& manifest) {
    try {
        CheckStoragePaths(SyncManifest::FromData(manifest));
    } catch (const std::logic_error&) {
    }
    try {
        ConvertDeprecatedManifestToManifestDeltaResponse(manifest);
    } catch (const std::logic_error&) {
        // A key that is not "TypeName;Name", a kind without a wire form, or a hash that is not hexadecimal.
    }
}

void Apply(const Morvane::ManifestData& manifest, std::string_view deltaBytes) {
    Morvane::ManifestDeltaResponse delta;
    if (!Parse(delta, deltaBytes))
        return;
    Morvane::ManifestData updated = manifest;
    try {
        ApplyDelta(updated, std::move(delta));
    } catch (const std::invalid_argument&) {
        Fuzz::Expect(Same(updated, manifest), "a delta that is refused leaves the manifest as it was");
        return;
    }
    Fuzz::Expect(updated.manifestversion() == delta.version(), "the manifest takes the delta's version");
    // A delta that succeeded leaves no key twice, so an empty one applies cleanly afterwards.
    Morvane::ManifestDeltaResponse none;
    none.set_version(updated.manifestversion());
    ApplyDelta(updated, std::move(none));
    CheckStoragePaths(SyncManifest::FromData(updated));
}

} // namespace
} // namespace Quarn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarn;
    if (size < 2)
        return 0;
    const std::size_t manifestLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
    const auto manifestBytes = Fuzz::AsText(data + 2, manifestLength);
    const auto deltaBytes = Fuzz::AsText(data + 2 + manifestLength, size - 2 - manifestLength);

    Morvane::ManifestData manifest;
    if (!Parse(manifest, manifestBytes))
        return 0;
    Read(manifest);
    try {
        Apply(manifest, deltaBytes);
    } catch (const std::logic_error&) {
        // Entries of the old form that the delta left beside the new ones and which do not read, or an entry of a
        // kind that this viewer does not know.
    }
    return 0;
}
