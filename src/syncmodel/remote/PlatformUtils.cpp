/*
 * Creates the program data folder with any missing parents; an existing folder is no error.
 */
#include "syncmodel/remote/PlatformUtils.h"

#include "syncmodel/remote/Logger.h"

#include <atomic>

namespace Quarn::PlatformUtils {

std::filesystem::path InitProgramData(const std::filesystem::path& programData) {
    static std::atomic<bool> s_DidPrintWorkPath = false;
    // `exchange` returns the previous value, so of several threads arriving together just one logs
    // the path.
    if (!s_DidPrintWorkPath.exchange(true))
        Logger::Info("serviceWorkPath: " + programData.string());

    try {
        create_directories(programData);
    } catch (const std::filesystem::filesystem_error& error) {
        if (error.code() != std::errc::permission_denied)
            throw;
        Logger::Info(error.what());
    }
    // Also reached after a denied access, so the folder may not exist.
    return programData;
}

} // namespace Quarn::PlatformUtils
