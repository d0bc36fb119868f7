// The frame loops: one frame implementation (the before-frame hook, then
// the engine's step) under the headless and the windowed loop, and how a
// stop request ends them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FrameRunner.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/WindowedLoop.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

TEST(FrameRunnerTest, TheHookRunsBeforeEachStep) {
    TestWorld world;
    FrameRunner runner(world.engine());
    // The hook must see 0 and then 1, the count before each step. Running it after the step would
    // give 1 and 2.
    std::vector<std::uint64_t> framesSeenByHook;
    runner.setBeforeFrame([&] { framesSeenByHook.push_back(Time::frameCount()); });
    ASSERT_TRUE(runner.RunFrame(0.25));
    ASSERT_TRUE(runner.RunFrame(0.125));
    EXPECT_EQ(framesSeenByHook, (std::vector<std::uint64_t>{0, 1}));
    EXPECT_EQ(runner.frames(), 2u);
    EXPECT_FLOAT_EQ(Time::time(), 0.375f);
}

TEST(FrameRunnerTest, AStopAskedByTheHookEndsTheRunBeforeTheStep) {
    TestWorld world;
    FrameRunner runner(world.engine());
    bool stop = false;
    // In the fourth call the hook sees count 3 and sets the flag, which is read after the hook and
    // before the step. The engine therefore stays at 3 frames, and a later call finds the same
    // count and stops again.
    runner.setBeforeFrame([&] { stop = Time::frameCount() == 3; });
    runner.setStopRequested([&] { return stop; });
    int ran = 0;
    while (runner.RunFrame(1.0 / 60)) ++ran;
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(Time::frameCount(), 3u);
    EXPECT_FALSE(runner.RunFrame(1.0 / 60)) << "a stop stays requested";
}

TEST(HeadlessLoopTest, StepsAFixedFrameTime) {
    TestWorld world;
    HeadlessLoop loop(world.engine());
    loop.Run(120);
    EXPECT_EQ(loop.frames(), 120u);
    // 120 steps of 1/60 second make 2 seconds, however long the test really takes.
    EXPECT_FLOAT_EQ(Time::time(), 2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
}

TEST(HeadlessLoopTest, RunUntilAndStopRequests) {
    TestWorld world;
    HeadlessLoop loop(world.engine(), 0.1);
    EXPECT_TRUE(loop.RunUntil([] { return Time::frameCount() == 4; }, 10));
    EXPECT_EQ(loop.frames(), 4u);
    // The frame count carries on from the 4 frames already run, so Run(10) adds only two. The stop
    // stays in force for the RunUntil below, whose condition is never met, and it returns false.
    loop.setStopRequested([] { return Time::frameCount() >= 6; });
    loop.Run(10);
    EXPECT_EQ(loop.frames(), 6u);
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 10));
}

TEST(WindowedLoopTest, RunsTheSameFrameUntilTheLimitOrAStop) {
    TestWorld world;
    WindowedLoop loop(world.engine(), 1000.0);
    int hooks = 0;
    loop.runner().setBeforeFrame([&] { ++hooks; });
    loop.Run(5);
    EXPECT_EQ(loop.frames(), 5u);
    EXPECT_EQ(hooks, 5);
    EXPECT_GT(Time::deltaTime(), 0.0f) << "frames last as long as they really took";

    loop.runner().setStopRequested([] { return Time::frameCount() >= 8; });
    // Run without a limit ends here only through the stop request, at frame 8 after the 5 frames
    // already run.
    loop.Run();
    EXPECT_EQ(loop.frames(), 8u);
}

} // namespace
} // namespace engine::testing
