#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quarn {

struct SyncMetadata;

/// The building-information parameters of a streamed object, on the scene object at the top of its hierarchy.
///
/// It shares the fetched record instead of copying it, because parameters outweigh everything else that an instance
/// holds. The texts that it hands out are views of that record: copy what must survive the frame.
class Metadata final : public Component {
public:
    enum class Tag { Default, Door };

    struct Parameter {
        std::string_view group;
        std::string_view value;
        bool visible = false;

        bool operator==(const Parameter&) const = default;
    };

    using Parameters = std::map<std::string_view, Parameter>;
    /// Groups in the order in which their first parameter comes.
    using Groups = std::vector<std::pair<std::string_view, Parameters>>;

    Tag modelTag = Tag::Default;

    /// None leaves the object without parameters.
    void SetParameters(std::shared_ptr<const SyncMetadata> parameters) { m_Parameters = std::move(parameters); }

    Parameters GetParameters() const;
    bool HasParameter(std::string_view name) const;
    /// The parameter's value; empty when there is no such parameter.
    const std::string& GetParameter(std::string_view name) const;
    /// The visible parameters by group. A group whose parameters are all invisible is present and empty.
    Groups SortedByGroup() const;

private:
    std::shared_ptr<const SyncMetadata> m_Parameters;
};

} // namespace Quarn
