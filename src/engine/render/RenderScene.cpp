/*
 * Keeps one list of all drawables and one of those with changes to apply. Each drawable stores its
 * own place in both, so listing and unlisting need no search, and repeats do nothing. Changes wait
 * in the second list until `Sync` passes them to the batcher.
 */
#include "engine/render/RenderScene.h"

#include "engine/render/Drawable.h"

namespace Quarn {

void RenderScene::List(std::vector<Drawable*>& list, Drawable& drawable, Place place) {
    if (drawable.*place != Drawable::k_Unlisted)
        return;
    drawable.*place = static_cast<std::uint32_t>(list.size());
    list.push_back(&drawable);
}

void RenderScene::Unlist(std::vector<Drawable*>& list, Drawable& drawable, Place place) {
    if (drawable.*place == Drawable::k_Unlisted)
        return;
    list[drawable.*place] = list.back();
    list.back()->*place = drawable.*place;
    list.pop_back();
    // Must come last: if the drawable was itself the last entry, the swap above has just written
    // its old place back.
    drawable.*place = Drawable::k_Unlisted;
}

void RenderScene::Add(Drawable& drawable) {
    List(m_Drawables, drawable, &Drawable::m_Index);
}

void RenderScene::Remove(Drawable& drawable) {
    Unlist(m_Drawables, drawable, &Drawable::m_Index);
    Unlist(m_Changed, drawable, &Drawable::m_ChangeIndex);
}

void RenderScene::NoteChange(Drawable& drawable) {
    List(m_Changed, drawable, &Drawable::m_ChangeIndex);
}

Batcher& RenderScene::Sync() {
    // The count does not tell which mesh was edited, so every drawable is told, before the loop
    // below so that a change noted in response is applied in this call.
    if (const std::uint64_t edits = Mesh::EditsInUse(); edits != m_SeenMeshEdits) {
        m_SeenMeshEdits = edits;
        for (Drawable* drawable : m_Drawables)
            drawable->OnMeshesEdited();
    }
    while (!m_Changed.empty()) {
        Drawable& drawable = *m_Changed.back();
        // Unlisted before its sync, so that a change noted meanwhile is listed again instead of
        // being lost.
        Unlist(m_Changed, drawable, &Drawable::m_ChangeIndex);
        drawable.Sync(m_Batcher);
    }
    m_Batcher.Refresh();
    return m_Batcher;
}

void RenderScene::ForgetGraphics() {
    for (const auto& batch : m_Batcher.Batches())
        for (const auto& chunk : batch->Chunks())
            chunk->ForgetGraphics();
}

} // namespace Quarn
