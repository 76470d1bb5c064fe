#pragma once

namespace Quarn {

class Accounts;
class WebServer;

/// Adds the pages that the viewer opens in the browser: one to pick a demo user, which sends the browser on to the
/// viewer's callback link with a new token, and one that confirms signing out.
void AddIdentityPages(WebServer& web, Accounts& accounts);

} // namespace Quarn
