#pragma once
// WebRequestWorker: the one background thread that runs every WebRequest's
// transfer (libcurl for http/https, a plain read for file://). Internal to
// engine/platform; WebRequest is its only user.
//
// The thread starts with the first Submit and is stopped and joined when the
// process exits; jobs still running then are dropped.
#include <memory>
#include <vector>

#include "engine/platform/WebRequestJob.h"

namespace engine::detail {

class WebRequestWorker {
public:
    struct Completion {
        std::shared_ptr<WebRequestJob> job;
        WebRequestResult result;
    };

    /// Queues `job`; its completion is later returned by TakeCompleted, unless
    /// the job is cancelled first. False (nothing queued) once the worker has
    /// shut down at process exit. Main thread.
    static bool Submit(std::shared_ptr<WebRequestJob> job);

    /// Makes the worker notice a job's cancelled flag now. Safe at any time,
    /// including after the worker has shut down.
    static void Wake();

    /// The completions since the last call, in the order they finished.
    static std::vector<Completion> TakeCompleted();
};

} // namespace engine::detail
