// The files that a user's disk holds, which anyone with access to it may have edited: deployment settings and
// preferences (JSON), and a stored project's record, "project.data". The first byte picks the file; the rest is its
// content.

#include "FuzzInput.h"

#include "core/Uri.h"
#include "platform/DeploymentSettings.h"
#include "platform/Files.h"
#include "platform/Preferences.h"
#include "services/projectserver/Converter.h"
#include "syncmodel/storage/PlayerStorage.h"

#include "ProjectServer/Common.pb.h"

#include <array>
#include <stdexcept>

namespace Quarn {
namespace {

namespace fs = std::filesystem;

// An empty address passes, since nothing can be sent to it. Other text must parse as a URI and
// also satisfy IsSecureHttp, so text that does not parse fails.
bool IsTrusted(const std::string& address) {
    const auto uri = Uri::Parse(address);
    return address.empty() || (uri && uri->IsSecureHttp());
}

// The file is laid over default settings, so the check covers addresses that the file leaves alone
// as well as those it sets. A SettingsError is an accepted outcome: the file was refused as a
// whole.
void ReadDeploymentSettings(std::string_view text) {
    const auto file = Fuzz::ScratchFolder() / "deployment.json";
    ReplaceFile(file, text);
    try {
        const auto settings = DeploymentSettings().OverriddenBy(file);
        Fuzz::Expect(IsTrusted(settings.identity.baseAddress) && IsTrusted(settings.geocodingAddress) &&
                         IsTrusted(settings.annotations.productionAddress) &&
                         IsTrusted(settings.annotations.stagingAddress),
                     "addresses that receive secrets are https, or http on loopback");
    } catch (const SettingsError&) {
    }
}

void ReadPreferences(std::string_view text) {
    const auto file = Fuzz::ScratchFolder() / "preferences.json";
    ReplaceFile(file, text);
    // The content may be anything, and opening it must still give an object that can be written
    // to. The first object is still alive when the second opens the file, so the value has to
    // reach the disk in Set and not in a destructor.
    Preferences preferences(file);
    preferences.Set("fuzz.key", "value");
    Fuzz::Expect(Preferences(file).Get("fuzz.key") == "value", "a preference that was set survives a restart");
}

/// Whether the folder is the area or lies below it, with no step that climbs.
bool IsWithin(const fs::path& folder, const fs::path& area) {
    // Works on the text of the paths, so the folders need not exist. With the area "/p", "/p/a"
    // gives "a" and passes, and "/q" gives "../q" and fails. "/p/a/../../q" gives "a/../../q",
    // which starts well but differs from its normal form "../q", so it fails too. The area itself
    // gives "." and passes, which is why the caller also compares the two paths.
    const auto relative = folder.lexically_relative(area);
    return !relative.empty() && *relative.begin() != ".." && relative.lexically_normal() == relative;
}

void ReadProjectData(std::string_view bytes) {
    auto hosted = std::make_shared<Morvane::HostedProject>();
    if (!hosted->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        return;
    static const fs::path root = Fuzz::ScratchFolder() / "projects";
    static const FileStorage areas(root);
    // Built once and kept for later inputs. The four storages cover both values of each of the two
    // flags.
    static const std::array<PlayerStorage, 4> storages{
        PlayerStorage(root, false, false), PlayerStorage(root, false, true), PlayerStorage(root, true, false),
        PlayerStorage(root, true, true)};

    const QuarnProject project = Converter::ToApi(hosted, QuarnProject::SourceOption::LocalStorage, "this-device");
    for (const PlayerStorage& storage : storages) {
        // Four storages with two values each make eight checks for one record. The area's flag has
        // the opposite sense, hence the negation.
        for (const bool isLocal : {false, true}) {
            // The try is inside the loops so that a refusal by one storage does not keep the
            // others from being checked.
            try {
                const auto area = areas.GetRootStorageFolder(!isLocal);
                const auto folder = storage.GetCurrentProjectFolder(project, isLocal);
                Fuzz::Expect(IsWithin(folder, area) && folder != area, "a project's folder lies inside its area");
            } catch (const std::invalid_argument&) {
            }
        }
    }
}

} // namespace
} // namespace Quarn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarn;
    const auto input = Fuzz::ReadKind(data, size);
    if (!input)
        return 0;
    const std::string_view content = input->rest;
    try {
        // The remainder by 3 picks the reader: 3 gives 0 and reads settings, 5 gives 2 and reads a
        // project record. The readers return nothing, so the comma supplies the 0.
        switch (input->kind % 3) {
        case 0:
            return ReadDeploymentSettings(content), 0;
        case 1:
            return ReadPreferences(content), 0;
        default:
            return ReadProjectData(content), 0;
        }
    } catch (const std::invalid_argument&) {
        // A record without its id, name or server.
    }
    // Reached only after a refusal was caught, since each branch of the switch returns.
    return 0;
}
