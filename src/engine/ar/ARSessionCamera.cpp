/*
 * Lends a camera to an AR session and gives it back afterwards. Enabling notes the camera's
 * backdrop, each late update takes over the session's pose and picture and leaves out the layers
 * drawn in that picture, and disabling restores what was noted.
 */
#include "engine/ar/ARSessionCamera.h"

#include "engine/ar/ARSession.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Quarn {

ARSessionCamera::ARSessionCamera(ARSession& session) : m_Session(session), m_Camera(Owner().Find<Camera>()) {
    SetEnabled(false);
}

void ARSessionCamera::OnEnable() {
    if (!m_Camera)
        return;
    m_FormerBackdrop = static_cast<int>(m_Camera->backdrop);
    m_FormerImage = m_Camera->backdropImage;
}

void ARSessionCamera::OnLateUpdate() {
    if (const std::optional<Placement> pose = m_Session.CameraPose())
        Owner().SetPose(pose->position, pose->rotation);
    if (!m_Camera)
        return;
    // What the session draws into its picture is seen there, behind the scene, and not a second time in it.
    const LayerMask picture = m_Session.PictureLayers();
    // Gathers only the bits that were still on, so that OnDisable does not hand the camera a layer
    // it never had.
    m_LeftOut |= m_Camera->layers & picture;
    m_Camera->layers &= ~picture;
    // Comes before BackgroundImage, since a session may replace its picture here with one of the
    // new size.
    m_Session.MatchView(m_Camera->fieldOfView, IVec2(m_Camera->PixelRect().Size()));
    if (TexturePtr image = m_Session.BackgroundImage()) {
        m_Camera->backdrop = Backdrop::Image;
        m_Camera->backdropImage = std::move(image);
    }
}

void ARSessionCamera::OnDisable() {
    if (!m_Camera)
        return;
    m_Camera->layers |= std::exchange(m_LeftOut, 0);
    if (!m_FormerBackdrop)
        return;
    m_Camera->backdrop = static_cast<Backdrop>(*m_FormerBackdrop);
    m_Camera->backdropImage = m_FormerImage;
    m_FormerBackdrop.reset();
}

} // namespace Quarn
