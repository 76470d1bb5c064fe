/*
 * Runs a real PlayerClient against sync services hosted in the test process, and checks both what
 * the client returns and what the server received. The fixture writes a small project to a
 * temporary folder; Serve puts it online and describes its host, and Connect then builds a client
 * from that description, so a test calls them in this order. Through the call monitor a test can
 * read, hold or fail calls, and through the feed it can send notices or end streams. Streams and
 * token fetches run in the background, so their effects are awaited with Eventually.
 */
#include "core/ConcurrentQueue.h"
#include "core/Task.h"
#include "local_services/LocalServices.h"
#include "services/sync/AccessTokenCache.h"
#include "services/sync/ConnectionException.h"
#include "services/sync/EndpointProbe.h"
#include "services/sync/PlayerClient.h"
#include "support/base/Eventually.h"
#include "support/base/TempFolder.h"
#include "syncmodel/items/SyncModelVisit.h"
#include "syncmodel/remote/RpcException.h"
#include "syncmodel/storage/PlayerFile.h"
#include "syncmodel/storage/StorageExceptions.h"

#include "SyncAgent.grpc.pb.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

const std::string k_Hash = "0123456789abcdef0123456789abcdef";
// Listed before the real endpoint in Serve, so each ordinary connection also shows that one
// unreachable address does not spoil the others.
const std::string k_DeadEndpoint = "127.0.0.1:1";
const SyncBoundingBox k_Box({1, 2, 3}, {4, 5, 6});

/// A project "P" whose sources "A" and "B" each hold one item of every kind, all with the id "1".
class SyncClient : public testing::Test {
protected:
    SyncClient() {
        // Twenty vertices make the mesh message long enough to fill more than two chunks of 128
        // bytes, which the chunking tests depend on.
        m_Mesh.Vertices.assign(20, {1, 2, 3});
        const SyncModelPtr items[] = {std::make_shared<SyncMesh>(m_Mesh), std::make_shared<SyncObject>("1", ""),
                                      std::make_shared<SyncObjectInstance>("1", ""),
                                      std::make_shared<SyncMaterial>("1", ""), std::make_shared<SyncTexture>("1", "")};
        for (const char* source : {"A", "B"}) {
            SyncManifest manifest{.SourceId = source};
            for (const auto& item : items) {
                const PersistentKey key(item->Kind(), "1");
                PlayerFile::Save(*item, PlayerFile::GetItemPath(m_Folder / source, key, k_Hash));
                manifest.Append(key, "", k_Hash, k_Box);
            }
            PlayerFile::SaveManifest(manifest, PlayerFile::GetManifestPath(m_Folder.Path(), source));
        }

        // Looks up m_Services only when a token is asked for, so the fixture can set this before
        // Serve has created the services. The count shows the tests whether a token came from the
        // cache.
        m_Access.fetchToken = [this](const std::string& serverId, const CancellationToken&) {
            ++m_TokenFetches;
            return m_Services->accounts.IssueSyncToken({"ada", serverId});
        };
    }

    // Recording begins before the test can create a client, so the monitor also sees the health
    // checks of Connect. The host is filled in last because the server's endpoint is read after it
    // has started. Tests that need another host change m_Project.Host between Serve and Connect.
    void Serve(HostKind host = HostKind::Network, SyncServerOptions options = {}) {
        m_Services.emplace(LocalServicesOptions{.sync = options});
        const auto served = m_Services->projects.Add({.folder = m_Folder.Path(), .id = "P", .host = host});
        m_Services->syncServer.Start();
        Calls().StartRecording();
        m_Project.Host =
            QuarnProjectHost(std::string(served->ServerId()), host == HostKind::Cloud ? "Cloud" : "Network",
                             {k_DeadEndpoint, m_Services->syncServer.Endpoint()}, "", false, host == HostKind::Local);
    }

    std::shared_ptr<PlayerClient> Connect() {
        auto client = std::make_shared<PlayerClient>(m_Project, m_Access);
        client->Connect({});
        return client;
    }

    static SyncModelPtr Fetch(IPlayerClient& client, SyncModelKind kind = SyncModelKind::Object) {
        return client.GetSyncModel({kind, "1"}, "A", k_Hash, {});
    }

    CallMonitor& Calls() { return m_Services->calls; }

    // Polls, because streams are opened and closed in the background after a subscription changes.
    bool StreamsOpen(int count) {
        return Eventually([&] { return m_Services->feed.StreamCount() == count; });
    }

    TempFolder m_Folder;
    TempFolder m_ProgramData;
    SyncMesh m_Mesh{"1", "Slab"};
    std::optional<LocalServices> m_Services;
    QuarnProject m_Project{.ProjectId = "P"};
    // Atomic because the token may be fetched on a background thread while the test polls the
    // count.
    std::atomic<int> m_TokenFetches = 0;
    // Must stay below m_ProgramData, whose path its initializer reads. All clients of one test
    // share this token cache.
    SyncServerAccess m_Access{.appId = "APP",
                              .userId = "ada",
                              .tokenCache = std::make_shared<AccessTokenCache>(),
                              .programData = m_ProgramData.Path()};
};

TEST_F(SyncClient, FetchesEverythingFromTheEndpointThatAnswers) {
    // Without chunking the mesh arrives through the plain GetMesh call, whose request is compared
    // byte by byte below.
    Serve(HostKind::Network, {.meshChunking = false});
    const auto client = Connect();
    const auto probe = Calls().Received("HealthCheck").at(0);
    // The health check goes to addresses that have not yet proved to be the server, so it must
    // carry neither the token nor the client's own headers.
    for (const auto& [name, value] : probe.headers)
        EXPECT_FALSE(name.starts_with("x-morvane") || name == "authorization") << name;

    const auto manifests = client->GetManifests({});
    ASSERT_EQ(manifests.size(), 2u);
    EXPECT_EQ(manifests[1].SourceId, "B");
    EXPECT_TRUE(*manifests[0].Manifest == PlayerFile::LoadManifest(m_Folder / "A.manifest"));
    for (const auto& [key, entry] : manifests[0].Manifest->Content)
        EXPECT_EQ(GetTypeName(client->GetSyncModel(key, "A", entry.Hash, {})->Kind()), key.TypeName);

    const auto call = Calls().Received("GetMesh").at(0);
    // In protobuf's wire format this is field 1 "P", field 2 "A" and field 4 with 0x20 = 32 bytes
    // of hash; field 3 is not sent. The literal is split before "A" because A is a hex digit and
    // would be read as part of the escape \x01.
    EXPECT_EQ(call.request, "\x0A\x01P\x12\x01"
                            "A\x22\x20" +
                                k_Hash);
    EXPECT_EQ(call.headers.at("x-morvanemodel-version"), "1.0.0.0");
    EXPECT_EQ(call.headers.at("x-morvane-appid"), "APP");
}

TEST_F(SyncClient, RefreshingSendsTheVersionHeld) {
    Serve();
    const auto client = Connect();
    Morvane::ManifestData data;
    data.set_sourceid("A");
    // The first call starts from nothing but a source id, and its reply leaves a version in the
    // data. The second must send that version back, and since nothing has changed in between, the
    // five entries stay as they are.
    client->Refresh(data, false, {});
    client->Refresh(data, false, {});

    Morvane::ManifestDeltaRequest second;
    ASSERT_TRUE(second.ParseFromString(Calls().Received("GetManifestDelta").at(1).request));
    EXPECT_NE(second.clientversion(), "");
    EXPECT_EQ(second.clientversion(), data.manifestversion());
    EXPECT_EQ(data.entries_size(), 5);
}

TEST_F(SyncClient, ReadsOldManifestsAndChunkedMeshes) {
    Serve(HostKind::Network, {.manifestDelta = false, .chunkLength = 128});
    const auto client = Connect();

    // Source B is read once out of the list and once by name, because both ways must understand
    // the old form.
    for (const auto& asset : {client->GetManifests({}).at(1), client->GetManifest("B", {})}) {
        EXPECT_EQ(asset.Manifest->SourceId, "B");
        EXPECT_EQ(asset.Manifest->Content.size(), 5u);
        for (const auto& [key, entry] : asset.Manifest->Content) {
            EXPECT_EQ(entry.Hash, k_Hash);
            // The fixture stores a box with every item, but in the old form only the entries of
            // object instances come back with one.
            EXPECT_EQ(entry.BoundingBox.initialized, key.IsKeyFor<SyncObjectInstance>()) << key.ToString();
        }
    }
    EXPECT_TRUE(*SyncModelAs<SyncMesh>(Fetch(*client, SyncModelKind::Mesh)) == m_Mesh);
    // The monitor was asked for "GetMesh" and returns a call to GetMeshChunks, so it also matches
    // longer method names that contain the given one.
    EXPECT_EQ(Calls().Received("GetMesh").at(0).method, "GetMeshChunks");
}

TEST_F(SyncClient, AMeshCutShortIsAnError) {
    // The server stops after two chunks of 128 bytes, which gives the 256 in the message. The
    // client must throw rather than return part of a mesh.
    Serve(HostKind::Network, {.chunkLength = 128, .chunksBeforeBreak = 2});
    EXPECT_THAT([&] { Fetch(*Connect(), SyncModelKind::Mesh); },
                ThrowsMessage<IncompleteMessageException>(HasSubstr("received:256")));
}

TEST_F(SyncClient, AReplyWithoutItsManifestIsNotAnEmptyProject) {
    struct ForgetfulServer final : Morvane::SyncAgent::Service {
        grpc::Status HealthCheck(grpc::ServerContext*, const google::protobuf::Empty*,
                                 Morvane::HealthCheckResponse*) override {
            // The health check has to succeed, or Connect would fail before the manifests are
            // requested.
            return grpc::Status::OK;
        }
        grpc::Status GetManifests(grpc::ServerContext*, const Morvane::ManifestsRequest*,
                                  Morvane::ResponseManifests* reply) override {
            // Names a source but sets no manifest for it. Read as an empty manifest, such a reply
            // would make the project look as if it had lost its items.
            reply->add_manifests()->set_sourceid("A");
            return grpc::Status::OK;
        }
    };
    // Still needed although another server answers here: it fills in the project's host, and
    // fetchToken uses its accounts.
    Serve();
    GrpcServer server(0);
    server.Add(std::make_shared<ForgetfulServer>());
    server.Start();
    m_Project.Host.EndpointAddresses = {server.Endpoint()};

    EXPECT_THROW(Connect()->GetManifests({}), std::invalid_argument);
}

TEST_F(SyncClient, NamesTheAddressesThatCouldNotBeReached) {
    Serve();
    // The second address now accepts the call but never answers, so the two addresses fail in
    // different ways. Probing directly, not through Connect, lets the test pass its own 50 ms.
    Calls().Hold("HealthCheck");
    try {
        ProbeEndpoints(m_Project.Host, {}, 50ms, {});
        FAIL() << "No error";
    } catch (const ConnectionException& error) {
        EXPECT_EQ(error.what(), "Connection to the server [Network] failed, none of the following addresses could be "
                                "reached: [127.0.0.1:1, " +
                                    m_Services->syncServer.Endpoint() + "]");
        const auto cause = InnerError(std::current_exception());
        ASSERT_TRUE(ErrorAs<AggregateError>(cause));
        // One inner error for each address, so neither cause is lost behind the summary.
        EXPECT_EQ(ErrorAs<AggregateError>(cause)->Errors().size(), 2u);
    }
}

TEST_F(SyncClient, AHostWithTlsIsNeverSpokenToInTheClear) {
    Serve();
    // The test server speaks plain text, so a TLS connection cannot succeed. The client must give
    // up and not fall back to an open one.
    m_Project.Host.IsTlsEnabled = true;
    EXPECT_THROW(Connect(), ConnectionException);
    EXPECT_EQ(Calls().Count(""), 0);
}

TEST_F(SyncClient, FindsTheLocalServiceByItsFileAndSendsItNoToken) {
    Serve(HostKind::Local);
    // The program data folder is still empty, so there is no published port to connect to. Once
    // the file is written, the same project connects.
    EXPECT_THAT([&] { Connect(); }, ThrowsMessage<ConnectionException>("Local sync service may not be running."));

    m_Services->WriteLocalServiceInfo(m_ProgramData.Path());
    Fetch(*Connect());
    EXPECT_FALSE(Calls().Received("GetObject").at(0).headers.contains("authorization"));
}

TEST_F(SyncClient, ATokenServesEveryClientUntilItIsRefused) {
    Serve();
    Fetch(*Connect());
    const auto client = Connect();
    Fetch(*client);
    // The second client took the token from the shared cache, so two clients and two fetches cost
    // one token.
    EXPECT_EQ(m_TokenFetches, 1);

    m_Services->accounts.ExpireSyncTokens();
    // The refused call itself fails and is not repeated with a new token. The refusal does drop
    // the cached token, so the next call fetches the second one.
    EXPECT_THROW(Fetch(*client), RpcException);
    Fetch(*client);
    EXPECT_EQ(m_TokenFetches, 2);
}

TEST_F(SyncClient, RetriesCallsToTheCloud) {
    Serve(HostKind::Cloud);
    // Two failures and one success make three calls. The gaps are checked only from below, so a
    // slow machine cannot fail the test, and the second must be longer than the first.
    Calls().Fail("GetObject", {.status = grpc::UNAVAILABLE, .times = 2});
    Fetch(*Connect());

    const auto calls = Calls().Received("GetObject");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_GE(calls[1].time - calls[0].time, 1050ms);
    EXPECT_GE(calls[2].time - calls[1].time, 2050ms);
}

TEST_F(SyncClient, OtherServersAreAskedOnce) {
    Serve();
    const auto client = Connect();
    // A single retry would succeed here, so the exception and the count of 1 both show that none
    // was made.
    Calls().Fail("GetObject", {.status = grpc::UNAVAILABLE, .times = 1});
    EXPECT_THROW(Fetch(*client), RpcAbandonedException);
    EXPECT_EQ(Calls().Count("GetObject"), 1);

    // Both failures below have the same status, so it is the error code in the trailers that
    // decides which exception is thrown. The version error takes its text from the status detail.
    Calls().Fail("GetMesh",
                 {.status = grpc::FAILED_PRECONDITION, .detail = "too old", .trailers = {{"errorcode", "MRVN0002"}}});
    EXPECT_THAT([&] { Fetch(*client, SyncModelKind::Mesh); }, ThrowsMessage<MorvaneVersionException>("too old"));
    Calls().Fail("GetTexture", {.status = grpc::FAILED_PRECONDITION, .trailers = {{"errorcode", "MRVN0003"}}});
    EXPECT_THROW(Fetch(*client, SyncModelKind::Texture), RpcException);
}

TEST_F(SyncClient, HearsOfItsOwnManifestsWhileSubscribed) {
    Serve();
    const auto client = Connect();
    ConcurrentQueue<std::string> heard;
    auto first = client->SubscribeManifestUpdated([](auto&&) {});
    auto second = client->SubscribeManifestUpdated([&](const auto& update) { heard.Push(update.SourceId); });
    ASSERT_TRUE(StreamsOpen(1));
    // One of two handlers leaves, and the stream they share must stay open for the other.
    first.Reset();

    // The notice for B comes last on purpose: once it has been heard, the other project's notice
    // and the keep-alive have been dropped and are not just late.
    for (const auto& notice :
         {SyncNotice{"P", "A"}, {"other", "X"}, {"P", "Y", SyncNotice::Kind::KeepAlive}, {"P", "B"}})
        m_Services->feed.Broadcast(notice);
    ASSERT_TRUE(Eventually([&] { return heard.Size() >= 2; }));
    EXPECT_THAT(heard.TakeAll(), ElementsAre("A", "B"));
    EXPECT_EQ(Calls().Count("Observe"), 1);

    second.Reset();
    EXPECT_TRUE(StreamsOpen(0));
}

TEST_F(SyncClient, ReopensAStreamThatEndsButNotOneThatFails) {
    using enum ConnectionStatus;
    Serve();
    const auto client = Connect();
    ConcurrentQueue<ConnectionStatus> statuses;
    // Subscribed before the updates, because those open the stream and the first Connected would
    // otherwise be missed.
    const auto status = client->SubscribeConnectionStatusChanged([&](auto value) { statuses.Push(value); });
    const auto updates = client->SubscribeManifestUpdated([](auto&&) {});
    ASSERT_TRUE(StreamsOpen(1));

    // The open stream is not affected; the failure hits the next Observe. Ending the first stream
    // gives Disconnected, reopening gives Connected, and the error gives the last Disconnected,
    // after which no further attempt may add a fifth status.
    Calls().Fail("Observe", {.status = grpc::INTERNAL});
    m_Services->feed.EndStreams();
    ASSERT_TRUE(Eventually([&] { return statuses.Size() >= 4; }));
    // A failed stream must not stop ordinary calls from working.
    Fetch(*client);
    EXPECT_THAT(statuses.TakeAll(), ElementsAre(Connected, Disconnected, Connected, Disconnected));
}

TEST_F(SyncClient, PausesWhenTheServerKeepsEndingTheStream) {
    Serve();
    const auto client = Connect();
    const auto updates = client->SubscribeManifestUpdated([](auto&&) {});
    // Each poll ends whatever stream is open, which pushes the client into reopening again and
    // again.
    ASSERT_TRUE(Eventually([&] { return Calls().Count("Observe") >= 3; }, [&] { m_Services->feed.EndStreams(); }));

    const auto calls = Calls().Received("Observe");
    // Measured from the first call to the third, so it does not matter before which of the two
    // reopenings the client pauses.
    EXPECT_GE(calls[2].time - calls[0].time, 900ms);
}

TEST_F(SyncClient, DisposalEndsCallsAndRetryWaits) {
    Serve(HostKind::Cloud);
    const auto client = Connect();
    Calls().Hold("GetMesh");
    Calls().Fail("GetObject", {.status = grpc::UNAVAILABLE});
    const auto held = RunTask([client] { Fetch(*client, SyncModelKind::Mesh); });
    const auto retrying = RunTask([client] { Fetch(*client); });
    // Waits until one call hangs in the server and the other has been sent at least once, so that
    // disposal meets both under way.
    ASSERT_TRUE(Eventually([&] { return Calls().HeldCount() == 1 && Calls().Count("GetObject") > 0; }));

    client->Dispose();

    EXPECT_THROW(held.Get(), CancelledError);
    EXPECT_THROW(retrying.Get(), CancelledError);
    EXPECT_THROW(Fetch(*client), CancelledError);
}

TEST_F(SyncClient, DisposalEndsAStalledTokenFetch) {
    Serve();
    // Replaced before Connect because the client is given its access when it is built. The sleep
    // lasts an hour unless the token is cancelled.
    m_Access.fetchToken = [this](auto&&, const CancellationToken& token) {
        ++m_TokenFetches;
        token.Sleep(1h);
        return "";
    };
    const auto client = Connect();
    // Opening the stream needs a token, so this starts the stalled fetch in the background while
    // the test goes on.
    const auto updates = client->SubscribeManifestUpdated([](auto&&) {});
    ASSERT_TRUE(Eventually([&] { return m_TokenFetches == 1; }));

    // Disposal runs in a task so that the test can stop waiting after 30 seconds, far less than
    // the hour it would take if the fetch were not cancelled.
    EXPECT_TRUE(RunTask([client] { client->Dispose(); }).Wait(30s));
}

} // namespace
} // namespace Quarn
