/*
 * Runs HTTP work, then polls each source under its own guard, so one that throws does not stop the
 * rest.
 */
#include "platform/Platform.h"

#include "platform/Log.h"
#include "platform/http/HttpClient.h"

namespace Quarn {

void Platform::Update() const {
    http->Update();
    for (const auto& source : eventSources)
        Log::Guarded([&] { source->Poll(*events); });
}

} // namespace Quarn
