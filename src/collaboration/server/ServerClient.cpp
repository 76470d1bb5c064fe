/*
 * Talks to the matchmaker over gRPC in two independent ways. Start launches a thread that holds a
 * registration stream open and opens a new one after a failure, while AuthorizeClientConnection
 * makes a single unary call on the caller's thread. The two share the stub, the cancellation
 * source and the uid, which is published through atomic operations on a shared pointer.
 */
#include "collaboration/server/ServerClient.h"

#include "platform/Log.h"

#include <Matchmaker/GameServerService.grpc.pb.h>
#include <atomic>
#include <fmt/format.h>
#include <grpcpp/grpcpp.h>
#include <thread>

namespace Quarn {
namespace {

namespace mm = Morvane::Multiplayer;

// One pass of the outer loop is one stream: a registration message, then a keep-alive after each
// delay until a write fails. Cancellation during the delay leaves through the CancelledError
// branch, which closes the stream in order.
void KeepRegistered(const std::shared_ptr<mm::GameServerService::Stub>& stub, const CallInvoker& invoker,
                    const CancellationToken& token, const mm::GameServerRegistrationRequest& registration) {
    Log::Info("[Multiplayer] Registering: {}", registration.uid());
    // Three failed attempts in a row with the same code log one error. A registration write that
    // succeeds resets this, so the next failure is logged again.
    std::optional<grpc::StatusCode> lastError;
    while (!token.IsCancelled()) {
        // Each pass needs a fresh call, because a gRPC client context cannot be used for a second
        // one.
        RpcCall call = invoker.CreateCall(token);
        google::protobuf::Empty response;
        const auto writer = stub->Register(call.Context(), &response);
        mm::GameServerStreamRequest request;
        *request.mutable_register_() = registration;
        bool open = writer->Write(request);
        if (open) {
            Log::Info("[Multiplayer] Registered: {}", registration.uid());
            lastError.reset();
        }
        try {
            while (open) {
                token.Sleep(ServerClient::s_KeepAliveDelay);
                mm::GameServerStreamRequest keepAlive;
                keepAlive.mutable_keepalive();
                open = writer->Write(keepAlive);
            }
        } catch (const CancelledError&) {
            Log::Info("[Multiplayer] Terminating self");
            writer->WritesDone();
            writer->Finish();
            Log::Info("[Multiplayer] Terminated");
            return;
        }
        // A failed Write only tells that the stream is broken; Finish gives the status behind it.
        const grpc::Status status = writer->Finish();
        if (!lastError || *lastError != status.error_code()) {
            Log::Error("[Multiplayer] RpcException, will try to reconnect: {}", status.error_message());
            lastError = status.error_code();
        }
        // A server that refuses at once would otherwise keep a core busy.
        if (!token.IsCancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

ServerClient::ServerClient(const std::string& host, int port)
    : m_Channel(GrpcUtils::CreateChannel(fmt::format("{}:{}", host, port), false)),
      m_ServerController(mm::GameServerService::NewStub(m_Channel)) {
    Log::Info("[Multiplayer] Connecting to: {}:{}", host, port);
}

ServerClient::~ServerClient() {
    // The cancel has to come before the join, since the registration loop ends only on
    // cancellation.
    m_DisposeCancellation.Cancel();
    // Not joinable when Start was never called.
    if (m_KeepAliveTask.joinable())
        m_KeepAliveTask.join();
}

// To be called once: assigning to a std::thread that is still joinable terminates the process.
void ServerClient::Start(const std::string& uid, const std::string& ip, int port) {
    // Stored before the thread starts, so an authorization need not wait for the registration to
    // get through.
    std::atomic_store(&m_Uid, std::make_shared<const std::string>(uid));
    mm::GameServerRegistrationRequest registration;
    registration.set_uid(uid);
    registration.set_ip(ip);
    registration.set_port(port);
    // A thread of its own: the registration lives as long as the server, and would keep the pool from ever idling.
    m_KeepAliveTask = std::thread(
        [stub = m_ServerController, invoker = m_Invoker, token = m_DisposeCancellation.Token(), registration] {
            // An exception that left the thread function would end the whole process.
            try {
                KeepRegistered(stub, invoker, token, registration);
                Log::Info("[Multiplayer] Keepalive task exited cleanly");
            } catch (const std::exception& error) {
                Log::Info("[Multiplayer] Keepalive task did not exit cleanly: {}", error.what());
            }
        });
}

std::string ServerClient::AuthorizeClientConnection(const std::string& sessionId) {
    // The local pointer keeps the string alive for the length of the request.
    const auto uid = std::atomic_load(&m_Uid);
    if (!uid || uid->empty())
        throw std::logic_error("Not registered yet");
    mm::AuthorizeClientConnectionRequest request;
    request.set_sessionid(sessionId);
    request.set_serveruid(*uid);
    try {
        return m_Invoker.CreateCall(m_DisposeCancellation.Token())
            .Unary(*m_ServerController, &mm::GameServerService::Stub::AuthorizeClientConnection, request)
            .playeruid();
    } catch (const RpcException& error) {
        // Only this code is translated; other RPC errors go on to the caller unchanged.
        if (error.StatusCode() == grpc::UNAUTHENTICATED)
            throw AuthenticationError("Invalid sessionId '" + sessionId + "'");
        throw;
    }
}

std::unique_ptr<IMatchmakerClient> MatchmakerClientBuilder::CreateClient(const std::string& host, int port) {
    return std::make_unique<ServerClient>(host, port);
}

} // namespace Quarn
