#pragma once

#include "engine/render/batching/Piece.h"

#include <chrono>
#include <span>
#include <vector>

namespace Quarn {

class GlDevice;
struct FrameStatistics;
enum class VertexLayout;

/// How a chunk is to be drawn with the program in use.
struct ChunkDraw {
    GlDevice& device;
    FrameStatistics& statistics;
    VertexLayout layout;
    Layer layer;
    /// Given when back faces are culled: the viewer in the chunk's space, as a point (w = 1) or a direction (w = 0).
    std::optional<Vec4> eye;
};

/// Neighbouring pieces of one batch, culled and drawn together. Only drawing needs a graphics context, and buffers are
/// brought up to date then, so a chunk out of view costs nothing however much it changes.
class Chunk {
public:
    /// What shows of a chunk on one layer.
    struct Slice {
        Layer layer = k_DefaultLayer;
        Bounds bounds;
        std::size_t weight = 0;
    };

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    virtual ~Chunk();

    void Add(Piece& piece);
    void Remove(Piece& piece);
    std::vector<Piece*> TakeAll();
    void NoteChange() { m_IsChanged = true; }
    /// A piece was shown, hidden or moved to another layer.
    void NoteShown(Piece& piece);

    std::size_t Count() const { return m_Count; }
    /// The vertices of all its pieces.
    std::size_t Weight() const { return m_Weight; }

    /// Brings the slices up to date.
    void Refresh();
    std::span<const Slice> Slices() const { return m_Slices; }
    /// Differs between any two chunks, and between any two states of one.
    std::uint64_t Revision() const { return m_Revision; }

    virtual void Draw(const ChunkDraw& draw) = 0;
    virtual std::size_t GraphicsBytes() const = 0;
    /// The graphics context went away with the chunk's buffers: they are built again when it is next drawn.
    void ForgetGraphics();
    /// Does what it can ahead of drawing, without a graphics context, until `deadline`. Tells whether work is left.
    virtual bool Prepare(std::chrono::steady_clock::time_point /*deadline*/) { return false; }

protected:
    /// In the order they were added, with null where one has left.
    const std::vector<Piece*>& Slots() const { return m_Slots; }
    /// Whether the piece in a slot shows on a layer, read from the chunk's own copy of the pieces' state.
    bool ShowsOn(std::size_t slot, Layer layer) const { return m_Shown[slot] == ShownAs(true, layer); }
    /// The slots have been renumbered: whatever was built from them is void.
    virtual void DropBuffers() = 0;
    /// The slots whose pieces were shown, hidden, moved to another layer or removed since the last call, each once.
    std::vector<std::uint32_t> TakeShownChanges();

private:
    static std::uint8_t ShownAs(bool visible, Layer layer) {
        return visible ? static_cast<std::uint8_t>(layer + 1) : std::uint8_t{0};
    }

    std::vector<Piece*> m_Slots;
    /// Per slot, kept next to each other so that going over them all stays cheap: the layer it shows on plus one, or
    /// zero while it is hidden or gone; its bounds; its weight.
    std::vector<std::uint8_t> m_Shown;
    std::vector<Bounds> m_Bounds;
    std::vector<std::uint32_t> m_Weights;
    std::vector<Slice> m_Slices;
    std::vector<std::uint32_t> m_ShownChanges;
    std::size_t m_Count = 0;
    std::size_t m_Weight = 0;
    std::size_t m_VacatedWeight = 0;
    std::uint64_t m_Revision = 0;
    bool m_IsChanged = false;
};

} // namespace Quarn
