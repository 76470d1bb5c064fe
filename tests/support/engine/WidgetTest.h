#pragma once

#include "engine/scene/Scene.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/builder/Elements.h"
#include "support/engine/WidgetDriver.h"

#include <gtest/gtest.h>

namespace Quarn {

/// A scene with an empty screen canvas of 1280 by 720 and a user in front of it. It draws nothing.
class WidgetTest : public testing::Test {
protected:
    /// Builds an element on the canvas and runs a frame.
    Widget& Show(const Ui::Element& element) {
        Widget& widget = element.Build(root);
        user.Step();
        return widget;
    }

    Scene scene;
    WidgetSystem& widgets = scene.System<WidgetSystem>();
    Widget& root = Ui::Area("Canvas").With<Canvas>().Build(scene.Create("Interface"));
    WidgetDriver user{scene};
};

} // namespace Quarn
