/*
 * Covers the sun study from its dial values up to its dialog. Plain conversions between dial
 * positions, minutes, days and offsets are checked first. The store tests then dispatch a changed
 * record or mode, step a frame and read the resulting angles from the sun study, which also turns
 * the light. The last tests build the dialog and a month dial on the canvas and judge them by what
 * is visible, mainly through label alpha.
 */
#include "app/state/SunStudyTexts.h"
#include "app/state/tests/StoreFixture.h"
#include "core/DateTime.h"
#include "engine/render/Light.h"
#include "engine/widgets/Label.h"
#include "review_tools/ReviewTools.h"
#include "review_tools/sun/SunDials.h"
#include "review_tools/sun/SunStudy.h"
#include "review_tools/sun/SunStudyUIController.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/dial/DialControl.h"
#include "touch_ui/properties/NumericInputField.h"

namespace Quarn {
namespace {

using namespace SunDialValues;

TEST(SunDialValues, ReadTheHourAndMonthDialsAsTheirMarksSay) {
    // Hours times 60, rounded to the nearest minute: 12.99 gives 779.4 and so 779, while 12.9917
    // gives 779.502 and so 780.
    EXPECT_EQ(MinuteOfDayOf(12.5f), 750);
    EXPECT_EQ(MinuteOfDayOf(12.99f), 779);
    EXPECT_EQ(MinuteOfDayOf(12.9917f), 780);
    // The whole part is the month and the fraction the way through it, so 6.0 is 1 June. 2.99 must
    // stay on the last day of February, and 13.0, the far end of the dial, is 31 December instead
    // of a day beyond the year.
    EXPECT_EQ(DayOfYearOf(2021, 6.0f), DateTime::FromCivil({2021, 6, 1}).DayOfYear());
    EXPECT_EQ(DayOfYearOf(2021, 2.99f), DateTime::FromCivil({2021, 2, 28}).DayOfYear());
    EXPECT_EQ(DayOfYearOf(2021, 13.0f), 365);
}

TEST(SunDialValues, ReadEveryDayBackAsItselfSoThatSmallDragsNeverGoBack) {
    for (int day = 1; day <= 365; ++day)
        ASSERT_EQ(DayOfYearOf(2021, MonthDialValue(2021, day)), day);
    // Each drag adds 0.01 of a month, about a third of a day, to the position of the day just
    // read. That may be too little to reach the next day, but it must not fall back to the one
    // before.
    int day = DateTime::FromCivil({2021, 6, 21}).DayOfYear();
    for (int drag = 0; drag < 10; ++drag) {
        const int next = DayOfYearOf(2021, MonthDialValue(2021, day) + 0.3f / 30);
        ASSERT_GE(next, day);
        day = next;
    }
}

TEST(SunDialValues, WriteOffsetsWithTheirSign) {
    // Offsets are in hundredths of an hour: 550 is 5.5 hours, or 5:30. 560 would be 5:36 and is
    // shown as the quarter 5:30. The sign has to survive when the hour part is zero, as in -25,
    // which is -0:15.
    const std::pair<int, const char*> cases[] = {{550, "5:30"},  {-350, "-3:30"}, {575, "5:45"},  {560, "5:30"},
                                                 {-25, "-0:15"}, {-50, "-0:30"},  {-75, "-0:45"}, {0, "0:00"}};
    for (const auto& [offset, text] : cases)
        EXPECT_EQ(GetFormattedUtc(offset), text) << offset;
}

/// The real store with the review tools on the rig's sun.
class SunStudyStoreTest : public StoreFixture {
protected:
    SunStudyStoreTest() {
        Launch();
        tools = &scene.Create("Review Tools").Add<ReviewTools>(*store, rig.sun, platform);
        // The expected angles are those of 2021.
        tools->Sun().Year = 2021;
        // The year is set before these frames, so the angles the tests read are already those of
        // 2021.
        Step(2);
    }

    ReviewTools* tools = nullptr;
};

TEST_F(SunStudyStoreTest, StartsAtMiddayOnMidsummerAndStaysPutWhenTurnedByHand) {
    SunStudy& sun = tools->Sun();
    // The same angles as for latitude 45, longitude 0 at 12:00 UTC on 21 June, so these are the
    // values the record starts with.
    EXPECT_NEAR(sun.Azimuth, 178.84f, 0.02f);
    EXPECT_NEAR(sun.Altitude, 68.43f, 0.02f);
    EXPECT_EQ(sun.Dimming, 1);
    EXPECT_TRUE(sun.ApplyDimming);
    // Light travels north and down, so a pole's shadow falls toward +z.
    const Vec3 light = rig.sun.Owner().Forward();
    EXPECT_NEAR(-light.x / light.y, 0, 0.01f);
    // A pole of height 1 throws a shadow of 1 / tan(68.43) = 0.395. The sun is about a degree off
    // due south, which leaves some 0.008 in x and explains the wider tolerance there.
    EXPECT_NEAR(-light.z / light.y, 0.395f, 0.002f);

    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, true);
    Step();
    // Switching to turning by hand writes the computed altitude into the record, so the sun does
    // not jump when the mode changes.
    EXPECT_NEAR(store->stateData().sunStudyData.altitude, 68.43f, 0.02f);
    EXPECT_NEAR(sun.Altitude, 68.43f, 0.02f);
    EXPECT_EQ(sun.PlacementMode, SunPlacementMode::Static);

    SunStudyData turned = store->stateData().sunStudyData;
    turned.altitude = 30;
    Dispatcher::Dispatch(ActionTypes::SetSunStudy, turned);
    Step();
    // In this mode the altitude is taken from the record as it is, hence the exact comparison.
    EXPECT_EQ(sun.Altitude, 30);

    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, false);
    Step();
    // Leaving the mode drops the 30 set by hand and goes back to the angle of time and place.
    EXPECT_NEAR(sun.Altitude, 68.43f, 0.02f);
}

TEST_F(SunStudyStoreTest, FollowsThePlaceAndTimeOfTheRecord) {
    // Starts from the current record each time, so the day is kept from call to call. The offset
    // is in hundredths of an hour and the time in minutes from midnight: 1000 and 540 mean 9:00 at
    // +10:00.
    const auto sunAt = [&](int latitude, int longitude, int offset, int minute) {
        SunStudyData data = store->stateData().sunStudyData;
        data.latitude = latitude;
        data.longitude = longitude;
        data.utcOffset = offset;
        data.timeOfDay = minute;
        Dispatcher::Dispatch(ActionTypes::SetSunStudy, data);
        Step();
        return std::pair(tools->Sun().Azimuth, tools->Sun().Altitude);
    };
    const auto [azimuth1, altitude1] = sunAt(-34, 151, 1000, 540);
    EXPECT_NEAR(azimuth1, 42.70f, 0.02f);
    EXPECT_NEAR(altitude1, 18.71f, 0.02f);
    const auto [azimuth2, altitude2] = sunAt(28, 85, 575, 360);
    EXPECT_NEAR(azimuth2, 68.36f, 0.02f);
    EXPECT_NEAR(altitude2, 9.37f, 0.02f);
    // Minute 180 is 3:00, in the morning twilight.
    sunAt(45, 0, 0, 180);
    EXPECT_NEAR(tools->Sun().Dimming, 0.450f, 0.001f);
    sunAt(45, 0, 0, 23 * 60);
    EXPECT_EQ(tools->Sun().Dimming, 0);
}

TEST_F(SunStudyStoreTest, TheDialogFadesTimeAndPlaceWhileTheSunIsTurnedByHand) {
    // The index ties a field's control to its text: 0 to 4 are time and place, 5 is the north
    // angle.
    std::array<Handle<MinMaxPropertyControl>, SunStudyUIController::k_FieldCount> controls;
    std::array<Handle<Label>, SunStudyUIController::k_FieldCount> texts;
    Handle<Widget> panel;
    const auto field = [&](const char* label, int index) {
        return Ui::Property(label,
                            Ui::RangeFieldWithText(label, 0, {0, 1439, 0, 1439}, FieldNumberType::Int, texts[index])
                                .Bind(controls[index]));
    };
    // The plate fills the inner column and comes after its five fields, so it lies over them when
    // shown. The north angle sits outside that column and stays within reach.
    Ui::Column({Ui::Column({field("Time", 0), field("Day", 1), field("UTC offset", 2), field("Latitude", 3),
                            field("Longitude", 4), Ui::Plate("Static Panel", k_Transparent).Fill().Bind(panel)}),
                field("North angle", 5)})
        .Build(canvas);
    scene.Create("Sun Study Dialog").Add<SunStudyUIController>(*store, controls, texts, panel);
    Step();
    // Knows two rows only: 0 reads the time row, and any other index the north angle.
    const auto alphaOf = [&](int index) {
        return user.Find(index == 0 ? "Time row" : "North angle row").Owner().FindInChildren<Label>()->GetColor().a;
    };
    ASSERT_FALSE(panel->Owner().IsActiveSelf());
    // Taken before the mode changes, so the later checks compare with this alpha and do not depend
    // on the theme's value.
    const float shown = alphaOf(0);

    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, true);
    Step();
    EXPECT_TRUE(panel->Owner().IsActiveSelf());
    EXPECT_FLOAT_EQ(alphaOf(0), shown * 0.5f);
    EXPECT_FLOAT_EQ(alphaOf(5), shown);
    // The driver refuses to drag a field whose pointer would land on the panel over it.
    EXPECT_THROW(user.Drag("Time row/Time", {60, 0}), std::runtime_error);

    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, false);
    Step();
    EXPECT_FALSE(panel->Owner().IsActiveSelf());
    // Back at the full value, so the halving does not pile up when the mode is switched.
    EXPECT_FLOAT_EQ(alphaOf(0), shown);
}

/// Months by name, as the time dial shows them.
class MonthLabels final : public ILabelConverter {
public:
    // Cuts the fraction off, so a selection anywhere within May is labelled May, even one just
    // short of June.
    std::string ConvertTickLabels(float value) const override {
        return std::string(SunStudyTexts::NameOfMonth(static_cast<int>(value)));
    }
    std::string ConvertSelectedValLabel(float value, bool) const override { return ConvertTickLabels(value); }
};

TEST_F(SunStudyStoreTest, TheMonthDialShowsTheMonthOfALateDayOnce) {
    std::vector<float> months;
    // Thirteen marks for twelve months: the last one closes December, so that its days have room
    // on the dial.
    for (int month = 1; month <= 13; ++month)
        months.push_back(static_cast<float>(month));
    Handle<DialControl> dial;
    Ui::Dial("Month Dial", {.markedEntryType = MarkedEntryType::Manual,
                            .displayNumberType = NumberType::Float,
                            .orientation = Orientation::Left,
                            .minimumValue = 1,
                            .maximumValue = 13,
                            .markedEntries = months,
                            .markedEntryRadius = 84})
        .Bind(dial)
        .Build(canvas);
    MonthLabels labels;
    dial->SetLabelConverter(labels);
    // May 30: the selection stands beside June's mark and a whole month past May's.
    dial->SetSelectedValue(MonthDialValue(2021, DateTime::FromCivil({2021, 5, 30}).DayOfYear()));
    Step(2);
    std::vector<std::string> shown;
    // Labels that have been faded out still exist under the dial, so they are told apart by their
    // alpha.
    for (const Label* label : dial->Owner().FindAllInChildren<Label>())
        if (label->GetColor().a > 0.01f)
            shown.push_back(label->Text());
    // Both the selection and the mark at 5 would read May, so one of the two has to be hidden.
    // April's mark shows that its neighbour is still drawn.
    EXPECT_EQ(std::ranges::count(shown, "May"), 1);
    EXPECT_EQ(std::ranges::count(shown, "Apr"), 1);
}

} // namespace
} // namespace Quarn
