/*
 * Builds the client of one project from the setup's address, ids and token, and gives it to a new
 * manager along with the setup's callbacks; clients made here share one HTTP client.
 */
#include "annotations/AnnotationsManagerFactory.h"

#include "annotations/AnnotationsManager.h"
#include "annotations/client/AnnotationClient.h"

namespace Quarn {

std::unique_ptr<IAnnotationsManager> AnnotationsManagerFactory::CreateAnnotationsManager(AnnotationsSetup setup) {
    auto client = std::make_shared<AnnotationClient>(std::move(setup.serviceAddress), std::move(setup.serverId),
                                                     std::move(setup.projectId), m_Http, m_Delay);
    client->Token = std::move(setup.token);
    return std::make_unique<AnnotationsManager>(std::move(setup.getData), std::move(setup.dataChanged),
                                                std::move(client));
}

} // namespace Quarn
