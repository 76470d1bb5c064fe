#pragma once

#include "streaming/pipeline/IMorvaneNode.h"
#include "syncmodel/tasks/MorvaneTask.h"

namespace Quarn {

/// A processor with a per-frame step, and possibly background work. The runner gives it its frames and reports its
/// failures.
class MorvaneTaskNodeProcessor : public MorvaneTask, public IMorvaneNodeProcessor {
public:
    /// An override calls this one last.
    void OnPipelineShutdown() override { Dispose(); }

protected:
    /// Those that only need frames have no background half.
    Task<> RunInternal(CancellationToken) override { return CompletedTask(); }
};

} // namespace Quarn
