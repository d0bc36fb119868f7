#pragma once
// StopSignals: SIGTERM and SIGINT asking a run to stop. While an instance
// lives, either signal is recorded instead of ending the process; the frame
// loops see it at the next frame boundary and the run ends as `quit` ends it
// (requested outputs written). Each handler fires once: a second signal of
// the same kind ends the process at once, for a run that no longer reaches a
// frame boundary. The previous handlers come back when the instance goes.
// One instance at a time, on the main thread.
#include <csignal>

namespace engine {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal received (SIGTERM or SIGINT), or 0.
    static int received();

private:
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

} // namespace engine
