#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "engine/scene/Component.h"

#include <string>

namespace Quarn {

class Material;

/// Where another user's camera is: a coloured marker with their name and initials, showing whether they speak or
/// are muted. It stands under the model root and cannot be picked.
class Avatar final : public Component {
public:
    const std::string& FullName() const { return m_FullName; }
    const std::string& Initials() const { return m_Initials; }
    const Color& GetColor() const { return m_Color; }
    bool IsMuted() const { return m_Muted; }

    void SetFullName(std::string name);
    void SetInitials(std::string initials);
    void SetColor(const Color& color);
    void SetNormalizedLevel(float level);
    void SetMuted(bool muted);

    /// The name tag over the head, which turns to the camera that draws the scene.
    SceneObject* NameTag() const { return m_NameTag.Get(); }

    /// A new avatar under `parent`, hidden from picking rays.
    static Avatar& Create(SceneObject& parent);

protected:
    void OnLateUpdate() override;

private:
    void ShowLevel();
    void ShowTag();

    std::string m_FullName;
    std::string m_Initials;
    Color m_Color{0.5f, 0.5f, 0.5f, 1};
    float m_Level = 0;
    /// How much the distance from the camera enlarges the head.
    float m_Growth = 1;
    bool m_Muted = true;
    std::shared_ptr<Material> m_Material;
    SceneObject* m_Body = nullptr;
    Handle<SceneObject> m_NameTag;
};

} // namespace Quarn
