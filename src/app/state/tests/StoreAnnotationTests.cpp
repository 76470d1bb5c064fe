/*
 * Checks that the store creates an annotations manager when a cloud project opens, forwards
 * annotation actions to it, and disposes of it when the project closes. A recording factory takes
 * the place of the real layer and its managers write into one shared list, so a single ordered
 * comparison covers the whole life of a manager.
 */
#include "app/state/interfaces/IAnnotationsManager.h"
#include "app/state/tests/StoreFixture.h"

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Stands in for the annotations layer above the store, and notes what reaches it.
class RecordingAnnotations final : public IAnnotationsManagerFactory {
public:
    class Manager final : public IAnnotationsManager {
    public:
        // Keeps a reference to the factory and writes into its list, so the factory has to outlive
        // the managers that it makes.
        Manager(RecordingAnnotations& owner, AnnotationsSetup setup) : m_Owner(owner), m_Setup(std::move(setup)) {}

        void CreateAnnotationTopic(const CreateAnnotationTopicData& data) override {
            m_Owner.calls.push_back("create " + data.Title);
            // Changes the store's own record through the reference from getData, then calls
            // dataChanged. The write alone would announce nothing to listeners.
            m_Setup.getData().isReadOnly = true;
            m_Setup.dataChanged();
        }
        void EditAnnotationTopic(const EditAnnotationTopicData&) override { m_Owner.calls.push_back("edit"); }
        void ResolveAnnotationTopic(const ResolveAnnotationTopicData&) override {}
        void UnresolveAnnotationTopic(const UnresolveAnnotationTopicData&) override {}
        void DeleteAnnotationTopic(const DeleteAnnotationTopicData&) override { m_Owner.calls.push_back("delete"); }
        void CreateAnnotationComment(const CreateAnnotationCommentData&) override {}
        void EditAnnotationComment(const EditAnnotationCommentData&) override {}
        void DeleteAnnotationComment(const DeleteAnnotationCommentData&) override {}
        void Dispose() override { m_Owner.calls.push_back("dispose " + m_Setup.projectId); }

    private:
        RecordingAnnotations& m_Owner;
        AnnotationsSetup m_Setup;
    };

    std::unique_ptr<IAnnotationsManager> CreateAnnotationsManager(AnnotationsSetup setup) override {
        // Reads the project id and token before the setup is moved into the manager, since a
        // moved-from setup could no longer be relied on for them.
        calls.push_back("manager " + setup.projectId + (setup.token == "tok-ada" ? " with token" : " without token"));
        return std::make_unique<Manager>(*this, std::move(setup));
    }

    std::vector<std::string> calls;
};

class StoreAnnotations : public StoreFixture {
protected:
    StoreAnnotations() {
        // The cloud host sets C apart from the fixture's P1 and P2, which name no host. It is
        // published before Launch, so it is listed at sign-in.
        TestProject& cloud = services.AddProject({.id = "C", .host = HostKind::Cloud, .members = {"ada"}});
        cloud.PutBox("S", "wall");
        cloud.Publish();
    }

    RecordingAnnotations annotations;
};

TEST_F(StoreAnnotations, ACloudProjectHasAManagerForAsLongAsItIsOpen) {
    Launch();
    hooks += store->Hooks().annotations.Attach(annotations);
    SignIn();
    // With no project open there is no manager to take this, so it must vanish without an entry.
    Dispatcher::Dispatch(ActionTypes::DeleteAnnotationsTopic, DeleteAnnotationTopicData{.TopicId = 1});
    // P1 is not a cloud project, so opening it must not create a manager.
    Open("P1");
    EXPECT_THAT(annotations.calls, IsEmpty());

    Open("C");
    // Stays empty until the event is raised, which separates "never announced" from "announced
    // with default data".
    std::optional<AnnotationData> announced;
    const Subscription listening =
        UIStateManager::annotationDataChanged.Subscribe([&](const AnnotationData& data) { announced = data; });
    Dispatcher::Dispatch(ActionTypes::CreateAnnotationsTopic, CreateAnnotationTopicData{.Title = "Leak"});
    ASSERT_TRUE(announced);
    EXPECT_TRUE(announced->isReadOnly);
    EXPECT_TRUE(store->annotationData().isReadOnly);

    Dispatcher::Dispatch(ActionTypes::CloseProject);
    // Sent after the close, so no "edit" may appear in the final list: the manager is gone and the
    // action is dropped.
    Dispatcher::Dispatch(ActionTypes::EditAnnotationsTopic, EditAnnotationTopicData{.TopicId = 1});
    EXPECT_THAT(annotations.calls, ElementsAre("manager C with token", "create Leak", "dispose C"));
}

} // namespace
} // namespace Quarn
