#pragma once
// WebRequest: one GET of an http://, https:// or file:// address, done in the
// background and finished on the main thread.
//
// Usual order of calls (all on the main thread):
//   WebRequest request = WebRequest::Get(url);     // starts at once
//   ... frames pass; WebRequestSystem calls WebRequest::DeliverCompleted() ...
//   if (request.isDone() && request.error().empty()) use(request.text());
// A routine waits for it with co_await Until{[&] { return request.isDone(); }},
// the request living in the routine's frame.
//
// Transfers run on one shared worker thread; their results become visible
// only inside DeliverCompleted(), so a request's state never changes between
// two frames' deliveries and every accessor is safe without locks.
//
// Addresses: only the schemes http, https and file are accepted; anything
// else finishes at once with an error. Redirects are followed only to http
// and https. A file:// address is read from the local disk: the path is the
// rest of the address taken as it is (not percent-decoded), so
// "file://" + "/abs/path", "file:///" + "/abs/path", "file:/abs/path" and
// "file://localhost/abs/path" all read /abs/path; other hosts are refused.
//
// Outcome: error() is empty on success. An HTTP status of 400 or more is an
// error ("HTTP 404") and keeps the body the server sent; a transport failure
// (refused, time-out, too large, refused redirect, missing file) keeps no
// body. Failures are logged as warnings when delivered, never thrown; an
// address that cannot be fetched at all (wrong scheme) is finished at once
// and logged as an error.
//
// Destroying a request, or Abort(), cancels it: the worker drops the
// transfer, and nothing is delivered for it afterwards.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PngImage.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebRequestLimits.h"

namespace engine {

namespace detail {
struct WebRequestJob;
} // namespace detail

class WebRequest {
public:
    using Limits = WebRequestLimits;

    /// Starts fetching `url`; text() and bytes() give the body.
    static WebRequest Get(std::string url, Limits limits = {});

    /// Get of `url` with the escaped `query` pairs appended (Url::BuildQuery).
    static WebRequest GetWithQuery(std::string_view url, const std::vector<Url::QueryParameter>& query,
                                   Limits limits = {});

    /// As Get, then decodes the body as a PNG picture (Png::Decode, on the
    /// worker thread) into image(); a body that does not decode is an error
    /// (the bytes are kept).
    static WebRequest GetImage(std::string url, Limits limits = {});

    /// Finishes every request whose transfer has completed since the last call.
    /// Called once per frame by WebRequestSystem (and by tests that wait).
    static void DeliverCompleted();

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    /// Cancels the request if it is still running.
    ~WebRequest();

    /// Stops the request now: it is done with the error "Aborted". No effect
    /// once done.
    void Abort();

    // A moved-from request may only be destroyed or assigned to.
    const std::string& url() const;
    bool isDone() const;
    /// Empty on success and while running; otherwise what went wrong.
    const std::string& error() const;
    /// The final HTTP status (after redirects), or 0 for file:// and when no
    /// response arrived.
    long responseCode() const;
    /// The body as text (its bytes as they came). Empty until done. Valid
    /// while this request lives.
    std::string_view text() const;
    /// The body. Valid while this request lives.
    const std::vector<std::uint8_t>& bytes() const;
    /// The decoded picture of a GetImage request that succeeded, else null.
    /// Valid while this request lives.
    const PngImage* image() const;

private:
    explicit WebRequest(std::shared_ptr<detail::WebRequestJob> job);
    static WebRequest Start(std::string url, Limits limits, bool decodeImage);

    std::shared_ptr<detail::WebRequestJob> job_;
};

} // namespace engine
