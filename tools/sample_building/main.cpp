/*
 * Command line around WriteSampleBuilding: it fills the options from the arguments, writes the
 * project and prints what was written, or prints the error and returns a failure code.
 */
#include "core/TimeSource.h"
#include "sample_building/SampleBuilding.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv) {
    // The clock replaces the fixed default time, so two runs with equal arguments still differ in
    // their publishing time. The defaults must stand before the options are added, as
    // capture_default_str reads them for the help text.
    Quarn::SampleBuildingOptions options{.published = Quarn::SystemTime()->UtcNow()};
    std::string folder;
    CLI::App app("Writes a generated office building as a project folder, for morvane-local-services to serve.");
    app.add_option("folder", folder, "Where to write the project")->required();
    app.add_option("--instances", options.instances, "About how many")
        ->check(CLI::Range(300, 200'000))
        ->capture_default_str();
    app.add_option("--id", options.projectId, "The project's id")->capture_default_str();
    app.add_option("--name", options.name, "The project's name")->capture_default_str();
    // Returns from main by itself after a bad argument or a request for help.
    CLI11_PARSE(app, argc, argv);

    try {
        const auto facts = Quarn::WriteSampleBuilding(folder, options);
        fmt::print("{} instances ({} with a mesh of their own), {} triangles\n", facts.instances,
                   facts.instancesWithOwnMesh, facts.triangles);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "morvane-sample-building: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
