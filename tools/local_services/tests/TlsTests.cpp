/*
 * Runs the project server and the web services with a certificate from a test authority and checks
 * who can talk to them. The fixture makes the authority, the certificate, the servers and a
 * published project; a test then decides through an environment variable which extra authorities
 * the clients trust. Both client paths are tried, the gRPC project client and the HTTP client. The
 * call counters tell a connection refused early from a request that a handler saw.
 */
#include "core/Text.h"
#include "platform/http/HttpClient.h"
#include "platform/http/TrustedAuthorities.h"
#include "services/projectserver/ProjectServerClient.h"
#include "support/base/Eventually.h"
#include "support/base/TestAuthority.h"
#include "support/platform/ScopedEnvironment.h"
#include "support/services/TestServices.h"
#include "syncmodel/remote/RpcException.h"
#include "syncmodel/storage/PlayerStorage.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Status = QuarnProjectCollection::StatusOption;

constexpr const char* k_SignInPage = "/v1/oauth2/authorize?client_id=vyrrzgfwbn_hwvsgpo&response_type=rsa_jwt"
                                     "&state=S1&redirect_uri=morvane://implicit/callback/login/";

HttpResponse Fetch(const std::string& url) {
    HttpClient client;
    // The request advances through Update, so the client is pumped until the task is done. When
    // that takes too long, the result is a default HttpResponse, which the callers see as a failed
    // check rather than a hang.
    const auto task = client.Send({.url = url});
    return Eventually([&] { return task.IsDone(); }, [&] { client.Update(); }) ? task.Get() : HttpResponse();
}

std::vector<std::string> Ids(const QuarnProjectCollection& collection) {
    std::vector<std::string> ids;
    for (const QuarnProject& project : collection.Projects)
        ids.push_back(project.ProjectId);
    return ids;
}

/// The project server and the web services over TLS, with a certificate of an authority made for the test.
class Tls : public testing::Test {
protected:
    // The order of these members matters, as they are initialised from top to bottom: the
    // authorities need the folder, the certificate needs its authority, the services need the
    // certificate files, and the user comes from the services.
    TempFolder folder;
    const TestAuthority authority{folder.Path(), "trusted"};
    const TestAuthority stranger{folder.Path(), "stranger"};
    const CertificateFiles certificate = authority.IssueServerCertificate();
    TestServices services{{.tls = ServerTls{certificate.certificate, certificate.key}}};
    const PlayerStorage storage{folder / "storage", true, false};
    QuarnUser user = services.User();

    Tls() { services.AddProject({.id = "tower"}).PutBox("S", "wall").Publish(); }
};

TEST_F(Tls, ServesOnlyTlsWhereAskedAndKeepsPlainTheDefault) {
    EXPECT_THAT(services.CloudAddress(), testing::StartsWith("https://127.0.0.1:"));
    EXPECT_THAT(services.web.Address(), testing::StartsWith("https://127.0.0.1:"));
    EXPECT_THAT(services.syncServer.Endpoint(), testing::StartsWith("127.0.0.1:"));
    // The sync server stays plain although the fixture passes a certificate, so its endpoint has
    // no scheme to check.
    EXPECT_FALSE(services.syncServer.UsesTls());

    const TestServices plain;
    EXPECT_THAT(plain.CloudAddress(), testing::StartsWith("http://"));
    EXPECT_THAT(plain.web.Address(), testing::StartsWith("http://"));

    // A plain client of the TLS server gets nothing either.
    const std::string plainWeb = "http" + services.web.Address().substr(5);
    // Cutting the five letters of "https" and putting "http" in front keeps the host and port, so
    // this plain request goes to the very port that speaks TLS.
    EXPECT_FALSE(Fetch(plainWeb + k_SignInPage).Succeeded());
    EXPECT_EQ(services.calls.Count("GET "), 0);
}

TEST_F(Tls, RefusesTheServerUntilItsAuthorityIsTrusted) {
    // Three ways to lack trust: no extra authority, an authority that did not sign this
    // certificate, and a path where no file exists. The last one must not be taken as permission
    // to skip the check.
    const std::optional<std::string> untrusting[] = {std::nullopt, stranger.CertificateFile().string(),
                                                     (folder / "missing.pem").string()};
    for (const auto& extra : untrusting) {
        SCOPED_TRACE(extra.value_or("the system's authorities only"));
        const ScopedEnvironment trust(k_ExtraAuthoritiesVariable, extra);

        try {
            services.MakeClient()->GetUserInfo(user.AccessToken);
            ADD_FAILURE() << "The user's details came from an untrusted server";
        } catch (const RpcException& error) {
            // GetUserInfo reports the failure by throwing, while ListProjects below turns it into
            // a status with an empty list, so both forms are checked.
            EXPECT_EQ(error.StatusCode(), grpc::UNAVAILABLE);
            EXPECT_THAT(ToLowerAscii(error.Detail()), HasSubstr("certificate"));
        }
        const QuarnProjectCollection list = services.MakeClient()->ListProjects(user, storage);
        EXPECT_EQ(list.Status, Status::ConnectionError);
        EXPECT_THAT(list.Projects, IsEmpty());

        const HttpResponse page = Fetch(services.web.Address() + k_SignInPage);
        EXPECT_EQ(page.outcome, HttpOutcome::ConnectionFailed);
        // Status 0 means that no HTTP answer arrived at all, as opposed to an error page from the
        // server.
        EXPECT_EQ(page.status, 0);
        EXPECT_THAT(page.body, IsEmpty());
        EXPECT_THAT(page.error, HasSubstr("certificate"));
    }
    // Refused during the handshake: no call reached a handler.
    EXPECT_EQ(services.calls.Count("GetUserInfo"), 0);
    EXPECT_EQ(services.calls.Count("ListProjects"), 0);
    EXPECT_EQ(services.calls.Count("GET "), 0);
}

TEST_F(Tls, TalksToTheServerOnceItsAuthorityIsTrusted) {
    // The variable is set before the clients are made and holds until the end of the test. It
    // names the authority's own certificate, not the server's.
    const ScopedEnvironment trust(k_ExtraAuthoritiesVariable, authority.CertificateFile().string());

    EXPECT_EQ(services.MakeClient()->GetUserInfo(user.AccessToken).UserId, "ada");
    const QuarnProjectCollection list = services.MakeClient()->ListProjects(user, storage);
    EXPECT_EQ(list.Status, Status::Success);
    EXPECT_THAT(Ids(list), ElementsAre("tower"));

    const HttpResponse page = Fetch(services.web.Address() + k_SignInPage);
    ASSERT_TRUE(page.Succeeded()) << page.error;
    EXPECT_THAT(page.body, HasSubstr("sign-in?user=ada"));
    EXPECT_EQ(services.calls.Count("GET /v1/oauth2/authorize"), 1);
}

TEST(TlsFiles, AServerWithoutItsCertificateDoesNotStart) {
    const TempFolder folder;
    CallMonitor calls;
    const ServerTls missing{folder / "server.pem", folder / "server.key"};
    // The folder is empty, so neither file exists. Start has to throw instead of falling back to a
    // plain connection.
    EXPECT_THROW(GrpcServer(0, missing).Start(), std::runtime_error);
    EXPECT_THROW(WebServer(0, calls, missing).Start(), std::runtime_error);
}

} // namespace
} // namespace Quarn
