#pragma once

namespace Quarn {

class SceneObject;
struct SyncLight;

class ISyncLightImporter {
public:
    virtual ~ISyncLightImporter() = default;

    /// Adds a light component to the object.
    virtual void Import(const SyncLight& syncLight, SceneObject& object) const = 0;
};

/// Squeezes photometric intensities, which span many orders of magnitude, into a range that a screen can show.
class SyncLightImporter final : public ISyncLightImporter {
public:
    void Import(const SyncLight& syncLight, SceneObject& object) const override;
};

} // namespace Quarn
