#pragma once

namespace Quarn {

/// The state of a sync server's notification stream.
enum class ConnectionStatus { Connected, Disconnected };

} // namespace Quarn
