/*
 * Exercises storage on a real temporary folder: items and manifests are saved, loaded and
 * compared, versions are checked, and hostile names, stray folders and broken records are tried.
 * The fixture supplies the folder and the round trip, which fixes the paths, so some tests can
 * write a file directly and have the loader find it.
 */
#include "platform/Files.h"
#include "support/base/TempFolder.h"
#include "syncmodel/account/QuarnProject.h"
#include "syncmodel/items/SyncModelVisit.h"
#include "syncmodel/storage/FileUtils.h"
#include "syncmodel/storage/PlayerFile.h"
#include "syncmodel/storage/PlayerStorage.h"
#include "syncmodel/storage/ProtobufVersioning.h"
#include "syncmodel/storage/StorageExceptions.h"

#include "Mesh.pb.h"
#include "ProjectServer/Common.pb.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Exactly 32 hexadecimal digits, as `GetItemPath` demands.
const std::string k_Hash = "0123456789abcdef0123456789abcdef";

// The record takes a copy of the id before the id is moved into the project.
QuarnProject ProjectOn(std::string serverName, std::string id) {
    auto record = std::make_shared<Morvane::HostedProject>();
    record->mutable_project()->set_id(id);
    return {.ProjectId = std::move(id),
            .Host = QuarnProjectHost("server", std::move(serverName), {"host:1"}, "", false, false),
            .HostedProjectData = record};
}

class Storage : public testing::Test {
protected:
    // Saves and loads through the same key and hash, then compares by value. The pointer is tested
    // first, as a result of another type would otherwise be dereferenced as null. Items of one
    // type overwrite each other, since the hash is fixed.
    template <class Model>
    void ExpectRoundTrip(const Model& item) {
        const auto key = PersistentKey::GetKey<Model>(item.Id);
        PlayerFile::Save(item, PlayerFile::GetItemPath(m_Root.Path(), key, k_Hash));
        const auto loaded = SyncModelAs<Model>(PlayerFile::LoadSyncModel(m_Root.Path(), key, k_Hash));
        EXPECT_TRUE(loaded && *loaded == item) << key.ToString();
    }

    // Uses server folders and names project folders by id. Opening also removes stray folders from
    // the root.
    PlayerStorage Open() const { return {m_Root.Path(), true, false}; }

    TempFolder m_Root;
};

TEST_F(Storage, ObjectsComeBackAsTheyWereSaved) {
    SyncObject child("child", "Bulb");
    child.Light = {SyncLightType::Point, {1, 2, 3, 4}, 5, 6, SyncLightIntensityUnit::Lux, 7, 8};
    child.Camera = {"View", 1, true, 2, 3, 4, 5, 6, 7, 8, 9};
    child.Rpc = {"Oak"};
    // Absent metadata must come back absent, not as an empty object.
    child.Metadata.reset();
    // "b" stands before "a" so that sorting on the way would show.
    child.Children = {SyncObject("b", "Second level"), SyncObject("a", "In order")};
    SyncObject object("object", "Lamp");
    object.MeshId = "mesh";
    // The empty id in the middle must keep its place, or "glass" would move to another slot.
    object.MaterialIds = {"steel", SyncId::None, "glass"};
    // The quaternion has length 1 (four times 0.25), so normalizing would not alter it.
    object.Transform = {{1, 2, 3}, Quat(0.5f, -0.5f, 0.5f, 0.5f), {4, -5, 6}};
    object.Metadata->Parameters = {{"Level", {"2", "Constraints", true}}, {"Mark", {}}};
    object.Children = {child};
    ExpectRoundTrip(object);

    SyncObjectInstance instance("instance", "Lamp 1");
    instance.ObjectId = object.Id;
    instance.Transform = object.Transform;
    instance.Metadata = object.Metadata;
    ExpectRoundTrip(instance);
    EXPECT_TRUE(exists(m_Root / (k_Hash + ".SyncInstance")));

    SyncPrefab prefab("prefab", "Row");
    prefab.Instances = {instance, SyncObjectInstance("bare", "")};
    ExpectRoundTrip(prefab);
}

TEST_F(Storage, MeshesMaterialsAndManifestsComeBackAsTheyWereSaved) {
    SyncMesh mesh("mesh", "Wedge");
    mesh.Vertices = {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}};
    mesh.Normals = {{0, 1, 0}};
    mesh.Uvs = {{7, 8}, {9, 10}};
    // The empty submesh in the middle must survive, as later ones are told apart by position.
    mesh.SubMeshes = {{{0, 1, 2}}, {}, {{2, 1, 0}}};
    ExpectRoundTrip(mesh);

    SyncTexture texture("texture", "Bumps");
    // Includes a zero and bytes that are not UTF-8, so the source must be stored as raw bytes.
    texture.Source = {0x89, 0, 0xFF};
    texture.ConvertToNormalMap = true;
    ExpectRoundTrip(texture);

    // No two fields are alike, so that none can stand in for another.
    SyncMaterial material("material", "Brick");
    // Rises before each use: the ten fields get 2 to 11 and the seven maps 12 to 18.
    float number = 1;
    for (auto* field : {&material.AlbedoFade, &material.Alpha, &material.NormalScale, &material.CutoutThreshold,
                        &material.Glossiness, &material.Metallic, &material.EmissionTemperature, &material.Tint.R,
                        &material.AlbedoColor.G, &material.Emission.B})
        *field = ++number;
    for (auto* map : {&material.AlbedoMap, &material.AlphaMap, &material.NormalMap, &material.CutoutMap,
                      &material.GlossinessMap, &material.MetallicMap, &material.EmissionMap})
        *map = SyncMap{"texture", {1, 2}, {3, 4}, 5, true, ++number};
    material.IsDoubleSided = true;
    ExpectRoundTrip(material);

    SyncManifest manifest{.SourceId = "source"};
    // Both entries have the id "1" and differ in type, which is part of the key. The second also
    // tries an empty name and an empty box.
    manifest.Append(PersistentKey::GetKey<SyncObjectInstance>("1"), "walls/1", k_Hash, {{1, 2, 3}, {4, 5, 6}});
    manifest.Append(PersistentKey::GetKey<SyncMesh>("1"), "", k_Hash, {});
    PlayerFile::SaveManifest(manifest, PlayerFile::GetManifestPath(m_Root.Path(), manifest.SourceId));
    EXPECT_TRUE(PlayerFile::LoadManifest(m_Root / "source.manifest") == manifest);
}

TEST_F(Storage, OnlyTheSameMajorVersionLoads) {
    const auto path = m_Root / (k_Hash + ".SyncMesh");
    const auto load = [&] { PlayerFile::LoadSyncModel(m_Root.Path(), PersistentKey::GetKey<SyncMesh>("1"), k_Hash); };
    // Sets nothing but the stamp, so the version alone decides whether the file loads.
    const auto saveAs = [&](DataVersion version) {
        Morvane::MeshData data;
        *data.mutable_version() = version.ToData();
        FileUtils::SaveMessage(data, path);
    };

    // A missing file is the file system's error, not a version error.
    EXPECT_THROW(load(), std::filesystem::filesystem_error);
    saveAs({1, 7, 2, 0});
    EXPECT_NO_THROW(load());
    saveAs({2, 0, 0, 0});
    EXPECT_THAT(
        load, ThrowsMessage<MorvaneVersionException>(
                  "The data version was exported using Quarn Morvane version 2.0.0.0. (Current version is 1.0.0.0)."));
    // An empty file is a valid protobuf message without fields, so it fails for lack of a version.
    ReplaceFile(path, "");
    EXPECT_THAT(load, ThrowsMessage<MorvaneVersionException>(HasSubstr("a different version of Quarn Morvane")));
    // Bytes that do not parse end in the same exception type.
    ReplaceFile(path, "\x0A\x7F cut short");
    EXPECT_THAT(load, ThrowsMessage<MorvaneVersionException>(HasSubstr("Quarn Morvane version 1.0.0.0")));
}

TEST_F(Storage, NamesFromAServerCannotLeaveTheirFolder) {
    const auto storage = Open();
    EXPECT_EQ(storage.GetProjectFolder(ProjectOn("Büro 2", "a-1.b")), m_Root / "Cache/Büro 2/a-1.b");
    // Dots are encoded only where they make up the whole name; elsewhere encoding the slashes is
    // enough to keep one component.
    EXPECT_EQ(storage.GetProjectFolder(ProjectOn("..", "../../x")), m_Root / "Cache/%2E%2E/..%2F..%2Fx");
    EXPECT_EQ(storage.GetProjectFolder(ProjectOn("/etc", ".")), m_Root / "Cache/%2Fetc/%2E");
    EXPECT_EQ(PlayerFile::GetManifestPath("p", "../y"), "p/..%2Fy.manifest");
    // The length is given because the zero byte would end the string early. The percent sign is
    // encoded too, so an id containing "%2F" cannot collide with one containing a slash.
    EXPECT_EQ(PlayerFile::GetSourceFolder("p", std::string("a\0\\%2F", 6)), "p/a%00%5C%252F");

    auto nameless = ProjectOn("Network", "");
    EXPECT_THROW(storage.GetProjectFolder(nameless), std::invalid_argument);
    EXPECT_FALSE(storage.HasLocalData(nameless));
    // Three characters replace three digits, so the length is still 32 and only the check of the
    // digits can refuse it.
    EXPECT_THROW(PlayerFile::GetItemPath("p", PersistentKey::GetKey<SyncMesh>("1"), "../" + k_Hash.substr(3)),
                 std::invalid_argument);
}

TEST_F(Storage, OpeningRemovesOnlyStrayFolders) {
    const TempFolder elsewhere;
    ReplaceFile(elsewhere / "precious", "");
    for (const char* file : {"Cache/a", "Storage/b", "Stray/deep/c", "loose"})
        ReplaceFile(m_Root / file, "");
    // One link lies at the root and must stay. The one inside the stray folder goes with it, but
    // its target must keep its content, which "Link/precious" shows at the end.
    create_directory_symlink(elsewhere.Path(), m_Root / "Link");
    create_directory_symlink(elsewhere.Path(), m_Root / "Stray/Link");

    // The constructor does the cleaning, and it accepts trailing slashes.
    const FileStorage storage(m_Root.Path().string() + "//");

    EXPECT_FALSE(exists(m_Root / "Stray"));
    for (const char* file : {"Cache/a", "Storage/b", "loose", "Link/precious"})
        EXPECT_TRUE(exists(m_Root / file)) << file;
    EXPECT_THROW(FileStorage(""), std::invalid_argument);
}

TEST_F(Storage, OnlyADownloadedCopyMarksAProjectLocal) {
    const auto storage = Open();
    auto project = ProjectOn("Network", "P");
    EXPECT_FALSE(storage.HasLocalData(project));

    // Goes to the cache area, as the project is not marked local; the lookup finds it and leaves
    // the mark off.
    storage.SaveProjectData(project);
    EXPECT_TRUE(storage.HasLocalData(project));
    EXPECT_FALSE(project.IsLocalProject);

    auto downloaded = project;
    downloaded.IsLocalProject = true;
    storage.SaveProjectData(downloaded);
    // Both areas now hold a copy, and the local one wins.
    EXPECT_TRUE(storage.HasLocalData(project));
    EXPECT_TRUE(project.IsLocalProject);
}

TEST_F(Storage, ListsTheReadableRecords) {
    EXPECT_TRUE(PlayerStorage(m_Root / "missing", true, false).GetLocalProjects().empty());

    Open().SaveProjectData(ProjectOn("Network", "P"));
    // Written by hand at the usual depth of area, server and project, so the walk finds it and
    // reading it fails.
    ReplaceFile(m_Root / "Storage/Network/Broken/project.data", "\xFF\xFF");
    const auto projects = Open().GetLocalProjects();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0]->project().id(), "P");
}

TEST(FileUtils, SanitizesDisplayNames) {
    // With a limit of 5 and a tolerance of 2, seven letters stay whole and eight are cut to five
    // plus dots. Letters are counted, not bytes: "ä" takes two in UTF-8. A run of forbidden
    // characters becomes one underscore, while a leading dot gets its own.
    const std::pair<const char*, const char*> cases[] = {{".a.b", "_a.b"},       {"a//::b\\c", "a_b_c"},
                                                         {"./a", "__a"},         {"  a b ", "a b"},
                                                         {"äöüäöüä", "äöüäöüä"}, {"äöüäöüäö", "äöüäö..."}};
    for (const auto& [dirty, clean] : cases)
        EXPECT_EQ(FileUtils::SanitizeName(dirty, 5, 2), clean);
}

} // namespace
} // namespace Quarn
