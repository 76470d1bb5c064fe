#pragma once

#include "core/Cancellation.h"
#include "syncmodel/remote/RpcException.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace grpc {
class ClientContext;
class Status;
} // namespace grpc

namespace Quarn {

/// One blocking gRPC call: it carries the headers, lets a token cut the call short, and turns a bad status into an
/// exception. A channel cannot be shut down, so the token is the only way to end a call that a server keeps waiting.
class RpcCall {
public:
    using RejectionHandler = std::function<void()>;

    /// Throws RpcException (InvalidArgument) for a header that cannot be sent. `onRejected` is told when the server
    /// answers Unauthenticated.
    RpcCall(const CallMetadata& headers, CancellationToken token, RejectionHandler onRejected = {});
    ~RpcCall();

    /// Makes a unary call: `call.Unary(*stub, &Service::Stub::Method, request)`.
    template <class Stub, class Request, class Reply>
    Reply Unary(Stub& stub, grpc::Status (Stub::*method)(grpc::ClientContext*, const Request&, Reply*),
                const std::type_identity_t<Request>& request) {
        Reply reply;
        Finish((stub.*method)(Context(), request, &reply));
        return reply;
    }

    /// Reads a stream that was opened with `Context()` to its end, handing each `Message` to `onMessage`.
    template <class Message, class Reader, class Handler>
    void ReadAll(Reader& reader, Handler&& onMessage) {
        try {
            for (Message message; reader.Read(&message);)
                onMessage(message);
        } catch (...) {
            Cancel();
            reader.Finish();
            throw;
        }
        Finish(reader.Finish());
    }

    grpc::ClientContext* Context() { return m_Context.get(); }

    /// Safe on any thread.
    void Cancel();

    /// Throws unless the status is OK: CancelledError when the token ended the call, else RpcException.
    void Finish(const grpc::Status& status) const;

private:
    std::unique_ptr<grpc::ClientContext> m_Context;
    CancellationToken m_Token;
    RejectionHandler m_OnRejected;
    Subscription m_Cancellation;
};

} // namespace Quarn
