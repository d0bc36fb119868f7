#pragma once
// RoutineScheduler: keeps the started routines and resumes them at their
// waits. The frame loop calls, in frame order:
//   BeginFrame(frame, time) -> RunFixedStep() per physics step ->
//   RunAfterUpdate() -> RunEndOfFrame() -> CollectFinished().
// Routines are resumed by this scheduler, never by each other (no symmetric
// transfer). A stopped routine's wait-list entry is cleared at once, so no
// wait list ever resumes it; its coroutine frames are destroyed immediately,
// or right after it suspends when it stopped itself.
//
// The wait lists hold the frames to resume, and a frame carries its own
// bookkeeping (ScheduleRecord), so walking a list touches only the list and
// those frames; the list is compacted in place as it is walked. Each routine
// also has a slot, used when it starts, awaits, ends or is stopped; a dead
// slot is reused only after CollectFinished.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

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
    std::size_t runningCount() const { return running_; }

    /// `frame` is the frame counter, `time` the scaled time at frame start (s).
    void BeginFrame(std::uint64_t frame, double time);
    void RunFixedStep();
    /// Next-frame, seconds and condition waits.
    void RunAfterUpdate();
    void RunEndOfFrame();
    /// Frees the slots of ended routines. Call once per frame, last.
    void CollectFinished();
    /// Stops every routine (engine shutdown).
    void StopEverything();

    /// Receives the message of an exception that ended a routine.
    void setErrorHandler(std::function<void(const std::string&)> handler) { onError_ = std::move(handler); }

private:
    using Index = std::uint32_t;
    struct Slot {
        Routine::Handle top;                   // the innermost frame, resumed next
        std::vector<Routine::Handle> awaiting; // frames under `top`, outermost first
        Owner owner = nullptr;
        std::uint32_t generation = 0;
        bool dead = true;
    };
    using WaitList = std::vector<Routine::Handle>;

    Index NewSlot();
    const Slot* Find(RoutineHandle handle) const;
    template <WaitKind kind>
    void RunList();
    template <WaitKind kind>
    bool Ready(Routine::Handle top);
    bool AskCondition(Routine::Handle top);
    /// Runs the routine whose innermost frame is `top` up to its next wait
    /// and returns the frame to list there, or null when it is not listed
    /// (over, stopped, or suspended at a foreign awaitable).
    Routine::Handle Resume(Routine::Handle top);
    /// After a resume that did not end at a listed wait: the frame to resume
    /// next, or null.
    Routine::Handle Advance(Routine::Handle top);
    void MarkWaitStart(Routine::promise_type& p) const;
    void List(Routine::Handle top);
    void Finish(Index i);
    void DestroyFrames(Index i);
    void CompactList(WaitList& list, std::size_t from);

    std::vector<Slot> slots_;
    std::vector<Index> free_;     // dead slots ready for reuse
    std::vector<Index> finished_; // dead since the last CollectFinished
    std::unordered_map<Owner, std::vector<Index>> byOwner_;
    WaitList lists_[kListedWaitKinds];
    std::size_t holes_[kListedWaitKinds] = {}; // entries of stopped routines
    std::uint64_t frame_ = 0;
    std::uint64_t fixedSteps_ = 0;
    double time_ = 0.0;
    std::size_t running_ = 0;
    std::function<void(const std::string&)> onError_;
};

} // namespace engine
