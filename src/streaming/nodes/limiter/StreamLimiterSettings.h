#pragma once

#include "streaming/nodes/limiter/InstancesPerFrameLimiter.h"

namespace Quarn {

struct StreamLimiterSettings {
    /// Forwards every event at once.
    bool m_Bypass = false;
    Handle<InstancesPerFrameLimiter> m_InstancesPerFrameLimiter;
    /// The budget of a frame while there is no adaptive one.
    int m_Limit = 1000;

    int Limit() const {
        return m_InstancesPerFrameLimiter ? m_InstancesPerFrameLimiter->maxInstancesPerFrame : m_Limit;
    }
};

} // namespace Quarn
