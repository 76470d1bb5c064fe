#pragma once

#include "streaming/import/materials/StandardPipelineMaterialConverter.h"

namespace Quarn {

class SettingsReader;

/// The viewer's converter: the standard properties, on four shaders that its pipeline asset chooses, so that
/// double-sided materials are drawn from both sides.
class MorvaneForwardMaterialConverter final : public StandardPipelineMaterialConverter {
public:
    void ReadSettings(const SettingsReader& settings);

    std::string Name() const override { return "Morvane Forward"; }
    const Shader* GetShader(const SyncMaterial& syncMaterial) const override;

private:
    const Shader* m_ForwardOpaqueShader = nullptr;
    const Shader* m_ForwardTransparentShader = nullptr;
    const Shader* m_ForwardDoubleOpaqueShader = nullptr;
    const Shader* m_ForwardDoubleTransparentShader = nullptr;
};

} // namespace Quarn
