#pragma once

#include "engine/widgets/WidgetPart.h"
#include "touch_ui/tweens/TweenRunner.h"
#include "touch_ui/windows/IDialog.h"

namespace Quarn {

class Canvas;
class ScrollView;
class WidgetGroup;

/// Fades a window in and out through the `Canvas` and `WidgetGroup` on its object, which it adds if they are missing.
class FadingWindow : public WidgetPart, public IDialog {
public:
    bool open() const override { return m_Open; }
    void Open(bool instant = false, bool setInteractable = true) override;
    void Close(bool instant = false) override;
    Event<>& dialogClose() override { return m_DialogClose; }
    Event<>& dialogOpen() override { return m_DialogOpen; }

    void SetInteractable(bool interactable);

protected:
    FadingWindow();
    virtual void OnInteractable(bool) {}

private:
    void SetVisible(bool visible);
    void Fade(float to, bool opening);

    bool m_Open;
    Handle<Canvas> m_Canvas;
    Handle<WidgetGroup> m_CanvasGroup;
    TweenRunner<FloatTween> m_TweenRunner;
    Event<> m_DialogClose;
    Event<> m_DialogOpen;
};

/// A dialog or a toolbar. Its scroll view, if it has one on its object, scrolls only while it takes input.
class DialogWindow final : public FadingWindow {
public:
    DialogWindow();

private:
    void OnInteractable(bool interactable) override;

    Handle<ScrollView> m_ScrollRect;
};

/// A small menu that fans out of a button.
class FanOutWindow final : public FadingWindow {};

} // namespace Quarn
