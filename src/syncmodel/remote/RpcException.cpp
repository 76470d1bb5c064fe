/*
 * Builds the exception for a failed call, putting the name of the status and the detail into its
 * message.
 */
#include "syncmodel/remote/RpcException.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace Quarn {

namespace {

std::string_view NameOf(grpc::StatusCode code) {
    // The position is the numeric gRPC code, so the order must stay: 5 gives "NotFound".
    static constexpr auto k_Names = std::to_array<std::string_view>(
        {"OK", "Cancelled", "Unknown", "InvalidArgument", "DeadlineExceeded", "NotFound", "AlreadyExists",
         "PermissionDenied", "ResourceExhausted", "FailedPrecondition", "Aborted", "OutOfRange", "Unimplemented",
         "Internal", "Unavailable", "DataLoss", "Unauthenticated"});
    // A negative code turns into a huge index and, like 99, ends up as "Unknown".
    const auto index = static_cast<std::size_t>(code);
    return k_Names[index < k_Names.size() ? index : std::size_t{grpc::UNKNOWN}];
}

} // namespace

RpcException::RpcException(grpc::StatusCode code, std::string detail, CallMetadata trailers)
    : std::runtime_error(fmt::format("The remote call failed ({}): {}", NameOf(code), detail)),
      m_Code(code),
      m_Detail(std::move(detail)),
      m_Trailers(std::move(trailers)) {}

} // namespace Quarn
