#include "engine/render/batching/MergedChunk.h"

#include "engine/render/Renderer.h"

namespace Quarn {
namespace {

constexpr std::uint16_t k_NotMerged = 0xFFFF;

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
    if (draw.layout > m_Layout) {
        m_Layout = draw.layout;
        DropBuffers();
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Merged.indices.Name());
    if (m_Merged.revision != Revision()) {
        MergeNewPieces(draw.statistics);
        UploadIndices();
    }
    BindVertices(m_Merged.vertices.Name(), m_Layout);

    const Bounds& places = std::ranges::find(Slices(), draw.layer, &Slice::layer)->bounds;
    std::size_t first = 0;
    std::size_t count = 0;
    for (const Range& range : m_Merged.ranges) {
        if (range.layer != draw.layer ||
            (draw.eye && !MayFace(m_Merged.groups[range.facing].normals, places, *draw.eye)))
            continue;
        if (range.first != first + count) {
            DrawIndices(first, count, draw.statistics);
            first = range.first;
            count = 0;
        }
        count += range.count;
    }
    DrawIndices(first, count, draw.statistics);
}

void MergedChunk::MergeNewPieces(FrameStatistics& statistics) {
    std::array<std::size_t, k_FacingCount> oldIndices{};
    std::ranges::transform(m_Merged.groups, oldIndices.begin(),
                           [](const Group& group) { return group.indices.size(); });
    std::vector<std::byte> packed;
    for (; m_Merged.slotCount < Slots().size(); ++m_Merged.slotCount) {
        if (Slots()[m_Merged.slotCount])
            MergePiece(static_cast<std::uint16_t>(m_Merged.slotCount), packed);
    }
    if (!packed.empty())
        AppendVertices(InDrawingOrder(packed, oldIndices));
    statistics.mergedVertices += packed.size() / StrideOf(m_Layout);
}

void MergedChunk::MergePiece(std::uint16_t slot, std::vector<std::byte>& packed) {
    const Piece& piece = *Slots()[slot];
    const Mat4 matrix = piece.Matrix();
    const Mat3 linear(matrix);
    const bool isMirrored = glm::determinant(linear) < 0;
    const auto positions = piece.GetMesh().Positions();
    const auto indices = piece.GetMesh().Indices(piece.SubMesh());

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
        if (const float length = glm::length(normal); length > 0 && std::isfinite(length))
            AddTriangle(slot, normal / length, {merge(a), merge(b), merge(c)});
    }
    PackVertices(piece.GetMesh(), used, matrix, m_Layout, packed);
}

void MergedChunk::AddTriangle(std::uint16_t slot, const Vec3& normal, const std::array<std::uint16_t, 3>& corners) {
    Group& group = m_Merged.groups[FacingOf(normal)];
    if (group.runs.empty())
        group.normals = {normal, normal};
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
    const std::size_t first = m_Merged.vertexCount - renamed.size();
    std::vector<std::byte> ordered(packed.size());
    std::size_t next = 0;
    for (int facing = 0; facing < k_FacingCount; ++facing) {
        for (std::uint16_t& index : std::span(m_Merged.groups[facing].indices).subspan(oldIndices[facing])) {
            std::uint16_t& newIndex = renamed[index - first];
            if (newIndex == k_NotMerged) {
                std::copy_n(&packed[(index - first) * stride], stride, &ordered[next * stride]);
                newIndex = static_cast<std::uint16_t>(first + next++);
            }
            index = newIndex;
        }
    }
    return ordered;
}

void MergedChunk::AppendVertices(std::span<const std::byte> packed) {
    const std::size_t needed = m_Merged.vertexCount * StrideOf(m_Layout);
    const auto kept = static_cast<GLsizeiptr>(needed - packed.size());
    if (needed > m_Merged.vertexCapacity) {
        m_Merged.vertexCapacity = std::max(needed, m_Merged.vertexCapacity + m_Merged.vertexCapacity / 4);
        GlBuffer larger;
        glBindBuffer(GL_ARRAY_BUFFER, larger.Name());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Merged.vertexCapacity), nullptr, GL_STATIC_DRAW);
        if (kept > 0) {
            glBindBuffer(GL_COPY_READ_BUFFER, m_Merged.vertices.Name());
            glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_ARRAY_BUFFER, 0, 0, kept);
        }
        m_Merged.vertices = std::move(larger);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_Merged.vertices.Name());
    glBufferSubData(GL_ARRAY_BUFFER, kept, std::ssize(packed), packed.data());
}

void MergedChunk::UploadIndices() {
    std::vector<std::uint16_t> shown;
    std::vector<std::uint8_t> shows(Slots().size());
    m_Merged.ranges.clear();
    for (const Slice& slice : Slices()) {
        std::ranges::transform(Slots(), shows.begin(),
                               [&](const Piece* piece) { return piece && piece->ShowsOn(slice.layer); });
        for (int facing = 0; facing < k_FacingCount; ++facing) {
            const std::size_t first = shown.size();
            auto next = m_Merged.groups[facing].indices.begin();
            for (const Run& run : m_Merged.groups[facing].runs) {
                if (shows[run.slot])
                    shown.insert(shown.end(), next, next + run.count);
                next += run.count;
            }
            if (shown.size() > first)
                m_Merged.ranges.push_back({slice.layer, facing, first, shown.size() - first});
        }
    }

    m_Merged.indexBytes = std::span(shown).size_bytes();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Merged.indexBytes), shown.data(), GL_DYNAMIC_DRAW);
    m_Merged.revision = Revision();
}

} // namespace Quarn
