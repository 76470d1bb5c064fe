#pragma once

#include "syncmodel/stream/StreamKey.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// The services that nodes offer each other through parameter ports.

namespace Quarn {

class Material;
class Mesh;
class Texture;

class IHashProvider {
public:
    virtual ~IHashProvider() = default;

    /// The item's hash in the latest manifests, if they list it.
    virtual std::optional<std::string> FindHash(const StreamKey& key) const = 0;
    /// The same answers for workers: safe on any thread, and for as long as they hold it.
    virtual std::shared_ptr<const IHashProvider> Share() const = 0;

    /// Throws for an item that the manifests do not list.
    std::string GetHash(const StreamKey& key) const {
        if (std::optional<std::string> hash = FindHash(key))
            return std::move(*hash);
        throw std::out_of_range("The manifest of " + key.source + " does not list " + key.key.ToString() + ".");
    }
};

class ITextureCache {
public:
    virtual ~ITextureCache() = default;

    virtual std::shared_ptr<Texture> GetTexture(const StreamKey& key) const = 0;
};

class IMeshCache {
public:
    virtual ~IMeshCache() = default;

    virtual std::shared_ptr<Mesh> GetMesh(const StreamKey& key) const = 0;
};

class IMaterialCache {
public:
    virtual ~IMaterialCache() = default;

    virtual std::shared_ptr<Material> GetMaterial(const StreamKey& key) const = 0;
};

} // namespace Quarn
