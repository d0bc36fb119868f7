#pragma once
// The coroutine types for a library that has only <experimental/coroutine>
// (libc++ 14). Clang 14 still accepts its traits but warns at every
// coroutine that the experimental ones are going away; the warning stays
// off for the rest of each file that includes this (warnings are errors).
// Include Coroutine.h, never this header.
#include <experimental/coroutine>

#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"

namespace engine {
template <class P = void>
using CoroutineHandle = std::experimental::coroutine_handle<P>;
using SuspendAlways = std::experimental::suspend_always;
} // namespace engine
