#pragma once

namespace Quarn {

/// Starts adding up the time that this process spends in the heavy GL calls (drawing, uploads, clears, waits,
/// shader builds, binds) and in presenting, once a context is current, so that a figure can count only the time outside
/// them.
void StartTimingGl();

/// Seconds spent in those calls so far, on any thread.
double GlSeconds();

} // namespace Quarn
