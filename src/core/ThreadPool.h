#pragma once

#include "core/Duration.h"

#include <functional>
#include <string>

/// The process's background threads. Most callers want `RunTask` of core/Task.h, which carries results and errors.
namespace Quarn::ThreadPool {

/// Runs a job that does not throw. The pool grows whenever every thread is taken, so jobs may block on the network
/// or on each other; it is the caller that bounds how many it starts.
void Post(std::function<void()> job);

/// Runs a long-lived job that does not throw on a thread of its own, named for debuggers.
void Spawn(std::string name, std::function<void()> job);

/// Waits until no job is left. The process does so before it exits; false if the time ran out.
bool WaitUntilIdle(Duration timeout);

} // namespace Quarn::ThreadPool
