#pragma once
// WebRequestTransfer: the parts of a transfer every worker shares (the
// desktop one over libcurl, the browser one over fetch): reading file://
// addresses, decoding pictures, the too-large message. Internal to
// engine/platform. Callable from any thread: nothing here logs.
#include <cstddef>
#include <string>

#include "engine/platform/WebRequestJob.h"

namespace engine::detail {

class WebRequestTransfer {
public:
    /// The file at job.filePath, within job.limits.maxBodyBytes.
    static WebRequestResult ReadLocalFile(const WebRequestJob& job);
    /// Decodes result.body as a PNG into result.image, or sets result.error.
    static void DecodeImage(WebRequestResult& result);
    static std::string TooLargeError(std::size_t limit);
};

} // namespace engine::detail
