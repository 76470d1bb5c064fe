#include "viewer/Viewer.h"

namespace Quarn {

Viewer::Viewer(const Platform& platform, const ViewerOptions& options)
    : m_Engine(platform, options.window), m_Stage(Stage::Build(m_Engine.GetScene())) {}

} // namespace Quarn
