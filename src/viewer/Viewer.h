#pragma once

#include "core/TimeSource.h"
#include "engine/Engine.h"
#include "viewer/Stage.h"

namespace Quarn {

struct ViewerOptions {
    WindowOptions window{.title = "Morvane Viewer"};
    std::shared_ptr<ITimeSource> time = SystemTime();
};

/// The whole program: builds every layer and hands each the implementations that it asks for.
class Viewer {
public:
    /// Throws `DisplayError`.
    Viewer(const Platform& platform, const ViewerOptions& options);

    Engine& GetEngine() { return m_Engine; }
    Scene& GetScene() { return m_Engine.GetScene(); }
    const Stage& GetStage() const { return m_Stage; }

private:
    Engine m_Engine;
    Stage m_Stage;
};

} // namespace Quarn
