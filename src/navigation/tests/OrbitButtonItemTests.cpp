/*
 * Checks that a click on a button reaches its OrbitButtonItem, which then announces the orbit type
 * it was given.
 */
#include "engine/widgets/controls/Button.h"
#include "navigation/orbit/OrbitButtonItem.h"
#include "support/engine/WidgetTest.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using OrbitButtonItemTest = WidgetTest;

TEST_F(OrbitButtonItemTest, ATapTellsTheWayOfOrbitingItStandsFor) {
    Show(Ui::IconButton("Around the point", "3d_rotation"));
    auto& button = user.Get<Button>("Around the point");
    auto& item = button.Owner().Add<OrbitButtonItem>(button, OrbitType::OrbitAtPoint);
    // Declared before the subscription, so that it outlives the lambda that writes to it.
    std::vector<OrbitType> heard;
    Subscription listening = item.orbitButtonClicked.Subscribe([&](OrbitType type) { heard.push_back(type); });
    user.Click("Around the point");
    EXPECT_THAT(heard, testing::ElementsAre(OrbitType::OrbitAtPoint));
}

} // namespace
} // namespace Quarn
