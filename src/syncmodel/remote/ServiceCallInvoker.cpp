/*
 * Hands CallInvoker a fixed set of headers that holds the model data version, and passes its other
 * arguments on.
 */
#include "syncmodel/remote/ServiceCallInvoker.h"

#include "syncmodel/remote/MorvaneGrpcUtils.h"

namespace Quarn {

namespace {

CallMetadata ServiceHeaders() {
    CallMetadata headers;
    MorvaneGrpcUtils::AddMorvaneModelVersionHeader(headers);
    // Returned by name, since returning the reference from the call above would copy the list.
    return headers;
}

} // namespace

ServiceCallInvoker::ServiceCallInvoker(std::string appId, AuthInterceptor authInterceptor,
                                       RpcCall::RejectionHandler onRejected)
    : CallInvoker(std::move(appId), std::move(authInterceptor), ServiceHeaders(), std::move(onRejected)) {}

} // namespace Quarn
