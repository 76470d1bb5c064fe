/*
 * Gives a new port its random id and reports a parameter that was left unbound.
 */
#include "streaming/pipeline/Ports.h"

#include "core/Crypto.h"

#include <stdexcept>

namespace Quarn {

Port::Port() : m_Id(RandomUuid()) {}

void IParam::ThrowUnbound() const {
    throw std::logic_error("The pipeline asset binds no node to the parameter " + Id() + ".");
}

} // namespace Quarn
