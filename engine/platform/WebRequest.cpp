/*
 * Implements the main-thread side of a web request, whose state sits in a job shared with the
 * worker. Start fills the job, checks its address and submits it, or finishes it at once with an
 * error. The worker hands results back through TakeCompleted, and DeliverCompleted copies none of
 * them into a job that is done or cancelled. Because done and result are written on the main
 * thread alone, the accessors read them without a lock; the atomic cancelled flag is what the
 * worker polls.
 */
#include "engine/platform/WebRequest.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebRequestJob.h"
#include "engine/platform/WebRequestWorker.h"

namespace engine {
namespace {

using detail::WebRequestJob;
using detail::WebRequestWorker;

// "file:" [ "//" [ "localhost" ] ] "/" path. The game builds these by joining
// "file://" or "file:///" to an absolute path, so extra leading slashes are
// folded into one.
std::optional<std::string> LocalPath(std::string_view url) {
    // Classify has already matched the scheme, so the address holds at least the five characters
    // cut here.
    std::string_view rest = url.substr(std::string_view("file:").size());
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    if (!rest.starts_with('/')) return std::nullopt;
    while (rest.starts_with("//")) rest.remove_prefix(1);
    return std::string(rest);
}

// A request that cannot start is misuse by the caller: finished at once, logged as an error.
void Refuse(WebRequestJob& job, std::string error) {
    Log::Error("WebRequest '" + job.url + "': " + error);
    job.result.error = std::move(error);
    job.done = true;
}

// Returns the refusal reason, or empty when the address may be fetched.
std::string Classify(WebRequestJob& job) {
    const std::string scheme = Url::Scheme(job.url);
    if (scheme == "http" || scheme == "https") return {};
    if (scheme != "file") return "unsupported address (only http, https and file are accepted)";
    std::optional<std::string> path = LocalPath(job.url);
    if (!path) return "unsupported file address (expected file:///absolute/path)";
    // A non-empty filePath is what makes the worker read from disk instead of using the network,
    // so it must be set before Submit.
    job.filePath = std::move(*path);
    return {};
}

void Deliver(WebRequestJob& job, detail::WebRequestResult result) {
    job.result = std::move(result);
    job.done = true;
    // Failures are normal in use (no network); a warning keeps them traceable.
    if (!job.result.error.empty()) Log::Warning("WebRequest '" + job.url + "': " + job.result.error);
}

// Asks the worker to drop the job; the caller's side is not marked done. A finished job is left
// alone, so destroying a completed request does not disturb the worker.
void Cancel(WebRequestJob& job) {
    if (job.done) return;
    job.cancelled = true;
    // The worker may be blocked waiting for network activity; waking it lets it see the flag
    // without waiting for the poll to end.
    WebRequestWorker::Wake();
}

} // namespace

WebRequest WebRequest::Get(std::string url, Limits limits) { return Start(std::move(url), limits, false); }

WebRequest WebRequest::GetWithQuery(std::string_view url, const std::vector<Url::QueryParameter>& query,
                                    Limits limits) {
    return Start(Url::BuildQuery(url, query), limits, false);
}

WebRequest WebRequest::GetImage(std::string url, Limits limits) { return Start(std::move(url), limits, true); }

WebRequest WebRequest::Start(std::string url, Limits limits, bool decodeImage) {
    auto job = std::make_shared<WebRequestJob>();
    job->url = std::move(url);
    job->limits = limits;
    job->decodeImage = decodeImage;
    // Both refusals return a request that is already done, so callers handle them through error()
    // like a failed transfer.
    if (std::string refusal = Classify(*job); !refusal.empty()) {
        Refuse(*job, std::move(refusal));
    } else if (!WebRequestWorker::Submit(job)) {
        Refuse(*job, "web requests have shut down");
    }
    return WebRequest(std::move(job));
}

void WebRequest::DeliverCompleted() {
    for (WebRequestWorker::Completion& completion : WebRequestWorker::TakeCompleted()) {
        // Aborted or destroyed requests were already finished or abandoned.
        if (completion.job->done || completion.job->cancelled) continue;
        Deliver(*completion.job, std::move(completion.result));
    }
}

WebRequest::WebRequest(std::shared_ptr<detail::WebRequestJob> job) : job_(std::move(job)) {}

WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    // Without this test, assigning a request to itself would cancel its own transfer.
    if (this != &other) {
        // The job being replaced loses its owner here, so its transfer is cancelled just as in the
        // destructor.
        if (job_) Cancel(*job_);
        job_ = std::move(other.job_);
    }
    return *this;
}

WebRequest::~WebRequest() {
    // job_ is null after a move, and the new owner keeps the transfer running.
    if (job_) Cancel(*job_);
}

void WebRequest::Abort() {
    if (job_->done) return;
    // Must come before done is set, because Cancel returns early for a done job and the transfer
    // would run on.
    Cancel(*job_);
    job_->result = detail::FailedResult("Aborted");
    job_->done = true;
}

const std::string& WebRequest::url() const { return job_->url; }
bool WebRequest::isDone() const { return job_->done; }
const std::string& WebRequest::error() const { return job_->result.error; }
long WebRequest::responseCode() const { return job_->result.responseCode; }

// A view into the job's own body, not a copy; assigning another request to this one can end its
// life too.
std::string_view WebRequest::text() const {
    const std::vector<std::uint8_t>& body = job_->result.body;
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

const std::vector<std::uint8_t>& WebRequest::bytes() const { return job_->result.body; }

const PngImage* WebRequest::image() const { return job_->result.image ? &*job_->result.image : nullptr; }

} // namespace engine
