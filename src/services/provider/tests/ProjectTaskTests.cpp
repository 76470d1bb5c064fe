/*
 * Tests listing, downloading and deleting projects through the factory, with real files below a
 * test root. The fixture turns outcome events into short texts, so a test can check which events
 * came, in what order, and that no others did. Calls held at the server freeze a run at a known
 * point, where a test can cancel it, start another task or count the calls in flight.
 */
#include "core/Errors.h"
#include "platform/Files.h"
#include "services/provider/AuthClient.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "services/provider/tests/ProviderFixture.h"
#include "services/sync/ConnectionException.h"

#include <grpcpp/support/status.h>

namespace Quarn {
namespace {

using testing::ElementsAre;

constexpr int k_ItemCount = 250;

class ProjectTasks : public ProviderFixture {
protected:
    ProjectTasks() {
        SetUser();
        const auto named = [](std::string text) {
            return [text](const RuntimeProjectPtr& project) { return text + " " + project->projectId(); };
        };
        // The event for a cancelled delete is left out: it is raised whenever the user is cleared
        // or replaced, possibly without a project, which the function above would dereference.
        Note(factory.projectsRefreshCompleted,
             [](const auto& projects) { return fmt::format("listed {}", projects.size()); });
        Note(factory.projectsRefreshFailed, [](const auto&) { return "not listed"; });
        Note(factory.projectDataDownloaded, named("downloaded"));
        Note(factory.projectDownloadCanceled, named("cancelled"));
        Note(factory.projectDownloadFailed, [](const auto&, const auto& error) { return ErrorMessage(error); });
        Note(factory.projectLocalDataDeleted, named("deleted"));
        Note(factory.projectDeleteFailed, [](const auto&, const auto&) { return "not deleted"; });
        for (auto* event : {&factory.projectDownloadProgressChanged, &factory.projectDeleteProgressChanged}) {
            m_Progress += event->Subscribe([this](int current, int total, const std::string& text) {
                // Keeps only the latest report, so after a run it holds the final count.
                progress = fmt::format("{} {}/{}", text, current, total);
            });
        }
    }

    void SetUser() { factory.SetUser(user, frames, std::make_shared<AuthClient>(user, storage, server), storage); }

    TestProject& Publish(const std::string& id, int itemCount, const std::string& sourceId = "S") {
        constexpr int k_SharedItems = 3;
        TestProject& project = services.AddProject({.id = id});
        // Each box adds one instance to the three shared items: 4 items take one box, named 3, and
        // 250 take 247 boxes, named 3 to 249.
        for (int index = k_SharedItems; index < itemCount; ++index)
            project.PutBox(sourceId, std::to_string(index));
        project.Publish();
        return project;
    }

    RuntimeProjectPtr Listed(const std::string& id) {
        // A new object each time, which knows nothing of marks set on an earlier one for the same
        // project.
        return std::make_shared<RuntimeProject>(services.ListedProject(id));
    }

    RuntimeProjectPtr Download(const RuntimeProjectPtr& project) {
        downloadStarted = factory.DownloadProject(project);
        return project;
    }

    bool Delete(const RuntimeProjectPtr& project) { return factory.DeleteProjectLocally(project); }

    std::string progress;
    bool downloadStarted = false;
    MorvanePipelineFactory factory{server};

private:
    // Declared after the factory and so destroyed before it, while the events subscribed to still
    // exist.
    Subscriptions m_Progress;
};

TEST_F(ProjectTasks, EveryListingEndsInAnEventUnlessTheUserHasGone) {
    Publish("P", 4);
    factory.RefreshProjects();
    EXPECT_THAT(Hear(), ElementsAre("listed 1"));

    services.calls.Hold("ListProjects");
    factory.RefreshProjects();
    ASSERT_TRUE(Eventually([&] { return services.calls.HeldCount() == 1; }));
    // Clears the user while a listing is held at the server. Neither that listing nor the refresh
    // without a user may leave a handler on the frame updates.
    factory.ClearUser();
    factory.RefreshProjects();
    EXPECT_EQ(frames.update.HandlerCount(), 0u);
    EXPECT_FALSE(log.Contains("did not stop"));

    SetUser();
    services.projectServer.Stop();
    factory.RefreshProjects();
    // A stopped server still completes the refresh, with the list that it sent last; the log is
    // where the problem shows.
    EXPECT_THAT(Hear(), ElementsAre("listed 1"));
    EXPECT_TRUE(log.Contains("Could not connect to Morvane cloud service"));

    server.Cleanup();
    factory.RefreshProjects();
    // Here the listing itself throws, and that takes the other path, to projectsRefreshFailed.
    EXPECT_THAT(Hear(), ElementsAre("not listed"));
}

TEST_F(ProjectTasks, DownloadsAHundredItemsAtATimeAndThenOpensOffline) {
    Publish("P", k_ItemCount);
    Publish("Q", 4);
    for (const char* method : {"GetObject", "GetMesh", "GetMaterial"})
        services.calls.Hold(method);
    Download(Listed("P"));
    // Each of the 100 workers is now stuck in its first item, so the calls in flight show the
    // limit while the count of finished items is still 0.
    ASSERT_TRUE(StepUntil([&] { return services.calls.HeldCount() >= 100; }));
    Download(Listed("Q"));
    // Q is refused, not queued: the only event heard below is the one for P.
    EXPECT_FALSE(downloadStarted);
    Step();
    EXPECT_EQ(services.ItemCallCount(), 100);
    EXPECT_EQ(progress, "Downloading 0/250");

    services.calls.Restore();
    EXPECT_THAT(Hear(), ElementsAre("downloaded P"));
    EXPECT_EQ(progress, "Downloading 250/250");
    EXPECT_EQ(FilesBelow(root / "Storage", ".Sync").size(), k_ItemCount);
    EXPECT_TRUE(Eventually([&] { return services.feed.StreamCount() == 0; }));

    // A fresh object, so what follows rests on the files on disk and not on the mark that the
    // download set.
    const RuntimeProjectPtr afterRestart = Listed("P");
    services.calls.ForgetReceived();
    EXPECT_TRUE(factory.HasLocalData(*afterRestart));
    EXPECT_EQ(ReadAll(*Open(afterRestart->GetQuarnProject())), k_ItemCount);
    EXPECT_EQ(services.ItemCallCount(), 0);

    services.syncServer.Stop();
    EXPECT_EQ(ReadAll(*Open(afterRestart->GetQuarnProject())), k_ItemCount);
    // Opening the copy works without the sync server, but a download insists on a connection, even
    // when every item is already there.
    Download(afterRestart);
    EXPECT_THAT(Hear(), ElementsAre(testing::StartsWith("A connection with")));
}

TEST_F(ProjectTasks, AFailedItemFailsTheDownloadAndIsAllThatTheNextOneFetches) {
    const std::string hash = Publish("P", k_ItemCount).Manifest("S").Content.at({"SyncObjectInstance", "7"}).Hash;
    // Fails one request, for the instance named 7, and only once, so that the next run can fetch
    // it.
    services.calls.Fail("GetObjectInstance", {.status = grpc::NOT_FOUND, .times = 1, .requestContains = hash});
    const RuntimeProjectPtr project = Download(Listed("P"));
    EXPECT_THAT(Hear(), ElementsAre("1 of 250 items could not be downloaded"));
    // The other 249 items were stored although one failed, which is what lets the second run
    // manage with a single call.
    EXPECT_EQ(FilesBelow(root, ".Sync").size(), k_ItemCount - 1);
    // A partial copy is not a download: it is neither marked nor recorded as one.
    EXPECT_FALSE(project->GetQuarnProject().IsLocalProject);
    EXPECT_FALSE(factory.HasLocalData(*project));
    EXPECT_TRUE(Eventually([&] { return services.feed.StreamCount() == 0; }));

    services.calls.ForgetReceived();
    // The same object as before, so its mark can be seen to change once a run completes.
    Download(project);
    EXPECT_THAT(Hear(), ElementsAre("downloaded P"));
    EXPECT_EQ(services.ItemCallCount(), 1);
    EXPECT_TRUE(project->GetQuarnProject().IsLocalProject);
    EXPECT_TRUE(factory.HasLocalData(*project));
}

TEST_F(ProjectTasks, ViewingADownloadedCopyOnlineLeavesItWholeForOffline) {
    // Six items are three shared ones and three boxes; the two boxes added later make eight.
    TestProject& published = Publish("P", 6);
    const RuntimeProjectPtr project = Download(Listed("P"));
    EXPECT_THAT(Hear(), ElementsAre("downloaded P"));

    // A newer publication, of which the viewer fetches only a part before it is closed.
    published.PutBox("S", "new-1").PutBox("S", "new-2").Publish();
    {
        const auto viewing = Open(project->GetQuarnProject());
        // Gets the newer manifest but none of its new items.
        const SyncManifestPtr newer = viewing->GetSyncManifests({}).at(0);
        EXPECT_EQ(newer->Content.size(), 8u);
        viewing->Dispose();
    }

    services.syncServer.Stop();
    // Had the newer manifest replaced the downloaded one, two of its eight items would be missing
    // here.
    EXPECT_EQ(ReadAll(*Open(project->GetQuarnProject())), 6);
}

TEST_F(ProjectTasks, ADownloadStopsWhenAskedOrWhenTheUserChanges) {
    Publish("P", 4);
    // One box has one mesh, so exactly one call is held. The mesh is never stored, which makes the
    // second round stop at the same place.
    services.calls.Hold("GetMesh");
    const std::function<void()> stops[] = {[&] { factory.DisposeDownloadProject(); }, [&] { SetUser(); }};
    for (const auto& stop : stops) {
        Download(Listed("P"));
        ASSERT_TRUE(StepUntil([&] { return services.calls.HeldCount() == 1; }));
        stop();
        // The hold is still in force, so the call can leave only by being cancelled.
        ASSERT_TRUE(StepUntil([&] { return services.calls.HeldCount() == 0; }));
        EXPECT_THAT(Hear(), ElementsAre("cancelled P"));
    }
    EXPECT_FALSE(log.Contains("did not stop"));
}

TEST_F(ProjectTasks, AProjectIsNeverDownloadedAndDeletedAtOnce) {
    Publish("P", 4);
    services.calls.Hold("GetMesh");
    const RuntimeProjectPtr project = Download(Listed("P"));
    ASSERT_TRUE(StepUntil([&] { return services.calls.HeldCount() == 1; }));

    // Deleting is accepted during the download and cancels it first, as the order of the events
    // below shows.
    EXPECT_TRUE(Delete(project));
    services.calls.Restore();
    Download(project);
    ASSERT_TRUE(ThreadPool::WaitUntilIdle(std::chrono::minutes(1)));
    Step();

    // No "downloaded P" may appear, although a download was asked for again right after the
    // delete.
    EXPECT_THAT(heard, ElementsAre("cancelled P", "deleted P"));
    // A write arriving late from the cancelled download would have brought the folder back.
    EXPECT_FALSE(exists(root / "Storage/Network/P"));
}

TEST_F(ProjectTasks, DeletesBothCopiesAndNothingElseWhateverTheIds) {
    // Taken literally, this id would lead from Cache/Network two levels up, to the folder x below
    // the root. The decoy files there, in a neighbouring folder and behind a link must all
    // survive.
    Publish("../../x", 4, "../y");
    const TempFolder elsewhere;
    ReplaceFile(elsewhere / "inner/precious", "");
    ReplaceFile(root / "x/precious", "");
    ReplaceFile(root / "Cache/Network/neighbour/project.data", "");
    const RuntimeProjectPtr project = Listed("../../x");
    // Taken before the project has any files, to be compared with what is left after the delete.
    const auto filesBefore = FilesBelow(platform.folders.persistentData);

    const auto cached = storage.GetProjectFolder(project->GetQuarnProject());
    ReadAll(*Open(project->GetQuarnProject()));
    storage.SaveProjectData(project->GetQuarnProject());
    // The id has become the name of a single folder directly below Cache/Network.
    EXPECT_EQ(cached.parent_path(), root / "Cache/Network");
    // Four items, the manifest and the project's record.
    EXPECT_EQ(FilesBelow(cached).size(), 6u);
    create_directory_symlink(elsewhere.Path(), cached / "link");
    Download(project);
    EXPECT_THAT(Hear(), ElementsAre("downloaded ../../x"));

    EXPECT_TRUE(Delete(project));
    EXPECT_THAT(Hear(), ElementsAre("deleted ../../x"));
    // One source folder in each of the two copies. Had the link been followed, the folder behind
    // it would have been counted as well.
    EXPECT_EQ(progress, "Deleting 2/2");
    EXPECT_THAT(FilesBelow(platform.folders.persistentData), testing::UnorderedElementsAreArray(filesBefore));
    EXPECT_TRUE(exists(elsewhere / "inner/precious"));

    EXPECT_TRUE(Delete(RuntimeProject::Empty()));
    // The delete starts, since there is a project object, and the failure arrives as an event.
    EXPECT_THAT(Hear(), ElementsAre("not deleted"));
    EXPECT_FALSE(factory.HasLocalData(*project));
    EXPECT_FALSE(project->GetQuarnProject().IsLocalProject);

    EXPECT_TRUE(Delete(project));
    EXPECT_THAT(Hear(), ElementsAre("deleted ../../x"));
    // With no folder left, deleting logs a warning and still completes.
    EXPECT_TRUE(log.Contains("Cannot delete locally stored project '../../x'"));
}

} // namespace
} // namespace Quarn
