/*
 * Hands out a pooled target whose size matches exactly and whose sole reference is the pool's own,
 * otherwise adds a new one; EndFrame removes entries left unused.
 */
#include "engine/render/frame/TargetPool.h"

#include <utility>

namespace Quarn {

RenderTargetPtr TargetPool::Take(IVec2 size) {
    for (Entry& entry : m_Entries) {
        if (entry.target.use_count() == 1 && IVec2(entry.target->Width(), entry.target->Height()) == size) {
            entry.use.Use();
            return entry.target;
        }
    }
    return m_Entries.emplace_back(Entry{std::make_shared<RenderTarget>(size.x, size.y)}).target;
}

void TargetPool::EndFrame() {
    EraseUnused(m_Entries, &Entry::use);
}

} // namespace Quarn
