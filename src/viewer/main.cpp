/*
 * Reads the command line, starts the desktop platform and runs the viewer's loop until it returns.
 * Whatever is thrown on the way is caught in `main`, printed to stderr and turned into a failing
 * exit code.
 */
#include "core/Errors.h"
#include "platform/Log.h"
#include "platform/Process.h"
#include "platform/desktop/DesktopPlatform.h"
#include "viewer/Viewer.h"

#include <CLI/CLI.hpp>

namespace Quarn {
namespace {

constexpr int k_SmallestSide = 320;
constexpr int k_LargestSide = 8192;

struct Arguments {
    LaunchOptions launch;
    std::pair<int, int> size{1280, 720};
    std::optional<float> scale;
    bool verbose = false;
};

void DeclareOptions(CLI::App& app, Arguments& arguments) {
    app.add_option("--data-dir", arguments.launch.dataFolder, "Keep the login, preferences and projects here");
    app.add_option("--settings", arguments.launch.settingsFile, "The deployment settings file");
    // The delimiter splits the text into the pair, and the range holds for each number: 1920x1080
    // passes, 300x720 is refused because 300 is below 320.
    app.add_option("--size", arguments.size, "The window's size in units of the interface, such as 1920x1080")
        ->delimiter('x')
        ->check(CLI::Range(k_SmallestSide, k_LargestSide).description(""));
    app.add_option("--scale", arguments.scale,
                   "Pixels to a unit of the interface, such as 1.5; the desktop's by default")
        ->envname("MORVANE_SCALE")
        ->check(CLI::Range(0.5f, 4.0f).description(""));
    app.add_flag("--verbose", arguments.verbose, "Log details too");
    // A link may hold a token, so it must not end up in the parser's complaints.
    app.allow_extras();
    app.footer("A last argument that is a morvane:// link is followed, by the running viewer if there is one.");
}

void Run(const Arguments& arguments) {
    // Set before the platform starts, so that details logged during its start are printed too.
    if (arguments.verbose)
        Log::SetPrintLevel(Log::Level::Debug);
    const auto platform = StartDesktopPlatform(arguments.launch);
    // Having no platform is not an error: the program then ends with the code for success.
    if (!platform)
        return;
    Log::PrintToFile(platform->folders.persistentData / "viewer.log");

    ViewerOptions options;
    options.window.size = {arguments.size.first, arguments.size.second};
    options.window.scale = arguments.scale;
    // The temporary viewer lives until the end of this statement, so through the whole loop, and
    // is destroyed before the platform.
    Viewer(*platform, options).GetEngine().Run();
}

} // namespace
} // namespace Quarn

int main(int argc, char** argv) {
    using namespace Quarn;
    PrepareProcess();

    CLI::App app("Morvane Viewer: review building models, alone or together.");
    // The whole command line goes along, program name first, because the parser lets a link pass
    // as an extra without storing it in any option.
    Arguments arguments{.launch = {.arguments = {argv, argv + argc}}};
    DeclareOptions(app, arguments);
    // Returns from `main` by itself after `--help` or a bad option, so no platform is started
    // then.
    CLI11_PARSE(app, argc, argv);

    try {
        Run(arguments);
        return FinishProcess(EXIT_SUCCESS);
    } catch (...) {
        fmt::print(stderr, "morvane-viewer: {}\n", DescribeError(std::current_exception()));
        return FinishProcess(EXIT_FAILURE);
    }
}
