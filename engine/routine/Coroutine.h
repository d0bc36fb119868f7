#pragma once
// The one place the coroutine header is included, so a toolchain that ships
// it elsewhere needs one edit.
#include <coroutine>

namespace engine {
template <class P = void>
using CoroutineHandle = std::coroutine_handle<P>;
using SuspendAlways = std::suspend_always;
} // namespace engine
