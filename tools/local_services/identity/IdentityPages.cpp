/*
 * Serves the browser side of signing in to the viewer. The authorize page checks the viewer's
 * request and lists the demo users as links; following one reaches SignIn, which issues a token
 * and redirects to the viewer's callback. The state value from the first request travels through
 * the link into the redirect, so the viewer gets back what it sent. Nothing is remembered between
 * the two requests.
 */
#include "local_services/identity/IdentityPages.h"

#include "local_services/common/Accounts.h"
#include "local_services/common/WebServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>

namespace Quarn {
namespace {

// The authorize request must carry this and the next two values exactly; any difference leads to
// the refusal page.
constexpr std::string_view k_ClientId = "vyrrzgfwbn_hwvsgpo";
constexpr std::string_view k_ResponseType = "rsa_jwt";
constexpr std::string_view k_Callback = "morvane://implicit/callback/login/";
constexpr const char* k_PickUserPath = "/v1/oauth2/sign-in";
constexpr int k_Ok = 200;
constexpr int k_BadRequest = 400;

constexpr std::string_view k_Style = R"(
body { margin: 0; min-height: 100vh; display: grid; place-items: center; background: #111214; color: #f2f3f5;
       font: 16px/1.5 Inter, system-ui, sans-serif }
main { width: 320px; padding: 32px; border-radius: 16px; background: #1c1e21 }
h1 { margin: 0 0 8px; font-size: 22px }
p { margin: 0 0 16px; color: #a0a4ab }
a { display: block; margin-top: 8px; padding: 12px 16px; border-radius: 8px; background: #2a2d31; color: inherit;
    text-decoration: none }
a:hover, a:focus { background: #2096f3; outline: none }
)";

// The title fills both the page title and the heading. The content goes in unescaped, so callers
// pass finished HTML. The braces in k_Style need no doubling, because it is an argument and not
// part of the format string.
void ShowPage(httplib::Response& response, int status, std::string_view title, std::string_view content) {
    response.status = status;
    response.set_content(fmt::format(R"(<!doctype html><html lang="en"><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{0}</title><style>{1}</style><main><h1>{0}</h1>{2}</main></html>)",
                                     title, k_Style, content),
                         "text/html");
}

void RefuseSignIn(httplib::Response& response) {
    ShowPage(response, k_BadRequest, "Cannot sign in", "<p>Start signing in from Morvane Viewer.</p>");
}

/// Only such a state may be written into a page or a link as it stands.
bool IsUrlSafe(std::string_view state) {
    // Letters, digits, hyphen and underscore pass, so ab-1_ is accepted while a&b and an empty
    // state are not. The unsigned char keeps isalnum defined for bytes above 127.
    return !state.empty() &&
           std::ranges::all_of(state, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

void ShowUsers(const Accounts& accounts, const httplib::Request& request, httplib::Response& response) {
    const std::string state = request.get_param_value("state");
    if (request.get_param_value("client_id") != k_ClientId ||
        request.get_param_value("response_type") != k_ResponseType ||
        request.get_param_value("redirect_uri") != k_Callback || !IsUrlSafe(state))
        return RefuseSignIn(response);

    std::string content = "<p>Pick a demo user.</p>";
    // The separator is written as an entity because it stands in an HTML attribute; the browser
    // turns it back into a plain ampersand when it follows the link.
    for (const DemoUser& user : accounts.Users())
        content +=
            fmt::format(R"(<a href="{}?user={}&amp;state={}">{}</a>)", k_PickUserPath, user.id, state, user.name);
    ShowPage(response, k_Ok, "Sign in to Morvane", content);
}

void SignIn(Accounts& accounts, const httplib::Request& request, httplib::Response& response) {
    const auto user = accounts.FindUser(request.get_param_value("user"));
    const std::string state = request.get_param_value("state");
    // The state is checked again because this path can be opened without the page before it. Both
    // checks come before IssueToken, so a refused request gets no token.
    if (!user || !IsUrlSafe(state))
        return RefuseSignIn(response);
    response.set_redirect(fmt::format("{}?jwt={}&state={}", k_Callback, accounts.IssueToken(user->id), state));
}

} // namespace

void AddIdentityPages(WebServer& web, Accounts& accounts) {
    // The wrappers make the handlers refer to the caller's accounts instead of copying them, so
    // the accounts must live as long as the routes are served.
    web.Route("GET", "/v1/oauth2/authorize", std::bind_front(ShowUsers, std::cref(accounts)));
    web.Route("GET", k_PickUserPath, std::bind_front(SignIn, std::ref(accounts)));
    web.Route("GET", "/v1/oauth2/end-session", [](const httplib::Request&, httplib::Response& response) {
        ShowPage(response, k_Ok, "Signed out", "<p>You can close this page.</p>");
    });
}

} // namespace Quarn
