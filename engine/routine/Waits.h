#pragma once
// The waits a Routine can co_await. Each one records in the awaiting
// routine's promise when to resume it; routines interleave only at these
// points.
#include <functional>

#include "engine/routine/Routine.h"

namespace engine {

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after Update.
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = WaitKind::NextFrame; }
};

/// Resumes in the first frame at least `seconds` of scaled time later.
struct Seconds : WaitBase {
    double seconds = 0.0;
    explicit Seconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept {
        WaitRecord& wait = h.promise().wait;
        wait.kind = WaitKind::Seconds;
        wait.seconds = seconds;
    }
};

/// Resumes at the end of this frame, after rendering.
struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = WaitKind::EndOfFrame; }
};

/// Resumes after the next physics step.
struct FixedStep : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = WaitKind::FixedStep; }
};

/// Resumes in the first frame (after Update) where `predicate` returns
/// `resumeWhen`; one that already does does not wait. The awaiter lives in
/// the suspended frame, so the scheduler asks its predicate in place.
struct ConditionWait {
    std::function<bool()> predicate;
    bool resumeWhen;
    bool await_ready() const { return predicate() == resumeWhen; }
    void await_suspend(Routine::Handle h) const noexcept {
        WaitRecord& wait = h.promise().wait;
        wait.kind = WaitKind::Condition;
        wait.resumeWhen = resumeWhen;
        wait.predicate = &predicate;
    }
    void await_resume() const noexcept {}
};

/// Resumes in the first frame where `predicate` is true.
struct Until : ConditionWait {
    explicit Until(std::function<bool()> p) : ConditionWait{std::move(p), true} {}
};

/// Resumes in the first frame where `predicate` is false.
struct While : ConditionWait {
    explicit While(std::function<bool()> p) : ConditionWait{std::move(p), false} {}
};

} // namespace engine
