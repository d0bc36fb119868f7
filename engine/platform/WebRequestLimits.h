#pragma once
// WebRequestLimits: the bounds of one WebRequest. The defaults suit the
// game's small downloads.
#include <cstddef>

namespace engine {

struct WebRequestLimits {
    /// Seconds allowed to connect to the server; > 0.
    double connectTimeoutSeconds = 10.0;
    /// Seconds allowed for the whole transfer, connecting included; > 0.
    double totalTimeoutSeconds = 30.0;
    /// Largest body accepted, in bytes; a larger one is an error and is dropped.
    std::size_t maxBodyBytes = std::size_t{16} << 20;
};

} // namespace engine
