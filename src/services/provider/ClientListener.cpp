/*
 * Queues what the sync client reports and raises it as events when ProcessPendingEvents is called.
 * The client's callbacks only push to the two queues, so handlers run on the thread that drains
 * them. Connection states are handled before manifest updates.
 */
#include "services/provider/ClientListener.h"

#include "platform/Log.h"
#include "syncmodel/account/QuarnProject.h"

#include <set>

namespace Quarn {

// The name is copied so that it can still be logged after a handler has disposed the listener and
// the client is gone.
ClientListener::ClientListener(std::shared_ptr<IPlayerClient> client)
    : m_Client(std::move(client)), m_ProjectName(m_Client->Project().Name) {
    m_Subscriptions +=
        m_Client->SubscribeConnectionStatusChanged([this](ConnectionStatus status) { m_StatusUpdates.Push(status); });
    m_Subscriptions +=
        m_Client->SubscribeManifestUpdated([this](const auto& update) { m_ManifestUpdates.Push(update); });
}

ClientListener::~ClientListener() {
    Dispose();
}

void ClientListener::ProcessPendingEvents() {
    if (m_Client && !m_StatusUpdates.IsEmpty()) {
        // Only the last state counts: a drop and a reconnection between two calls raise a single
        // true.
        const bool isConnected = m_StatusUpdates.TakeAll().back() == ConnectionStatus::Connected;
        Log::Info("Client connection updated on project '{}', isConnected: {}", m_ProjectName,
                  isConnected ? "True" : "False");
        onConnectionStatusUpdated.Raise(isConnected);
    }

    if (m_ManifestUpdates.IsEmpty())
        return;
    std::set<std::string> handled;
    // Updates from sources a, b and a raise a and b, once each.
    for (const ManifestUpdatedEventArgs& update : m_ManifestUpdates.TakeAll()) {
        // A handler may have disposed the listener.
        if (!m_Client || !handled.insert(update.SourceId).second)
            continue;
        onManifestUpdated.Raise(update.SourceId);
        Log::Info("Manifest updated on project '{}', Source Id: {}", m_ProjectName, update.SourceId);
    }
}

void ClientListener::Dispose() {
    // The client goes first: that cuts short whatever the stream is waiting for, and unsubscribing waits for the
    // stream.
    if (const auto client = std::exchange(m_Client, nullptr))
        client->Dispose();
    m_Subscriptions.Clear();
}

} // namespace Quarn
