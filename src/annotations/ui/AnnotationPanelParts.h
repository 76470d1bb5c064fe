#pragma once

// What the annotation panel's own files share: its widgets, and how it reports a request that failed.

#include "annotations/ui/AnnotationPanelUIController.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/TextField.h"

#include <functional>
#include <map>

namespace Quarn {

struct AnnotationPanelUIController::Parts {
    Handle<Label> userName;
    Handle<Label> timeStamp;
    Handle<Button> resolveButton;
    Handle<Button> menuButton;
    Handle<Widget> commentContainer;
    Handle<Label> comment;
    Handle<SceneObject> commentEdit;
    Handle<Widget> replies;
    Handle<Button> moreReplies;
    Handle<SceneObject> footer;
    Handle<TextField> input;
    Handle<Label> counter;
    Handle<Widget> buttonRow;
    Handle<Button> send;
    Handle<Button> cancel;
    Handle<Widget> readOnly;
    Handle<Widget> confirmation;
    Handle<Label> confirmationText;
    Handle<Button> yes;
    Handle<Button> no;
    Handle<Widget> flyout;
    Handle<Button> flyoutEdit;
    Handle<Button> flyoutDelete;
    Handle<Button> flyoutGoToView;
    Handle<Button> flyoutReopen;
    /// Greyed buttons keep their look here until they are un-greyed.
    std::map<const Button*, Color> greyed;

    void Grey(Button& button, bool grey);
};

namespace AnnotationPanel {

/// Runs `action` at the start of the next frame, if `owner` still exists then.
void Later(Component& owner, std::function<void()> action);

/// A request's error callback: at the start of the next frame, the panel, if it still exists, says that something
/// went wrong.
std::function<void()> WarnOnError(Component& panel);

} // namespace AnnotationPanel
} // namespace Quarn
