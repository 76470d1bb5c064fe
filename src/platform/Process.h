#pragma once

namespace Quarn {

/// Sets the process up for a long-running program: SIGINT and SIGTERM ask it to stop, a peer that hangs up does not
/// kill it, and the allocator keeps memory that the next frame will want again. Call it first in `main`.
void PrepareProcess();

bool WasAskedToStop();

/// Hands the memory that the allocator holds free back to the system: after something large was let go, such as a
/// closed project, whose freed blocks the allocator would otherwise keep scattered, so that the resident memory
/// crept up with every project opened and closed.
void ReturnFreeMemory();
/// `ReturnFreeMemory` at the end of the frame that is running, or of the next one between frames: once the objects
/// that the frame destroys at its end are gone.
void ReturnFreeMemoryAfterFrame();
/// For the frame loop, at the end of each frame.
void ReturnFreeMemoryIfAsked();

/// Gives background work a moment to end, and returns the status for `main` to return. Work that is stuck in a call
/// must not see static objects die, so then the process ends here.
int FinishProcess(int status);

} // namespace Quarn
