#pragma once

#include "syncmodel/remote/CallInvoker.h"

namespace Quarn {

/// The invoker for the project server and the sync servers, which want to know our model data version.
class ServiceCallInvoker final : public CallInvoker {
public:
    ServiceCallInvoker(std::string appId, AuthInterceptor authInterceptor, RpcCall::RejectionHandler onRejected = {});
};

} // namespace Quarn
