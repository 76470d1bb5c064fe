#pragma once

#include <filesystem>

namespace Quarn {

/// An empty folder of the test's own, removed with all it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_Path / relative; }

private:
    std::filesystem::path m_Path;
};

} // namespace Quarn
