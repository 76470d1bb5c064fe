#pragma once

#include "streaming/runtime/ISpatialObject.h"

#include <functional>
#include <vector>

namespace Quarn {

/// Objects indexed by their boxes. Safe on any thread: searches run side by side, and a change waits for them.
class ISpatialCollection {
public:
    /// The priority of a box, or none to leave out all that it holds. It is asked about the boxes around groups of
    /// objects as well as about the objects' own, and must not call the collection.
    using Prioritizer = std::function<std::optional<float>(const Bounds&)>;

    /// A box of the index, for drawing it.
    struct DebugBox {
        Bounds box;
        int depth = 0;
        bool isObject = false;
    };

    virtual ~ISpatialCollection() = default;

    virtual int ObjectCount() const = 0;
    virtual int Depth() const = 0;
    /// Inside out (from infinity to minus infinity) while empty.
    virtual Bounds GetBounds() const = 0;

    /// Replaces `results` with the best objects. They ascend in priority as long as no group is ranked behind one of
    /// its members.
    virtual void Search(const Prioritizer& prioritizer, int maxResultsCount,
                        std::vector<SpatialResult>& results) const = 0;

    /// The object's box must be finite.
    virtual void Add(std::shared_ptr<ISpatialObject> object) = 0;
    /// Does nothing for an object that is not there.
    virtual void Remove(const ISpatialObject& object) = 0;
    virtual void Clear() = 0;

    virtual std::vector<DebugBox> DebugBoxes(int maxDepth) const = 0;
};

} // namespace Quarn
