#pragma once

#include "app/state/UIStateManager.h"
#include "app/state/interfaces/NavigationInterfaces.h"

#include <vector>

namespace Quarn {

/// Applies the actions that navigation sends as the state store does, and announces the records it changes, without
/// the services, the sign-in and the pipeline that the real store needs. It keeps every action, in order.
class TestStore {
public:
    explicit TestStore(IOrbitController* orbit = nullptr);
    ~TestStore();

    /// Announces every record as it stands.
    void RaiseAll() const;
    /// The actions applied so far, oldest first; `Clear` forgets them.
    std::vector<ActionTypes> Actions() const;
    void Clear() { log.clear(); }
    /// The last action of that type.
    const Payload* Last(ActionTypes type) const;

    UIStateData state;
    UIProjectStateData project;
    UIWalkStateData walk;
    std::vector<Payload> log;
    IOrbitController* orbit;

private:
    void Apply(const Payload& payload);

    Dispatcher m_Dispatcher;
};

} // namespace Quarn
