/*
 * Makes a randomly named folder and deletes it at the end, ignoring errors because a destructor
 * must not throw.
 */
#include "support/base/TempFolder.h"

#include "core/Crypto.h"

namespace Quarn {

TempFolder::TempFolder() : m_Path(std::filesystem::temp_directory_path() / ("morvane-" + RandomHex(6))) {
    std::filesystem::create_directory(m_Path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace Quarn
