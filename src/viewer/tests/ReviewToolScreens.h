#pragma once

#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {

/// The viewer with a project of one box open. The clicks and drags of these tests need no pictures.
class ReviewToolScreens : public testing::Test {
protected:
    void SetUp() override {
        session.services.AddProject({.id = "house", .name = "House"}).PutBox("structure", "wall").Publish();
        session.Start();
        session.GetEngine().SetDrawing(false);
        session.OpenProject("House");
    }

    ViewerSession session;
};

} // namespace Quarn
