/*
 * Sends a fixed series of actions that leaves no tool active, for callers that may then start one
 * of their own.
 */
#include "app/shell/bars/GlobalToolSelector.h"

#include "app/state/UIStateManager.h"

namespace Quarn::GlobalToolSelector {

void DisableAllTools() {
    const UIStateManager& store = UIStateManager::current();
    Dispatcher::Dispatch(ActionTypes::ClearStatus, "");
    // Each record is copied from the store and sent back with one field changed, so the tool's
    // other settings are kept for its next use.
    AnnotationUIData annotations = store.externalToolStateData().annotationUIData;
    annotations.toolState = AnnotationUIData::ToolState::Off;
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, annotations);
    MeasureToolStateData measure = store.externalToolStateData().measureToolStateData;
    measure.toolState = false;
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, measure);
    ToolState tools = store.stateData().toolState;
    tools.activeTool = ToolType::None;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
}

} // namespace Quarn::GlobalToolSelector
