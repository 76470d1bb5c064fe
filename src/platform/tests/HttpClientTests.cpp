/*
 * Runs `HttpClient` against real servers on the loopback interface, in the same process. The
 * client has no thread, so a request moves on when a test calls `Update`, mostly through `Finish`,
 * while `Serving` answers on a thread of its own. The fixture's server has routes that echo a
 * request, refuse it, redirect it or hold it until the test ends. The last two tests set up TLS
 * servers with freshly made certificates, to see whom the client trusts.
 */
#include "platform/Files.h"
#include "platform/http/HttpClient.h"
#include "platform/http/TrustedAuthorities.h"
#include "support/base/Eventually.h"
#include "support/base/TempFolder.h"
#include "support/base/TestAuthority.h"
#include "support/platform/ScopedEnvironment.h"

#include <gmock/gmock.h>
#include <httplib.h>

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

/// Serves on a free loopback port for as long as it lives.
class Serving {
public:
    // The port is bound before the thread starts, so `Url` is valid at once; the members must keep
    // this order. The wait makes sure that requests and `stop` meet a server that is listening.
    explicit Serving(httplib::Server& server)
        : m_Server(server),
          m_Port(server.bind_to_any_port("127.0.0.1")),
          m_Thread([&server] { server.listen_after_bind(); }) {
        EXPECT_TRUE(Eventually([&] { return server.is_running(); }));
    }
    // Stopping lets `listen_after_bind` return. The thread's own destructor then joins it, and
    // would otherwise wait for good.
    ~Serving() { m_Server.stop(); }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(m_Port) + path;
    }

private:
    httplib::Server& m_Server;
    int m_Port;
    std::jthread m_Thread;
};

// Puts the method, the body in brackets and one `name=value` line per header into the answer, so a
// test can search for what really arrived.
void Echo(const httplib::Request& request, httplib::Response& response) {
    std::string text = request.method + " [" + request.body + "]\n";
    for (const auto& [name, value] : request.headers)
        text += name + "=" + value + "\n";
    response.set_content(text, "text/plain");
}

class Http : public testing::Test {
protected:
    Http() {
        // One request per connection, so that an idle connection does not keep a server thread
        // busy.
        m_Server.set_keep_alive_max_count(1);
        m_Server.Get("/echo", Echo).Post("/echo", Echo).Put("/echo", Echo).Patch("/echo", Echo).Delete("/echo", Echo);
        m_Server.Get("/forbidden", [](const auto&, httplib::Response& response) {
            response.status = 403;
            response.set_content("why", "text/plain");
        });
        m_Server.Get("/redirect", [](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect(request.get_param_value("to"));
        });
        // `m_Holding` tells the test that the request has arrived. `wait(false)` blocks while the
        // flag is false and returns at once when it is already set.
        m_Server.Get("/hold", [this](const auto&, auto&) {
            m_Holding = true;
            m_Release.wait(false);
        });
        m_Serving.emplace(m_Server);
    }
    // Held handlers must be let go before the members are destroyed, since the server cannot shut
    // down while one is waiting. Setting the flag does not wake them; the notification does.
    ~Http() override {
        m_Release = true;
        m_Release.notify_all();
    }

    std::string Url(const std::string& path) const { return m_Serving->Url(path); }

    // Calls `Update` until the task is done. If that takes too long, the result is a default
    // response, which reads as `ConnectionFailed` but has an empty `error`.
    HttpResponse Finish(const Task<HttpResponse>& task) {
        EXPECT_FALSE(task.IsDone()) << "A request completes only inside Update";
        return Eventually([&] { return task.IsDone(); }, [this] { m_Client->Update(); }) ? task.Get() : HttpResponse();
    }
    HttpResponse Fetch(HttpRequest request) { return Finish(m_Client->Send(std::move(request))); }

    std::atomic<bool> m_Holding = false;
    std::atomic<bool> m_Release = false;
    httplib::Server m_Server;
    std::optional<Serving> m_Serving;
    // Optional, so that a test can end the client early. As the last member it is destroyed before
    // the server it talks to.
    std::optional<HttpClient> m_Client{std::in_place};
};

TEST_F(Http, SendsTheMethodHeadersAndBodyAsGiven) {
    // A proxy address where no proxy is expected to answer: the requests below succeed because
    // loopback addresses bypass it.
    const ScopedEnvironment deadProxy("http_proxy", "http://127.0.0.1:1");
    // 2,000,004 bytes with a zero byte near the end. Treated as a C string, the body would lose
    // its last four bytes, and its size is one at which curl would by itself add an `Expect`
    // header.
    const std::string body = std::string(2'000'000, 'x') + '\0' + "end";
    for (const auto& [method, name] :
         {std::pair{HttpMethod::Post, "POST"}, {HttpMethod::Put, "PUT"}, {HttpMethod::Patch, "PATCH"}}) {
        const auto response =
            Fetch({.method = method, .url = Url("/echo"), .headers = {{"Content-Type", "a/b"}}, .body = body});
        ASSERT_TRUE(response.body.starts_with(name + (" [" + body) + "]")) << response.error;
        // Cuts off the bulk of the body to keep failure messages short. For "PUT [", five
        // characters long, the cut falls five characters before the body's end, so the headers
        // stay whole.
        const std::string headers = response.body.substr(body.size());
        EXPECT_THAT(headers, HasSubstr("Content-Type=a/b\n"));
        EXPECT_THAT(headers, Not(HasSubstr("Expect")));
    }

    EXPECT_THAT(Fetch({.method = HttpMethod::Delete, .url = Url("/echo")}).body, HasSubstr("DELETE []"));
    // An empty POST still states its length, and has no Content-Type that the caller did not give.
    EXPECT_THAT(Fetch({.method = HttpMethod::Post, .url = Url("/echo")}).body,
                AllOf(HasSubstr("POST []"), HasSubstr("Content-Length=0"), Not(HasSubstr("Content-Type"))));
}

TEST_F(Http, TellsAnErrorStatusFromNoAnswer) {
    const auto forbidden = Fetch({.url = Url("/forbidden")});
    EXPECT_EQ(forbidden.outcome, HttpOutcome::ErrorStatus);
    EXPECT_EQ(forbidden.status, 403);
    EXPECT_EQ(forbidden.body, "why");

    // A port where nothing listens, a scheme that is not http, a redirect to such a scheme and a
    // header with a line break. The redirect does receive a status from the server, yet the
    // response must report 0.
    const HttpRequest unanswered[] = {
        {.url = "http://127.0.0.1:1/?key=secret"},
        {.url = "file:///etc/passwd"},
        {.url = Url("/redirect?to=file:///etc/passwd")},
        {.url = Url("/echo"), .headers = {{"Authorization", "secret\r\nForged: 1"}}},
    };
    for (const HttpRequest& request : unanswered) {
        const auto response = Fetch(request);
        EXPECT_EQ(response.outcome, HttpOutcome::ConnectionFailed) << request.url;
        EXPECT_EQ(response.status, 0);
        // The word stands in the query of the first address and in the header of the last request,
        // so neither may turn up in the error.
        EXPECT_THAT(response.error, AllOf(Not(testing::IsEmpty()), Not(HasSubstr("secret"))));
    }
}

TEST_F(Http, AHeldRequestBlocksNoOtherAndCanBeGivenUp) {
    const CancellationSource cancellation;
    const auto cancelled = m_Client->Send({.url = Url("/hold")}, cancellation.Token());
    // The request must have reached the server before it is cancelled; otherwise the test would
    // cover one that had not really begun.
    ASSERT_TRUE(Eventually([this] { return m_Holding.load(); }, [this] { m_Client->Update(); }));
    const auto abandoned = m_Client->Send({.url = Url("/hold")});

    EXPECT_TRUE(Fetch({.url = Url("/echo")}).Succeeded());
    EXPECT_EQ(Fetch({.url = Url("/hold"), .timeout = 30ms}).outcome, HttpOutcome::TimedOut);

    cancellation.Cancel();
    EXPECT_EQ(Finish(cancelled).outcome, HttpOutcome::Cancelled);
    // Destroying the client ends the remaining request as cancelled, without another `Update`.
    m_Client.reset();
    ASSERT_TRUE(abandoned.IsDone());
    EXPECT_EQ(abandoned.Get().outcome, HttpOutcome::Cancelled);
}

TEST_F(Http, ARedirectDoesNotCarryTheTokenElsewhere) {
    httplib::Server other;
    other.set_keep_alive_max_count(1).Get("/echo", Echo);
    // The same host on another port, which is enough to count as elsewhere.
    const Serving elsewhere(other);
    const auto fetchVia = [&](const std::string& target) {
        return Fetch({.url = Url("/redirect?to=" + target), .headers = {{"Authorization", "token"}}}).body;
    };
    // Shows that the header does survive a redirect to the same host and port, so its absence
    // below is due to the target. "GET" there proves that the echo was reached.
    EXPECT_THAT(fetchVia(Url("/echo")), HasSubstr("Authorization=token"));
    EXPECT_THAT(fetchVia(elsewhere.Url("/echo")), AllOf(HasSubstr("GET"), Not(HasSubstr("token"))));
}

TEST_F(Http, RefusesACertificateThatNobodyVouchesFor) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same and the key signs its own certificate, so no authority
    // stands behind it. Validity from an hour ago to an hour ahead keeps the dates from being the
    // reason for refusal.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer impostor(certificate.get(), key.get());
    const Serving serving(impostor);

    const auto response = Fetch({.url = serving.Url("/", "https")});
    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionFailed);
    EXPECT_THAT(response.error, HasSubstr("certificate"));
}

TEST_F(Http, TrustsANamedAuthorityBesideTheSystems) {
    const TempFolder folder;
    const TestAuthority authority(folder.Path());
    const CertificateFiles files = authority.IssueServerCertificate();
    httplib::SSLServer server(files.certificate.c_str(), files.key.c_str());
    server.set_keep_alive_max_count(1);
    std::atomic<int> answered = 0;
    server.Get("/", [&](const auto&, httplib::Response& response) {
        ++answered;
        response.set_content("inside", "text/plain");
    });
    const Serving serving(server);

    // An unset variable and a file that does not exist must both leave the client with its
    // defaults, which do not know this authority.
    const std::optional<std::string> refusing[] = {std::nullopt, (folder / "missing.pem").string()};
    for (const auto& extra : refusing) {
        const ScopedEnvironment trust(k_ExtraAuthoritiesVariable, extra);
        const auto response = Fetch({.url = serving.Url("/", "https")});
        EXPECT_EQ(response.outcome, HttpOutcome::ConnectionFailed);
        EXPECT_THAT(response.error, HasSubstr("certificate"));
        EXPECT_FALSE(TrustedAuthorities());
    }
    // The refusal comes during the handshake, before a request is sent, so the handler has not
    // run.
    EXPECT_EQ(answered, 0);

    // The client is still the one that was refused above: the variable is read for each request,
    // so no new client is needed.
    const ScopedEnvironment trust(k_ExtraAuthoritiesVariable, authority.CertificateFile().string());
    const auto response = Fetch({.url = serving.Url("/", "https")});
    ASSERT_TRUE(response.Succeeded()) << response.error;
    EXPECT_EQ(response.body, "inside");
    // The system's authorities stay trusted.
    const auto system = ReadFile("/etc/ssl/certs/ca-certificates.crt");
    const auto trusted = TrustedAuthorities();
    ASSERT_TRUE(trusted);
    EXPECT_THAT(*trusted, HasSubstr(ReadFile(authority.CertificateFile()).value()));
    // Not every system keeps its bundle at this path. Where it exists, it must come first and
    // complete.
    if (system) {
        EXPECT_THAT(*trusted, testing::StartsWith(*system));
    }
}

} // namespace
} // namespace Quarn
