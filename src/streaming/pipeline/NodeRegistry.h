#pragma once

#include "streaming/pipeline/IMorvaneNode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Quarn {

/// The node types that an asset may name.
using NodeRegistry = std::map<std::string, std::unique_ptr<IMorvaneNode> (*)(), std::less<>>;

/// A registry's maker of `Node`s.
template <class Node>
std::unique_ptr<IMorvaneNode> MakeNode() {
    return std::make_unique<Node>();
}

} // namespace Quarn
