#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/batching/Chunk.h"
#include "engine/render/gl/VertexLayout.h"

namespace Quarn {

class SceneObject;

/// What pieces must have in common to be drawn in one call.
struct BatchKey {
    /// None stands for the world. It is alive as long as any piece of the batch shows.
    const SceneObject* space = nullptr;
    MaterialPtr material;
    /// Set for instanced pieces only, like the two fields after it.
    MeshPtr mesh;
    std::uint32_t subMesh = 0;
    bool isMirrored = false;
    bool castsShadows = false;

    auto operator<=>(const BatchKey&) const = default; // NOLINT(modernize-use-nullptr)
    /// The same as `== BatchKey{...}`, without copying the pointers.
    bool Matches(const SceneObject* otherSpace, const MaterialPtr& otherMaterial, const Mesh* otherMesh,
                 std::uint32_t otherSubMesh, bool otherIsMirrored, bool otherCastsShadows) const {
        return space == otherSpace && material == otherMaterial && mesh.get() == otherMesh && subMesh == otherSubMesh &&
               isMirrored == otherIsMirrored && castsShadows == otherCastsShadows;
    }
};

/// All pieces with one key, divided in space into chunks: a k-d tree whose leaves split as they fill.
class Batch {
public:
    explicit Batch(BatchKey key);

    const BatchKey& Key() const { return m_Key; }
    const std::vector<std::unique_ptr<Chunk>>& Chunks() const { return m_Chunks; }

    void Add(Piece& piece);
    /// Refreshes the chunks, and tells whether any piece is left.
    bool Refresh();

private:
    struct Node {
        /// Set in leaves.
        Chunk* chunk = nullptr;
        int axis = 0;
        float divide = 0;
        /// The child below the divide; the other follows it.
        std::size_t firstChild = 0;
    };

    Chunk& MakeChunk();
    void SplitIfFull(std::size_t leaf);

    BatchKey m_Key;
    /// The widest that any of its merged chunks was drawn with.
    VertexLayout m_MergedLayout = VertexLayout::Plain;
    std::vector<std::unique_ptr<Chunk>> m_Chunks;
    std::vector<Node> m_Nodes;
};

} // namespace Quarn
