/*
 * Supplies the stateless steps of a transfer: reading a local file into a result, decoding a body
 * as a picture, and wording the size error. Failures go into result.error, so callers need no
 * exception or log handling for them.
 */
#include "engine/platform/WebRequestTransfer.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/Png.h"

namespace engine::detail {

std::string WebRequestTransfer::TooLargeError(std::size_t limit) {
    return "Response larger than " + std::to_string(limit) + " bytes";
}

WebRequestResult WebRequestTransfer::ReadLocalFile(const WebRequestJob& job) {
    namespace fs = std::filesystem;
    const fs::path path(job.filePath);
    WebRequestResult result;
    std::error_code ec;
    // The error_code overload returns false instead of throwing when the path is missing or cannot
    // be examined; folders are refused as well.
    if (!fs::is_regular_file(path, ec)) {
        result.error = "Cannot read '" + job.filePath + "': not an existing file";
        return result;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        result.error = "Cannot read '" + job.filePath + "': " + ec.message();
        return result;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > job.limits.maxBodyBytes) {
        result.error = TooLargeError(job.limits.maxBodyBytes);
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    result.body.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(result.body.data()), static_cast<std::streamsize>(size));
    // Also catches a file that shrank after its size was taken: the short read sets the fail
    // state. An empty file passes with an empty body.
    if (!in) {
        result.body.clear();
        result.error = "Cannot read '" + job.filePath + "'";
    }
    return result;
}

void WebRequestTransfer::DecodeImage(WebRequestResult& result) {
    std::string reason;
    result.image = Png::Decode(result.body, &reason, Png::kMaxDownloadSide);
    // The body stays in the result, so the caller can still look at the bytes.
    if (!result.image) result.error = "The body is not a PNG picture: " + reason;
}

} // namespace engine::detail
