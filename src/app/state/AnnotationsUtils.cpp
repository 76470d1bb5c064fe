/*
 * Splits a colon-separated id into its server and project parts.
 */
#include "app/state/AnnotationsUtils.h"

#include "core/Text.h"

namespace Quarn::AnnotationsUtils {

ServerAndProject SplitServerProjectId(std::string_view serverProjectId) {
    std::vector<std::string_view> parts = Split(serverProjectId, ':');
    // Pads "a" with an empty second part and cuts "a:b:c" down to "a" and "b".
    parts.resize(2);
    return {std::string(parts[0]), std::string(parts[1])};
}

} // namespace Quarn::AnnotationsUtils
