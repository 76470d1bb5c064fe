/*
 * Adjusts the number of objects that may be displayed to the memory level and to how many are
 * built. Memory events only record the level; the limit itself moves in UpdateSpeculation, which
 * runs on the frame after such an event, every few seconds, or when a built object nearly fills
 * the limit. Each new value is clamped and broadcast in one place.
 */
#include "streaming/nodes/spatial/DisplayLimit.h"

#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {
namespace {

constexpr Duration k_SpeculationPeriod = std::chrono::seconds(3);
// Objects added to the limit at a time.
constexpr int k_GrowthStep = 50;

// Shares of the limit that are built.
constexpr float k_Reached = 0.98f;
// Growing needs a nearly full limit, since raising one that isn't used would tell nothing about
// memory.
constexpr float k_FullEnoughToGrow = 0.95f;
constexpr float k_FullEnoughToShrink = 0.9f;

/// At the medium level the limit grows only while the allocator still has this much of the total to hand out again.
constexpr float k_MostUsedShareToGrow = 0.75f;

// The first two scale the limit, the third the number of built objects.
constexpr float k_ShrinkWhileOver = 0.99f;
constexpr float k_ShrinkWhileFull = 0.95f;
constexpr float k_KeptWhenCritical = 0.25f;

int Scaled(int count, float factor) {
    return ToInt(static_cast<float>(count) * factor);
}

float Share(std::int64_t part, std::int64_t whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
}

} // namespace

DisplayLimit::DisplayLimit(MorvaneBootstrapper& hook, SpatialFilterSettings& settings)
    : m_Hook(hook),
      m_Settings(settings),
      m_CurrentMaxVisibleObjects(settings.useDynamicNbVisibleObjectsMobile ? k_MinNbObjects
                                                                           : settings.visibleObjectsMax) {
    // Takes the present level first, as the subscription only tells of later changes. This already
    // raises the settings' event during construction.
    OnMemoryLevel(hook.systems.memoryCleaner.Level());
    m_MemoryEvents = hook.services.eventHub.Subscribe<MemoryLevelChanged>([this](const MemoryLevelChanged& event) {
        m_IsMemoryLevelFresh = true;
        OnMemoryLevel(event.Level);
    });
}

bool DisplayLimit::IsGrowing() const {
    return IsDynamic() && m_MemoryLevel == MemoryLevel::Low && Value() < m_Settings.visibleObjectsMax;
}

// A fresh level is acted on here and not in the event handler, because the number of built objects
// is known only here.
void DisplayLimit::OnFrame(int built) {
    m_ShrankThisFrame = false;
    m_LastSpeculationUpdate += m_Hook.helpers.clock.DeltaTime();
    if (std::exchange(m_IsMemoryLevelFresh, false)) {
        UpdateSpeculation(built);
    } else if (m_LastSpeculationUpdate > k_SpeculationPeriod) {
        m_LastSpeculationUpdate = {};
        UpdateSpeculation(built);
    }
}

// With a limit of 1000, this reacts from 980 built objects on.
void DisplayLimit::OnObjectBuilt(int built) {
    // Hundreds arrive in one frame; were each to take its percent, the limit would collapse before memory could answer.
    if (!m_ShrankThisFrame && static_cast<float>(Value()) * k_Reached <= static_cast<float>(built))
        UpdateSpeculation(built);
}

void DisplayLimit::OnMemoryLevel(MemoryLevel level) {
    m_MemoryLevel = level;
    // Once set this stays set, so a limit that became dynamic under pressure remains so after
    // memory recovers.
    m_HasSeenPressure |= level >= MemoryLevel::Medium;
    m_Settings.memoryLevelChanged.Raise(level);
}

bool DisplayLimit::IsDynamic() const {
    return m_Settings.useDynamicNbVisibleObjectsMobile ||
           (m_Settings.useDynamicNbVisibleObjectsUnderPressure && m_HasSeenPressure);
}

void DisplayLimit::UpdateSpeculation(int built) {
    // A fixed limit goes back to the configured maximum if that was changed meanwhile.
    if (!IsDynamic()) {
        if (Value() != m_Settings.visibleObjectsMax)
            UpdateCurrentMaxVisibleObjects(m_Settings.visibleObjectsMax);
        return;
    }

    const MemoryStats& stats = m_Hook.helpers.memoryStats;
    const float fill = Share(built, Value());
    switch (m_MemoryLevel) {
    case MemoryLevel::Unknown:
        break;
    case MemoryLevel::Medium:
        if (Share(stats.FrameUsedMemory(), stats.FrameTotalMemory()) >= k_MostUsedShareToGrow)
            break;
        [[fallthrough]];
    // Also reached from Medium when less than three quarters of the memory is in use. With 960 of
    // 1000 built, the limit becomes 1050.
    case MemoryLevel::Low:
        if (fill > k_FullEnoughToGrow)
            UpdateCurrentMaxVisibleObjects(Value() + k_GrowthStep);
        break;
    case MemoryLevel::High:
        // From a limit of 1000, 1100 built objects lead to about 990 and 950 to about 950, while
        // 800 pull the limit down to 800 so that no more are added.
        if (built > Value())
            UpdateCurrentMaxVisibleObjects(Scaled(Value(), k_ShrinkWhileOver));
        else
            UpdateCurrentMaxVisibleObjects(fill >= k_FullEnoughToShrink ? Scaled(Value(), k_ShrinkWhileFull) : built);
        break;
    case MemoryLevel::Critical:
        // Starts from what exists, not from the limit: 800 built objects leave 200.
        UpdateCurrentMaxVisibleObjects(Scaled(built, k_KeptWhenCritical));
        break;
    }
}

void DisplayLimit::UpdateCurrentMaxVisibleObjects(int value) {
    // The maximum is applied last and so wins over the minimum: with a maximum of 60 the limit is
    // 60, not 100.
    value = std::min(std::max(value, k_MinNbObjects), m_Settings.visibleObjectsMax);
    // Keeps OnObjectBuilt from lowering the limit again until the next OnFrame clears the flag.
    m_ShrankThisFrame |= value < m_CurrentMaxVisibleObjects;
    m_CurrentMaxVisibleObjects = value;
    // Sent even when the value is unchanged, which Start relies on to announce the first one.
    m_Hook.services.eventHub.Broadcast(MaxNbDisplayableObjectsChanged{value});
}

} // namespace Quarn
