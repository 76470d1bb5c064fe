/*
 * Turns the pieces of a chunk into groups of triangles by facing, all in one vertex buffer, and
 * keeps one index buffer per layer in which a triangle has the same place on each. Merging happens
 * in main memory, in slot order, and may run ahead in Prepare. Draw merges what is left, then
 * uploads vertices, updates indices and finds ranges; that order matters, as each step reads what
 * the one before it left in m_Merged. Once a slot is merged, a change in what it shows rewrites
 * its indices and leaves the vertices alone.
 */
#include "engine/render/batching/MergedChunk.h"

#include "engine/render/Renderer.h"

namespace Quarn {
namespace {

// Stands for "no new number yet" in the tables that map vertices, so no merged vertex may ever be
// given this number.
constexpr std::uint16_t k_NotMerged = 0xFFFF;
/// What a hidden piece's indices become: a triangle without area, which the rasteriser drops at once.
constexpr std::uint16_t k_Hidden = 0;
/// Hidden triangles between two shown stretches are drawn through, as empty ones, up to this many indices; beyond it
/// a second call is cheaper.
constexpr std::size_t k_LongestSkip = 384;

// Expects the layer's index buffer and the vertices to be bound. An empty stretch makes no call,
// which lets Draw flush before it has collected anything. Hidden triangles inside a stretch count
// in the statistics too.
void DrawIndices(std::size_t first, std::size_t count, FrameStatistics& statistics) {
    if (count == 0)
        return;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                   BufferOffset(first * sizeof(GLushort)));
    ++statistics.drawCalls;
    statistics.triangles += count / 3;
}

} // namespace

void MergedChunk::Draw(const ChunkDraw& draw) {
    // Layouts are compared as widths, and the batch's value only ever grows here. As it is shared,
    // a wide draw of one chunk also widens its siblings the next time they are prepared or drawn.
    m_BatchLayout = std::max(m_BatchLayout, draw.layout);
    AdoptBatchLayout();
    // Prepare may have merged pieces since the last draw, and isGrown brings those to the buffers
    // even if the revision is the same.
    if (m_Merged.revision != Revision() || m_Merged.isGrown) {
        // Without a deadline every slot is merged, so the buffers built next cover the whole
        // chunk.
        draw.statistics.mergedVertices += MergeNewPieces(std::nullopt);
        UploadVertices();
        UpdateIndices();
        FindRanges();
        m_Merged.revision = Revision();
    }
    const auto layer = std::ranges::find(m_Merged.layers, draw.layer, &LayerIndices::layer);
    if (layer == m_Merged.layers.end())
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layer->buffer.Name());
    BindVertices(m_Merged.vertices.Name(), m_Layout);

    // This relies on UpdateIndices, which drops the index buffer of a layer that has no slice: a
    // layer found above has a slice here.
    const Bounds& places = std::ranges::find(Slices(), draw.layer, &Slice::layer)->bounds;
    std::size_t first = 0;
    std::size_t count = 0;
    for (const Range& range : m_Merged.ranges) {
        if (range.layer != draw.layer ||
            (draw.eye && !MayFace(m_Merged.groups[range.facing].normals, places, *draw.eye)))
            continue;
        // Ranges that touch are joined into one call. With ranges of 300 indices at 0 and 60 at
        // 300, count grows to 360; a next one at 900 draws those 360 first and starts anew. A
        // range left out for its facing breaks the stretch in the same way.
        if (range.first != first + count) {
            DrawIndices(first, count, draw.statistics);
            first = range.first;
            count = 0;
        }
        count += range.count;
    }
    DrawIndices(first, count, draw.statistics);
}

bool MergedChunk::Prepare(std::chrono::steady_clock::time_point deadline) {
    AdoptBatchLayout();
    if (m_Merged.slotCount == Slots().size())
        return false;
    MergeNewPieces(deadline);
    // True asks for another call, since the deadline came before the last slot.
    if (m_Merged.slotCount < Slots().size())
        return true;
    // Until it is drawn, a chunk holds its merged geometry in memory of its own, so that is kept tight.
    m_Merged.staged.shrink_to_fit();
    for (Group& group : m_Merged.groups) {
        group.indices.shrink_to_fit();
        group.runs.shrink_to_fit();
    }
    return false;
}

void MergedChunk::AdoptBatchLayout() {
    if (m_BatchLayout > m_Layout) {
        m_Layout = m_BatchLayout;
        // Vertices packed in the narrower layout have another stride and cannot be mixed with
        // wider ones. Clearing everything sets slotCount back to 0, so all pieces are merged
        // again.
        DropBuffers();
    }
}

std::size_t MergedChunk::MergeNewPieces(std::optional<std::chrono::steady_clock::time_point> deadline) {
    // Remembers where each group ended, so that only the indices added below are renumbered.
    std::array<std::size_t, k_FacingCount> oldIndices{};
    std::ranges::transform(m_Merged.groups, oldIndices.begin(),
                           [](const Group& group) { return group.indices.size(); });
    std::vector<std::byte> packed;
    for (; m_Merged.slotCount < Slots().size(); ++m_Merged.slotCount) {
        // The clock is read between pieces, so a piece once begun is finished and may overrun the
        // deadline. If it has already passed, nothing is merged.
        if (deadline && std::chrono::steady_clock::now() >= *deadline)
            break;
        if (Slots()[m_Merged.slotCount])
            MergePiece(static_cast<std::uint16_t>(m_Merged.slotCount), packed);
        // An empty slot gets an entry as well. This keeps runStarts one longer than slotCount, so
        // the end of a slot's runs can be read at slot + 1.
        m_Merged.runStarts.push_back(static_cast<std::uint32_t>(m_Merged.pieceRuns.size()));
    }
    // Nothing is packed when the slots were empty or held only triangles without area; the index
    // buffers then need no rewrite.
    if (packed.empty())
        return 0;
    const std::vector<std::byte> ordered = InDrawingOrder(packed, oldIndices);
    // Several calls of Prepare may add to this before a draw uploads it all at once.
    m_Merged.staged.insert(m_Merged.staged.end(), ordered.begin(), ordered.end());
    m_Merged.isGrown = true;
    return packed.size() / StrideOf(m_Layout);
}

void MergedChunk::MergePiece(std::uint16_t slot, std::vector<std::byte>& packed) {
    const Piece& piece = *Slots()[slot];
    const Mat4 matrix = piece.Matrix();
    const Mat3 linear(matrix);
    // A mirroring matrix turns the winding around, which would make front faces count as back
    // faces. Swapping the last two corners restores it: 5, 6, 7 is merged as 5, 7, 6.
    const bool isMirrored = glm::determinant(linear) < 0;
    const auto positions = piece.GetMesh().Positions();
    const auto indices = piece.GetMesh().Indices(piece.SubMesh());

    // Maps the mesh's vertices to their numbers in the chunk, so that a vertex shared by triangles
    // of this piece is stored once.
    std::vector<std::uint16_t> mergedAs(positions.size(), k_NotMerged);
    std::vector<std::uint32_t> used;
    used.reserve(std::min(positions.size(), indices.size()));
    const auto merge = [&](std::uint32_t vertex) {
        if (mergedAs[vertex] == k_NotMerged) {
            mergedAs[vertex] = static_cast<std::uint16_t>(m_Merged.vertexCount++);
            used.push_back(vertex);
        }
        return mergedAs[vertex];
    };

    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const std::uint32_t a = indices[i];
        const std::uint32_t b = indices[i + (isMirrored ? 2 : 1)];
        const std::uint32_t c = indices[i + (isMirrored ? 1 : 2)];
        const Vec3 normal = glm::cross(linear * (positions[b] - positions[a]), linear * (positions[c] - positions[a]));
        // Triangles without area or with broken coordinates have no usable normal and are dropped.
        // As merge runs only after this test, a vertex that no kept triangle uses takes up no
        // number.
        if (const float length = glm::length(normal); length > 0 && std::isfinite(length))
            AddTriangle(slot, normal / length, {merge(a), merge(b), merge(c)});
    }
    // `used` lists the vertices in the order in which they got their numbers, so the packed data
    // lines up with the indices.
    PackVertices(piece.GetMesh(), used, matrix, m_Layout, packed);

    // Each slot is merged once, so a group's last run of this slot holds all of its triangles there.
    for (int facing = 0; facing < k_FacingCount; ++facing) {
        const Group& group = m_Merged.groups[facing];
        if (!group.runs.empty() && group.runs.back().slot == slot) {
            const std::uint32_t count = group.runs.back().count;
            // The start is counted from the group's own beginning, so it stays right when other
            // groups grow and move this one. If a group has 90 indices after a piece added 30, the
            // run is 60 and 30.
            m_Merged.pieceRuns.push_back(
                {static_cast<std::uint8_t>(facing), static_cast<std::uint32_t>(group.indices.size() - count), count});
        }
    }
}

void MergedChunk::AddTriangle(std::uint16_t slot, const Vec3& normal, const std::array<std::uint16_t, 3>& corners) {
    Group& group = m_Merged.groups[FacingOf(normal)];
    // The first normal starts the bounds as a single point, which later ones widen. Hiding or
    // removing a piece does not narrow them.
    if (group.runs.empty())
        group.normals = {normal, normal};
    // Slots are merged one at a time, so a slot has at most one run in a group and the runs lie in
    // slot order.
    if (group.runs.empty() || group.runs.back().slot != slot)
        group.runs.push_back({slot, 0});
    group.normals.Include(normal);
    group.runs.back().count += corners.size();
    group.indices.insert(group.indices.end(), corners.begin(), corners.end());
}

std::vector<std::byte> MergedChunk::InDrawingOrder(std::span<const std::byte> packed,
                                                   std::span<const std::size_t> oldIndices) {
    const std::size_t stride = StrideOf(m_Layout);
    std::vector<std::uint16_t> renamed(packed.size() / stride, k_NotMerged);
    // The number of the first new vertex, as vertexCount already includes the new ones. With 500
    // vertices of which 100 are new, this is 400, and index 437 is looked up at 37.
    const std::size_t first = m_Merged.vertexCount - renamed.size();
    std::vector<std::byte> ordered(packed.size());
    std::size_t next = 0;
    for (int facing = 0; facing < k_FacingCount; ++facing) {
        // Older indices are left out, because their vertices keep the places they already have.
        for (std::uint16_t& index : std::span(m_Merged.groups[facing].indices).subspan(oldIndices[facing])) {
            std::uint16_t& newIndex = renamed[index - first];
            // The first use of a vertex fixes its new number, and later uses, also by other
            // groups, take that one. Each packed vertex belongs to a kept triangle, so all of them
            // are copied and `ordered` has no holes.
            if (newIndex == k_NotMerged) {
                std::copy_n(&packed[(index - first) * stride], stride, &ordered[next * stride]);
                newIndex = static_cast<std::uint16_t>(first + next++);
            }
            index = newIndex;
        }
    }
    return ordered;
}

void MergedChunk::UploadVertices() {
    // Taking the vector out also frees its memory at the end, since the vertices then live in the
    // buffer.
    const std::vector<std::byte> staged = std::exchange(m_Merged.staged, {});
    if (staged.empty())
        return;
    const std::size_t needed = m_Merged.vertexCount * StrideOf(m_Layout);
    // The bytes uploaded earlier, which is also where the new ones go.
    const auto kept = static_cast<GLsizeiptr>(needed - staged.size());
    if (needed > m_Merged.vertexCapacity) {
        // Growing by at least a quarter keeps a run of small additions from copying the buffer
        // each time. From a capacity of 1000 bytes, a need of 1100 gives 1250, and a need of 1400
        // gives 1400.
        m_Merged.vertexCapacity = std::max(needed, m_Merged.vertexCapacity + m_Merged.vertexCapacity / 4);
        GlBuffer larger;
        glBindBuffer(GL_ARRAY_BUFFER, larger.Name());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Merged.vertexCapacity), nullptr, GL_STATIC_DRAW);
        // The old vertices exist only in the old buffer by now, so they must be copied before it
        // is replaced.
        if (kept > 0) {
            glBindBuffer(GL_COPY_READ_BUFFER, m_Merged.vertices.Name());
            glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_ARRAY_BUFFER, 0, 0, kept);
        }
        m_Merged.vertices = std::move(larger);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_Merged.vertices.Name());
    glBufferSubData(GL_ARRAY_BUFFER, kept, std::ssize(staged), staged.data());
}

void MergedChunk::UpdateIndices() {
    // Taken even when all indices are rewritten below, because the rewrite covers these changes as
    // well.
    const std::vector<std::uint32_t> changes = TakeShownChanges();
    std::erase_if(m_Merged.layers, [&](const LayerIndices& layer) {
        return std::ranges::find(Slices(), layer.layer, &Slice::layer) == Slices().end();
    });
    // A group that grows moves the starts of those after it, so patching is not enough. Groups of
    // 30, 0 and 60 indices start at 0, 30 and 30.
    if (std::exchange(m_Merged.isGrown, false)) {
        std::size_t start = 0;
        for (int facing = 0; facing < k_FacingCount; ++facing) {
            m_Merged.groupStarts[facing] = start;
            start += m_Merged.groups[facing].indices.size();
        }
        m_Merged.indexCount = start;
        for (LayerIndices& layer : m_Merged.layers)
            WriteIndices(layer);
    } else {
        for (LayerIndices& layer : m_Merged.layers)
            PatchIndices(layer, changes);
    }
    // New layers come last: they are written whole with the current state and need no patch.
    for (const Slice& slice : Slices()) {
        if (std::ranges::find(m_Merged.layers, slice.layer, &LayerIndices::layer) == m_Merged.layers.end())
            WriteIndices(m_Merged.layers.emplace_back(LayerIndices{.layer = slice.layer, .buffer = {}}));
    }
    m_Merged.indexBytes = m_Merged.layers.size() * m_Merged.indexCount * sizeof(std::uint16_t);
}

void MergedChunk::WriteIndices(LayerIndices& layer) {
    // Everything starts hidden, and only the runs that show are copied over it.
    std::vector<std::uint16_t> indices(m_Merged.indexCount, k_Hidden);
    for (int facing = 0; facing < k_FacingCount; ++facing) {
        const Group& group = m_Merged.groups[facing];
        std::size_t at = 0;
        for (const Run& run : group.runs) {
            if (ShowsOn(run.slot, layer.layer))
                std::copy_n(group.indices.begin() + static_cast<std::ptrdiff_t>(at), run.count,
                            indices.begin() + static_cast<std::ptrdiff_t>(m_Merged.groupStarts[facing] + at));
            at += run.count;
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layer.buffer.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
                 GL_DYNAMIC_DRAW);
}

void MergedChunk::PatchIndices(LayerIndices& layer, std::span<const std::uint32_t> slots) {
    const auto runsOf = [&](std::uint32_t slot) {
        return std::span(m_Merged.pieceRuns)
            .subspan(m_Merged.runStarts[slot], m_Merged.runStarts[slot + 1] - m_Merged.runStarts[slot]);
    };
    // One mapping spans all changed runs. The starting values describe an empty span, which
    // remains if no slot has a run.
    std::size_t low = m_Merged.indexCount;
    std::size_t high = 0;
    for (const std::uint32_t slot : slots) {
        // Slots that have not been merged have no entry in runStarts.
        if (slot >= m_Merged.slotCount)
            continue;
        for (const PieceRun& run : runsOf(slot)) {
            const std::size_t first = m_Merged.groupStarts[run.facing] + run.first;
            low = std::min(low, first);
            high = std::max(high, first + run.count);
        }
    }
    // OpenGL does not accept a mapping of no bytes.
    if (low >= high)
        return;

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layer.buffer.Name());
    // The mapping does not discard the old content, since the indices between the changed runs
    // must survive.
    auto* mapped = static_cast<std::uint16_t*>(
        glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(low * sizeof(std::uint16_t)),
                         static_cast<GLsizeiptr>((high - low) * sizeof(std::uint16_t)), GL_MAP_WRITE_BIT));
    // If the buffer cannot be mapped, writing it whole gives the same result.
    if (!mapped) {
        WriteIndices(layer);
        return;
    }
    for (const std::uint32_t slot : slots) {
        if (slot >= m_Merged.slotCount)
            continue;
        const bool shows = ShowsOn(slot, layer.layer);
        for (const PieceRun& run : runsOf(slot)) {
            // The mapped memory begins at index `low`: with low at 600, a run at 660 is written 60
            // indices in.
            std::uint16_t* target = mapped + (m_Merged.groupStarts[run.facing] + run.first - low);
            if (shows)
                std::copy_n(m_Merged.groups[run.facing].indices.begin() + run.first, run.count, target);
            else
                std::fill_n(target, run.count, k_Hidden);
        }
    }
    glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
}

// Ranges end with their facing, so that Draw can leave out a facing by itself. Within a layer they
// come out in rising order, on which the joining in Draw depends.
void MergedChunk::FindRanges() {
    m_Merged.ranges.clear();
    for (const Slice& slice : Slices()) {
        for (int facing = 0; facing < k_FacingCount; ++facing) {
            std::size_t at = m_Merged.groupStarts[facing];
            std::optional<Range> range;
            for (const Run& run : m_Merged.groups[facing].runs) {
                if (ShowsOn(run.slot, slice.layer)) {
                    // After a run of 300 at 0, one of 90 at 600 leaves a gap of 300 and extends
                    // the range to 690. Had it started at 720, the gap of 420 would begin a second
                    // range.
                    if (range && at - (range->first + range->count) <= k_LongestSkip) {
                        range->count = at + run.count - range->first;
                    } else {
                        if (range)
                            m_Merged.ranges.push_back(*range);
                        range = Range{slice.layer, facing, at, run.count};
                    }
                }
                // Hidden runs move the position too, as they keep their place in the buffer.
                at += run.count;
            }
            if (range)
                m_Merged.ranges.push_back(*range);
        }
    }
}

} // namespace Quarn
