/*
 * Runs delayed callbacks on one detached thread that drives a shared io_context. The pending wait
 * and the returned Subscription share a PendingCall, so either may go first.
 */
#include "core/Timer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <thread>

namespace Quarn {
namespace {

/// Never destroyed: background work may still set timers while the process exits.
boost::asio::io_context& TimerContext() {
    static auto* const s_Context = [] {
        auto* context = new boost::asio::io_context;
        // The work guard keeps run() from returning while no timer is pending.
        std::thread([context, work = boost::asio::make_work_guard(*context)] { context->run(); }).detach();
        return context;
    }();
    return *s_Context;
}

struct PendingCall {
    explicit PendingCall(boost::asio::steady_timer timer) : timer(std::move(timer)) {}

    boost::asio::steady_timer timer;
    std::atomic<bool> calledOff = false;
};

} // namespace

Subscription CallAfter(Duration delay, std::function<void()> callback) {
    auto call = std::make_shared<PendingCall>(boost::asio::steady_timer(TimerContext(), BoundedWait(delay)));
    call->timer.async_wait([call, callback = std::move(callback)](const boost::system::error_code& error) {
        if (!error && !call->calledOff)
            callback();
    });
    return Subscription([call] {
        call->calledOff = true;
        // A steady_timer must not be used by two threads at once, so the cancel is posted to the
        // timer thread. It cannot stop a wait that has expired and is already queued without an
        // error; the flag does.
        boost::asio::post(TimerContext(), [call] { call->timer.cancel(); });
    });
}

} // namespace Quarn
