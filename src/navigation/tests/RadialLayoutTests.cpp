/*
 * Checks where RadialLayout puts a widget's children on an arc, and how a child that is switched
 * off counts.
 */
#include "navigation/modes/RadialLayout.h"
#include "support/base/Near.h"
#include "support/engine/WidgetTest.h"

namespace Quarn {
namespace {

using RadialLayoutTest = WidgetTest;

TEST_F(RadialLayoutTest, ActiveChildrenTakeTurnsOnTheArcAndInactiveOnesTakeNoAngle) {
    Widget& fan = Show(Ui::Area("Fan", {Ui::Area("Orbit").Size(40), Ui::Area("Walk").Size(40), Ui::Area("AR").Size(40),
                                        Ui::Area("VR").Size(40)})
                           .Size(200));
    // The step is (180 - 90) / (4 - 1) = 30 degrees, so Orbit lands at 90, AR at 120 and VR at
    // 150. From the centre that is (0, 80), (-40, 69.3) and (-69.3, 40).
    fan.Owner().Add<RadialLayout>(RadialArc{.distance = 80, .minAngle = 90, .maxAngle = 180, .startAngle = 90});
    user.Find("Walk").Owner().SetActive(false);
    user.Step();

    const Vec2 centre = user.CenterOf("Fan");
    EXPECT_TRUE(Near(user.CenterOf("Orbit") - centre, {0, 80}, 0.01f));
    // Four children share 90 degrees: 30 a step, and the inactive one takes none.
    EXPECT_TRUE(Near(user.CenterOf("AR") - centre, Vec2(std::cos(2.0944f), std::sin(2.0944f)) * 80.0f, 0.01f));
    EXPECT_TRUE(Near(user.CenterOf("VR") - centre, Vec2(std::cos(2.618f), std::sin(2.618f)) * 80.0f, 0.01f));
}

} // namespace
} // namespace Quarn
