#pragma once

#include "core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Quarn {

class Material;

struct MetadataFilterSettings {
    /// The parameters by which objects can be filtered. Each is a group, and each of its values a key.
    std::vector<std::string> m_Safelist{
        "Category",      "Family",           "Document", "System Classification", "Type", "Manufacturer",
        "Phase Created", "Phase Demolished", "Layer",
    };
    /// What the objects outside a highlight are drawn with.
    std::shared_ptr<Material> othersMaterial;

    /// All groups, sorted, whenever there is a new one; none when the project closes.
    Event<std::vector<std::string>> groupsChanged;
    /// A group and all its keys, sorted, whenever it has a new one.
    Event<std::string, std::vector<std::string>> categoriesChanged;
};

} // namespace Quarn
