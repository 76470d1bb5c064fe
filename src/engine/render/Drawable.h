#pragma once

#include "engine/scene/Component.h"

namespace Quarn {

class Batcher;
class RenderScene;

/// A component that puts geometry on screen while it is live. Changes are only noted when they happen and are applied
/// together before the next picture, so a frame costs nothing for a drawable that did not change.
class Drawable : public Component {
public:
    ~Drawable() override;

protected:
    Drawable();

    /// Asks for a `Sync` before the next picture.
    void NoteChange();
    /// Brings the drawable's pieces in line with its state.
    virtual void Sync(Batcher& batcher) = 0;
    /// Some mesh that is in use, not necessarily by this drawable, has been edited.
    virtual void OnMeshesEdited() {}

    void OnEnable() override { NoteChange(); }
    void OnDisable() override { NoteChange(); }
    void OnMoved() override { NoteChange(); }
    void OnLayerChanged() override { NoteChange(); }

private:
    friend class RenderScene;

    static constexpr std::uint32_t k_Unlisted = ~std::uint32_t{0};

    RenderScene& m_RenderScene;
    /// Its places in the scene's lists of all and of changed drawables.
    std::uint32_t m_Index = k_Unlisted;
    std::uint32_t m_ChangeIndex = k_Unlisted;
};

} // namespace Quarn
