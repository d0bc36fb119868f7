#pragma once
// DriverAllocationScope: while one exists on a thread, the leak checker of
// sanitizer builds ignores allocations made on it. The GL driver (EGL, Mesa,
// LLVM) keeps allocations from context start-up and from its first draws
// for the life of the process; they are the driver's, not leaks of ours.
// Outside sanitizer builds this does nothing.

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace engine {

class DriverAllocationScope {
public:
    DriverAllocationScope() {
        if (__lsan_disable) __lsan_disable();
    }
    ~DriverAllocationScope() {
        if (__lsan_enable) __lsan_enable();
    }
    DriverAllocationScope(const DriverAllocationScope&) = delete;
    DriverAllocationScope& operator=(const DriverAllocationScope&) = delete;
};

} // namespace engine
