#pragma once
// WebRequestJob: the state one WebRequest shares with the transfer worker.
// Internal to engine/platform.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PngImage.h"
#include "engine/platform/WebRequestLimits.h"

namespace engine::detail {

/// What a finished transfer produced, before it is delivered.
struct WebRequestResult {
    std::string error;
    long responseCode = 0;
    std::vector<std::uint8_t> body;
    std::optional<PngImage> image; // decoded on the worker for GetImage requests
};

inline WebRequestResult FailedResult(std::string error) {
    WebRequestResult result;
    result.error = std::move(error);
    return result;
}

struct WebRequestJob {
    // Fixed before the job reaches the worker.
    std::string url;
    std::string filePath; // set for file:// addresses, which the worker reads from disk
    WebRequestLimits limits;
    bool decodeImage = false;

    // Set on the main thread, polled by the worker.
    std::atomic<bool> cancelled{false};

    // Main thread only: written at delivery.
    bool done = false;
    WebRequestResult result;
};

} // namespace engine::detail
