// The browser's WebRequestWorker: transfers run on the browser's fetch,
// asynchronously on the main thread, and finish in the event loop between
// frames; file:// addresses read the page's own file system. The limits
// hold as on the desktop, except that the browser has one time-out for the
// whole transfer (connecting included) and follows redirects itself (only
// to http and https).
#include "engine/platform/WebRequestWorker.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/platform/WebRequestTransfer.h"

namespace engine::detail {
namespace {

struct Transfer {
    std::shared_ptr<WebRequestJob> job;
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false; // completed or refused: closed at the next Wake or TakeCompleted
};

std::vector<std::unique_ptr<Transfer>>& Transfers() {
    static std::vector<std::unique_ptr<Transfer>> transfers;
    return transfers;
}

std::vector<WebRequestWorker::Completion>& Completed() {
    static std::vector<WebRequestWorker::Completion> completed;
    return completed;
}

void Complete(std::shared_ptr<WebRequestJob> job, WebRequestResult result) {
    if (job->decodeImage && result.error.empty()) WebRequestTransfer::DecodeImage(result);
    Completed().push_back({std::move(job), std::move(result)});
}

void Finish(Transfer& transfer, WebRequestResult result) {
    if (transfer.finished) return;
    transfer.finished = true;
    if (!transfer.job->cancelled) Complete(transfer.job, std::move(result));
}

Transfer& Of(emscripten_fetch_t* fetch) { return *static_cast<Transfer*>(fetch->userData); }

void OnSuccess(emscripten_fetch_t* fetch) {
    Transfer& transfer = Of(fetch);
    WebRequestResult result;
    result.responseCode = fetch->status;
    if (fetch->numBytes > transfer.job->limits.maxBodyBytes) {
        result.error = WebRequestTransfer::TooLargeError(transfer.job->limits.maxBodyBytes);
    } else if (fetch->status >= 400) {
        result.error = "HTTP " + std::to_string(fetch->status);
    } else {
        result.body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
    Finish(transfer, std::move(result));
}

void OnError(emscripten_fetch_t* fetch) {
    WebRequestResult result;
    result.responseCode = fetch->status;
    // The browser hides why a transfer failed (no network, refused, CORS).
    result.error = fetch->status >= 400 ? "HTTP " + std::to_string(fetch->status)
                                        : std::string("The transfer failed") +
                                              (fetch->statusText[0] ? std::string(": ") + fetch->statusText : "");
    Finish(Of(fetch), std::move(result));
}

// Stops early when the server announces, or sends, a larger body.
void OnProgress(emscripten_fetch_t* fetch) {
    Transfer& transfer = Of(fetch);
    const std::size_t limit = transfer.job->limits.maxBodyBytes;
    if (fetch->totalBytes > limit || fetch->dataOffset + fetch->numBytes > limit) {
        Finish(transfer, FailedResult(WebRequestTransfer::TooLargeError(limit)));
    }
}

// Fetches are closed outside their own callbacks: closing aborts a transfer
// still running and frees its memory.
void CloseDone() {
    std::erase_if(Transfers(), [](const std::unique_ptr<Transfer>& transfer) {
        if (!transfer->finished && !transfer->job->cancelled) return false;
        emscripten_fetch_close(transfer->fetch);
        return true;
    });
}

void Begin(std::shared_ptr<WebRequestJob> job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs =
        static_cast<unsigned long>(std::max(1.0, transfer->job->limits.totalTimeoutSeconds * 1000.0));
    attributes.onsuccess = OnSuccess;
    attributes.onerror = OnError;
    attributes.onprogress = OnProgress;
    attributes.userData = transfer.get();
    transfer->fetch = emscripten_fetch(&attributes, transfer->job->url.c_str());
    if (transfer->fetch == nullptr) {
        Complete(std::move(transfer->job), FailedResult("Cannot start the transfer"));
        return;
    }
    Transfers().push_back(std::move(transfer));
}

} // namespace

bool WebRequestWorker::Submit(std::shared_ptr<WebRequestJob> job) {
    if (job->cancelled) return true;
    if (!job->filePath.empty()) {
        WebRequestResult result = WebRequestTransfer::ReadLocalFile(*job);
        Complete(std::move(job), std::move(result));
    } else {
        Begin(std::move(job));
    }
    return true;
}

void WebRequestWorker::Wake() { CloseDone(); }

std::vector<WebRequestWorker::Completion> WebRequestWorker::TakeCompleted() {
    CloseDone();
    return std::exchange(Completed(), {});
}

} // namespace engine::detail
