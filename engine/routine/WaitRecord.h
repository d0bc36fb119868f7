#pragma once
#include <cstdint>
#include <functional>

namespace engine {

/// The waits kept in wait lists come first. `Running` marks a frame being
/// resumed; it stays when the frame ends or suspends at a foreign awaitable.
enum class WaitKind : std::uint8_t { NextFrame, Seconds, EndOfFrame, FixedStep, Condition, Routine, Running, None };
inline constexpr int kListedWaitKinds = 5;
inline constexpr bool IsListed(WaitKind kind) { return static_cast<int>(kind) < kListedWaitKinds; }

/// What a suspended routine waits for, written by the awaited wait into the
/// routine's own promise, so the scheduler reads it from the frame it just
/// resumed. Each wait writes its kind and its own field only.
struct WaitRecord {
    WaitKind kind = WaitKind::None;
    bool resumeWhen = true; // Condition: the predicate value that resumes
    union {
        double seconds = 0.0;                     // Seconds: to wait; once parked, the scaled time to resume at
        const std::function<bool()>* predicate;   // Condition: held by the suspended awaiter
        void* awaitedFrame;                       // Routine: the frame of the awaited routine
    };
};

} // namespace engine
