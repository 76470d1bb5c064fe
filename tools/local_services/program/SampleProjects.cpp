/*
 * Adds four fixed sample buildings to the services' project catalog, writing a building's folder
 * to disk only where there is none yet. Cloud samples also get annotation topics; these need the
 * server id and project id of the project that Add returns, so seeding comes after it.
 */
#include "local_services/program/SampleProjects.h"

#include "core/TimeSource.h"
#include "local_services/LocalServices.h"
#include "local_services/annotations/SampleTopics.h"
#include "sample_building/SampleBuilding.h"
#include "syncmodel/storage/PlayerStorage.h"

namespace Quarn {
namespace {

using std::chrono::days;
using std::chrono::hours;

struct SampleProject {
    SampleBuildingOptions building;
    HostKind host;
    Duration age;
};

} // namespace

void AddSampleProjects(LocalServices& services, const std::filesystem::path& folder) {
    const SampleProject samples[] = {
        {{}, HostKind::Cloud, hours(2)},
        {{"garden-studio", "Garden Studio", "Studio North", 500}, HostKind::Local, days(3)},
        {{"harbour-house", "Harbour House", "Quayside Partners", 9'000}, HostKind::Network, days(16)},
        {{"science-campus", "Science Campus", "University Estates", 24'000}, HostKind::Cloud, days(75)},
    };
    // Copies each entry, because the array is const and the publishing time is filled in here. A
    // folder that exists already is not rewritten, so it does not take the new time.
    for (auto [building, host, age] : samples) {
        const auto projectFolder = folder / building.projectId;
        building.published = SystemTime()->UtcNow() - age;
        // The record is written last, so a folder that has one is whole.
        if (!PlayerStorage::DoesFolderExist(projectFolder))
            WriteSampleBuilding(projectFolder, building);
        const auto served = services.projects.Add({.folder = projectFolder, .host = host});
        if (host == HostKind::Cloud)
            SeedSampleTopics(services.annotations, std::string(served->ServerId()), served->Listing().id);
    }
}

} // namespace Quarn
