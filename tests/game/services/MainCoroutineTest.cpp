/*
 * These tests check a pool that calls Compute on its registered entries once a frame from one
 * shared coroutine. Counter stands in for an entry and records its calls, so a missed or doubled
 * pass shows as a wrong number. The tests register and unregister entries at chosen points between
 * frames, step the world, and compare the call counts and the number of running routines. The
 * cases cover entries that leave, throw or are destroyed, and pools that are emptied and refilled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/services/MainCoroutine.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::testing::TestWorld;

namespace {
// A pool entry that counts its calls and can leave or throw during one. The count goes up first,
// so a call that fails is counted too. The tests declare their counters after the world, so the
// counters are destroyed first, while the pool still exists.
struct Counter : IPooledCoroutine {
    int calls = 0;
    MainCoroutine* leaveFrom = nullptr; // unregisters itself on its next call
    bool throws = false;
    void Compute() override {
        ++calls;
        if (leaveFrom) leaveFrom->Unregister(this);
        if (throws) throw std::runtime_error("compute failed");
    }
};
} // namespace

TEST(MainCoroutineTest, CreatesNamedPoolAndCallsEachOncePerFrame) {
    TestWorld world;
    Counter a, b;
    MainCoroutine* pool = MainCoroutine::CreateNewPool("AgentsCoroutine", &a);
    EXPECT_EQ(pool->sceneObject().name(), "[POOL]_AgentsCoroutine");
    pool->Register(&b);
    // The repeated and the null registration are both ignored, so the pool holds a and b once each
    // and b is not computed twice a frame.
    pool->Register(&b);
    pool->Register(nullptr);
    EXPECT_EQ(pool->instances.size(), 2u);
    EXPECT_EQ(a.calls, 0); // the pass waits one frame first
    world.Step(3);
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 3);
    pool->Init(&b); // only the first Init counts
    EXPECT_EQ(pool->instances.size(), 2u);
}

TEST(MainCoroutineTest, EmptiedPoolStopsWithinTwoFrames) {
    TestWorld world;
    Counter a;
    MainCoroutine* pool = MainCoroutine::CreateNewPool("IATrigger", &a);
    world.Step(3);
    pool->Unregister(&a);
    const int calls = a.calls;
    // started drops at once on the last Unregister, but the coroutine itself needs up to two more
    // frames to end and clear abort.
    EXPECT_FALSE(pool->started);
    world.Step(2);
    EXPECT_EQ(a.calls, calls);
    EXPECT_FALSE(pool->abort);
    EXPECT_EQ(world.engine().routines().runningCount(), 0u);
}

TEST(MainCoroutineTest, SelfUnregisterSkipsTheNextEntryForOneFrame) {
    TestWorld world;
    Counter leaver, next;
    MainCoroutine* pool = MainCoroutine::CreateNewPool("p", &leaver);
    pool->Register(&next);
    leaver.leaveFrom = pool;
    // The list is {leaver, next}. At index 0 leaver removes itself and next slides from 1 to 0;
    // the pass goes on to index 1, finds the end and stops. In the following frame next is at
    // index 0 and is called.
    world.Step();
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(next.calls, 0); // moved down into the slot already visited
    world.Step();
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(next.calls, 1);
}

TEST(MainCoroutineTest, FailingEntryIsLoggedThreeTimesAndOthersGoOn) {
    TestWorld world;
    Counter bad, good;
    bad.throws = true;
    MainCoroutine* pool = MainCoroutine::CreateNewPool("p", &bad);
    pool->Register(&good);
    world.Step(3);
    EXPECT_EQ(bad.calls, 3);
    EXPECT_EQ(good.calls, 3);
    // A throwing call writes three error lines, and three frames make 9. The exception's own text
    // is in one line of each three, which gives the 3 below.
    EXPECT_EQ(TestWorld::LogCount(engine::LogLevel::Error), 9u);
    EXPECT_EQ(TestWorld::LogCount(engine::LogLevel::Error, "compute failed"), 3u);
}

TEST(MainCoroutineTest, EmptiedAndRefilledPoolRunsExactlyOnePass) {
    // The pass takes up to two frames to stop, so gaps of 0 to 3 refill the pool before, during
    // and after that stop.
    for (int gap = 0; gap <= 3; ++gap) {
        TestWorld world;
        Counter a;
        MainCoroutine* pool = MainCoroutine::CreateNewPool("p", &a);
        world.Step(3);
        pool->Unregister(&a);
        world.Step(gap);
        pool->Register(&a);
        world.Step(2); // any stopping pass has ended by now
        const int before = a.calls;
        world.Step(5);
        // Five frames must add exactly five calls: 0 would mean that the refill started no pass,
        // and 10 that two passes run side by side.
        EXPECT_EQ(a.calls - before, 5) << "refilled after " << gap << " frames";
        EXPECT_EQ(world.engine().routines().runningCount(), 1u) << "refilled after " << gap << " frames";
        EXPECT_TRUE(pool->started);
    }
}

// Emptying and refilling between two frames (or before the first) leaves one
// running pass: each entry is computed exactly once a frame.
TEST(MainCoroutineTest, RefillsBetweenFramesComputeEachEntryOnceAFrame) {
    struct Case {
        const char* name;
        // Zero frames means that the refills happen while the first pass is still waiting to
        // begin.
        int framesFirst;
        int refills;
    };
    const Case cases[] = {
        {"one refill while running", 3, 1},
        {"two refills while running", 3, 2},
        {"three refills while running", 3, 3},
        {"two refills before the first frame", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Counter a;
        MainCoroutine* pool = MainCoroutine::CreateNewPool("p", &a);
        world.Step(c.framesFirst);
        // No frame passes inside this loop, so a stopping pass gets no chance to end before the
        // pool is filled again.
        for (int i = 0; i < c.refills; ++i) {
            pool->Unregister(&a);
            pool->Register(&a);
        }
        for (int frame = 1; frame <= 4; ++frame) {
            const int before = a.calls;
            world.Step();
            // Checking frame by frame also catches a skipped frame followed by a doubled one,
            // which a total over four frames would hide.
            EXPECT_EQ(a.calls - before, 1) << "frame " << frame;
        }
        EXPECT_EQ(world.engine().routines().runningCount(), 1u);
    }
}

TEST(MainCoroutineTest, DestroyedEntryLeavesThePoolAndPoolGoesWithItsScene) {
    TestWorld world;
    auto a = std::make_unique<Counter>();
    Counter b;
    // The Ref can be tested after the pool's object is gone, which a plain pointer would not
    // allow.
    engine::Ref<MainCoroutine> pool(MainCoroutine::CreateNewPool("p", a.get()));
    pool->Register(&b);
    world.Step(2);
    // Destroying the entry takes it out of the pool, with no call to Unregister in the test;
    // otherwise the next pass would call a deleted object.
    a.reset();
    EXPECT_EQ(pool->instances.size(), 1u);
    world.Step(2);
    // Two frames before the removal and two after it make 4: b missed none.
    EXPECT_EQ(b.calls, 4);
    engine::SceneManager::RegisterBuilder("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("Other");
    EXPECT_FALSE(pool);
}
