/*
 * Runs network transfers and local file reads on one background thread, built on libcurl's multi
 * interface. Submit puts a job in a locked queue and wakes the thread, which starts it, drives the
 * live transfers together and queues each result for TakeCompleted. The mutex guards the queues
 * and the stop flag; the live transfers belong to the thread until it is joined. The worker starts
 * with the first Submit, and calls made after its shutdown at exit are turned away by a state
 * flag.
 */
#include "engine/platform/WebRequestWorker.h"

#include <curl/curl.h>

#include "engine/platform/Png.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::detail {
namespace {

// Upper bound of one wait in curl_multi_poll; libcurl shortens it to its own
// next time-out, and Submit/Wake interrupt it, so it only bounds idle spins.
constexpr int kPollMilliseconds = 1000;
constexpr long kMaxRedirects = 10;
// Only these may be fetched, first address and redirect targets alike, so a
// server cannot send the client to file://, ftp:// or any other scheme.
constexpr const char* kNetworkProtocols = "http,https";

std::string TooLargeError(std::size_t limit) {
    return "Response larger than " + std::to_string(limit) + " bytes";
}

// At least 1, because libcurl reads 0 as "use the default" or "no limit": 0.0004 seconds would
// truncate to 0 and lift the total time-out.
long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

// Reads on the worker thread, so it reports through the result only: the log
// is main-thread state.
WebRequestResult ReadLocalFile(const WebRequestJob& job) {
    namespace fs = std::filesystem;
    const fs::path path(job.filePath);
    WebRequestResult result;
    std::error_code ec;
    // The error_code overloads report trouble through ec instead of throwing, since an exception
    // leaving the thread would end the program.
    if (!fs::is_regular_file(path, ec)) {
        result.error = "Cannot read '" + job.filePath + "': not an existing file";
        return result;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        result.error = "Cannot read '" + job.filePath + "': " + ec.message();
        return result;
    }
    // Tested before the resize below, so a huge file does not cause a huge allocation.
    if (size > job.limits.maxBodyBytes) {
        result.error = TooLargeError(job.limits.maxBodyBytes);
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    result.body.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(result.body.data()), static_cast<std::streamsize>(size));
    // A file that could not be opened or became shorter since file_size ends here, and the partly
    // filled body is dropped.
    if (!in) {
        result.body.clear();
        result.error = "Cannot read '" + job.filePath + "'";
    }
    return result;
}

void DecodeImage(WebRequestResult& result) {
    std::string reason;
    result.image = Png::Decode(result.body, &reason, Png::kMaxDownloadSide);
    if (!result.image) result.error = "The body is not a PNG picture: " + reason;
}

// One live network transfer. libcurl holds raw pointers to this object and to errorText, so it
// must not move while the handle exists; transfers_ therefore stores it through unique_ptr.
struct Transfer {
    std::shared_ptr<WebRequestJob> job;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    // Set by WriteBody so that Finish can tell a body over the limit from other write errors.
    bool oversized = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Bodies without a Content-Length are only caught here; returning less than
// given makes libcurl stop the transfer with CURLE_WRITE_ERROR.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // A body of exactly the limit passes: with a limit of 10 and 6 bytes held, 4 more are accepted
    // and 5 stop the transfer.
    if (transfer.body.size() + n > transfer.job->limits.maxBodyBytes) {
        transfer.oversized = true;
        return 0;
    }
    transfer.body.insert(transfer.body.end(), data, data + n);
    return n;
}

// Each option is set only if the earlier ones succeeded, so one failure makes the whole result
// false. A transfer without its limits or protocol list must not start, and Begin gives up on
// false.
bool Configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const WebRequestLimits& limits = transfer.job->limits;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, transfer.job->url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kNetworkProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kNetworkProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeoutSeconds)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalTimeoutSeconds)) == CURLE_OK;
    // Refuses early when the server announces a larger body.
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK;
    // Lets CollectFinished get from the bare easy handle back to its Transfer.
    ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
    // Signals are process-wide; time-outs must not use them from a thread.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    return ok;
}

// Turns libcurl's outcome into a result. It must run before Release, as it still asks the easy
// handle for the status.
WebRequestResult Finish(Transfer& transfer, CURLcode code) {
    WebRequestResult result;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
    // Tested first, because a stop by WriteBody arrives as a plain write error and would hide the
    // real cause.
    if (transfer.oversized || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = TooLargeError(transfer.job->limits.maxBodyBytes);
    } else if (code != CURLE_OK) {
        // errorText holds the more detailed message, but libcurl may leave it empty; the general
        // text for the code then stands in.
        result.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code);
    } else {
        // libcurl counts a 404 as a successful transfer, so the status is checked here. The body
        // is kept in either case.
        if (result.responseCode >= 400) result.error = "HTTP " + std::to_string(result.responseCode);
        result.body = std::move(transfer.body);
    }
    return result;
}

class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started last, so that Run finds multi_ ready.
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock so the thread cannot miss it between testing its wait condition
            // and going to sleep.
            stopping_ = true;
        }
        Wake();
        thread_.join();
        // After the join no other thread uses transfers_ or multi_. The easy handles must be
        // released before the multi handle is cleaned up, and the global cleanup comes last.
        for (auto& transfer : transfers_) Release(*transfer);
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Submit(std::shared_ptr<WebRequestJob> job) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(job));
        }
        Wake();
    }

    // The thread sleeps in one of two places, on cv_ when it has no transfers and in
    // curl_multi_poll when it has some, so both are signalled.
    void Wake() {
        cv_.notify_one();
        curl_multi_wakeup(multi_);
    }

    std::vector<WebRequestWorker::Completion> TakeCompleted() {
        std::lock_guard lock(mutex_);
        // Takes the whole queue and leaves an empty one, so each completion is handed out once.
        return std::exchange(completed_, {});
    }

private:
    // One pass takes new jobs, drops cancelled ones, moves the transfers forward, collects the
    // finished ones and then sleeps until there is something to do.
    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<WebRequestJob>> incoming;
            {
                std::unique_lock lock(mutex_);
                // With live transfers the condition already holds, so the pass goes on and the
                // sleeping is done in curl_multi_poll instead.
                cv_.wait(lock, [this] { return stopping_ || !pending_.empty() || !transfers_.empty(); });
                // Jobs still pending are dropped without a completion; the destructor releases the
                // live transfers.
                if (stopping_) return;
                // Swapped out so that Begin, which may read a whole file, runs without the lock
                // and Submit is not held up.
                incoming.swap(pending_);
            }
            for (auto& job : incoming) Begin(std::move(job));
            DropCancelled();
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            // Skipped when nothing is live, so the loop returns to waiting on cv_.
            if (!transfers_.empty()) curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
        }
    }

    void Begin(std::shared_ptr<WebRequestJob> job) {
        // Cancelled while still queued: no completion is needed, since the request was aborted or
        // is gone.
        if (job->cancelled) return;
        // Files are read in full right here and do not become a Transfer; network transfers pause
        // meanwhile.
        if (!job->filePath.empty()) {
            WebRequestResult result = ReadLocalFile(*job);
            Complete(std::move(job), std::move(result));
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->job = std::move(job);
        transfer->easy = curl_easy_init();
        if (transfer->easy == nullptr || !Configure(*transfer) ||
            curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
            // Cleaned up directly and not through Release, because the handle was not added to
            // multi_.
            if (transfer->easy != nullptr) curl_easy_cleanup(transfer->easy);
            // A failed start still yields a completion; without one the request would stay
            // unfinished for good.
            Complete(std::move(transfer->job), FailedResult("Cannot start the transfer"));
            return;
        }
        transfers_.push_back(std::move(transfer));
    }

    // Runs before curl_multi_perform, so a cancelled transfer gets no further work in this pass.
    void DropCancelled() {
        std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& transfer) {
            if (!transfer->job->cancelled) return false;
            Release(*transfer);
            return true;
        });
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message dies with the handle's removal: read it first.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            Transfer* finished = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &finished);
            WebRequestResult result = Finish(*finished, code);
            // Copied out because erasing the Transfer below would otherwise drop this reference to
            // the job.
            std::shared_ptr<WebRequestJob> job = finished->job;
            Release(*finished);
            std::erase_if(transfers_, [finished](const auto& transfer) { return transfer.get() == finished; });
            Complete(std::move(job), std::move(result));
        }
    }

    // libcurl wants the easy handle taken out of the multi handle before it is cleaned up.
    void Release(Transfer& transfer) {
        curl_multi_remove_handle(multi_, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }

    // Pictures are decoded here so a large one never stalls a frame.
    void Complete(std::shared_ptr<WebRequestJob> job, WebRequestResult result) {
        // A result with an error is not decoded, so the page sent with a 404 keeps its "HTTP 404"
        // message.
        if (job->decodeImage && result.error.empty()) DecodeImage(result);
        // Locked only after decoding, so the main thread is not blocked by a large picture.
        std::lock_guard lock(mutex_);
        completed_.push_back({std::move(job), std::move(result)});
    }

    // Guards stopping_, pending_ and completed_.
    std::mutex mutex_;
    std::condition_variable cv_;
    bool stopping_ = false;
    std::vector<std::shared_ptr<WebRequestJob>> pending_;
    std::vector<WebRequestWorker::Completion> completed_;

    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_; // worker thread only
    std::thread thread_;
};

// The worker's life: a function-local static, created by the first Submit and
// destroyed at exit. Requests destroyed later (other statics) must not touch
// it, hence this flag, which is never destroyed itself.
enum class WorkerState { NotStarted, Running, Stopped };
std::atomic<WorkerState> gState{WorkerState::NotStarted};

struct WorkerHolder {
    Worker worker;
    // The worker member is fully built before this body runs, so Running is not announced too
    // early.
    WorkerHolder() { gState = WorkerState::Running; }
    // The body runs before the member is destroyed, so the flag already says Stopped while the
    // thread is being joined.
    ~WorkerHolder() { gState = WorkerState::Stopped; }
};

Worker& Instance() {
    static WorkerHolder holder;
    return holder.worker;
}

} // namespace

bool WebRequestWorker::Submit(std::shared_ptr<WebRequestJob> job) {
    // Must be tested before Instance(), whose static may already be destroyed by then.
    if (gState == WorkerState::Stopped) return false;
    Instance().Submit(std::move(job));
    return true;
}

void WebRequestWorker::Wake() {
    // NotStarted is left out as well: with no worker there is nothing to wake, and Instance()
    // would start one.
    if (gState == WorkerState::Running) Instance().Wake();
}

std::vector<WebRequestWorker::Completion> WebRequestWorker::TakeCompleted() {
    // Called each frame, so it must not create the thread for a program that has made no request
    // yet.
    if (gState != WorkerState::Running) return {};
    return Instance().TakeCompleted();
}

} // namespace engine::detail
