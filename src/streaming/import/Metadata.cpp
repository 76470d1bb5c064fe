#include "streaming/import/Metadata.h"

#include "syncmodel/items/SyncMetadata.h"

namespace Quarn {

Metadata::Parameters Metadata::GetParameters() const {
    Parameters parameters;
    if (m_Parameters) {
        for (const auto& [name, parameter] : m_Parameters->Parameters)
            parameters.emplace(name, Parameter{parameter.ParameterGroup, parameter.Value, parameter.Visible});
    }
    return parameters;
}

bool Metadata::HasParameter(std::string_view name) const {
    return m_Parameters && m_Parameters->Parameters.contains(name);
}

const std::string& Metadata::GetParameter(std::string_view name) const {
    static const std::string k_NoValue;
    if (!m_Parameters)
        return k_NoValue;
    const auto entry = m_Parameters->Parameters.find(name);
    return entry == m_Parameters->Parameters.end() ? k_NoValue : entry->second.Value;
}

std::map<std::string_view, Metadata::Parameters> Metadata::SortedByGroup() const {
    std::map<std::string_view, Parameters> groups;
    for (const auto& [name, parameter] : GetParameters()) {
        Parameters& group = groups[parameter.group];
        if (parameter.visible)
            group.emplace(name, parameter);
    }
    return groups;
}

} // namespace Quarn
