#include "review_tools/sun/SunStudy.h"

#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Preferences.h"
#include "support/base/Eventually.h"
#include "support/base/LogCapture.h"
#include "support/platform/TestPlatform.h"
#include "support/services/TestServices.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

class SunStudyTest : public testing::Test {
protected:
    SunStudy& MakeSun(std::shared_ptr<SunStudyGeocoding> geocoding = nullptr) {
        SceneObject& object = scene.Create("Sun");
        object.Add<Light>(LightType::Directional).intensity = 2;
        return object.Add<SunStudy>(SunStudy::Date{2021, 6, 21}, 0.0f, std::move(geocoding));
    }

    Scene scene;
};

TEST_F(SunStudyTest, KeepsStaticAnglesInRangeAndTurnsTheLight) {
    SunStudy& sun = MakeSun();
    for (const auto& [given, kept] : {std::pair{370.0f, 10.0f}, {-10.0f, 350.0f}}) {
        sun.Azimuth = given;
        sun.Altitude = 95;
        sun.Apply();
        EXPECT_FLOAT_EQ(sun.Azimuth, kept);
        EXPECT_FLOAT_EQ(sun.Altitude, 90);
    }
    // Low in the south: the light shines north and down.
    sun.Azimuth = 180;
    sun.Altitude = 30;
    sun.Apply();
    const Vec3 forward = sun.Owner().Forward();
    EXPECT_NEAR(forward.z, std::cos(30 * k_DegreesToRadians), 1e-5f);
    EXPECT_NEAR(forward.y, -0.5f, 1e-5f);
    EXPECT_NEAR(forward.x, 0, 1e-5f);
}

TEST_F(SunStudyTest, ConvertsAngleDayAndMinuteAndClampsThem) {
    SunStudy& sun = MakeSun();
    sun.NorthDirection = {0, 2};
    sun.SetNorthAngle(90);
    EXPECT_NEAR(sun.NorthDirection.x, 2, 1e-5f);
    EXPECT_NEAR(sun.NorthDirection.y, 0, 1e-5f);
    EXPECT_NEAR(sun.NorthAngle(), 90, 1e-4f);

    sun.SetDayOfYear(366);
    EXPECT_EQ(std::pair(sun.Month, sun.Day), std::pair(12, 31));
    sun.SetDayOfYear(0);
    EXPECT_EQ(std::pair(sun.Month, sun.Day), std::pair(1, 1));
    sun.SetMinuteOfDay(1500);
    EXPECT_EQ(std::pair(sun.Hour, sun.Minute), std::pair(23, 59));

    sun.Year = 1900;
    sun.UtcOffset = 20;
    sun.CoordLatitude = 100;
    sun.CoordNSDeg = 90;
    sun.CoordNSMin = 30;
    sun.Validate();
    EXPECT_EQ(sun.Year, 1950);
    EXPECT_EQ(sun.UtcOffset, 14);
    EXPECT_EQ(sun.CoordLatitude, 90);
    EXPECT_EQ(sun.CoordNSMin, 0);
}

TEST_F(SunStudyTest, FollowsTheRecordAndDimsTheLight) {
    SunStudy& sun = MakeSun();
    sun.ApplyDimming = true;
    SunStudyData data;
    sun.SetSunStudyData(data);
    sun.Apply();
    EXPECT_NEAR(sun.Azimuth, 178.84f, 0.02f);
    EXPECT_NEAR(sun.Altitude, 68.43f, 0.02f);
    EXPECT_FLOAT_EQ(sun.Owner().Get<Light>().intensity, 2);

    data.timeOfDay = 180;
    sun.SetSunStudyData(data);
    sun.Apply();
    EXPECT_NEAR(sun.Owner().Get<Light>().intensity, 2 * 0.450f, 0.002f);

    data.isStaticMode = true;
    data.altitude = 12;
    data.azimuth = 34;
    sun.SetSunStudyData(data);
    sun.Apply();
    EXPECT_EQ(sun.CurrentAngles().altitude, 12);
    EXPECT_EQ(sun.CurrentAngles().azimuth, 34);
}

TEST_F(SunStudyTest, ReadsDegreesMinutesAndSeconds) {
    SunStudy& sun = MakeSun();
    sun.PlacementMode = SunPlacementMode::Geographical;
    sun.CoordinateMode = SunCoordinateMode::DegreesMinutesSeconds;
    sun.CoordNSDeg = 48;
    sun.CoordNSMin = 51;
    sun.CoordEWDeg = 2;
    sun.CoordEWMin = 21;
    sun.CoordEW = SunCoordinateEW::East;
    sun.Apply();
    EXPECT_NEAR(sun.CoordLatitude, 48.85f, 1e-4f);
    EXPECT_NEAR(sun.CoordLongitude, 2.35f, 1e-4f);
    sun.CoordEW = SunCoordinateEW::West;
    sun.Apply();
    EXPECT_NEAR(sun.CoordLongitude, -2.35f, 1e-4f);
}

/// The geocoder of the local services, with the viewer's side of it.
class Geocoding : public SunStudyTest {
protected:
    Geocoding() {
        services.calls.StartRecording();
        services.geocoding.Add({"A&B 1", "A&B 1, Paris", 48.85, 2.35});
        services.geocoding.Add({"Twin Town", "Twin Town, North", 39.78, -89.65});
        services.geocoding.Add({"Twin Town", "Twin Town, South", 42.10, -72.59});
        services.Connect(platform);
        geocoding = std::make_shared<SunStudyGeocoding>(platform.http, platform.preferences,
                                                        platform.settings.geocodingAddress);
        sun = &MakeSun(geocoding);
        sun->PlacementMode = SunPlacementMode::Geographical;
        sun->CoordinateMode = SunCoordinateMode::Address;
    }

    void Frame() {
        platform.Update();
        sun->Apply();
    }

    void FramesUntilAnswered() {
        ASSERT_TRUE(Eventually([&] { return Requests() > 0; }, [&] { Frame(); }));
        // The answer arrives within some frames of the request.
        for (int i = 0; i < 200; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int Requests() const { return services.calls.Count("GET /geocode/json"); }

    TestServices services;
    TestPlatform platform;
    std::shared_ptr<SunStudyGeocoding> geocoding;
    SunStudy* sun = nullptr;
};

TEST_F(Geocoding, SendsNothingWithoutAKey) {
    sun->CoordAddress = "Paris";
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(sun->GeocodingMessage, "Make sure the Geocoding API Key is valid.");
    EXPECT_EQ(Requests(), 0);
}

TEST_F(Geocoding, SendsTheAddressIntactOnceAndNeverLogsTheKey) {
    LogCapture log;
    platform.preferences->Set(SunStudyGeocoding::k_PlayerPrefGeocodingApiKey, "secret-key");
    sun->CoordAddress = "A&B 1";
    FramesUntilAnswered();
    EXPECT_NEAR(sun->CoordLatitude, 48.85f, 1e-4f);
    EXPECT_NEAR(sun->CoordLongitude, 2.35f, 1e-4f);
    EXPECT_EQ(sun->GeocodingMessage, "");
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(geocoding->TryGetAddressLatLong("A&B 1")->latitude, sun->CoordLatitude);
    for (const std::string& line : log.Lines())
        EXPECT_THAT(line, testing::Not(testing::HasSubstr("secret-key")));

    sun->CoordAddress = "Twin Town";
    FramesUntilAnswered();
    EXPECT_EQ(sun->GeocodingMessage, "This address gives many locations; using the first one.");
    EXPECT_NEAR(sun->CoordLatitude, 39.78f, 1e-4f);
    EXPECT_EQ(Requests(), 2);
}

TEST_F(Geocoding, AsksOnceForAnAddressThatFindsNothingUntilTheKeyChanges) {
    platform.preferences->Set(SunStudyGeocoding::k_PlayerPrefGeocodingApiKey, "secret-key");
    sun->CoordAddress = "Nowhere at all";
    FramesUntilAnswered();
    for (int i = 0; i < 600; ++i)
        Frame();
    EXPECT_EQ(sun->GeocodingMessage, "Need more details for the address, like street, city and country.");
    EXPECT_EQ(Requests(), 1);

    platform.preferences->Set(SunStudyGeocoding::k_PlayerPrefGeocodingApiKey, "another-key");
    FramesUntilAnswered();
    EXPECT_EQ(Requests(), 2);
}

TEST_F(Geocoding, AnAnswerWithNoResultsAndNoReasonLeavesTheMessageEmptyUnlessItIsARefusal) {
    platform.preferences->Set(SunStudyGeocoding::k_PlayerPrefGeocodingApiKey, "secret-key");
    const struct {
        const char* answer;
        const char* message;
    } cases[] = {
        {R"({"status": "OK", "results": []})", ""},
        {R"({"results": []})", ""},
        {R"({"status": "REQUEST_DENIED"})", "The request has failed, see the console for details."},
    };
    int address = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        services.calls.Fail("GET /geocode/json", {.status = 200, .detail = c.answer, .times = 1});
        sun->GeocodingMessage = "left from before";
        sun->CoordAddress = "Somewhere " + std::to_string(++address);
        const int before = Requests();
        ASSERT_TRUE(Eventually([&] { return Requests() > before; }, [&] { Frame(); }));
        ASSERT_TRUE(Eventually([&] { return sun->GeocodingMessage != "left from before"; }, [&] { Frame(); }));
        EXPECT_EQ(sun->GeocodingMessage, c.message);
    }
}

TEST_F(Geocoding, ReportsARefusalAndAnAbortedLookUp) {
    services.geocoding.AcceptKey("the-right-key");
    platform.preferences->Set(SunStudyGeocoding::k_PlayerPrefGeocodingApiKey, "a-wrong-key");
    LogCapture log;
    sun->CoordAddress = "Paris";
    FramesUntilAnswered();
    EXPECT_EQ(sun->GeocodingMessage, "The request has failed, see the console for details.");
    EXPECT_TRUE(log.Contains("Sun Study geocoding request error for 'Paris': REQUEST_DENIED"));

    platform.preferences->Set(SunStudyGeocoding::k_PlayerPrefGeocodingApiKey, "the-right-key");
    services.calls.Hold("GET /geocode/json");
    sun->CoordAddress = "Twin Town";
    ASSERT_TRUE(Eventually([&] { return services.calls.HeldCount() > 0; }, [&] { Frame(); }));
    sun->CoordAddress = "A&B 1";
    ASSERT_TRUE(
        Eventually([&] { return sun->GeocodingMessage.starts_with("The request has failed;"); }, [&] { Frame(); }));
    services.calls.Restore();
    ASSERT_TRUE(Eventually([&] { return geocoding->TryGetAddressLatLong("A&B 1").has_value(); }, [&] { Frame(); }));
    Frame();
    EXPECT_NEAR(sun->CoordLatitude, 48.85f, 1e-4f);
}

TEST(GeocodingAnswers, SkipEntriesWithoutGeometryAndTreatABareRefusalAsAFailure) {
    SunStudyGeocoding geocoding(nullptr, nullptr, "");
    const auto parsed =
        geocoding.ParseLatLongFromOKResponse("x", R"({"status":"OK","results":[{"formatted_address":"no place"},
                {"geometry":{"location":{"lat":1.5,"lng":2.5},"location_type":"APPROXIMATE"}}]})");
    ASSERT_EQ(parsed.results.size(), 1);
    EXPECT_TRUE(parsed.results[0].IsApproximate);
    EXPECT_EQ(geocoding.TryGetAddressLatLong("x")->longitude, 2.5f);

    EXPECT_FALSE(geocoding.ParseLatLongFromOKResponse("y", R"({"status":"OVER_QUERY_LIMIT"})").errorMessage.empty());
    EXPECT_EQ(geocoding.ParseLatLongFromOKResponse("z", "not json").errorMessage, "Geocoding response object is null.");
    EXPECT_FALSE(geocoding.TryGetAddressLatLong("y"));

    // A place off the globe, or beyond what a float holds, is no result.
    const auto offTheGlobe = geocoding.ParseLatLongFromOKResponse(
        "w", R"({"status":"OK","results":[{"geometry":{"location":{"lat":1e300,"lng":0}}},
                {"geometry":{"location":{"lat":91,"lng":0}}}, {"geometry":{"location":{"lat":0,"lng":-180.5}}}]})");
    EXPECT_TRUE(offTheGlobe.results.empty());
    EXPECT_EQ(offTheGlobe.errorMessage, "No results found for this address.");
    EXPECT_FALSE(geocoding.TryGetAddressLatLong("w"));
}

} // namespace
} // namespace Quarn
