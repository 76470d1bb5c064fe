#include "app/state/ArgumentParser.h"

#include <filesystem>

namespace Quarn {

ArgumentParser ArgumentParser::Parse(std::vector<std::string> arguments) {
    ArgumentParser parsed{.Args = std::move(arguments)};
    if (parsed.Args.empty())
        return parsed;

    // When no run of arguments names a file, the shell found the program by its bare name.
    parsed.AppPath = parsed.Args.front();
    std::size_t pathArguments = 1;
    std::string joined;
    for (std::size_t index = 0; index < parsed.Args.size(); ++index) {
        joined += (index == 0 ? "" : " ") + parsed.Args[index];
        if (std::error_code ignored; std::filesystem::is_regular_file(joined, ignored)) {
            parsed.AppPath = joined;
            pathArguments = index + 1;
            break;
        }
    }

    if (pathArguments < parsed.Args.size() && !parsed.Args.back().starts_with('-'))
        parsed.TrailingArg = parsed.Args.back();
    return parsed;
}

} // namespace Quarn
