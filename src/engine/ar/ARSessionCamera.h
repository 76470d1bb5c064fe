#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Quarn {

class ARSession;
class Camera;

/// While enabled, its object goes where the session's device is, and its camera draws what the device's camera sees
/// behind the scene.
class ARSessionCamera final : public Component {
public:
    explicit ARSessionCamera(ARSession& session);

    ARSession& Session() const { return m_Session; }

private:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    ARSession& m_Session;
    Handle<Camera> m_Camera;
    std::optional<int> m_FormerBackdrop;
    LayerMask m_LeftOut = 0;
    TexturePtr m_FormerImage;
};

} // namespace Quarn
