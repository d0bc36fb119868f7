#pragma once
// The waits a Routine can co_await. Each one tells the scheduler when to
// resume the routine; routines interleave only at these points.
#include <cassert>
#include <functional>

#include "engine/routine/Coroutine.h"

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, FixedStep, Condition };

namespace detail {
/// The wait of the routine being resumed, written by its awaits.
struct WaitRecord {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
};
/// Points into the routine the scheduler is resuming; null otherwise.
inline WaitRecord* gCurrentWait = nullptr;

inline void SetCurrentWait(WaitKind kind, double seconds) {
    assert(gCurrentWait && "a routine wait was awaited outside a running routine");
    *gCurrentWait = {kind, seconds};
}
/// Records a condition wait. Defined by the scheduler.
void SetCurrentCondition(std::function<bool()> condition);
} // namespace detail

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after Update.
struct NextFrame : WaitBase {
    void await_suspend(CoroutineHandle<>) const { detail::SetCurrentWait(WaitKind::NextFrame, 0.0); }
};

/// Resumes in the first frame at least `seconds` of scaled time later.
struct Seconds : WaitBase {
    double seconds = 0.0;
    explicit Seconds(double s) : seconds(s) {}
    void await_suspend(CoroutineHandle<>) const { detail::SetCurrentWait(WaitKind::Seconds, seconds); }
};

/// Resumes at the end of this frame, after rendering.
struct EndOfFrame : WaitBase {
    void await_suspend(CoroutineHandle<>) const { detail::SetCurrentWait(WaitKind::EndOfFrame, 0.0); }
};

/// Resumes after the next physics step.
struct FixedStep : WaitBase {
    void await_suspend(CoroutineHandle<>) const { detail::SetCurrentWait(WaitKind::FixedStep, 0.0); }
};

/// Resumes in the first frame (after Update) where `predicate` is true; a
/// predicate already true does not wait.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(CoroutineHandle<>) const { detail::SetCurrentCondition(predicate); }
    void await_resume() const noexcept {}
};

/// Resumes in the first frame where `predicate` is false.
struct While {
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(CoroutineHandle<>) const {
        detail::SetCurrentCondition([p = predicate] { return !p(); });
    }
    void await_resume() const noexcept {}
};

} // namespace engine
