/*
 * Runs one gRPC call around one client context. The constructor checks the headers, adds them and
 * subscribes to the token; the call is then made with that context, and Finish sorts its status
 * into success, cancellation or failure. A client context serves a single call, so each attempt
 * needs a new object.
 */
#include "syncmodel/remote/RpcCall.h"

#include "core/Text.h"

#include <grpcpp/client_context.h>

#include <algorithm>

namespace Quarn {

namespace {

bool IsPrintable(std::string_view text) {
    return std::ranges::all_of(text, [](char character) { return character >= ' ' && character <= '~'; });
}

// Expects a name already in lower case; capitals are not in the set.
bool IsHeaderName(std::string_view name) {
    return !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_.") == std::string_view::npos;
}

} // namespace

RpcCall::RpcCall(const CallMetadata& headers, CancellationToken token, RejectionHandler onRejected)
    : m_Context(std::make_unique<grpc::ClientContext>()),
      m_Token(std::move(token)),
      m_OnRejected(std::move(onRejected)) {
    m_Token.ThrowIfCancelled();
    for (const auto& [name, value] : headers) {
        // gRPC aborts the process over a bad header, and values come from links, files and servers. They may be
        // secret, so the error does not quote them.
        const auto wireName = ToLowerAscii(name);
        if (!IsHeaderName(wireName) || !IsPrintable(value))
            throw RpcException(grpc::INVALID_ARGUMENT, "The header " + name + " holds a character that cannot be sent");
        m_Context->AddMetadata(wireName, value);
    }
    // Subscribed last, when the context is complete. The handler keeps `this`, which stays valid
    // because the class can be neither copied nor moved. As the last member, the subscription is
    // also destroyed first, while the context still exists.
    m_Cancellation = m_Token.OnCancel([this] { Cancel(); });
}

// Defined here because deleting the context needs its full type, which the header only declares.
RpcCall::~RpcCall() = default;

void RpcCall::Cancel() {
    m_Context->TryCancel();
}

void RpcCall::Finish(const grpc::Status& status) const {
    if (status.ok())
        return;
    // Comes before the status is looked at, because a cancelled call also ends with a bad status
    // and would otherwise surface as an RpcException. A call that finished with OK counts as a
    // success even if the token has been cancelled since.
    m_Token.ThrowIfCancelled();
    if (status.error_code() == grpc::UNAUTHENTICATED && m_OnRejected)
        m_OnRejected();

    CallMetadata trailers;
    // gRPC fills the trailers only once the call has finished. They refer to memory of the
    // context, so they are copied for the exception, which outlives it.
    for (const auto& [name, value] : m_Context->GetServerTrailingMetadata())
        trailers.emplace_back(std::string(name.begin(), name.end()), std::string(value.begin(), value.end()));
    throw RpcException(status.error_code(), status.error_message(), std::move(trailers));
}

} // namespace Quarn
