#pragma once

#include <filesystem>

namespace Quarn {

class LocalServices;

/// Lists generated buildings of several sizes on the different kinds of host. They are kept in the folder, since the
/// largest takes a few seconds to write.
void AddSampleProjects(LocalServices& services, const std::filesystem::path& folder);

} // namespace Quarn
