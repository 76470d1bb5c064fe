#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Quarn {

class ExposedReferenceLookUp;
class ISyncModelProvider;
class MorvaneBootstrapper;
class Port;
class SettingsReader;

using SyncModelProviderPtr = std::shared_ptr<ISyncModelProvider>;

/// Does a node's work for one run of the pipeline, which is one open project.
class IMorvaneNodeProcessor {
public:
    virtual ~IMorvaneNodeProcessor() = default;

    /// Every node has its processor by now.
    virtual void OnPipelineInitialized() {}
    /// Others may keep a processor beyond this call; from then on it sends nothing and answers as if empty.
    virtual void OnPipelineShutdown() {}
};

/// A port and the name of the member that holds it.
struct NamedPort {
    std::string_view name;
    Port& port;
};

using PortList = std::vector<NamedPort>;

/// One box of the pipeline graph: settings and ports. It outlives projects, and makes a processor for each of them.
class IMorvaneNode {
public:
    virtual ~IMorvaneNode() = default;

    /// In declaration order.
    virtual PortList Ports() = 0;
    /// Takes the values that the reader holds and keeps the others.
    virtual void ReadSettings(const SettingsReader&) {}

    virtual std::shared_ptr<IMorvaneNodeProcessor> CreateProcessor(MorvaneBootstrapper& hook,
                                                                   const SyncModelProviderPtr& provider,
                                                                   const ExposedReferenceLookUp& resolver) = 0;
    /// Lets go of the processor and of the handlers that it installed in the inputs.
    virtual void ReleaseProcessor() = 0;

protected:
    void UnbindInputs();
};

/// The node that starts each pass over the project's data.
class IMorvaneRootNode {
public:
    virtual ~IMorvaneRootNode() = default;

    virtual void Refresh() = 0;
    /// True while a pass is still reading the project, when another `Refresh` would start nothing.
    virtual bool IsRefreshing() const = 0;
};

} // namespace Quarn
