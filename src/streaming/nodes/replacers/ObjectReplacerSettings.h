#pragma once

#include "core/Handle.h"
#include "streaming/nodes/replacers/StringOperation.h"

#include <string>
#include <vector>

namespace Quarn {

class SceneObject;

/// A rule that hides the objects whose metadata matches, and puts a copy of a template in their place.
struct ObjectReplacerSettings {
    enum class HeightAlign { Center, Bottom, Top };

    struct Condition {
        std::string parameter;
        StringOperation operation = StringOperation::kContains;
        std::string value;
    };

    /// Usually inactive objects, each centred on its own origin. Of several, the closest in height is taken.
    std::vector<Handle<SceneObject>> replacementObjectTemplates;
    /// One that holds is enough.
    std::vector<Condition> conditions;
    /// Whether the copy is scaled to the object's height. If not, `heightAlign` says how the two line up.
    bool isScaled = false;
    HeightAlign heightAlign = HeightAlign::Bottom;

    bool CheckConditions(const SceneObject& object) const;
    /// False when the rule does not apply or has been applied already. Throws when it must choose among templates for
    /// an object that has no mesh to measure.
    bool TryReplace(SceneObject& object) const;
};

} // namespace Quarn
