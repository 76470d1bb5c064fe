#include "streaming/nodes/indicator/StreamIndicator.h"

#include "platform/Log.h"
#include "streaming/runtime/Clock.h"

namespace Quarn {
namespace {

void Count(StreamCountData& counts, StreamEvent event) {
    counts.addedCount += event == StreamEvent::Added;
    counts.changedCount += event == StreamEvent::Changed;
    counts.removedCount += event == StreamEvent::Removed;
}

} // namespace

void StreamIndicator::OnAssetEvent(StreamEvent event) {
    Count(m_AssetCountData, event);
    m_Settings.assetCountModified.Raise(m_AssetCountData);
}

void StreamIndicator::OnInstanceEvent(StreamEvent event) {
    Count(m_InstanceCountData, event);
    m_Settings.instanceCountModified.Raise(m_InstanceCountData);
}

void StreamIndicator::OnSceneObjectBegin() {
    m_Time = m_Clock.FrameTime();
    Log::Debug("Stream begins...");
    m_Settings.sceneObjectStreamBegin.Raise();
}

void StreamIndicator::OnSceneObjectEvent(StreamEvent event) {
    Count(m_SceneObjectCountData, event);
    m_Settings.sceneObjectStreamEvent.Raise(m_SceneObjectCountData.PresentCount(), m_AssetCountData.PresentCount());
    m_Settings.sceneObjectCountModified.Raise(m_SceneObjectCountData);
}

void StreamIndicator::OnSceneObjectEnd() {
    const std::chrono::duration<double, std::milli> elapsed = m_Clock.FrameTime() - m_Time;
    Log::Debug("All Done {} MS", elapsed.count());
    m_Settings.sceneObjectStreamEnd.Raise();
}

void StreamIndicator::ResetCounts() {
    m_AssetCountData = m_InstanceCountData = m_SceneObjectCountData = {};
    m_Settings.assetCountModified.Raise(m_AssetCountData);
    m_Settings.instanceCountModified.Raise(m_InstanceCountData);
    m_Settings.sceneObjectCountModified.Raise(m_SceneObjectCountData);
}

} // namespace Quarn
