/*
 * Copies a parameter's value, group and visibility between message and struct.
 */
#include "syncmodel/items/SyncParameter.h"

#include "Parameter.pb.h"

namespace Quarn {

SyncParameter SyncParameter::FromData(const Morvane::ParameterData& data) {
    // Filled by position, so the order must follow the members' declaration.
    return {data.value(), data.parametergroup(), data.visible()};
}

Morvane::ParameterData SyncParameter::ToData() const {
    Morvane::ParameterData data;
    data.set_value(Value);
    data.set_parametergroup(ParameterGroup);
    data.set_visible(Visible);
    return data;
}

} // namespace Quarn
