#pragma once

#include "annotations/client/LongPollingClient.h"
#include "app/state/interfaces/IAnnotationsManager.h"

#include <memory>

namespace Quarn {

class HttpClient;

/// Makes the manager and client of each cloud project that the store opens.
class AnnotationsManagerFactory final : public IAnnotationsManagerFactory {
public:
    AnnotationsManagerFactory(std::shared_ptr<HttpClient> http, DelayedCall delay)
        : m_Http(std::move(http)), m_Delay(std::move(delay)) {}

    std::unique_ptr<IAnnotationsManager> CreateAnnotationsManager(AnnotationsSetup setup) override;

private:
    std::shared_ptr<HttpClient> m_Http;
    DelayedCall m_Delay;
};

} // namespace Quarn
