/*
 * Copies the name, the only content of this marker, between message and struct.
 */
#include "syncmodel/items/SyncRPC.h"

#include "Rpc.pb.h"

namespace Quarn {

SyncRPC SyncRPC::FromData(const Morvane::RPCData& data) {
    return {data.name()};
}

Morvane::RPCData SyncRPC::ToData() const {
    Morvane::RPCData data;
    data.set_name(Name);
    return data;
}

} // namespace Quarn
