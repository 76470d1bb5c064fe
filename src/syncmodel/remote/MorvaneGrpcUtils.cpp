/*
 * Recognises a version refusal by the trailers of a failed call, and adds the header that tells a
 * server our model version.
 */
#include "syncmodel/remote/MorvaneGrpcUtils.h"

#include "syncmodel/storage/ProtobufVersioning.h"

#include <algorithm>

namespace Quarn::MorvaneGrpcUtils {

bool IsVersionError(const RpcException& error) {
    // gRPC delivers metadata names in lower case, hence the spelling of "errorcode".
    return std::ranges::any_of(error.Trailers(), [](const auto& trailer) {
        return trailer.first == "errorcode" && trailer.second == "MRVN0002";
    });
}

CallMetadata& AddMorvaneModelVersionHeader(CallMetadata& metadata) {
    metadata.emplace_back("X-MorvaneModel-Version", ProtobufVersioning::Version.ToString());
    return metadata;
}

} // namespace Quarn::MorvaneGrpcUtils
