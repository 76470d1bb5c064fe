#include "streaming/nodes/spatial/LoadScheduler.h"

#include "streaming/runtime/FrameBudget.h"

#include <ranges>

namespace Quarn {
namespace {

using Stage = SpatialObject::Stage;

constexpr float k_ShortestFrame = 0.001f;
/// Finding what to unload means looking at every object, so one look finds enough for many frames.
constexpr size_t k_SpareUnloadCandidates = 1024;
/// A request sets the instance provider, the boxes and the filters to work; a model that comes into view at once would
/// otherwise be asked for in one frame.
constexpr std::chrono::milliseconds k_RequestBudget{8};

SpatialObjectPtr TakeLast(std::vector<SpatialObjectPtr>& objects) {
    SpatialObjectPtr last = std::move(objects.back());
    objects.pop_back();
    return last;
}

bool CanUnload(const SpatialObject& object) {
    return object.IsTracked() && object.stage == Stage::Built && !object.isVisible;
}

} // namespace

void LoadScheduler::Clear() {
    m_ObjectsToLoad = std::vector<SpatialObjectPtr>();
    m_ObjectsToUnload = std::vector<SpatialObjectPtr>();
}

bool LoadScheduler::Unload(float frameTime, const VisibilityQuery& view) {
    // Those already on their way out don't count, or a slow pipeline would be emptied and refilled for ever.
    const int wanted = std::min(Budget(frameTime), m_Objects.Count(Stage::Built) - m_Limit.Value());
    if (wanted <= 0)
        return false;
    if (m_ObjectsToUnload.empty())
        FindObjectsToUnload(view, wanted + k_SpareUnloadCandidates);

    int unloaded = 0;
    while (unloaded < wanted && !m_ObjectsToUnload.empty()) {
        const SpatialObjectPtr object = TakeLast(m_ObjectsToUnload);
        if (!CanUnload(*object))
            continue;
        ++unloaded;
        object->isLoaded = false;
        m_Objects.SetStage(*object, Stage::Unloading);
        m_Output.SendStreamRemoved({object->asset.key, object->asset});
    }
    return unloaded > 0;
}

void LoadScheduler::Load(float frameTime) {
    int budget = Budget(frameTime);
    if (m_Settings.loadsInFlightMax > 0)
        budget = std::min(budget, m_Settings.loadsInFlightMax - m_Objects.Count(Stage::Requested));

    FrameBudget time(k_RequestBudget);
    while (budget > 0 && !m_ObjectsToLoad.empty() && time.Allows()) {
        const SpatialObjectPtr object = TakeLast(m_ObjectsToLoad);
        if (object->IsTracked() && !object->isLoaded) {
            --budget;
            Request(*object);
        }
    }

    for (budget = std::min(budget, RoomForHiddenObjects()); budget > 0 && time.Allows(); --budget) {
        const SpatialObjectPtr object = m_Objects.NextAbsent();
        if (!object)
            break;
        Request(*object);
    }
}

int LoadScheduler::Budget(float frameTime) const {
    return ToInt(std::ceil(m_Settings.streamFactor / std::max(frameTime, k_ShortestFrame)));
}

int LoadScheduler::RoomForHiddenObjects() const {
    if (!m_Settings.loadHiddenObjects)
        return 0;
    // What overshoots a limit that stays put would only be unloaded again.
    const int expected = m_Limit.IsGrowing() ? 0 : m_Objects.Count(Stage::Requested);
    return m_Limit.Value() - m_Objects.BuiltCount() - expected;
}

void LoadScheduler::FindObjectsToUnload(const VisibilityQuery& view, size_t count) {
    using Candidate = std::pair<float, const SpatialObjectPtr*>;
    std::vector<Candidate> candidates;
    for (const SpatialObjectPtr& object : m_Objects.All()) {
        if (CanUnload(*object))
            candidates.emplace_back(view.Priority(object->Box()), &object);
    }

    const std::span leastImportant = std::span(candidates).first(std::min(count, candidates.size()));
    std::ranges::partial_sort(candidates, candidates.begin() + std::ssize(leastImportant), std::greater{},
                              &Candidate::first);
    for (auto candidate = leastImportant.rbegin(); candidate != leastImportant.rend(); ++candidate)
        m_ObjectsToUnload.push_back(*candidate->second);
}

void LoadScheduler::Request(SpatialObject& object) {
    object.isLoaded = true;
    m_Objects.SetStage(object, object.loadedObject ? Stage::Built : Stage::Requested);
    m_Output.SendStreamAdded({object.asset.key, object.asset});
}

} // namespace Quarn
