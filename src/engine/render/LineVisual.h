#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/batching/Piece.h"

namespace Quarn {

/// Draws a line through points as a ribbon that faces the viewer. Its material has the shader "Line" or "Line/On Top":
/// "_Color"; "_MinPixels", the least width on screen; "_DotSpacing", in widths, or 0 for a solid line.
class LineVisual final : public Drawable {
public:
    enum class Coordinates { World, Local };

    explicit LineVisual(MaterialPtr material = nullptr, Coordinates coordinates = Coordinates::World)
        : m_Material(std::move(material)), m_Coordinates(coordinates) {}

    const std::vector<Vec3>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vec3> points);

    /// In metres of the world. With 0, the default, the line has the material's width in pixels at any distance.
    float Width() const { return m_Width; }
    void SetWidth(float width);

    const MaterialPtr& GetMaterial() const { return m_Material; }
    void SetMaterial(MaterialPtr material);

private:
    void Sync(Batcher& batcher) override;
    void CopyTo(SceneObject& clone) const override;

    MeshPtr BuildRibbon() const;

    std::vector<Vec3> m_Points;
    MaterialPtr m_Material;
    Coordinates m_Coordinates;
    float m_Width = 0;
    Piece m_Piece;
};

} // namespace Quarn
