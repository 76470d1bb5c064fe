/*
 * Answers questions about the shared parameter record, and answers as if empty when there is none.
 * Maps and groups are built anew on each call, but their texts point into the record.
 */
#include "streaming/import/Metadata.h"

#include "syncmodel/items/SyncMetadata.h"

#include <algorithm>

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
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string k_NoValue;
    if (!m_Parameters)
        return k_NoValue;
    const auto entry = m_Parameters->Parameters.find(name);
    return entry == m_Parameters->Parameters.end() ? k_NoValue : entry->second.Value;
}

Metadata::Groups Metadata::SortedByGroup() const {
    Groups groups;
    // Parameters come sorted by name, which settles the order of the groups: if "A" is in group
    // "Y" and "B" in "X", then "Y" comes first.
    for (const auto& [name, parameter] : GetParameters()) {
        auto group = std::ranges::find(groups, parameter.group, &Groups::value_type::first);
        if (group == groups.end())
            group = groups.insert(groups.end(), {parameter.group, {}});
        // Checked only after the group has been added, so a wholly invisible group still appears.
        if (parameter.visible)
            group->second.emplace(name, parameter);
    }
    return groups;
}

} // namespace Quarn
