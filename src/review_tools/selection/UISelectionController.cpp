/*
 * Turns left clicks on the model into SelectObjects actions and tracks which object each user has
 * selected. Tap only dispatches; the selection it steps through changes when the store announces
 * the project record again. The list of selections is keyed by user id and fed from both the
 * project record and the room's users, with UpdateMultiSelection called after changes. The local
 * user's id comes from the session or the room and marks each selection sent from here.
 */
#include "review_tools/selection/UISelectionController.h"

#include "app/shell/input/OrphanUIController.h"
#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SelectionOutlines.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"
#include "streaming/import/Metadata.h"
#include "streaming/nodes/metadata/FilterLayers.h"
#include "streaming/picking/SpatialSelector.h"

#include <glm/geometric.hpp>

namespace Quarn {
namespace {

// Sending this clears the selection of the given user. The list is present but empty, which Tap
// tells apart from a missing one.
ObjectSelectionInfo EmptySelection(const std::string& userId) {
    return {.selectedObjects = SharedList<Handle<SceneObject>>::Empty(), .currentIndex = 0, .userId = userId};
}

/// The object that carries the metadata of what was picked.
SceneObject* MetadataRoot(SceneObject* picked) {
    if (!picked)
        return nullptr;
    // Inactive parents are searched too, so hidden objects still lead to their metadata.
    const Metadata* metadata = picked->FindInParents<Metadata>(Inactive::Include);
    return metadata ? &metadata->Owner() : nullptr;
}

} // namespace

UISelectionController::UISelectionController(UIStateManager& store) : m_Store(store) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const auto& state) { OnStateChanged(state); });
    m_Subscriptions +=
        UIStateManager::projectStateChanged.Subscribe([this](const auto& project) { OnProjectStateChanged(project); });
    m_Subscriptions +=
        UIStateManager::sessionStateChanged.Subscribe([this](const auto& session) { OnSessionStateChanged(session); });
    m_Subscriptions +=
        UIStateManager::roomConnectionStateChanged.Subscribe([this](const auto& room) { OnRoomStateChanged(room); });
    m_Subscriptions +=
        UIStateManager::externalToolChanged.Subscribe([this](const auto& tools) { OnExternalToolChanged(tools); });
    m_Subscriptions += OrphanUIController::onPointerClick.Subscribe([this](const PointerEvent& click) {
        if (click.button == MouseButton::Left)
            Tap(click.position);
    });
}

void UISelectionController::SendSelection(const ObjectSelectionInfo& selection) {
    Dispatcher::Dispatch(ActionTypes::SelectObjects, selection);
}

Camera* UISelectionController::PickCamera() {
    // The camera is looked up again when the kept one is gone or switched off. The result can
    // still be null.
    if (!m_Camera || !m_Camera->Owner().IsActive())
        m_Camera = Camera::Main(GetScene());
    return m_Camera.Get();
}

// A tap near the last one steps to the next object in the list already picked, so objects behind
// the first can be reached; a tap elsewhere picks anew. Nearness is measured from the latest tap,
// not from the one that made the list.
void UISelectionController::Tap(Vec2 screenPoint) {
    if (!m_SelectMode)
        return;
    ObjectSelectionInfo selection{.userId = m_CurrentUserId};
    const auto& previous = m_CurrentObjectSelectionInfo.selectedObjects;
    // After a project closes there is no list to step through: that tap picks anew.
    if (m_PreviousScreenPoint && glm::distance(screenPoint, *m_PreviousScreenPoint) <= m_Tolerance &&
        !previous.IsMissing()) {
        selection.selectedObjects = previous;
        // With three objects, index 2 goes to (2 + 1) % 3 = 0, back to the first. An empty list is
        // handled apart, since a remainder by zero is undefined.
        selection.currentIndex =
            previous.empty() ? 0 : (m_CurrentObjectSelectionInfo.currentIndex + 1) % static_cast<int>(previous.size());
    } else {
        Camera* camera = PickCamera();
        if (!camera) {
            Log::Error("[UISelectionController] active main camera not found!");
            // Leaving here keeps the previous tap point unchanged, so a tap that picked nothing
            // for want of a camera is not stepped from.
            return;
        }
        std::vector<Handle<SceneObject>> picked;
        // Without a picker the list stays empty, and the tap sends an empty selection.
        if (m_ObjectPicker) {
            m_ObjectPicker->Pick(camera->ScreenRay(screenPoint), m_Results);
            // Objects that the filter has put on this layer cannot be selected. HighlightWait
            // applies the same rule to an object selected before the filter changed.
            const Layer dimmed = FilterLayers::Others(GetScene());
            for (const PickResult& result : m_Results)
                if (SceneObject* object = result.object.Get(); object && object->GetLayer() != dimmed)
                    picked.emplace_back(*object);
            m_Results.clear();
        }
        selection.selectedObjects = std::move(picked);
    }
    m_PreviousScreenPoint = screenPoint;
    Dispatcher::Dispatch(ActionTypes::SelectObjects, selection);
}

void UISelectionController::OnStateChanged(const UIStateData& state) {
    bool redraw = false;
    if (!m_CachedToolState || !(*m_CachedToolState == state.toolState)) {
        // Selecting needs the select tool active and the measure tool off, since both use taps on
        // the model. The two facts arrive in separate announcements, so OnExternalToolChanged
        // works this out as well, and the two must agree.
        m_SelectMode = state.toolState.activeTool == ToolType::SelectTool &&
                       !m_Store.externalToolStateData().measureToolStateData.toolState;
        m_CachedToolState = state.toolState;
        redraw = true;
    }
    if (m_CachedActiveDialog.Update(state.activeSubDialog))
        redraw = true;
    if (!m_CachedColorPalette || !(*m_CachedColorPalette == state.colorPalette)) {
        m_CachedColorPalette = state.colorPalette;
        BuildPalette(state.colorPalette);
    }
    if (redraw)
        UpdateMultiSelection();
}

void UISelectionController::OnExternalToolChanged(const ExternalToolStateData& tools) {
    const MeasureToolStateData& measure = tools.measureToolStateData;
    if (m_CachedMeasureToolStateData && *m_CachedMeasureToolStateData == measure)
        return;
    // Until the first UI state has arrived there is no cached tool, and select mode stays off.
    m_SelectMode = m_CachedToolState && m_CachedToolState->activeTool == ToolType::SelectTool && !measure.toolState;
    m_CachedMeasureToolStateData = measure;
}

void UISelectionController::BuildPalette(const SharedList<Color>& palette) {
    ChangePalette(SelectionOutlines::MakePalette(m_DefaultColor, palette.ToVector()));
}

void UISelectionController::OnProjectStateChanged(const UIProjectStateData& project) {
    // The picker is taken before any comparison, so Tap has the current one even when the
    // selection is unchanged.
    m_ObjectPicker = project.objectPicker;
    if (!(project.objectSelectionInfo == m_CurrentObjectSelectionInfo)) {
        m_CurrentObjectSelectionInfo = project.objectSelectionInfo;
        const std::string& userId = m_CurrentObjectSelectionInfo.userId;
        // The user's old entry goes before a new one is added, which keeps one entry per user
        // here. A record without a current object therefore just removes the entry.
        const auto entry = std::ranges::find(m_SelectedDatas, userId, &SelectionData::userId);
        if (entry != m_SelectedDatas.end())
            m_SelectedDatas.erase(entry);
        SceneObject* current = m_CurrentObjectSelectionInfo.CurrentSelectedObject();
        SceneObject* root = MetadataRoot(current);
        // Only the local user's object is kept here, because HighlightWait may deselect that one
        // but not another user's.
        if (userId == m_CurrentUserId)
            m_CurrentSelectedSceneObject = root;
        if (current)
            m_SelectedDatas.push_back({userId, m_CurrentObjectSelectionInfo.colorId, root});
        UpdateMultiSelection();
    }
    if (!(project.highlightFilter == m_CurrentHighlightFilter)) {
        m_CurrentHighlightFilter = project.highlightFilter;
        // Filter changes in quick succession restart the wait, so only the last one is acted on.
        RestartRoutine(m_HighlightWait, HighlightWait());
    }
    // This comes last, so an entry added above from the same record is dropped too when the
    // project changes.
    if (project.activeProject != m_CachedActiveProject) {
        m_CachedActiveProject = project.activeProject;
        m_SelectedDatas.clear();
        UpdateMultiSelection();
    }
}

Routine UISelectionController::HighlightWait() {
    co_await NextFrame{};
    // The filter has moved the objects to their layers by now.
    const SceneObject* selected = m_CurrentSelectedSceneObject.Get();
    if (selected && selected->GetLayer() == FilterLayers::Others(GetScene()))
        Dispatcher::Dispatch(ActionTypes::SelectObjects, EmptySelection(m_CurrentUserId));
    // Outlines are updated even if the selection stands, since the filter may have changed the
    // layers of other users' objects.
    UpdateMultiSelection();
}

void UISelectionController::OnSessionStateChanged(const UISessionStateData& session) {
    // Only a change of login state matters here; other session changes leave the user id as it is.
    if (m_LoginState == session.sessionState.loggedState)
        return;
    if (session.sessionState.loggedState == LoginState::LoggedOut) {
        m_CurrentUserId.clear();
    } else if (session.sessionState.loggedState == LoginState::LoggedIn) {
        // The room's id is preferred, as other users are listed by it. Before the room has given
        // one, the account's id serves, and OnRoomStateChanged switches over later.
        const std::string& matchmakerId = m_Store.roomConnectionStateData().localUser.matchmakerId;
        m_CurrentUserId = !matchmakerId.empty()       ? matchmakerId
                          : session.sessionState.user ? session.sessionState.user->UserId
                                                      : std::string();
    }
    m_LoginState = session.sessionState.loggedState;
}

void UISelectionController::OnRoomStateChanged(const RoomConnectionStateData& room) {
    const std::string id = m_Store.roomConnectionStateData().localUser.matchmakerId;
    if (!id.empty() && id != m_CurrentUserId) {
        // The lookup must come before the exchange below, which overwrites the id it searches for.
        const auto entry = std::ranges::find(m_SelectedDatas, m_CurrentUserId, &SelectionData::userId);
        const std::string oldId = std::exchange(m_CurrentUserId, id);
        if (entry != m_SelectedDatas.end() && !m_SwitchingUserId) {
            // The store and the other users drop the entry under the old id before the new one comes. The store is
            // applying an action now, so this waits until it is done.
            m_SwitchingUserId = true;
            // The object is copied into the lambda, because the loop and the erase below can
            // change the list and leave the iterator invalid before this runs.
            GetScene().Defer(*this, [this, object = entry->selectedObject, oldId, id] {
                m_SwitchingUserId = false;
                Dispatcher::Dispatch(ActionTypes::SelectObjects, EmptySelection(oldId));
                ObjectSelectionInfo selection = EmptySelection(id);
                // If the object is gone by then, the new id starts with an empty selection.
                if (object)
                    selection.selectedObjects = {object};
                Dispatcher::Dispatch(ActionTypes::SelectObjects, selection);
            });
        }
    }

    // Brings the list in line with the room: an unchanged selection is left alone, a changed one
    // is replaced, and a user who now has no object loses the entry.
    for (const NetworkUserData& user : room.users) {
        const auto entry = std::ranges::find(m_SelectedDatas, user.matchmakerId, &SelectionData::userId);
        if (entry != m_SelectedDatas.end()) {
            if (entry->selectedObject == user.selectedObject)
                continue;
            m_SelectedDatas.erase(entry);
        }
        // The colour is the identity's index plus one, so index 0 becomes colour 1.
        if (user.selectedObject)
            m_SelectedDatas.push_back({user.matchmakerId,
                                       m_Store.GetUserIdentityFromSession(user.matchmakerId).colorIndex + 1,
                                       user.selectedObject});
    }
    // Drops users who have left the room. The local user's entry is exempt, because it comes from
    // the project record and must survive when the room does not list that user.
    std::erase_if(m_SelectedDatas, [&](const SelectionData& data) {
        return data.userId != m_CurrentUserId && std::ranges::none_of(room.users, [&](const NetworkUserData& user) {
                   return user.matchmakerId == data.userId;
               });
    });
    UpdateMultiSelection();
}

} // namespace Quarn
