#pragma once
// Routine: a C++20 coroutine that runs over many frames.
//
// A function returning `Routine` may `co_await` one of the waits of Waits.h
// or another Routine. A Routine does nothing until it is started, usually with
// Behaviour::StartRoutine, which owns it from then on; the scheduler resumes
// it at its waits. A Routine that is never started frees its frame when the
// object goes away.
//
// Coroutine lambdas must not capture: captures live in the lambda object,
// which is gone once the coroutine suspends. Pass what they need as
// parameters (the coroutine frame copies them).
#include <exception>
#include <utility>

#include "engine/routine/Coroutine.h"
#include "engine/routine/ScheduleRecord.h"
#include "engine/routine/WaitRecord.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        std::exception_ptr exception;
        WaitRecord wait;          // the wait of the last suspension
        ScheduleRecord schedule; // the scheduler's, while this frame is resumed next
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = CoroutineHandle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a Routine runs it inside the awaiting one; the outer resumes
    // in the same frame the inner one ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(CoroutineHandle<promise_type> awaiting) noexcept {
        WaitRecord& wait = awaiting.promise().wait;
        wait.kind = WaitKind::Routine;
        wait.awaitedFrame = Release().address();
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

} // namespace engine
