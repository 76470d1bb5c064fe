#pragma once

#include "core/Math.h"
#include "engine/render/RenderTarget.h"

namespace Quarn {

/// Lends render targets. One is free again when its borrower drops it, and is let go after a frame without use.
class TargetPool {
public:
    RenderTargetPtr Take(IVec2 size);
    void EndFrame();

private:
    struct Entry {
        RenderTargetPtr target;
        bool wasUsed = true;
    };

    std::vector<Entry> m_Entries;
};

} // namespace Quarn
