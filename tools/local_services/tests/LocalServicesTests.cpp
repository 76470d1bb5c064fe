/*
 * Runs the local services in process and checks them as a client would, over HTTP for the sign-in
 * pages and gRPC for the sync server. The first tests each set up what they need. Those of the
 * SyncServer fixture start from one network project, P, with ada as its only member and two boxes
 * in source S, and differ in the tokens they present and the changes they publish.
 */
#include "engine/voice/VoiceRelay.h"
#include "local_services/matchmaker/VoiceTokens.h"
#include "local_services/voice/LocalVoiceRelay.h"
#include "platform/Files.h"
#include "services/projectserver/ProjectServerClient.h"
#include "support/base/Eventually.h"
#include "support/services/TestServices.h"
#include "syncmodel/remote/GrpcUtils.h"

#include <SyncAgent.grpc.pb.h>
#include <gmock/gmock.h>
#include <grpcpp/channel.h>
#include <httplib.h>

namespace Quarn {
namespace {

using testing::HasSubstr;

TEST(IdentityPages, PickingAUserLeadsToTheCallbackWithAWorkingToken) {
    TestServices services;
    httplib::Client browser(services.web.Address());
    const std::string authorize = "/v1/oauth2/authorize?client_id=vyrrzgfwbn_hwvsgpo&response_type=rsa_jwt";
    const std::string toViewer = "&redirect_uri=morvane://implicit/callback/login/";

    // The link stands in an HTML attribute, so its ampersand has to arrive escaped.
    EXPECT_THAT(browser.Get(authorize + "&state=S1" + toViewer)->body,
                HasSubstr(R"(href="/v1/oauth2/sign-in?user=ben&amp;state=S1")"));
    // The sign-in link carries no redirect address, yet must lead back to the viewer's callback
    // with the state unchanged and a token that names ben.
    const Uri callback =
        Uri::Parse(browser.Get("/v1/oauth2/sign-in?user=ben&state=S1")->get_header_value("Location")).value();
    EXPECT_EQ(callback.Origin() + callback.path, "morvane://implicit/callback/login/");
    EXPECT_EQ(callback.QueryValue("state"), "S1");
    EXPECT_EQ(services.MakeClient()->GetUserInfo(callback.QueryValue("jwt").value()).UserId, "ben");

    // A foreign redirect address, a state that decodes to markup and an unknown user must each be
    // refused.
    for (const std::string& refused :
         {authorize + "&state=S1&redirect_uri=https://elsewhere.invalid/", authorize + "&state=%3Cscript%3E" + toViewer,
          std::string("/v1/oauth2/sign-in?user=nobody&state=S1")})
        EXPECT_EQ(browser.Get(refused)->status, 400) << refused;
}

TEST(LocalServices, RefusesAPortThatIsTaken) {
    const TestServices first;
    // The first services keep running, so their ports stay taken while the others try to start.
    EXPECT_THROW(LocalServices({.syncPort = first.syncServer.Port()}).Start(), std::runtime_error);
    EXPECT_THROW(LocalServices({.webPort = *Uri::Parse(first.web.Address())->port}).Start(), std::runtime_error);
}

TEST(LocalServices, AVoiceRelayWhosePortWasTakenWhileItWasStoppedComesBackElsewhereUnlessThePortWasGiven) {
    const VoiceTokens tokens;
    LocalVoiceRelay picked(tokens);
    picked.Start();
    const int port = picked.Port();
    // Stopping frees the port, which lets the other relay bind it.
    picked.Stop();
    // Another program takes the port meanwhile.
    Voice::VoiceRelay other([](const std::string&) { return std::nullopt; });
    other.Start(port);
    picked.Start();
    EXPECT_NE(picked.Port(), port);
    EXPECT_NE(picked.Port(), 0);

    // The other relay still holds the port, and a port given by the caller is not exchanged for
    // another, so starting fails.
    LocalVoiceRelay given(tokens, port);
    EXPECT_THROW(given.Start(), std::runtime_error);
}

TEST(LocalServices, FindsProjectFoldersAtAnyDepth) {
    const TempFolder root;
    LocalServices services;
    TestProject(root / "a/deep", "tower", "The Tower", services.feed).PutBox("S", "wall").Publish();
    TestProject(root / "b", "ignored", "Ignored", services.feed).PutBox("S", "wall").Publish();
    // Without its record, b falls back to the folder's name for its id and to the id for its name.
    // The folder c holds no manifest and is not listed.
    remove(root / "b/project.data");
    ReplaceFile(root / "c/notes.txt", "");

    std::vector<std::string> found;
    for (const ProjectListing& listing : FindProjects(root.Path())) {
        const auto project = services.projects.Add(listing);
        found.push_back(project->Listing().id + ": " + project->Listing().name);
    }
    EXPECT_THAT(found, testing::ElementsAre("tower: The Tower", "b: b"));
}

class SyncServer : public testing::Test {
protected:
    SyncServer() { project.PutBox("S", "wall").PutBox("S", "door").Publish(); }

    // The default server id matches the project's default host, Network; a token for another
    // server does not find P.
    std::string SyncToken(const std::string& userId, std::string_view serverId = ServedProject::k_NetworkServerId) {
        return services.accounts.IssueSyncToken({userId, std::string(serverId)});
    }

    // A ClientContext serves one call only, so each call gets a new one.
    std::unique_ptr<grpc::ClientContext> As(const std::string& token) {
        auto context = std::make_unique<grpc::ClientContext>();
        context->AddMetadata("authorization", "Bearer " + token);
        return context;
    }

    Morvane::ManifestDeltaResponse DeltaSince(const std::string& version) {
        Morvane::ManifestDeltaRequest request;
        request.set_projectid("P");
        request.set_sourceid("S");
        request.set_clientversion(version);
        Morvane::ManifestDeltaResponse delta;
        EXPECT_TRUE(stub.GetManifestDelta(As(SyncToken("ada")).get(), request, &delta).ok());
        return delta;
    }

    // Declared first, as the initialisers of project and stub use it.
    TestServices services;
    TestProject& project = services.AddProject({.id = "P", .members = {"ada"}});
    Morvane::SyncAgent::Stub stub{GrpcUtils::CreateChannel(services.syncServer.Endpoint(), false)};
};

TEST_F(SyncServer, GivesItemsOnlyToThoseWhoMayViewThem) {
    const std::string hash = project.Manifest("S").Content.at({"SyncMesh", "box"}).Hash;
    const auto fetch = [&](const std::string& token, const std::string& itemHash) {
        Morvane::ModelDataRequest request;
        request.set_projectid("P");
        request.set_sourceid("S");
        request.set_hash(itemHash);
        Morvane::MeshAsset asset;
        return stub.GetMesh(As(token).get(), request, &asset).error_code();
    };
    EXPECT_EQ(fetch(SyncToken("ada"), hash), grpc::OK);
    // Joined to the source's folder, this path would name the very file that the plain hash does,
    // yet it must not be found.
    EXPECT_EQ(fetch(SyncToken("ada"), "../S/" + hash), grpc::NOT_FOUND);
    // An account's access token does not pass for a sync token.
    EXPECT_EQ(fetch(services.User("ada").AccessToken, hash), grpc::UNAUTHENTICATED);
    EXPECT_EQ(fetch(SyncToken("ada", ServedProject::k_CloudServerId), hash), grpc::NOT_FOUND);
    EXPECT_EQ(fetch(SyncToken("ben"), hash), grpc::PERMISSION_DENIED);
    // With ben still no member, the public link alone lets him in.
    services.projects.Find("P")->SetLinkPublic(true);
    EXPECT_EQ(fetch(SyncToken("ben"), hash), grpc::OK);
}

TEST_F(SyncServer, AnnouncesAChangedManifestFileAndSendsOnlyTheDifference) {
    // The stream opens before anyone has asked for a manifest of the project.
    const auto context = As(SyncToken("ada"));
    // Makes a missing notice fail the read rather than hang the test.
    context->set_deadline(std::chrono::system_clock::now() + std::chrono::minutes(1));
    Morvane::ObserveRequest request;
    request.set_projectid("P");
    const auto stream = stub.Observe(context.get(), request);
    // The call opens asynchronously. Once the stream is counted, the server has also read the
    // folder, so changes from here on are measured against that reading.
    ASSERT_TRUE(Eventually([&] { return services.feed.StreamCount() == 1; }));
    const auto hearChange = [&](const std::string& sourceId) {
        // The server is not told: it has to notice the file.
        project.ProjectWriter::Publish(DateTime::Max());
        Morvane::ObserveNotification notice;
        ASSERT_TRUE(stream->Read(&notice));
        EXPECT_EQ(notice.sourceid(), sourceId);
        EXPECT_EQ(notice.observabletype(), Morvane::MANIFEST_UPDATE);
    };
    project.PutBox("T", "lamp");
    hearChange("T");

    const auto whole = DeltaSince("");
    EXPECT_TRUE(whole.reset());
    EXPECT_EQ(whole.modifiedentries_size(), 5);

    // Changes one box and takes the other away: of the five entries one is modified, one goes and
    // three stay, and those three must not be sent.
    project.PutBox("S", "wall", {1, 0, 0}).Remove("S", {"SyncObjectInstance", "door"});
    hearChange("S");

    const auto delta = DeltaSince(whole.version());
    EXPECT_FALSE(delta.reset());
    ASSERT_EQ(delta.modifiedentries_size(), 1);
    EXPECT_EQ(delta.modifiedentries(0).key().id().value(), "wall");
    ASSERT_EQ(delta.removedkeys_size(), 1);
    EXPECT_EQ(delta.removedkeys(0).id().value(), "door");

    // An ended stream closes with OK, so the client can tell it from a failed one.
    services.feed.EndStreams();
    Morvane::ObserveNotification notice;
    EXPECT_FALSE(stream->Read(&notice));
    EXPECT_TRUE(stream->Finish().ok());
}

} // namespace
} // namespace Quarn
