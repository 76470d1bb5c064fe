#pragma once

#include "local_services/common/Accounts.h"
#include "local_services/common/CallMonitor.h"

#include <google/protobuf/message_lite.h>
#include <grpcpp/server_context.h>
#include <grpcpp/support/status.h>

#include <functional>

namespace Quarn {

/// Thrown by a handler to end its call with a status.
struct Refusal {
    grpc::StatusCode code;
    std::string detail;
};

/// The way in for every gRPC call: first the monitor, then the token check, then the handler.
class GrpcGate {
public:
    GrpcGate(Accounts& accounts, CallMonitor& calls) : m_Accounts(accounts), m_Calls(calls) {}

    /// Runs a handler that needs no user. A `Refusal` becomes the call's status, any other error INTERNAL.
    grpc::Status Serve(const char* method, grpc::ServerContext& context, const google::protobuf::MessageLite& request,
                       const std::function<void()>& handler) const;

    /// The same for the user behind the call's bearer token; without one the call is UNAUTHENTICATED.
    grpc::Status ServeUser(const char* method, grpc::ServerContext& context,
                           const google::protobuf::MessageLite& request,
                           const std::function<void(const DemoUser&)>& handler) const;

    /// The value of the call's Authorization header, or "".
    static std::string_view Authorization(const grpc::ServerContext& context);

private:
    Accounts& m_Accounts;
    CallMonitor& m_Calls;
};

} // namespace Quarn
