#pragma once
// PerEngine<T>: the one T of the running Engine — the game's idiom for
// plain singleton objects (component singletons keep a private
// engine::Ref<T> instead). Made on first use, destroyed with the Engine, so
// each Engine (the program's, or each test's) starts with a fresh one.
// Main thread only; no locks.
//
//   static GameMode& instance() { return PerEngine<GameMode>::Get(); }
//
// Get() needs a running Engine. Find() is null before the first Get() and
// once the Engine is going away (for destructors that must not make one).
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace Marrowick::Tools {

template <class T>
class PerEngine final : public engine::EngineSystem {
public:
    PerEngine() { current_ = &value_; }
    ~PerEngine() override { current_ = nullptr; }

    static T& Get() {
        if (!current_) engine::Engine::current().GetOrAddSystem<PerEngine<T>>();
        return *current_;
    }
    static T* Find() { return current_; }

private:
    static inline T* current_ = nullptr;
    T value_;
};

} // namespace Marrowick::Tools
