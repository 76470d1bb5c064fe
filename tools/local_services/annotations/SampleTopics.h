#pragma once

#include <string>

namespace Quarn {

class AnnotationService;

/// Puts a few topics with short threads on a project, as a team would have left them over a week.
void SeedSampleTopics(AnnotationService& service, const std::string& serverId, const std::string& projectId);

} // namespace Quarn
