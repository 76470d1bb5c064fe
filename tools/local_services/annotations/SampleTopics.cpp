/*
 * Seeds four topics with their comment threads on one project, with dates counted back from a
 * single reading of the clock, so that the threads keep their order whenever the program starts.
 */
#include "local_services/annotations/SampleTopics.h"

#include "core/TimeSource.h"
#include "local_services/annotations/AnnotationService.h"

namespace Quarn {

// Each call adds four more topics, since no seed carries an id and Seed then takes a new one.
void SeedSampleTopics(AnnotationService& service, const std::string& serverId, const std::string& projectId) {
    using std::chrono::hours;
    // Read once, so that ago(150) gives the same instant for a topic and for its first comment:
    // six days and six hours back.
    const DateTime now = SystemTime()->UtcNow();
    const auto ago = [&](int h) { return now - hours(h); };
    // Takes the seed by value and fills in the project, which the entries below leave out.
    // Rotation, local position and, where absent, the stage keep their defaults.
    const auto topic = [&](SeedTopic seed) {
        seed.serverId = serverId;
        seed.projectId = projectId;
        service.Seed(seed);
    };
    // On the south front and the roof of the sample building; each view looks north at its marker from a few metres
    // off.
    topic({.authorId = "ben",
           .created = ago(150),
           .stage = 1,
           .worldPosition = {27, 3.4f, -10.4f},
           .cameraPosition = {0, 0.5f, -12},
           .comments = {
               {"ben", "The entrance canopy looks too low next to the doors. Can we raise it by 30 cm?", ago(150)},
               {"ada", "Agreed, I will check the structure drawings first.", ago(140)},
               {"chen", "Structure allows it. Updating the model this week.", ago(30)}}});
    topic({.authorId = "chen",
           .created = ago(96),
           .worldPosition = {24, 19, -4},
           .cameraPosition = {0, 4, -16},
           .comments = {{"chen", "Riser shaft position confirmed with the services team.", ago(96)}}});
    topic({.authorId = "dalia",
           .created = ago(60),
           .stage = 2,
           .worldPosition = {12, 8.4f, -10.4f},
           .cameraPosition = {0, 1, -12},
           .comments = {{"dalia", "Window sill heights on the second floor differ by 5 cm.", ago(60)},
                        {"ben", "Fixed in the latest publish.", ago(20)}}});
    topic({.authorId = "ada",
           .created = ago(5),
           .worldPosition = {44, 19, -6},
           .cameraPosition = {0, 3, -14},
           .comments = {{"ada", "Please review the roof terrace railing before Friday.", ago(5)}}});
}

} // namespace Quarn
