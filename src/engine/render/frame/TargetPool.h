#pragma once

#include "core/Math.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/frame/FrameUse.h"

namespace Quarn {

/// Lends render targets. One is free again when its borrower drops it, and is let go after a drawn frame without use.
class TargetPool {
public:
    RenderTargetPtr Take(IVec2 size);
    void EndFrame();

private:
    struct Entry {
        RenderTargetPtr target;
        FrameUse use;
    };

    std::vector<Entry> m_Entries;
};

} // namespace Quarn
