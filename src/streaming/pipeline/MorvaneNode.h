#pragma once

#include "streaming/pipeline/IMorvaneNode.h"

#include <memory>
#include <stdexcept>

namespace Quarn {

/// The base of every node whose processor is a `Processor`.
template <class Processor>
class MorvaneNode : public IMorvaneNode {
public:
    /// None while no pipeline runs.
    std::shared_ptr<Processor> processor;

    std::shared_ptr<IMorvaneNodeProcessor> CreateProcessor(MorvaneBootstrapper& hook,
                                                           const SyncModelProviderPtr& provider,
                                                           const ExposedReferenceLookUp& resolver) final {
        processor = Create(hook, provider, resolver);
        return processor;
    }

    void ReleaseProcessor() final {
        UnbindInputs();
        processor.reset();
    }

protected:
    /// Builds the processor and installs its handlers in the node's inputs.
    virtual std::shared_ptr<Processor> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                              const ExposedReferenceLookUp& resolver) = 0;

    /// For the services that a node offers only while the pipeline runs. Throws at other times.
    Processor& RunningProcessor() const {
        if (!processor)
            throw std::logic_error("The pipeline is not running.");
        return *processor;
    }
};

} // namespace Quarn
