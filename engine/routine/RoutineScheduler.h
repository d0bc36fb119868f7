#pragma once
// RoutineScheduler: keeps the started routines and resumes them at their
// waits. The frame loop calls, in frame order:
//   BeginFrame(frame, time) -> RunFixedStep() per physics step ->
//   RunAfterUpdate() -> RunEndOfFrame() -> CollectFinished().
// Routines are resumed by this scheduler, never by each other (no symmetric
// transfer). A stopped routine is marked dead at once, so no wait list ever
// resumes it; its coroutine frames are destroyed immediately, or right after
// it suspends when it stopped itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"

namespace engine {

class RoutineScheduler {
public:
    /// Whatever owns a routine (a component); only compared, never used.
    using Owner = const void*;

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` and runs it up to its first wait.
    /// Returns a null handle for an empty routine or one that ended at once.
    RoutineHandle Start(Routine routine, Owner owner);
    void Stop(RoutineHandle handle);
    void StopAll(Owner owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const { return byId_.size(); }

    /// `frame` is the frame counter, `time` the scaled time at frame start (s).
    void BeginFrame(std::uint64_t frame, double time);
    void RunFixedStep();
    /// Next-frame, seconds and condition waits.
    void RunAfterUpdate();
    void RunEndOfFrame();
    /// Frees the states of ended routines. Call once per frame, last.
    void CollectFinished();
    /// Stops every routine (engine shutdown).
    void StopEverything();

    /// Receives the message of an exception that ended a routine.
    void setErrorHandler(std::function<void(const std::string&)> handler) { onError_ = std::move(handler); }

    // Used by the waits and by awaiting a Routine; valid only while resuming.
    static RoutineScheduler* current();
    void SetConditionOfCurrent(std::function<bool()> condition);
    void PushChildOfCurrent(Routine::Handle child);

private:
    struct State;
    void Resume(State& state);
    bool Ready(const State& state) const;
    void Park(State& state);
    void Finish(State& state);
    void RunList(WaitKind kind);

    std::vector<std::unique_ptr<State>> states_;
    std::unordered_map<std::uint64_t, State*> byId_;
    std::unordered_map<Owner, std::vector<State*>> byOwner_;
    std::vector<State*> lists_[6];
    std::vector<State*> processing_;
    State* current_ = nullptr; // the routine being resumed
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    std::uint64_t fixedSteps_ = 0;
    double time_ = 0.0;
    std::size_t deadCount_ = 0;
    std::function<void(const std::string&)> onError_;
};

} // namespace engine
