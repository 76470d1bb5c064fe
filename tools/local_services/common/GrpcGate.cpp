/*
 * Wraps a gRPC handler so that the monitor can fail the call first, and so that what the handler
 * throws becomes a status. ServeUser builds on Serve by putting the token check in front of the
 * handler, inside the same wrapper.
 */
#include "local_services/common/GrpcGate.h"

namespace Quarn {
namespace {

ReceivedCall Describe(const char* method, const grpc::ServerContext& context,
                      const google::protobuf::MessageLite& request) {
    ReceivedCall call{.method = method, .request = request.SerializeAsString()};
    // Metadata may repeat a name, and emplace keeps the first value met. Names and values are not
    // null-terminated, hence the explicit sizes.
    for (const auto& [name, value] : context.client_metadata())
        call.headers.emplace(std::string(name.data(), name.size()), std::string(value.data(), value.size()));
    return call;
}

} // namespace

grpc::Status GrpcGate::Serve(const char* method, grpc::ServerContext& context,
                             const google::protobuf::MessageLite& request, const std::function<void()>& handler) const {
    if (m_Calls.IsWatching()) {
        // This may block for as long as a hold or delay lasts; a cancelled call ends the wait.
        const auto fault = m_Calls.Admit(Describe(method, context, request), [&] { return context.IsCancelled(); });
        if (fault) {
            for (const auto& [name, value] : fault->trailers)
                context.AddTrailingMetadata(name, value);
            return {static_cast<grpc::StatusCode>(fault->status), fault->detail};
        }
    }

    try {
        handler();
        return grpc::Status::OK;
    } catch (const Refusal& refusal) {
        // Refusal does not derive from std::exception, so it needs a catch clause of its own.
        return {refusal.code, refusal.detail};
    } catch (const std::exception& error) {
        return {grpc::INTERNAL, error.what()};
    }
}

grpc::Status GrpcGate::ServeUser(const char* method, grpc::ServerContext& context,
                                 const google::protobuf::MessageLite& request,
                                 const std::function<void(const DemoUser&)>& handler) const {
    // Checking the token within Serve means that the monitor sees calls with a bad token too, and
    // that the Refusal thrown here becomes the call's status.
    return Serve(method, context, request, [&] {
        const auto user = m_Accounts.Authenticate(Authorization(context));
        if (!user)
            throw Refusal{grpc::UNAUTHENTICATED, "The access token is not valid"};
        handler(*user);
    });
}

// The view points into the context's metadata, so it must not outlive the context. gRPC passes
// metadata names in lower case, which the lookup relies on.
std::string_view GrpcGate::Authorization(const grpc::ServerContext& context) {
    const auto& headers = context.client_metadata();
    const auto found = headers.find("authorization");
    return found == headers.end() ? std::string_view() : std::string_view(found->second.data(), found->second.size());
}

} // namespace Quarn
