#pragma once

#include "annotations/client/AnnotationModels.h"
#include "core/Event.h"

#include <vector>

namespace Quarn {

/// A feed of notifications that runs from `Connect` to `Close`, on the main thread.
class INotificationClient {
public:
    virtual ~INotificationClient() = default;

    /// Throws std::logic_error while the feed is open.
    virtual void Connect() = 0;
    virtual void Close() = 0;

    Event<> onOpen;
    Event<std::vector<AnnotationNotification>> onMessage;
    /// Once for each request that failed while the feed was open.
    Event<> onError;
};

} // namespace Quarn
