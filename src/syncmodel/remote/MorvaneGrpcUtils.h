#pragma once

#include "syncmodel/remote/RpcException.h"

#include <chrono>

/// The conventions that the project server and the sync servers share.
namespace Quarn::MorvaneGrpcUtils {

inline constexpr std::chrono::minutes DefaultKeepAliveInterval{5};

/// Whether the server refused the call because of our model data version.
bool IsVersionError(const RpcException& error);

CallMetadata& AddMorvaneModelVersionHeader(CallMetadata& metadata);

} // namespace Quarn::MorvaneGrpcUtils
