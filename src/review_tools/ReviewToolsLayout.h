#pragma once

namespace Quarn {

class Light;
class ReviewTools;
class ShellLayout;
class UIStateManager;
struct Platform;

/// Puts the review tools into the shell: the sun dials in place of the right bar, and the clipping picker on the left
/// bar. Returns the tools, which live on the shell's object.
ReviewTools& BuildReviewTools(ShellLayout& shell, UIStateManager& store, Light& sun, const Platform& platform);

} // namespace Quarn
