#pragma once
// The one place the coroutine header is chosen: the standard <coroutine>
// where the library has it, else the toolchain's experimental one
// (CoroutineCompat.h; libc++ 14, as in the browser build).
#if __has_include(<coroutine>)
#include <coroutine>

namespace engine {
template <class P = void>
using CoroutineHandle = std::coroutine_handle<P>;
using SuspendAlways = std::suspend_always;
} // namespace engine
#else
#include "engine/routine/CoroutineCompat.h"
#endif
