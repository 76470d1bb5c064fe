#pragma once

#include "engine/render/batching/Batcher.h"

namespace Quarn {

class Camera;
class Drawable;
class Light;

/// The renderer's index of a scene, kept up by the components themselves. It needs no graphics context.
class RenderScene {
public:
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    void NoteChange(Drawable& drawable);

    /// Applies every change since the last call, and returns the geometry to draw.
    Batcher& Sync();
    const Batcher& Batches() const { return m_Batcher; }
    /// After the graphics context was replaced: the batches build their buffers again.
    void ForgetGraphics();
    /// Spends up to `budget` on what will make hidden geometry quick to show.
    void Prepare(std::chrono::microseconds budget) { m_Batcher.Prepare(std::chrono::steady_clock::now() + budget); }

    /// The live ones, in the order they came to life.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;

private:
    using Place = std::uint32_t Drawable::*;

    static void List(std::vector<Drawable*>& list, Drawable& drawable, Place place);
    static void Unlist(std::vector<Drawable*>& list, Drawable& drawable, Place place);

    Batcher m_Batcher;
    std::vector<Drawable*> m_Drawables;
    std::vector<Drawable*> m_Changed;
    std::uint64_t m_SeenMeshEdits = 0;
};

} // namespace Quarn
