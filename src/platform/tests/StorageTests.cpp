/*
 * Checks files, preferences and deployment settings on a real file system, with most weight on
 * what happens when something is damaged, unreadable or full. Each test works in a `TempFolder` of
 * its own. Persistence is tested by opening a second object on the same path, and failures are
 * provoked with real obstacles, such as a folder where a file should be. Where content is
 * rejected, the tests also look at the message, which has to name the file.
 */
#include "platform/DeploymentSettings.h"
#include "platform/Files.h"
#include "platform/Preferences.h"
#include "support/base/TempFolder.h"
#include "support/platform/NearlyFullDisk.h"

#include <gmock/gmock.h>

#include <thread>

namespace Quarn {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

constexpr auto k_OwnerReadWrite = fs::perms::owner_read | fs::perms::owner_write;

TEST(Files, RoundTripBytesAndTellAbsenceFromFailure) {
    const TempFolder folder;
    const std::string bytes = std::string(10'000, '\0') + "end";
    // The folders `a/b` do not exist yet, so writing has to create them. The zero bytes would end
    // a C string at once.
    ReplaceFile(folder / "a/b/item", bytes);

    EXPECT_EQ(ReadFile(folder / "a/b/item"), bytes);
    // A missing file is an ordinary answer, even when its folder is missing too. Something that
    // exists but cannot be read as a file throws, so a caller cannot take it for absent.
    EXPECT_EQ(ReadFile(folder / "a/missing/item"), std::nullopt);
    EXPECT_THROW(ReadFile(folder / "a"), fs::filesystem_error);
    EXPECT_THROW(ReadAsset("no-such-asset"), fs::filesystem_error);
}

TEST(Files, OwnerOnlyAlsoClosesWhatWasOpenBefore) {
    const TempFolder folder;
    ReplaceFile(folder / "data/token", "old");
    // The file and its folder already exist with ordinary permissions. The restriction must
    // therefore apply to what is there, not just to what is newly created.
    ReplaceFile(folder / "data/token", "new", FileAccess::OwnerOnly);
    CreateOwnerOnlyFolder(folder / "data");

    EXPECT_EQ(fs::status(folder / "data/token").permissions(), k_OwnerReadWrite);
    EXPECT_EQ(fs::status(folder / "data").permissions(), fs::perms::owner_all);
}

TEST(Files, AFullDiskKeepsTheOldContentAndLeavesNothingBehind) {
    const TempFolder folder;
    ReplaceFile(folder / "item", "old");
    {
        // The block ends the shortage before the checks below read the folder again.
        const NearlyFullDisk disk;
        EXPECT_THROW(ReplaceFile(folder / "item", "far too long"), fs::filesystem_error);
    }
    EXPECT_EQ(ReadFile(folder / "item"), "old");
    // Just the item itself is left, with no partly written file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, ConcurrentWritersNeverShowAMixture) {
    const TempFolder folder;
    constexpr std::size_t k_Size = 50'000;
    const auto writeAndCheck = [&](char letter) {
        for (int round = 0; round < 30; ++round) {
            ReplaceFile(folder / "item", std::string(k_Size, letter));
            const std::string seen = ReadFile(folder / "item").value();
            // The first letter tells whose version was read, and the rest must match it in full
            // length. Either writer's version is fine; a blend or a cut is not.
            ASSERT_TRUE(seen == std::string(k_Size, seen[0]));
        }
    };
    // Declared after `folder`, so the thread is joined before the folder is removed.
    const std::jthread other(writeAndCheck, 'a');
    writeAndCheck('b');
}

TEST(Preferences, OutliveTheRunInAPrivateFile) {
    const TempFolder folder;
    Preferences first(folder / "preferences.json");
    first.Set("kept", "Zürich \"quoted\"");
    first.Set("empty", "");
    first.Set("removed", "x");
    first.Remove("removed");

    // `first` is still alive here, so the values must have reached the disk during `Set` and
    // `Remove`, not at destruction.
    const Preferences second(folder / "preferences.json");
    EXPECT_EQ(second.Get("kept"), "Zürich \"quoted\"");
    // An empty value is a value, distinct from one that was removed.
    EXPECT_EQ(second.Get("empty"), "");
    EXPECT_EQ(second.Get("removed"), std::nullopt);
    EXPECT_EQ(second.LoadProblem(), std::nullopt);
    EXPECT_EQ(fs::status(folder / "preferences.json").permissions(), k_OwnerReadWrite);
}

TEST(Preferences, ACorruptFileIsReportedWithoutBeingQuoted) {
    const TempFolder folder;
    // A text cut short, a value that is not a string, a list in place of an object, and an empty
    // file. In the second case "key" itself is sound, but one bad entry discards the whole file.
    for (const char* content : {R"({"key": "secret)", R"({"key": "secret", "n": 1})", "[]", ""}) {
        ReplaceFile(folder / "preferences.json", content);
        Preferences preferences(folder / "preferences.json");
        EXPECT_THAT(preferences.LoadProblem().value_or(""),
                    AllOf(HasSubstr("preferences.json"), Not(HasSubstr("secret"))));
        EXPECT_EQ(preferences.Get("key"), std::nullopt);
        // Nothing is lost: the damaged file is set aside.
        EXPECT_EQ(ReadFile(folder / "preferences.json.damaged"), content);
        EXPECT_THAT(preferences.LoadProblem().value_or(""), HasSubstr("preferences.json.damaged"));

        preferences.Set("key", "fresh");
        // After the damaged file was set aside, the original path is free for a new one that loads
        // normally.
        EXPECT_EQ(Preferences(folder / "preferences.json").Get("key"), "fresh");
    }
}

TEST(Preferences, AValueThatCannotBeSavedHoldsForTheRun) {
    const TempFolder folder;
    // A plain file stands where the folder should be, so saving cannot succeed. `Set` must neither
    // throw nor drop the value.
    ReplaceFile(folder / "not-a-folder", "");
    Preferences preferences(folder / "not-a-folder/preferences.json");
    preferences.Set("key", "value");
    EXPECT_EQ(preferences.Get("key"), "value");
}

TEST(Preferences, AFileThatCannotBeReadIsNeitherSetAsideNorWrittenOver) {
    const TempFolder folder;
    // Creates a folder at the path of the preferences file. What cannot be read may still be
    // intact, so unlike corrupt content it has to stay where it is, and later calls of `Set` must
    // not replace it.
    ReplaceFile(folder / "preferences.json/kept", "x");
    Preferences preferences(folder / "preferences.json");
    EXPECT_THAT(preferences.LoadProblem().value_or(""), HasSubstr("could not be opened"));
    preferences.Set("key", "value");
    EXPECT_EQ(preferences.Get("key"), "value");
    EXPECT_EQ(ReadFile(folder / "preferences.json/kept"), "x");
    EXPECT_FALSE(fs::exists(folder / "preferences.json.damaged"));
}

TEST(DeploymentSettings, AFileReplacesOnlyWhatItNames) {
    const TempFolder folder;
    ReplaceFile(folder / "site.json", R"({"local": {"projectPort": 4000}, "linkDomains": ["a.example"],
        "identity": {"baseAddress": "http://127.0.0.1:81"}, "enableExperimentalActorSystem": true})");
    const auto settings = DeploymentSettings::Shipped().OverriddenBy(folder / "site.json");

    EXPECT_EQ(settings.local.projectPort, 4000);
    // Not named in the file, though its neighbour `projectPort` is: objects are merged key by key.
    // The list of link domains, in contrast, is replaced as a whole.
    EXPECT_EQ(settings.local.matchmakerPort, 10042);
    EXPECT_EQ(settings.identity.baseAddress, "http://127.0.0.1:81");
    EXPECT_EQ(settings.linkDomains, std::vector<std::string>{"a.example"});
    EXPECT_TRUE(settings.enableExperimentalActorSystem);
    EXPECT_TRUE(settings.cloud.globalDomain.ends_with(".invalid"));
}

TEST(DeploymentSettings, AnErrorNamesTheFileAndTheKey) {
    const TempFolder folder;
    const std::pair<const char*, const char*> cases[] = {
        {R"({"local": {"projectPort": "80"}})", "local.projectPort"},
        {R"({"local": {"projectPort": 4294967376}})", "local.projectPort"},
        {R"({"cloud": {"globalDomian": "a"}})", "cloud.globalDomian"},
        {R"({"linkDomains": ["a", 1]})", "linkDomains"},
        {R"({"enableExperimentalActorSystem": 1})", "enableExperimentalActorSystem"},
        {R"({"geocodingAddress": "http://maps.example"})", "geocodingAddress"},
        {R"({"identity": {"baseAddress": "http://127.0.0.1.example"}})", "identity.baseAddress"},
        {R"({"identity": {"baseAddress": "http://127.0.0.1@evil.example"}})", "identity.baseAddress"},
        {"{\n\"cloud\": ", "line 2"},
        {"[]", "object"},
    };
    // Each message must name both the file and the faulty place, which is a key, a line number or
    // the expected kind of value.
    for (const auto& [content, fault] : cases) {
        ReplaceFile(folder / "site.json", content);
        EXPECT_THAT([&] { return DeploymentSettings::Shipped().OverriddenBy(folder / "site.json"); },
                    ThrowsMessage<SettingsError>(AllOf(HasSubstr("site.json"), HasSubstr(fault))))
            << content;
    }
}

} // namespace
} // namespace Quarn
