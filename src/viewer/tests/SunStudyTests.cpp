#include "app/state/SunStudyTexts.h"
#include "app/state/UIStateManager.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "review_tools/sun/SunStudy.h"
#include "viewer/tests/ReviewToolScreens.h"

namespace Quarn {
namespace {

class SunStudyDialog : public ReviewToolScreens {
protected:
    void SetUp() override {
        ReviewToolScreens::SetUp();
        if (HasFatalFailure())
            return;
        session.User().Click("Sun Study");
        ASSERT_TRUE(session.User().IsShown("Sun Study Dialog"));
    }

    const SunStudyData& Sun() { return session.Store().stateData().sunStudyData; }
    const SunStudy& Component() { return session.GetViewer().GetStage().sun->Owner().Get<SunStudy>(); }
};

TEST_F(SunStudyDialog, DraggingTheTimeMovesOnFromTheShownHourAndKeepsTheDaylight) {
    ASSERT_EQ(Sun().timeOfDay, 12 * 60);
    ASSERT_EQ(session.User().TextOf("Sun Study Dialog/Time"), "12:00");

    session.User().Drag("Sun Study Dialog/Time", {13, 0});
    session.Step(2);

    // A drag across the whole field spans the day, so 13 pixels are a few hours on from noon, not after midnight.
    const int minute = Sun().timeOfDay;
    EXPECT_GT(minute, 12 * 60);
    EXPECT_LT(minute, 18 * 60);
    EXPECT_EQ(session.User().TextOf("Sun Study Dialog/Time"), SunStudyTexts::GetFormattedMinuteOfDay(minute));
    EXPECT_GT(Component().Altitude, 10.0f) << "the sun set at " << SunStudyTexts::GetFormattedMinuteOfDay(minute);
    EXPECT_GT(session.GetViewer().GetStage().sun->intensity, 0.5f * Component().Intensity);
}

// Each field shows a text of its own ("12:00", "Jun 21", "5:30"): a second drag goes on from where the first one
// left it, by as much again.
TEST_F(SunStudyDialog, EachFieldsSecondDragGoesOnFromWhereTheFirstLeftIt) {
    struct Case {
        const char* field;
        int SunStudyData::*value;
    };
    const Case cases[] = {{"Time", &SunStudyData::timeOfDay},       {"Day", &SunStudyData::timeOfYear},
                          {"UTC offset", &SunStudyData::utcOffset}, {"Latitude", &SunStudyData::latitude},
                          {"Longitude", &SunStudyData::longitude},  {"North angle", &SunStudyData::northAngle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string path = std::string("Sun Study Dialog/") + c.field;
        // Into the left part of the range, so that two steps to the right stay inside it.
        session.User().Drag(path, {-30, 0});
        session.Step(2);
        const int start = Sun().*c.value;
        session.User().Drag(path, {10, 0});
        session.Step(2);
        const int first = Sun().*c.value;
        session.User().Drag(path, {10, 0});
        session.Step(2);
        const int second = Sun().*c.value;
        EXPECT_GT(first, start);
        EXPECT_NEAR(second - first, first - start, 1);
    }
}

} // namespace
} // namespace Quarn
