/*
 * Checks the desktop platform in a throwaway environment: a temporary home folder, replaced
 * environment variables and a shell script in place of the browser opener. The `Desktop` tests
 * start platforms within this one process through `Launch`, which comes back empty when a running
 * viewer has taken the launch over. What that viewer was handed is then collected by
 * `LinksReceivedBy`, which runs its `Update`. The remaining tests feed hand-built interface lists,
 * made-up `proc` and `sys` trees and fake memory figures to the code that reads them.
 */
#include "platform/Files.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/InstanceChannel.h"
#include "platform/desktop/LowMemoryWatch.h"
#include "platform/desktop/SystemMemory.h"
#include "support/base/Eventually.h"
#include "support/platform/ScopedEnvironment.h"
#include "support/platform/TestPlatform.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Quarn {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* k_Link = "morvane://implicit/callback/login/?jwt=t&state=s";

/// A user with an empty home folder, and a browser opener that notes its arguments.
class Desktop : public testing::Test {
protected:
    Desktop() {
        // The script writes one line per argument, so a test sees both their number and their
        // exact text. It names its shell by full path, because `PATH` holds nothing but this
        // folder.
        ReplaceFile(m_Home / "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$HOME/opened\"\n");
        fs::permissions(m_Home / "bin/xdg-open", fs::perms::owner_all);
    }

    // The first argument takes the place of the program's name, the last is a link or empty.
    // Without `dataFolder` the environment decides where the data goes.
    static std::optional<Platform> Launch(std::string lastArgument, std::optional<fs::path> dataFolder = {}) {
        return StartDesktopPlatform({.arguments = {"viewer", std::move(lastArgument)}, .dataFolder = dataFolder});
    }

    // Reports what one `Update` delivers, so a second call shows whether anything is delivered
    // twice. The subscriptions are locals because their handlers refer to `links` and `called`,
    // which end with this call.
    static std::vector<std::string> LinksReceivedBy(const Platform& platform, int* launches = nullptr) {
        std::vector<std::string> links;
        const auto linked =
            platform.events->deepLinkActivated.Subscribe([&](const std::string& link) { links.push_back(link); });
        int called = 0;
        const auto launched = platform.events->launchedAgain.Subscribe([&] { ++called; });
        platform.Update();
        if (launches)
            *launches = called;
        return links;
    }

    // The opener is a process of its own, and its file can exist before the text is in it. Waiting
    // for the closing line break keeps a half-written file from being returned.
    std::string AwaitOpened() const {
        const auto opened = [this] { return ReadFile(m_Home / "opened").value_or(""); };
        EXPECT_TRUE(Eventually([&] { return opened().ends_with('\n'); }));
        return opened();
    }

    // Must be declared before `m_Environment`, whose values are built from its path.
    TempFolder m_Home;
    // Covers the folder and settings variables too, so that those of the machine running the tests
    // do not leak in.
    ScopedEnvironment m_Environment[7] = {
        {"HOME", m_Home.Path()}, {"PATH", m_Home / "bin"}, {"XDG_DATA_HOME", {}},    {"XDG_CONFIG_HOME", {}},
        {"XDG_STATE_HOME", {}},  {"MORVANE_DATA_DIR", {}}, {"MORVANE_SETTINGS", {}},
    };
};

TEST_F(Desktop, KeepsItsDataAndIdentityUnderTheXdgFolders) {
    ReplaceFile(m_Home / ".config/morvane-viewer/deployment.json", R"({"local": {"projectPort": 1}})");
    auto platform = Launch("");
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->folders.persistentData, m_Home / ".local/share/morvane-viewer");
    EXPECT_EQ(fs::status(platform->folders.persistentData).permissions(), fs::perms::owner_all);
    EXPECT_EQ(platform->settings.local.projectPort, 1);
    EXPECT_THAT(platform->startupProblems, testing::IsEmpty());
    EXPECT_GT(platform->memory->Read().reserved, 0);
    EXPECT_GT(platform->memory->Read().installed, platform->memory->Read().reserved);

    const std::string identifier = platform->device.uniqueIdentifier;
    // The first viewer must be gone before the next launch. Otherwise that launch would be handed
    // over to it, and `value()` would throw on the empty result.
    platform.reset();
    EXPECT_EQ(Launch("").value().device.uniqueIdentifier, identifier);
    // Another data folder gives another identifier, so the identity belongs to the folder and not
    // to the device.
    EXPECT_NE(Launch("", m_Home / "other").value().device.uniqueIdentifier, identifier);
}

TEST_F(Desktop, StartsWithMessagesDespiteCorruptFiles) {
    ReplaceFile(m_Home / "data/preferences.json", "{");
    ReplaceFile(m_Home / "site.json", R"({"local": {"projectPort": 1}, "oops": 2})");
    const ScopedEnvironment settings("MORVANE_SETTINGS", m_Home / "site.json");
    const ScopedEnvironment data("MORVANE_DATA_DIR", m_Home / "data");

    const Platform platform = Launch("").value();
    EXPECT_THAT(platform.startupProblems, ElementsAre(HasSubstr("preferences.json"), HasSubstr("oops")));
    // The unknown key "oops" rejects the file as a whole: the valid port 1 beside it is not taken,
    // and the default stays.
    EXPECT_EQ(platform.settings.local.projectPort, 10010);
}

TEST_F(Desktop, ASecondLaunchHandsItsLinkToTheViewerOfTheSameFolder) {
    // With 200 letters the path exceeds the 108 bytes that a Unix socket address can hold on
    // Linux. Launches must find each other for such folders too.
    const auto longFolder = m_Home / std::string(200, 'x');
    const Platform first = Launch("", longFolder).value();
    const Platform unrelated = Launch(k_Link).value();

    // Another spelling of the same folder, which must lead to the same viewer.
    EXPECT_FALSE(Launch(k_Link, longFolder / "." / ""));
    // An argument that is no deep link still counts as a launch, but its text is not passed on.
    // Hence two launches and one link below.
    EXPECT_FALSE(Launch("https://not-a-deep-link.example", longFolder));
    int launches = 0;
    EXPECT_THAT(LinksReceivedBy(first, &launches), ElementsAre(k_Link));
    EXPECT_EQ(launches, 2);
    EXPECT_THAT(LinksReceivedBy(first, &launches), ElementsAre());
    EXPECT_EQ(launches, 0);
    EXPECT_THAT(LinksReceivedBy(unrelated), ElementsAre());
}

TEST_F(Desktop, TheLinkHandlerFindsTheViewerThatOpenedTheBrowser) {
    // This viewer uses a folder of its own, while the launch with the link below names none, as
    // when the system starts the link handler. Having opened the browser is what lets the two
    // meet.
    auto signingIn = Launch("", m_Home / "elsewhere");
    ASSERT_TRUE(signingIn.value().browser->Open("https://id.example/"));
    AwaitOpened();

    EXPECT_FALSE(Launch(k_Link));
    EXPECT_THAT(LinksReceivedBy(*signingIn), ElementsAre(k_Link));

    // With the viewer gone there is nobody to take the link, so the same launch must now become a
    // viewer itself.
    signingIn.reset();
    EXPECT_TRUE(Launch(k_Link));
}

TEST_F(Desktop, TheBrowserGetsWebAddressesOnlyAndUntouched) {
    const Platform platform = Launch("").value();
    // Another scheme, something an opener would read as an option, the viewer's own scheme, an
    // address without a scheme, and nothing at all.
    for (const char* refused : {"file:///etc/passwd", "--help", "morvane://x", "a.example", ""})
        EXPECT_FALSE(platform.browser->Open(refused)) << refused;

    // A shell would run `$(id)` and split the text at `&` and `;`. Coming out as one unchanged
    // line shows that it was passed as a single argument without a shell reading it.
    const std::string url = "https://a.example/?x=$(id)&y=';z";
    EXPECT_TRUE(platform.browser->Open(url));
    EXPECT_EQ(AwaitOpened(), url + "\n");

    // An opener that cannot be started has to show in the result of `Open`.
    fs::remove(m_Home / "bin/xdg-open");
    EXPECT_FALSE(platform.browser->Open(url));
}

// The entries form one chain through `ifa_next`, each added in front of the last. Loopback, an
// interface that is up but not running, one with just a link-layer address and one with no address
// at all do not count, even together. A running interface with an IPv4 address in front of them
// turns the answer.
TEST(DesktopNetwork, IsReachableOnlyThroughAWorkingInterfaceThatLeavesTheDevice) {
    sockaddr ipv4{.sa_family = AF_INET, .sa_data = {}};
    sockaddr link{.sa_family = AF_PACKET, .sa_data = {}};
    const auto interface = [](const char* name, unsigned flags, sockaddr* address, ifaddrs* next = nullptr) {
        return ifaddrs{.ifa_next = next, .ifa_name = const_cast<char*>(name), .ifa_flags = flags, .ifa_addr = address};
    };
    ifaddrs loopback = interface("lo", IFF_UP | IFF_RUNNING | IFF_LOOPBACK, &ipv4);
    ifaddrs unplugged = interface("eth0", IFF_UP, &ipv4, &loopback);
    ifaddrs unaddressed = interface("wlan0", IFF_UP | IFF_RUNNING, &link, &unplugged);
    ifaddrs bare = interface("wlan1", IFF_UP | IFF_RUNNING, nullptr, &unaddressed);
    EXPECT_FALSE(LeadsOffThisDevice(nullptr));
    EXPECT_FALSE(LeadsOffThisDevice(&bare));
    ifaddrs cable = interface("eth1", IFF_UP | IFF_RUNNING, &ipv4, &bare);
    EXPECT_TRUE(LeadsOffThisDevice(&cable));
}

TEST_F(Desktop, ALaunchThatNeverSpeaksIsLetGoWhenOthersCrowdIn) {
    const auto folder = m_Home / "data";
    const Platform viewer = Launch("", folder).value();
    std::vector<FileDescriptor> silent;
    for (int caller = 0; caller < 20; ++caller) {
        silent.push_back(InstanceChannel::Connect(folder));
        ASSERT_TRUE(silent.back());
        // An `Update` after each connection gives the viewer the chance to take it in and to make
        // room for it.
        EXPECT_THAT(LinksReceivedBy(viewer), ElementsAre());
    }
    const auto isClosed = [](const FileDescriptor& socket) {
        char byte = 0;
        // `recv` gives 0 once the other side has closed. On an open but silent socket it gives -1,
        // and `MSG_DONTWAIT` keeps it from blocking there.
        return ::recv(socket.Get(), &byte, 1, MSG_DONTWAIT) == 0;
    };
    // Room is made at the expense of the oldest caller, not the newest, so a real launch still
    // gets through after twenty silent ones.
    EXPECT_TRUE(isClosed(silent.front()));
    EXPECT_FALSE(isClosed(silent.back()));
    EXPECT_FALSE(Launch(k_Link, folder));
    EXPECT_THAT(LinksReceivedBy(viewer), ElementsAre(k_Link));
}

TEST(RegionCode, ComesFromTheLocale) {
    // The region is what follows the underscore, in lower case and without encoding or modifier:
    // "de_AT@euro" gives "at". "C.UTF-8" names no region. `LC_ALL` is set because it outranks the
    // other locale variables.
    for (const auto& [locale, region] : {std::pair{"zh_CN.UTF-8", "cn"}, {"de_AT@euro", "at"}, {"C.UTF-8", ""}}) {
        const ScopedEnvironment all("LC_ALL", locale);
        EXPECT_EQ(RegionCode(), region);
    }
}

TEST(SystemMemory, HonoursTheTightestControlGroup) {
    const TempFolder root;
    const auto expectFigures = [&](std::int64_t installed, std::int64_t available) {
        const MemoryFigures figures = SystemMemory(root.Path()).Read();
        EXPECT_EQ(figures.installed, installed);
        EXPECT_EQ(figures.available, available);
    };
    ReplaceFile(root / "proc/meminfo", "MemTotal: 1000 kB\nMemFree: 1 kB\nMemAvailable: 800 kB\n");
    ReplaceFile(root / "proc/self/cgroup", "0::/user/app\n");
    ReplaceFile(root / "sys/fs/cgroup/user/app/memory.max", "max\n");
    // "max" is no limit, so the device's own figures hold: 1000 and 800 kB, times 1024.
    expectFigures(1'024'000, 819'200);

    ReplaceFile(root / "sys/fs/cgroup/user/memory.max", "5000\n");
    ReplaceFile(root / "sys/fs/cgroup/user/memory.current", "4000\n");
    ReplaceFile(root / "sys/fs/cgroup/user/memory.stat", "anon 1\ninactive_file 1500\n");
    // The limit sits on the parent group and binds the child as well. Of the 4000 bytes in use,
    // 1500 are file cache that can be dropped: 5000 - (4000 - 1500) = 2500.
    expectFigures(5000, 2500);

    // The older layout with one hierarchy per controller. The group's own path does not exist in
    // this tree, so the limit at the controller's root applies. With no usage figure, all 3000
    // bytes count as available.
    ReplaceFile(root / "proc/self/cgroup", "5:cpu:/\n4:memory:/not-mounted\n");
    ReplaceFile(root / "sys/fs/cgroup/memory/memory.limit_in_bytes", "3000\n");
    expectFigures(3000, 3000);
}

TEST(SystemMemory, CountsWhatTheProcessHoldsButNotItsMappedFiles) {
    const TempFolder root;
    ReplaceFile(root / "proc/meminfo", "MemTotal: 1000 kB\nMemAvailable: 800 kB\n");
    ReplaceFile(root / "proc/self/status", "VmHWM: 990 kB\nVmRSS: 900 kB\nRssAnon: 600 kB\nRssFile: 250 kB\n"
                                           "RssShmem: 50 kB\n");
    // 600 kB anonymous and 50 kB shared make 650; the 250 kB of mapped files stay out. `VmHWM` is
    // the peak and must not be mistaken for the present size.
    EXPECT_EQ(SystemMemory(root.Path()).Read().reserved, 650 * 1024);
    // A kernel that does not break the figure down.
    ReplaceFile(root / "proc/self/status", "VmHWM: 990 kB\nVmRSS: 900 kB\n");
    EXPECT_EQ(SystemMemory(root.Path()).Read().reserved, 900 * 1024);
}

TEST(SystemMemory, AsksTheAllocatorAgainOnceTheResidentSizeMoves) {
    const TempFolder root;
    ReplaceFile(root / "proc/meminfo", "MemTotal: 100000000 kB\nMemAvailable: 80000000 kB\n");
    // So large that all the allocator holds free counts as unused.
    const auto resident = [&](int kiB) {
        ReplaceFile(root / "proc/self/status", fmt::format("RssAnon: {} kB\nRssShmem: 0 kB\n", kiB));
    };
    resident(90'000'000);
    SystemMemory memory(root.Path());
    const std::int64_t before = memory.Read().unusedReserved;
    // 64 MB freed below a block that stays, so that the allocator keeps it on its lists.
    std::vector<std::unique_ptr<char[]>> blocks;
    // 1024 blocks of 64 KiB make 64 MiB. Each is smaller than glibc's default threshold for giving
    // a block a mapping of its own, which would go straight back to the system when freed.
    for (int block = 0; block < 1024; ++block) {
        blocks.push_back(std::make_unique<char[]>(64 << 10));
        std::memset(blocks.back().get(), 1, 64 << 10);
    }
    const auto kept = std::make_unique<char[]>(64 << 10);
    const auto freeBefore = mallinfo2().fordblks;
    blocks.clear();
    // At least 48 of the 64 MiB must show up as free in the allocator's figures, or there is
    // nothing to measure.
    if (mallinfo2().fordblks < freeBefore + (48 << 20))
        GTEST_SKIP() << "The allocator is a sanitizer's, which keeps what is freed for itself";
    // Waiting first shows that time passing alone does not bring a new figure. The second wait is
    // followed by one that does, because the resident size has moved by 2048 kB.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Memory that stays put is not worth walking the allocator's lists for again at once.
    EXPECT_EQ(memory.Read().unusedReserved, before);
    resident(90'002'048);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Leaves 4 of the 64 MiB for whatever else the process has allocated in the meantime.
    EXPECT_GE(memory.Read().unusedReserved, before + (60 << 20));
}

TEST(LowMemoryWatch, WarnsOncePerShortage) {
    TestPlatform platform;
    platform.eventSources.push_back(std::make_shared<LowMemoryWatch>(platform.memory));
    int warnings = 0;
    const auto subscription = platform.events->lowMemory.Subscribe([&] { ++warnings; });

    // Available memory out of 100, and the warnings so far. The drop to 4 warns; 3, 7 and 4 belong
    // to the same shortage, as a rise to 7 is not enough to end it. 20 ends it, so the next 4
    // warns again.
    for (const auto& [available, expected] : {std::pair{50, 0}, {4, 1}, {3, 1}, {7, 1}, {4, 1}, {20, 1}, {4, 2}}) {
        platform.fake->memory = {.installed = 100, .available = available};
        platform.Update();
        EXPECT_EQ(warnings, expected) << available;
    }
}

} // namespace
} // namespace Quarn
