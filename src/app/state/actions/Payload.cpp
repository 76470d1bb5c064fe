/*
 * Builds the error text from the action's number, such as 7 for `OpenDialog`.
 */
#include "app/state/actions/Payload.h"

namespace Quarn {

PayloadError::PayloadError(ActionTypes action)
    : std::invalid_argument("Action " + std::to_string(static_cast<int>(action)) + " was not given the data it takes") {
}

} // namespace Quarn
