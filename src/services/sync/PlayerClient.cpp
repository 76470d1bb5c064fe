/*
 * Fetches a project's models and manifests over gRPC and relays the server's notifications to
 * subscribers. Fetches go through Retried, which makes a new call per attempt, links the caller's
 * token with disposal and gives version refusals their own exception. The capabilities that the
 * server reported on connecting choose between newer and older calls for meshes and manifests. The
 * notification stream starts with the first manifest subscriber and stops with the last, and one
 * mutex orders this against disposal. Connect must succeed before any fetch, since it creates the
 * stub that the calls use.
 */
#include "services/sync/PlayerClient.h"

#include "services/protocols/AssetExtensions.h"
#include "services/protocols/ManifestDelta.h"
#include "services/sync/AccessTokenCache.h"
#include "services/sync/ClientManager.h"
#include "services/sync/MessageUnchunker.h"
#include "syncmodel/items/SyncModelDescriptorAttribute.h"
#include "syncmodel/remote/GrpcUtils.h"
#include "syncmodel/remote/MorvaneGrpcUtils.h"
#include "syncmodel/storage/ArenaMessage.h"
#include "syncmodel/storage/StorageExceptions.h"

#include <limits>

namespace Quarn {

using namespace std::chrono_literals;
using Stub = Morvane::SyncAgent::Stub;

namespace {

RetryPolicy::RetryDelayBuilder RetryPolicyFor(const QuarnProjectHost& host) {
    // Only calls to a cloud server are tried again; elsewhere the first failure goes to the
    // caller.
    if (!host.IsCloudServer())
        return RetryPolicy::None();
    return RetryPolicy::ExponentialBackoffWithJitter(1s, RetryPolicy::Delay::max(), 1min, 50ms, 1s);
}

ServiceCallInvoker InvokerFor(const QuarnProjectHost& host, const SyncServerAccess& access) {
    if (host.IsLocalService)
        return {access.appId, nullptr};

    const auto authorize = [access, serverId = host.ServerId](CallMetadata& metadata, const CancellationToken& token) {
        auto accessToken = access.tokenCache->TryGetToken(access.userId, serverId);
        // The cache is not locked during the fetch, so two calls that miss together each fetch a
        // token, and the one stored last stays.
        if (!accessToken) {
            accessToken = access.fetchToken(serverId, token);
            access.tokenCache->SetToken(access.userId, serverId, *accessToken);
        }
        GrpcUtils::AddAuthorizationHeader(metadata, *accessToken);
    };
    // The entry is shared, so other clients with the same user, server and cache fetch anew too.
    const auto forgetToken = [cache = access.tokenCache, userId = access.userId, serverId = host.ServerId] {
        cache->RemoveToken(userId, serverId);
    };
    return {access.appId, authorize, forgetToken};
}

/// An absent manifest would read as an empty one, and empty the scene.
Morvane::ManifestDeltaResponse DeltaFromOldForm(Morvane::ManifestAsset asset) {
    if (!asset.has_manifest())
        throw std::invalid_argument("The server sent no manifest for the source '" + asset.sourceid() + "'");
    return ConvertDeprecatedManifestToManifestDeltaResponse(std::move(*asset.mutable_manifest()));
}

SyncManifestAsset ToAsset(const Morvane::ManifestData& data) {
    return {data.sourceid(), std::make_shared<const SyncManifest>(SyncManifest::FromData(data))};
}

} // namespace

// The initializers after the first read m_Project, since the parameter has been moved from by
// then.
PlayerClient::PlayerClient(QuarnProject project, const SyncServerAccess& access)
    : m_Project(std::move(project)),
      m_RetryPolicy(RetryPolicyFor(m_Project.Host)),
      m_ClientManager(
          std::make_unique<ClientManager>(m_Project.Host, InvokerFor(m_Project.Host, access), access.programData)) {
    m_Relays += m_ClientManager->ObserveEventNotify.Subscribe([this](const Morvane::ObserveNotification& notice) {
        if (notice.observabletype() == Morvane::MANIFEST_UPDATE && notice.projectid() == m_Project.ProjectId)
            m_ManifestUpdated.Raise({notice.sourceid()});
    });
    m_Relays += m_ClientManager->StreamEventNotify.Subscribe([this](ConnectionStatus status) {
        // When the last manifest subscriber leaves, its handler is gone before the stream stops,
        // so the disconnect that this causes is not passed on.
        if (m_ManifestUpdated.HandlerCount() > 0)
            m_ConnectionStatusChanged.Raise(status);
    });
}

PlayerClient::~PlayerClient() {
    Dispose();
}

void PlayerClient::Connect(const CancellationToken& token) {
    m_ClientManager->Connect(CancellationSource(token, m_Disposal.Token()).Token());
}

void PlayerClient::Dispose() {
    // Cancelled before the lock is taken, so that running fetches end without waiting for it. The
    // relays are cleared before the stream is released, so its last disconnect reaches nobody. A
    // second run, as from the destructor, finds nothing left to stop.
    m_Disposal.Cancel();
    const std::lock_guard lock(m_ObserveMutex);
    m_Relays.Clear();
    m_ClientManager->Release();
}

Subscription PlayerClient::SubscribeManifestUpdated(std::function<void(const ManifestUpdatedEventArgs&)> handler) {
    const std::lock_guard lock(m_ObserveMutex);
    // Checked under the lock that Dispose also takes: either the stream starts first and Dispose
    // stops it, or the cancellation is seen here and the stream is not started.
    if (m_Disposal.IsCancelled())
        return {};

    // The handler is added before the stream starts, so it hears the first notification. Observe
    // does nothing if a stream is already running.
    const auto subscription = std::make_shared<Subscription>(m_ManifestUpdated.Subscribe(std::move(handler)));
    Morvane::ObserveRequest request;
    request.set_projectid(m_Project.ProjectId);
    m_ClientManager->Observe(request);

    // The weak pointer keeps a subscription from prolonging the client's life. The handler is
    // removed first, so that the count read by StopObservingIfUnheard no longer includes it.
    return Subscription([subscription, weakClient = weak_from_this()] {
        subscription->Reset();
        if (const auto client = weakClient.lock())
            client->StopObservingIfUnheard();
    });
}

Subscription PlayerClient::SubscribeConnectionStatusChanged(std::function<void(ConnectionStatus)> handler) {
    return m_ConnectionStatusChanged.Subscribe(std::move(handler));
}

void PlayerClient::StopObservingIfUnheard() {
    const std::lock_guard lock(m_ObserveMutex);
    // New handlers are added under the same lock, so a newcomer is either counted here or opens
    // the stream again after the release.
    if (m_ManifestUpdated.HandlerCount() == 0)
        m_ClientManager->Release();
}

/// Runs `attempt(call)` under the retry policy, each time with a new call that disposal also cancels.
template <class Attempt>
auto PlayerClient::Retried(const Attempt& attempt, const CancellationToken& token) {
    const auto linkedToken = CancellationSource(token, m_Disposal.Token()).Token();
    // A gRPC client context serves a single call, so an attempt cannot reuse the one before it.
    const auto attemptNewCall = [&] {
        auto call = m_ClientManager->Invoker().CreateCall(linkedToken);
        return attempt(call);
    };
    try {
        return GrpcUtils::Execute(m_RetryPolicy, attemptNewCall, nullptr, linkedToken);
    } catch (const RpcException& error) {
        if (MorvaneGrpcUtils::IsVersionError(error))
            throw MorvaneVersionException(error.Detail());
        throw;
    }
}

template <class Method, class Request>
auto PlayerClient::Call(Method method, const Request& request, const CancellationToken& token) {
    return Retried([&](RpcCall& call) { return call.Unary(m_ClientManager->Client(), method, request); }, token);
}

// The key only selects which call to make; the request itself names the model by project, source
// and hash.
SyncModelPtr PlayerClient::GetSyncModel(const PersistentKey& key, const std::string& sourceId, const std::string& hash,
                                        const CancellationToken& token) {
    Morvane::ModelDataRequest request;
    request.set_projectid(m_Project.ProjectId);
    request.set_sourceid(sourceId);
    request.set_hash(hash);

    const auto fetch = [&](auto method) { return AssetExtensions::ToSyncModel(Call(method, request, token)); };
    switch (SyncModelDescriptorAttribute::FromPersistentKey(key).SyncModelType) {
    case SyncModelKind::Texture:
        return fetch(&Stub::GetTexture);
    case SyncModelKind::Material:
        return fetch(&Stub::GetMaterial);
    case SyncModelKind::Object:
        return fetch(&Stub::GetObject);
    case SyncModelKind::Prefab:
        return fetch(&Stub::GetPrefab);
    case SyncModelKind::ObjectInstance:
        return fetch(&Stub::GetObjectInstance);
    // Meshes leave the switch because their call also depends on what the server can do.
    case SyncModelKind::Mesh:
        break;
    }
    if (m_ClientManager->ServerInfo().capabilities().meshchunking())
        return AssetExtensions::ToSyncModel(GetMeshInChunks(request, token));
    return fetch(&Stub::GetMesh);
}

Morvane::MeshAsset PlayerClient::GetMeshInChunks(const Morvane::ModelDataRequest& request,
                                                 const CancellationToken& token) {
    const auto download = [&](RpcCall& call) {
        // Created inside the attempt, so that a retry starts with an empty buffer and not with the
        // bytes of a broken stream. The limit is the largest 32-bit value, 2147483647, so memory
        // is bounded by what arrives.
        MessageUnchunker<Morvane::MeshAsset> unchunker(std::numeric_limits<std::int32_t>::max());
        const auto reader = m_ClientManager->Client().GetMeshChunks(call.Context(), request);
        call.ReadAll<Morvane::MessageChunk>(*reader, [&](const auto& chunk) { unchunker.AddChunk(chunk); });
        // Throws if the stream ended early, still within the attempt, so the retry policy sees
        // that failure too.
        return unchunker.Message();
    };
    return Retried(download, token);
}

std::vector<SyncManifestAsset> PlayerClient::GetManifests(const CancellationToken& token) {
    const bool knowsDeltas = m_ClientManager->ServerInfo().capabilities().manifestdelta();
    return knowsDeltas ? GetManifestsBySource(token) : GetManifestsInOldForm(token);
}

std::vector<SyncManifestAsset> PlayerClient::GetManifestsBySource(const CancellationToken& token) {
    Morvane::ProjectSourcesRequest request;
    request.set_projectid(m_Project.ProjectId);
    const auto reply = Call(&Stub::GetProjectSources, request, token);

    std::vector<Task<SyncManifestAsset>> fetches;
    for (const auto& source : reply.sources()) {
        // The task holds a shared pointer, so the client outlives a fetch that is still running.
        fetches.push_back(RunTask([client = shared_from_this(), sourceId = source.sourceid(), token] {
            return client->GetManifest(sourceId, token);
        }));
    }
    // All fetches end before any result is taken. Taking them in the order of the sources keeps
    // the server's order, whichever finishes first, and one failed fetch fails the whole call.
    WhenAll(fetches).Wait();

    std::vector<SyncManifestAsset> manifests;
    for (const auto& fetch : fetches)
        manifests.push_back(fetch.Take());
    return manifests;
}

std::vector<SyncManifestAsset> PlayerClient::GetManifestsInOldForm(const CancellationToken& token) {
    Morvane::ManifestsRequest request;
    request.set_projectid(m_Project.ProjectId);
    request.mutable_options()->set_includeobjectinstances(true);
    auto reply = Call(&Stub::GetManifests, request, token);

    std::vector<SyncManifestAsset> manifests;
    for (auto& asset : *reply.mutable_manifests()) {
        Morvane::ManifestData data;
        // The id is read before the next line moves the asset away. That line turns the full
        // manifest into a delta on an empty one, so old and new servers share ApplyDelta.
        data.set_sourceid(asset.sourceid());
        ApplyDelta(data, DeltaFromOldForm(std::move(asset)));
        manifests.push_back(ToAsset(data));
    }
    return manifests;
}

SyncManifestAsset PlayerClient::GetManifest(const std::string& sourceId, const CancellationToken& token) {
    // The manifest starts empty, so Refresh sends the default version and not that of an earlier
    // manifest. It is converted before its arena goes away.
    ArenaMessage<Morvane::ManifestData> data;
    data->set_sourceid(sourceId);
    Refresh(*data, false, token);
    return ToAsset(*data);
}

// Updates the manifest in place, and reads the source and the known version from it, so the source
// id must be set beforehand. The delta is applied only after the call has succeeded, so a failed
// call leaves the manifest as it was.
void PlayerClient::Refresh(Morvane::ManifestData& manifestData, bool stripModelPaths, const CancellationToken& token) {
    Morvane::ManifestDeltaRequest request;
    request.set_projectid(m_Project.ProjectId);
    request.set_sourceid(manifestData.sourceid());
    request.set_clientversion(manifestData.manifestversion());
    request.mutable_options()->set_includeobjectinstances(true);
    request.mutable_options()->set_stripmodelpaths(stripModelPaths);

    if (!m_ClientManager->ServerInfo().capabilities().manifestdelta()) {
        ApplyDelta(manifestData, DeltaFromOldForm(Call(&Stub::GetManifest, request, token)));
        return;
    }

    // The delta is received on the manifest's arena, if it has one, so that its entries need not be copied.
    google::protobuf::Arena ownArena;
    auto* arena = manifestData.GetArena() ? manifestData.GetArena() : &ownArena;
    const auto fetchDelta = [&](RpcCall& call) {
        // Each attempt gets an empty message. The arena owns it, so a failed attempt has nothing
        // to delete, and the pointer stays valid for ApplyDelta after Retried has returned.
        auto* delta = google::protobuf::Arena::CreateMessage<Morvane::ManifestDeltaResponse>(arena);
        call.Finish(m_ClientManager->Client().GetManifestDelta(call.Context(), request, delta));
        return delta;
    };
    ApplyDelta(manifestData, std::move(*Retried(fetchDelta, token)));
}

} // namespace Quarn
