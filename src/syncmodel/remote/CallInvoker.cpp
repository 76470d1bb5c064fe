/*
 * Builds the headers of each call on its own copy of the given ones, then hands them to an RpcCall
 * with the token and the rejection handler.
 */
#include "syncmodel/remote/CallInvoker.h"

#include "syncmodel/remote/GrpcUtils.h"

namespace Quarn {

CallInvoker::CallInvoker(std::string appId, AuthInterceptor authInterceptor, CallMetadata serviceHeaders,
                         RpcCall::RejectionHandler onRejected)
    : m_AppId(std::move(appId)),
      m_AuthInterceptor(std::move(authInterceptor)),
      m_ServiceHeaders(std::move(serviceHeaders)),
      m_OnRejected(std::move(onRejected)) {}

RpcCall CallInvoker::CreateCall(const CancellationToken& token, CallMetadata headers) const {
    GrpcUtils::AddTraceHeaders(headers);
    headers.insert(headers.end(), m_ServiceHeaders.begin(), m_ServiceHeaders.end());
    if (!m_AppId.empty())
        headers.emplace_back("X-Morvane-AppId", m_AppId);
    // Runs last, so it sees all the other headers. If it throws, no RpcCall is made.
    if (m_AuthInterceptor)
        m_AuthInterceptor(headers, token);
    return {headers, token, m_OnRejected};
}

} // namespace Quarn
