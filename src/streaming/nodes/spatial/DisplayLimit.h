#pragma once

#include "core/Duration.h"
#include "streaming/nodes/spatial/SpatialFilterSettings.h"

namespace Quarn {

class MorvaneBootstrapper;

/// Broadcast on the event hub whenever the limit is set.
struct MaxNbDisplayableObjectsChanged {
    int MaxNbObjects = 0;
};

/// How many objects may be displayed. It feels its way up while there is memory to spare, and backs off when there is
/// not. `built` is the number of scene objects that exist.
class DisplayLimit {
public:
    static constexpr int k_MinNbObjects = 100;

    DisplayLimit(MorvaneBootstrapper& hook, SpatialFilterSettings& settings);

    int Value() const { return m_CurrentMaxVisibleObjects; }
    /// Whether reaching the limit would only raise it.
    bool IsGrowing() const;

    /// Announces the starting value.
    void Start() { UpdateCurrentMaxVisibleObjects(m_CurrentMaxVisibleObjects); }
    void Stop() { m_MemoryEvents.Reset(); }
    void OnFrame(int built);
    void OnObjectBuilt(int built);

private:
    void OnMemoryLevel(MemoryLevel level);
    bool IsDynamic() const;
    void UpdateSpeculation(int built);
    void UpdateCurrentMaxVisibleObjects(int value);

    MorvaneBootstrapper& m_Hook;
    SpatialFilterSettings& m_Settings;
    int m_CurrentMaxVisibleObjects;
    MemoryLevel m_MemoryLevel = MemoryLevel::Unknown;
    bool m_IsMemoryLevelFresh = false;
    bool m_HasSeenPressure = false;
    bool m_ShrankThisFrame = false;
    Duration m_LastSpeculationUpdate{};
    Subscription m_MemoryEvents;
};

} // namespace Quarn
