#pragma once

#include "platform/http/HttpClient.h"

#include <curl/curl.h>

namespace Quarn {

/// One request as curl sees it, and the answer so far.
class HttpTransfer {
public:
    explicit HttpTransfer(const HttpRequest& request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// Only such a request may become a transfer: its address is http or https, and no header holds a line break,
    /// which would forge further headers.
    static bool IsWellFormed(const HttpRequest& request);

    CURL* Handle() const { return m_Handle; }
    HttpResponse Finish(CURLcode result);

private:
    void SetAddress(const std::string& url);
    void SetMethodAndBody(const HttpRequest& request);
    void SetHeaders(const HttpRequest& request);
    void TrustAuthorities();

    CURL* m_Handle;
    curl_slist* m_Headers = nullptr;
    std::string m_Body;
};

} // namespace Quarn
