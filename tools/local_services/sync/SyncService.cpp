/*
 * Answers the sync server's reading calls from the project folders. Each call about a project goes
 * through ServeProject, where the gate runs the handler and Authorize picks the project from the
 * request's id and the caller's token. Handlers fetch revisions or items from the ProjectFolder
 * and fill the reply, or throw a Refusal, whose status the client receives. Observe differs in
 * that it stays in its handler, fed by SyncFeed, until the stream ends. The options decide which
 * generation of server the client sees, both in HealthCheck and in the calls that Require guards.
 */
#include "local_services/sync/SyncService.h"

#include "SyncAgent.grpc.pb.h"
#include "local_services/common/GrpcGate.h"
#include "local_services/common/GrpcServer.h"
#include "local_services/projects/ProjectCatalog.h"
#include "local_services/sync/ManifestReplies.h"
#include "local_services/sync/SyncFeed.h"

#include <google/protobuf/unknown_field_set.h>

namespace Quarn {
namespace {

using grpc::ServerContext;
using grpc::Status;
using Morvane::ModelDataRequest;

class SyncService final : public Morvane::SyncAgent::Service {
public:
    // The options are copied here, so changing the caller's set later has no effect; the other
    // members of the context remain references.
    explicit SyncService(const SyncServiceContext& services)
        : m_Services(services), m_Gate(services.accounts, services.calls) {}

    Status HealthCheck(ServerContext* context, const google::protobuf::Empty* request,
                       Morvane::HealthCheckResponse* reply) override {
        // Skips Authorize, as the request names no project. The flags come from the same options
        // that Require checks, so a client that follows them is not refused as UNIMPLEMENTED.
        return m_Gate.Serve("HealthCheck", *context, *request, [&] {
            reply->mutable_capabilities()->set_manifestdelta(m_Services.options.manifestDelta);
            reply->mutable_capabilities()->set_meshchunking(m_Services.options.meshChunking);
        });
    }

    Status Observe(ServerContext* context, const Morvane::ObserveRequest* request,
                   grpc::ServerWriter<Morvane::ObserveNotification>* writer) override {
        // A failed write is not reported to the feed; a broken call ends when Stream next asks
        // IsCancelled.
        const auto send = [writer](const SyncNotice& notice) {
            Morvane::ObserveNotification notification;
            notification.set_projectid(notice.projectId);
            notification.set_sourceid(notice.sourceId);
            // The cast holds only while the values of SyncNotice::Kind match those of Observable.
            notification.set_observabletype(static_cast<Morvane::Observable>(notice.kind));
            writer->Write(notification);
        };
        return ServeProject("Observe", *context, *request, [&](ProjectFolder& folder) {
            // Changes count from what the folder holds now, even if nobody has read it yet.
            folder.SourceIds();
            m_Services.feed.Stream(request->projectid(), send, [context] { return context->IsCancelled(); });
        });
    }

    Status GetProjectSources(ServerContext* context, const Morvane::ProjectSourcesRequest* request,
                             Morvane::ProjectSourcesResponse* reply) override {
        return ServeProject("GetProjectSources", *context, *request, [&](ProjectFolder& folder) {
            // Runs inside the handler, so a caller without access gets the access error rather
            // than UNIMPLEMENTED.
            Require(m_Services.options.manifestDelta);
            for (const std::string& sourceId : folder.SourceIds())
                reply->add_sources()->set_sourceid(sourceId);
        });
    }

    Status GetManifestDelta(ServerContext* context, const Morvane::ManifestDeltaRequest* request,
                            Morvane::ManifestDeltaResponse* reply) override {
        // An unknown source is refused as NOT_FOUND, whereas an unknown client version is no error
        // and leads to a reset.
        return ServeProject("GetManifestDelta", *context, *request, [&](ProjectFolder& folder) {
            Require(m_Services.options.manifestDelta);
            *reply = MakeManifestDelta(Revisions(folder, request->sourceid()), request->clientversion());
        });
    }

    Status GetManifests(ServerContext* context, const Morvane::ManifestsRequest* request,
                        Morvane::ResponseManifests* reply) override {
        // Needs no capability: whole manifests in the map form are served whichever generation is
        // played.
        return ServeProject("GetManifests", *context, *request, [&](ProjectFolder& folder) {
            for (const std::string& sourceId : folder.SourceIds())
                FillManifest(folder, request->projectid(), sourceId, *reply->add_manifests());
        });
    }

    Status GetManifest(ServerContext* context, const Morvane::ManifestDeltaRequest* request,
                       Morvane::ManifestAsset* reply) override {
        // The request type is shared with GetManifestDelta, but its client version is ignored
        // here.
        return ServeProject("GetManifest", *context, *request, [&](ProjectFolder& folder) {
            FillManifest(folder, request->projectid(), request->sourceid(), *reply);
        });
    }

    Status GetTexture(ServerContext* context, const ModelDataRequest* request, Morvane::TextureAsset* reply) override {
        // The kind selects the item to read and the field number the place in the reply for its
        // bytes, so the two have to name the same sort of model.
        return ServeItem("GetTexture", *context, *request, SyncModelKind::Texture, reply->kTextureFieldNumber, *reply);
    }

    Status GetMaterial(ServerContext* context, const ModelDataRequest* request,
                       Morvane::MaterialAsset* reply) override {
        return ServeItem("GetMaterial", *context, *request, SyncModelKind::Material, reply->kMaterialFieldNumber,
                         *reply);
    }

    Status GetMesh(ServerContext* context, const ModelDataRequest* request, Morvane::MeshAsset* reply) override {
        return ServeItem("GetMesh", *context, *request, SyncModelKind::Mesh, reply->kMeshFieldNumber, *reply);
    }

    Status GetObject(ServerContext* context, const ModelDataRequest* request, Morvane::ObjectAsset* reply) override {
        return ServeItem("GetObject", *context, *request, SyncModelKind::Object, reply->kObjectFieldNumber, *reply);
    }

    Status GetObjectInstance(ServerContext* context, const ModelDataRequest* request,
                             Morvane::ObjectInstanceAsset* reply) override {
        return ServeItem("GetObjectInstance", *context, *request, SyncModelKind::ObjectInstance,
                         reply->kInstanceFieldNumber, *reply);
    }

    Status GetPrefab(ServerContext* context, const ModelDataRequest* request, Morvane::PrefabAsset* reply) override {
        return ServeItem("GetPrefab", *context, *request, SyncModelKind::Prefab, reply->kPrefabFieldNumber, *reply);
    }

    Status GetMeshChunks(ServerContext* context, const ModelDataRequest* request,
                         grpc::ServerWriter<Morvane::MessageChunk>* writer) override {
        return ServeProject("GetMeshChunks", *context, *request, [&](ProjectFolder& folder) {
            Require(m_Services.options.meshChunking);
            Morvane::MeshAsset asset;
            FillItem(folder, *request, SyncModelKind::Mesh, Morvane::MeshAsset::kMeshFieldNumber, asset);
            // The chunks cut up the whole serialised asset, hash included, so the client has to
            // join them before parsing.
            WriteChunks(asset.SerializeAsString(), *writer);
        });
    }

private:
    /// Runs a handler on the folder of the request's project, if the caller may view it.
    template <class Request>
    Status ServeProject(const char* method, ServerContext& context, const Request& request,
                        const std::function<void(ProjectFolder&)>& handler) {
        // The shared pointer from Authorize is a temporary that lives until the handler returns,
        // which keeps the folder alive through a long Observe even if the catalog lets go of the
        // project.
        return m_Gate.Serve(method, context, request,
                            [&] { handler(Authorize(context, request.projectid())->Folder()); });
    }

    std::shared_ptr<ServedProject> Authorize(const ServerContext& context, const std::string& projectId) const {
        auto project = m_Services.projects.Find(projectId);
        if (project && project->Listing().host == HostKind::Local)
            return project;

        // Local projects have returned by now, without a token. For any other id, a bad token
        // gives UNAUTHENTICATED whether or not the project exists.
        const auto grant = m_Services.accounts.AuthenticateSync(GrpcGate::Authorization(context));
        if (!grant)
            throw Refusal{grpc::UNAUTHENTICATED, "The sync token is not valid"};
        // An unknown id and a project of another server get the same answer: a cloud token that
        // asks for a network project is told NOT_FOUND, not PERMISSION_DENIED.
        if (!project || project->ServerId() != grant->serverId)
            throw Refusal{grpc::NOT_FOUND, "There is no such project"};
        if (!project->MayView(grant->userId))
            throw Refusal{grpc::PERMISSION_DENIED, "The project is not shared with this user"};
        return project;
    }

    template <class Asset>
    Status ServeItem(const char* method, ServerContext& context, const ModelDataRequest& request, SyncModelKind kind,
                     int payloadField, Asset& reply) {
        return ServeProject(method, context, request,
                            [&](ProjectFolder& folder) { FillItem(folder, request, kind, payloadField, reply); });
    }

    // Asset must have a hash and a length-delimited payload field numbered payloadField. The
    // payload ends up among the unknown fields, so its typed accessor still shows it unset here;
    // serialising writes it under its number, and the client parses it as an ordinary field.
    template <class Asset>
    static void FillItem(ProjectFolder& folder, const ModelDataRequest& request, SyncModelKind kind, int payloadField,
                         Asset& asset) {
        auto item = folder.ReadItem(request.sourceid(), kind, request.hash());
        if (!item)
            throw Refusal{grpc::NOT_FOUND, "There is no such item"};
        asset.set_hash(request.hash());
        // The file already holds the payload's wire form, so it goes out without being parsed and written again.
        *Asset::GetReflection()->MutableUnknownFields(&asset)->AddLengthDelimited(payloadField) = std::move(*item);
    }

    // With a chunkLength of 4, a message of 10 bytes leaves as 4, 4 and 2 bytes, and the total
    // goes only with the first: 10, 0, 0. An empty message sends no chunk. chunkLength must be
    // above zero for the offset to advance.
    void WriteChunks(const std::string& message, grpc::ServerWriter<Morvane::MessageChunk>& writer) const {
        const SyncServerOptions& options = m_Services.options;
        for (std::size_t index = 0; index * options.chunkLength < message.size(); ++index) {
            Morvane::MessageChunk chunk;
            chunk.set_totalmessagelength(index == 0 ? static_cast<int>(message.size()) : 0);
            chunk.set_chunkdata(message.substr(index * options.chunkLength, options.chunkLength));
            // With chunksBeforeBreak at 2, indexes 0 and 1 go out and index 2 returns, which the
            // client sees as a normal end. An unset option equals no index.
            if (index == options.chunksBeforeBreak || !writer.Write(chunk))
                return;
        }
    }

    static void FillManifest(ProjectFolder& folder, const std::string& projectId, const std::string& sourceId,
                             Morvane::ManifestAsset& asset) {
        asset.set_projectid(projectId);
        asset.set_sourceid(sourceId);
        *asset.mutable_manifest() = MakeMapFormManifest(*Revisions(folder, sourceId).back().manifest);
    }

    // Guarantees at least one revision, which both FillManifest, in calling back(), and
    // MakeManifestDelta rely on.
    static std::vector<ProjectFolder::Revision> Revisions(ProjectFolder& folder, const std::string& sourceId) {
        auto revisions = folder.Revisions(sourceId);
        if (revisions.empty())
            throw Refusal{grpc::NOT_FOUND, "There is no such source"};
        return revisions;
    }

    static void Require(bool capability) {
        if (!capability)
            throw Refusal{grpc::UNIMPLEMENTED, "This server does not offer that method"};
    }

    SyncServiceContext m_Services;
    GrpcGate m_Gate;
};

} // namespace

void AddSyncService(GrpcServer& server, const SyncServiceContext& context) {
    server.Add(std::make_shared<SyncService>(context));
}

} // namespace Quarn
