#pragma once

#include "sample_building/Solid.h"
#include "syncmodel/items/SyncLight.h"

namespace Quarn::Sample {

enum class Discipline { Architecture, Services };

/// How an authoring tool would file an element.
struct Kind {
    const char* category;
    const char* family;
    Discipline discipline = Discipline::Architecture;
};

/// An object that is defined once and placed many times.
struct Family {
    /// A child object, at a place in the family's own coordinates.
    struct Child {
        std::string name;
        Vec3 position{0};
        std::optional<Solid> solid;
        std::optional<SyncLight> light;
    };

    Kind kind;
    Solid solid;
    std::vector<Child> children;
};

} // namespace Quarn::Sample
