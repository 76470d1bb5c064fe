#include "core/ThreadPool.h"

#include "support/base/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Quarn {
namespace {

using namespace std::chrono_literals;

/// Writes a line when the thread that made it cleans up.
class CleanUpMark {
public:
    explicit CleanUpMark(std::filesystem::path file) : m_File(std::move(file)) {}
    CleanUpMark(const CleanUpMark&) = delete;
    CleanUpMark& operator=(const CleanUpMark&) = delete;
    ~CleanUpMark() { std::ofstream(m_File, std::ios::app) << "cleaned up\n"; }

private:
    std::filesystem::path m_File;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// An idle thread still waiting for work at the end of the process would otherwise be cut off there, its thread-local
// storage never freed, while the process's own clean-up runs beside it.
TEST(ThreadPoolDeathTest, TheEndOfTheProcessLetsEveryThreadCleanUp) {
    const TempFolder folder;
    const auto pooled = folder / "pooled";
    const auto spawned = folder / "spawned";
    EXPECT_EXIT(
        {
            ThreadPool::Post([pooled] { thread_local const CleanUpMark s_Mark(pooled); });
            ThreadPool::Spawn("marked", [spawned] { thread_local const CleanUpMark s_Mark(spawned); });
            if (!ThreadPool::WaitUntilIdle(10s))
                std::_Exit(2);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadAll(pooled), "cleaned up\n");
    EXPECT_EQ(ReadAll(spawned), "cleaned up\n");
}

} // namespace
} // namespace Quarn
