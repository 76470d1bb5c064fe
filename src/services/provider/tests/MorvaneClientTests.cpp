/*
 * Tests what a client fetches, stores and reports, against test services that count, hold and stop
 * calls. Most tests publish a box, open the project and read all its items, then compare the
 * number read with the number of calls that reached the server. The rest follow notices and
 * disposal from the feed or a waiting call to the handlers.
 */
#include "platform/Files.h"
#include "services/provider/ClientListener.h"
#include "services/provider/tests/ProviderFixture.h"
#include "services/sync/ConnectionException.h"
#include "services/sync/Player.h"
#include "syncmodel/storage/StorageExceptions.h"

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;
using Provider = ProviderFixture;

// A box brings one instance and three items that further boxes share, so a second box adds one
// item, not four.
constexpr int k_ItemsOfOneBox = 4;

TEST_F(Provider, FetchesAnItemOnlyWhileItsFileIsMissingOrDamaged) {
    // The first endpoint is not that of the sync server, so opening the project has to get past it
    // to the second.
    TestProject& source =
        services.AddProject({.id = "P", .endpoints = {"127.0.0.1:1", services.syncServer.Endpoint()}});
    source.PutBox("S", "wall").Publish();
    const QuarnProject project = services.ListedProject("P");

    EXPECT_EQ(ReadAll(*Open(project)), k_ItemsOfOneBox);
    const auto folder = root / "Cache/Network/P";
    const std::string wallHash = source.Manifest("S").Content.at({"SyncObjectInstance", "wall"}).Hash;
    EXPECT_TRUE(exists(folder / "S.manifest"));
    EXPECT_TRUE(exists(folder / "S" / (wallHash + ".SyncInstance")));

    // From here on a call means that the folder was not enough: the second read must need neither
    // an item nor a new token.
    services.calls.ForgetReceived();
    EXPECT_EQ(ReadAll(*Open(project)), k_ItemsOfOneBox);
    EXPECT_EQ(services.ItemCallCount(), 0);
    EXPECT_EQ(services.calls.Count("GetSyncServerAccessToken"), 0);

    // An emptied file stands for a damaged one. The two reads that follow may cost one GetMesh
    // between them: the first repairs the file, the second finds it whole.
    ReplaceFile(FilesBelow(folder, ".SyncMesh").at(0), "");
    EXPECT_EQ(ReadAll(*Open(project)), k_ItemsOfOneBox);
    EXPECT_EQ(ReadAll(*Open(project)), k_ItemsOfOneBox);
    EXPECT_EQ(services.calls.Count("GetMesh"), 1);
    EXPECT_EQ(services.ItemCallCount(), 1);
}

TEST_F(Provider, ServesWhatItFetchesWhenItsFolderCannotTakeItAndSaysSoOnce) {
    services.AddProject({.id = "P"}).PutBox("S", "wall").Publish();
    const QuarnProject project = services.ListedProject("P");
    // A file where the project's folder belongs fails every write, whoever runs the test.
    const auto folder = storage.GetProjectFolder(project);
    std::filesystem::create_directories(folder.parent_path());
    ReplaceFile(folder, "in the way");

    const auto provider = Open(project);
    EXPECT_EQ(ReadAll(*provider), k_ItemsOfOneBox);
    EXPECT_THAT(provider->TakeStorageProblem(), testing::Optional(testing::HasSubstr("cannot keep a copy")));
    EXPECT_EQ(ReadAll(*provider), k_ItemsOfOneBox);
    // Taking the problem clears it, and the second read, whose writes fail just the same, does not
    // bring it up again.
    EXPECT_EQ(provider->TakeStorageProblem(), std::nullopt);
    EXPECT_EQ(ReadFile(folder), "in the way");
}

TEST_F(Provider, ServesOnlyItsFolderOnceDisposed) {
    services.AddProject({.id = "P"}).PutBox("S", "wall").Publish();
    const auto provider = Open(services.ListedProject("P"));
    ReadAll(*provider);
    provider->Dispose();
    services.calls.ForgetReceived();

    EXPECT_EQ(ReadAll(*provider), k_ItemsOfOneBox);
    const auto meshFile = FilesBelow(root, ".SyncMesh").at(0);
    ReplaceFile(meshFile, "");
    // A damaged file and a missing one fail differently: the first cannot be read as an item, the
    // second would need the server, which a disposed client no longer asks.
    EXPECT_THROW(ReadAll(*provider), MorvaneVersionException);
    remove(meshFile);
    EXPECT_THROW(ReadAll(*provider), ConnectionException);
    EXPECT_EQ(services.ItemCallCount(), 0);
    // Disposing must also have released the client's hold on the frame updates.
    EXPECT_EQ(frames.update.HandlerCount(), 0u);
}

TEST_F(Provider, NamesTheServerThatCannotBeReachedEvenWithACachedCopy) {
    services.WriteLocalServiceInfo(platform.folders.programData);
    const std::pair<HostKind, std::string> cases[] = {
        {HostKind::Cloud, "A connection with Morvane Cloud could not be established."},
        {HostKind::Network, "A connection with the server Network could not be established. This server may be"},
        {HostKind::Local, "A connection with your local server could not be established. Make sure"},
    };
    std::vector<QuarnProject> projects;
    for (const auto& [host, message] : cases) {
        services.AddProject({.id = "P", .host = host}).PutBox("S", "wall").Publish();
        storage.SaveProjectData(projects.emplace_back(services.ListedProject("P")));
        // Reading everything first gives each project a full cached copy, so the failures below
        // cannot be put down to missing files.
        EXPECT_EQ(ReadAll(*Open(projects.back())), k_ItemsOfOneBox);
    }

    services.syncServer.Stop();
    for (std::size_t index = 0; index < projects.size(); ++index)
        EXPECT_THAT([&] { Open(projects[index]); },
                    ThrowsMessage<ConnectionException>(StartsWith(cases[index].second)));
}

TEST_F(Provider, APublicationReachesAHandlerThatMayCloseTheProject) {
    TestProject& source = services.AddProject({.id = "P"});
    source.PutBox("S", "wall").Publish();
    auto provider = Open(services.ListedProject("P"));
    ReadAll(*provider);
    // Publishing before the stream is open could let the notice go by unheard.
    ASSERT_TRUE(Eventually([&] { return services.feed.StreamCount() == 1; }));

    int itemCount = 0;
    const Subscription updated = provider->manifestUpdated.Subscribe([&] {
        itemCount = ReadAll(*provider);
        // Destroys the client from inside its own event, so raising it must not touch the client
        // afterwards. The items are counted first: 4 for the wall and 1 for the door.
        provider.reset();
    });
    source.PutBox("S", "door").Publish();

    ASSERT_TRUE(StepUntil([&] { return !provider; }));
    EXPECT_EQ(itemCount, k_ItemsOfOneBox + 1);
    EXPECT_TRUE(Eventually([&] { return services.feed.StreamCount() == 0; }));
}

TEST_F(Provider, ReportsEachSourceAndOnlyTheLatestStateOnceAFrame) {
    services.AddProject({.id = "P"}).Publish();
    const auto client = Player::CreateClient(services.ListedProject("P"), user, server.Client(), {});
    std::atomic<int> statusCount = 0;
    // Counts every change of status as it happens, whereas the listener passes on only the latest
    // when its events are processed.
    const Subscription counting = client->SubscribeConnectionStatusChanged([&](ConnectionStatus) { ++statusCount; });
    ClientListener listener(client);
    Note(listener.onConnectionStatusUpdated, [](bool isConnected) { return isConnected ? "connected" : "lost"; });
    Note(listener.onManifestUpdated, [](const std::string& sourceId) { return sourceId; });
    ASSERT_TRUE(Eventually([&] { return services.feed.StreamCount() == 1; }));

    // Only A and B should come through: C belongs to another project, D is a keep-alive, and the
    // second A falls together with the first.
    for (const SyncNotice& notice :
         {SyncNotice{"P", "A"}, {"P", "B"}, {"other", "C"}, {"P", "D", SyncNotice::Kind::KeepAlive}, {"P", "A"}})
        services.feed.Broadcast(notice);
    // Once the stream is back, all that the first one carried has been queued.
    services.feed.EndStreams();
    // Three changes: connected, lost when the streams end, and connected again.
    ASSERT_TRUE(Eventually([&] { return statusCount == 3; }));
    const Subscription afterDelivery = client->SubscribeConnectionStatusChanged([](ConnectionStatus) {});

    listener.ProcessPendingEvents();
    // The second call must add nothing, which shows that the first one emptied the queue.
    listener.ProcessPendingEvents();
    EXPECT_THAT(heard, ElementsAre("connected", "A", "B"));
}

TEST_F(Provider, DisposingEndsAFetchThatWaitsForItsToken) {
    services.AddProject({.id = "P"}).PutBox("S", "wall").Publish();
    const QuarnProject project = services.ListedProject("P");
    services.calls.Hold("GetSyncServerAccessToken");
    const auto provider = Open(project);
    const auto fetch = RunTask([provider] { provider->GetSyncManifests({}); });
    // Disposing any earlier could end the client before the fetch has begun to wait, and the test
    // would miss its point.
    ASSERT_TRUE(Eventually([&] { return services.calls.HeldCount() > 0; }));

    provider->Dispose();
    EXPECT_ANY_THROW(fetch.Get());
}

} // namespace
} // namespace Quarn
