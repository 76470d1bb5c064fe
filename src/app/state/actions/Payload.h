#pragma once

#include "app/state/actions/ActionData.h"
#include "app/state/actions/ActionTypes.h"

#include <stdexcept>

namespace Quarn {

/// An action came without the data it needs, or with data of another type.
class PayloadError : public std::invalid_argument {
public:
    explicit PayloadError(ActionTypes action);
};

/// One action and its data.
struct Payload {
    ActionTypes ActionType = ActionTypes::None;
    ActionData Data;

    static Payload From(ActionTypes actionType, ActionData data = {}) { return {actionType, std::move(data)}; }

    /// Throws `PayloadError` unless the data is a `T`.
    template <class T>
    const T& As() const {
        if (const T* data = Data.Find<T>())
            return *data;
        throw PayloadError(ActionType);
    }
};

} // namespace Quarn
