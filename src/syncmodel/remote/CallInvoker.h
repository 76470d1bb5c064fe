#pragma once

#include "syncmodel/remote/RpcCall.h"

#include <functional>
#include <string>

namespace Quarn {

/// Adds the authorization to the headers of a call. It runs on the calling thread and may block to fetch a token;
/// what it throws fails the call.
using AuthInterceptor = std::function<void(CallMetadata&, const CancellationToken&)>;

/// Gives every call the same headers in the same order: the caller's, the trace headers, those of the service, the
/// application id, the authorization. Immutable, and safe on any thread.
///
///     auto user = invoker.CreateCall(token).Unary(*stub, &AuthenticationService::Stub::GetUserInfo, request);
class CallInvoker {
public:
    CallInvoker(std::string appId, AuthInterceptor authInterceptor, CallMetadata serviceHeaders = {},
                RpcCall::RejectionHandler onRejected = {});

    RpcCall CreateCall(const CancellationToken& token, CallMetadata headers = {}) const;

private:
    std::string m_AppId;
    AuthInterceptor m_AuthInterceptor;
    CallMetadata m_ServiceHeaders;
    RpcCall::RejectionHandler m_OnRejected;
};

} // namespace Quarn
