#pragma once

#include "streaming/pipeline/IMorvaneNode.h"
#include "syncmodel/stream/SyncedData.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Ports are all that processors know of each other. Delivery is synchronous, depth first and in connection order, on
// the main thread only.

namespace Quarn {

/// What every port has: the id by which an asset's connections and parameters name it.
class Port {
public:
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;
    virtual ~Port() = default;

    const std::string& Id() const { return m_Id; }
    void SetId(std::string id) { m_Id = std::move(id); }

protected:
    /// Starts with a random UUID.
    Port();

private:
    std::string m_Id;
};

class IInput : public Port {
public:
    /// Drops the handlers, which belong to one run of the pipeline.
    virtual void Unbind() = 0;
};

class IOutput : public Port {
public:
    /// False, and nothing is connected, when the input takes another kind of item.
    virtual bool TryConnect(IInput& input) = 0;
};

class IParam : public Port {
public:
    /// False, and nothing changes, when the node does not offer this parameter's service.
    virtual bool TryBind(IMorvaneNode& node) = 0;

protected:
    [[noreturn]] void ThrowUnbound() const;
};

/// Hands what it receives to the handlers that its node's processor installed. A missing handler ignores it.
template <class T>
class InputPort final : public IInput {
public:
    std::function<void(const T&, StreamEvent)> streamEvent;
    std::function<void()> streamBegin;
    std::function<void()> streamEnd;

    void OnStreamBegin() const {
        if (streamBegin)
            streamBegin();
    }

    void OnStreamEvent(const T& item, StreamEvent event) const {
        if (streamEvent)
            streamEvent(item, event);
    }

    void OnStreamEnd() const {
        if (streamEnd)
            streamEnd();
    }

    void Unbind() override {
        streamEvent = nullptr;
        streamBegin = nullptr;
        streamEnd = nullptr;
    }
};

/// Pushes stream events to the inputs connected to it, which must outlive it.
template <class T>
class OutputPort final : public IOutput {
public:
    void ConnectInput(InputPort<T>& input) { m_Inputs.push_back(&input); }
    const std::vector<InputPort<T>*>& ConnectedInputs() const { return m_Inputs; }

    bool TryConnect(IInput& input) override {
        auto* matching = dynamic_cast<InputPort<T>*>(&input);
        if (matching)
            ConnectInput(*matching);
        return matching != nullptr;
    }

    void SendBegin() const {
        for (const InputPort<T>* input : m_Inputs)
            input->OnStreamBegin();
    }

    void SendStreamEvent(const T& item, StreamEvent event) const {
        for (const InputPort<T>* input : m_Inputs)
            input->OnStreamEvent(item, event);
    }

    void SendStreamAdded(const T& item) const { SendStreamEvent(item, StreamEvent::Added); }
    void SendStreamChanged(const T& item) const { SendStreamEvent(item, StreamEvent::Changed); }
    void SendStreamRemoved(const T& item) const { SendStreamEvent(item, StreamEvent::Removed); }

    void SendEnd() const {
        for (const InputPort<T>* input : m_Inputs)
            input->OnStreamEnd();
    }

private:
    std::vector<InputPort<T>*> m_Inputs;
};

/// Hands a node the service `T` that another node of the same asset offers.
template <class T>
class Param final : public IParam {
public:
    T* value = nullptr;

    bool TryBind(IMorvaneNode& node) override {
        auto* service = dynamic_cast<T*>(&node);
        if (service)
            value = service;
        return service != nullptr;
    }

    /// For a node that cannot work without the service. Throws when the asset binds none.
    T& Require() const {
        if (!value)
            ThrowUnbound();
        return *value;
    }
};

template <class T>
using DataInput = InputPort<SyncedData<T>>;
template <class T>
using DataOutput = OutputPort<SyncedData<T>>;

} // namespace Quarn
