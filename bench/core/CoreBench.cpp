// The engine's per-frame costs against plain C++ baselines in the same run:
// updating behaviours vs virtual calls, resuming routines vs resuming raw
// coroutine handles, Ref<T> access vs raw pointers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"

namespace {
constexpr int kCount = 10000;
constexpr double kFrame = 1.0 / 60.0;

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainCounter final : Plain {
    int n = 0;
    void Update() override { benchmark::DoNotOptimize(++n); }
};

// Not final, so calls through a pointer stay virtual as the engine's are.
class Counter : public engine::Behaviour {
public:
    int n = 0;
    void Update() override { benchmark::DoNotOptimize(++n); }
};

class Idle final : public engine::Behaviour {
public:
    using Behaviour::StartRoutine;
};

// Each routine counts in its own frame, as each PlainCounter counts in its
// own object: one shared counter would chain all 10,000 bodies through one
// memory location and measure that chain instead of the resumes.
engine::Routine EveryFrame() {
    for (int n = 0;;) {
        benchmark::DoNotOptimize(++n);
        co_await engine::NextFrame{};
    }
}

// The baseline for routines: bare coroutines resumed in a loop.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return {engine::CoroutineHandle<promise_type>::from_promise(*this)}; }
        engine::SuspendAlways initial_suspend() noexcept { return {}; }
        engine::SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    engine::CoroutineHandle<promise_type> handle;
};
Bare BareEveryFrame() {
    for (int n = 0;;) {
        benchmark::DoNotOptimize(++n);
        co_await engine::SuspendAlways{};
    }
}

void BM_VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<PlainCounter>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
    }
}
BENCHMARK(BM_VirtualCalls);

// The same 10,000 behaviours as the engine frame below, each called
// through a plain virtual call: the same memory, none of the engine.
void BM_VirtualCallsOnComponents(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Counter*> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(engine::SceneObject::Create("c")->AddComponent<Counter>());
    for (auto _ : state) {
        for (Counter* o : objects) o->Update();
    }
}
BENCHMARK(BM_VirtualCallsOnComponents);

void BM_EngineFrameUpdating(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    engine::Engine engine;
    for (int i = 0; i < kCount; ++i) engine::SceneObject::Create("c")->AddComponent<Counter>();
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
}
BENCHMARK(BM_EngineFrameUpdating);

void BM_BareCoroutineResumes(benchmark::State& state) {
    std::vector<Bare> routines;
    for (int i = 0; i < kCount; ++i) routines.push_back(BareEveryFrame());
    for (auto _ : state) {
        for (auto& r : routines) r.handle.resume();
    }
    for (auto& r : routines) r.handle.destroy();
}
BENCHMARK(BM_BareCoroutineResumes);

void BM_EngineFrameRoutines(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    engine::Engine engine;
    auto* host = engine::SceneObject::Create("host")->AddComponent<Idle>();
    for (int i = 0; i < kCount; ++i) host->StartRoutine(EveryFrame());
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
}
BENCHMARK(BM_EngineFrameRoutines);

void BM_RawPointerAccess(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Counter*> pointers;
    for (int i = 0; i < kCount; ++i) pointers.push_back(engine::SceneObject::Create("c")->AddComponent<Counter>());
    for (auto _ : state) {
        // Summed, so every field is really read: DoNotOptimize on a field may
        // take it as a memory operand and never load it.
        int sum = 0;
        for (Counter* p : pointers) sum += p->n;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawPointerAccess);

void BM_RefAccess(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Ref<Counter>> refs;
    for (int i = 0; i < kCount; ++i) refs.emplace_back(engine::SceneObject::Create("c")->AddComponent<Counter>());
    for (auto _ : state) {
        int sum = 0;
        for (const auto& r : refs) sum += r->n;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RefAccess);
} // namespace
