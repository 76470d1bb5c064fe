/*
 * Detaches the handlers that a processor installed, passing over ports that are not inputs.
 */
#include "streaming/pipeline/IMorvaneNode.h"

#include "streaming/pipeline/Ports.h"

namespace Quarn {

void IMorvaneNode::UnbindInputs() {
    for (const NamedPort& member : Ports()) {
        if (auto* input = dynamic_cast<IInput*>(&member.port))
            input->Unbind();
    }
}

} // namespace Quarn
