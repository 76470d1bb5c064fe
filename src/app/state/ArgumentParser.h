#pragma once

#include <string>
#include <vector>

namespace Quarn {

/// Finds the program's path and the link, if any, on its command line.
struct ArgumentParser {
    std::vector<std::string> Args;
    std::string AppPath;
    /// The last argument, unless it is an option or part of the path. It may hold a token: never log it.
    std::string TrailingArg;

    /// A path with spaces may arrive split over several arguments.
    static ArgumentParser Parse(std::vector<std::string> arguments);
};

} // namespace Quarn
