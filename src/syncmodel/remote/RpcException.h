#pragma once

#include <grpcpp/support/status_code_enum.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Quarn {

/// The headers or the trailers of a call, in order.
using CallMetadata = std::vector<std::pair<std::string, std::string>>;

/// A remote call that ended with a status other than OK.
class RpcException : public std::runtime_error {
public:
    RpcException(grpc::StatusCode code, std::string detail, CallMetadata trailers = {});

    grpc::StatusCode StatusCode() const { return m_Code; }
    const std::string& Detail() const { return m_Detail; }
    const CallMetadata& Trailers() const { return m_Trailers; }

private:
    grpc::StatusCode m_Code;
    std::string m_Detail;
    CallMetadata m_Trailers;
};

/// A call that was still failing when its retry policy ran out. It carries the last failure.
class RpcAbandonedException final : public RpcException {
public:
    explicit RpcAbandonedException(const RpcException& lastFailure) : RpcException(lastFailure) {}
};

} // namespace Quarn
