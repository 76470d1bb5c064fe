/*
 * Checks small value types of the state: which edits make a record unequal, how selections and
 * user identities are looked up, how sun study values are worded and how launch arguments are
 * read. The equality tests matter most to listeners, since they settle which edits pass for a
 * change.
 */
#include "app/state/ArgumentParser.h"
#include "app/state/SunStudyTexts.h"
#include "app/state/actions/Payload.h"
#include "engine/scene/Scene.h"
#include "support/base/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Quarn {

namespace {

/// Whether a listener would take the edit for a change.
template <class Record>
bool Changes(const Record& original, const std::type_identity_t<std::function<void(Record&)>>& edit) {
    // Edits a copy so that the original is left for comparison. Record is deduced from the first
    // argument alone, which is what allows a generic lambda to be passed as the edit.
    Record edited = original;
    edit(edited);
    return !(edited == original);
}

TEST(RecordEquality, LeavesSomeFieldsOut) {
    // Editing only one of these fields leaves the records equal, so code that relies on the
    // comparison will not notice such an edit.
    EXPECT_FALSE(Changes(SessionState{}, [](auto& state) { state.userIdentity.fullName = "Ada"; }));
    EXPECT_FALSE(Changes(UIARStateData{}, [](auto& state) { state.arMode = ARMode::TableTop; }));
    EXPECT_FALSE(Changes(NetworkUserData{}, [](auto& user) { user.voiceStateData.micVolume = 1; }));
    EXPECT_FALSE(Changes(NavigationState{}, [](auto& state) { state.navigationModeInfos = {{"Scene"}}; }));
    // Positions are compared with a tolerance: a shift of 1e-6 does not count as a move.
    EXPECT_FALSE(
        Changes(UIProjectStateData{.teleportTarget = k_Up}, [](auto& state) { state.teleportTarget->x += 1e-6f; }));

    // No target and a target at the origin are different states.
    EXPECT_TRUE(Changes(UIProjectStateData{}, [](auto& state) { state.teleportTarget = Vec3(0); }));
    EXPECT_TRUE(Changes(UIARStateData{}, [](auto& state) { state.placementStateData.beamHeight = 1; }));
}

TEST(RecordEquality, ComparesSharedListsByIdentityAndSelectionsByContent) {
    // ToVector makes a new list with the same content, and for these lists a new list is already a
    // change.
    EXPECT_TRUE(Changes(SessionState{}, [](auto& state) { state.rooms = state.rooms.ToVector(); }));
    EXPECT_TRUE(Changes(UIStateData{.colorPalette = {k_White}}, [](auto& state) { state.colorPalette = {k_White}; }));

    Scene scene;
    const ObjectSelectionInfo selection{.selectedObjects = {scene.Create("Wall")}};
    // Selections look at the objects in the list, so a rebuilt list with the same wall is equal.
    // In the next check a list that was never set still differs from an empty one.
    EXPECT_FALSE(Changes(selection, [](auto& info) { info.selectedObjects = info.selectedObjects.ToVector(); }));
    EXPECT_TRUE(
        Changes(ObjectSelectionInfo{}, [](auto& info) { info.selectedObjects = info.selectedObjects.ToVector(); }));
}

TEST(ObjectSelection, HasNoCurrentObjectOutOfRangeOrAfterItsEnd) {
    Scene scene;
    SceneObject& wall = scene.Create("Wall");
    ObjectSelectionInfo selection{.selectedObjects = {wall}};
    EXPECT_EQ(selection.CurrentSelectedObject(), &wall);

    // With one selected object only index 0 is valid, so these are the nearest values on either
    // side.
    for (const int index : {-1, 1})
        EXPECT_EQ((ObjectSelectionInfo{selection.selectedObjects, index}.CurrentSelectedObject()), nullptr);
    // The list still has its entry after this, but the object behind it is gone, so the lookup
    // must give null and not a dangling pointer.
    wall.DestroyNow();
    EXPECT_EQ(selection.CurrentSelectedObject(), nullptr);
}

TEST(Session, FindsAnIdentityWhereverItIs) {
    // One user in each place that is searched: the own identity, a room and the link-shared room.
    // The empty first room makes sure that the search goes on to the next.
    const SessionState session{.userIdentity = {"self", 1},
                               .rooms = {{}, {.users = {{"member", 2}}}},
                               .linkSharedProjectRoom = {.users = {{"guest", 3}}}};
    EXPECT_EQ(session.FindIdentity("self").colorIndex, 1);
    EXPECT_EQ(session.FindIdentity("member").colorIndex, 2);
    EXPECT_EQ(session.FindIdentity("guest").colorIndex, 3);
    EXPECT_EQ(session.FindIdentity("stranger"), UserIdentity{});
}

TEST(SunStudyTexts, WordTheDialsValues) {
    using namespace SunStudyTexts;
    // 545 minutes are 9 hours and 5 minutes. January to May 2021 have 151 days, so day 172 is June
    // 21.
    EXPECT_EQ(GetTimeStatusMessage({.timeOfDay = 545, .timeOfYear = 172}, 2021), "Jun 21,  9:05");
    // Values past the end are held at the last one and do not wrap: 2000 minutes would otherwise
    // read 9:20, and 2021 has no day 366.
    EXPECT_EQ(GetTimeStatusMessage({.timeOfDay = 2000, .timeOfYear = 366}, 2021), "Dec 31,  23:59");
    EXPECT_EQ(GetFormattedDayOfYear(2024, 60), "Feb 29");
    // The value 30.125 lies exactly between two results, and altitude rounds it up while azimuth
    // rounds it down.
    EXPECT_EQ(GetAltAzStatusMessage({.altitude = 30.125f, .azimuth = 30.125f}), "Altitude: 30.13, Azimuth: 30.12");
    // A small negative value that rounds to zero is shown without a minus sign.
    EXPECT_EQ(GetAltAzStatusMessage({.altitude = -0.001f, .azimuth = 180}), "Altitude: 0, Azimuth: 180");
    EXPECT_EQ(NameOfMonth(13), "");
    EXPECT_EQ(NameOfMonth(0), "Dec");
}

TEST(ArgumentParser, FindsTheLinkAfterTheProgram) {
    const TempFolder folder;
    const std::string start = (folder.Path() / "my").string();
    // Creates a file whose name has a space, because the parser can tell that the first two
    // arguments are one path only if that file exists.
    std::ofstream made(start + " viewer");

    const ArgumentParser split = ArgumentParser::Parse({start, "viewer", "morvane://link"});
    EXPECT_EQ(split.AppPath, start + " viewer");
    EXPECT_EQ(split.TrailingArg, "morvane://link");
    EXPECT_EQ(ArgumentParser::Parse({start, "viewer"}).TrailingArg, "");
    // An argument that starts with dashes is not taken for a link.
    EXPECT_EQ(ArgumentParser::Parse({start, "viewer", "--option"}).TrailingArg, "");
    // Here the first argument names no existing file, and the link after it must still be found.
    EXPECT_EQ(ArgumentParser::Parse({"found-on-the-search-path", "morvane://link"}).TrailingArg, "morvane://link");
    EXPECT_EQ(ArgumentParser::Parse({}).TrailingArg, "");
}

} // namespace

} // namespace Quarn
