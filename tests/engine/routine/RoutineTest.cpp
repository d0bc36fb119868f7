/*
 * Checks when routines resume, when they end, and what happens when the set of routines changes
 * while it is being resumed. A test starts coroutines on a Host component, drives the world with
 * Step, then compares what they wrote through pointers into the test's locals. StartRoutine runs a
 * body at once up to its first wait, so a trace or counter already has its first entry before the
 * first Step. Those locals must outlive the last resume of the routine that points at them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct Trace {
    std::vector<std::string> steps;
    // The frame number is part of the entry, so a step taken in the wrong frame fails the
    // comparison even when the order is right.
    void Add(const std::string& s) { steps.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

// The using-declarations make both methods public here, so tests and the free coroutines below can
// call them from outside the class.
class Host : public Behaviour {
public:
    using Behaviour::StartRoutine;
    using Behaviour::StopRoutine;
};

Routine Inner(Trace* t) {
    t->Add("inner");
    co_await NextFrame{};
    t->Add("inner-done");
}

Routine Waits(Trace* t, bool* flag) {
    t->Add("start");
    co_await NextFrame{};
    t->Add("next");
    co_await Seconds{0.05};
    t->Add("seconds");
    co_await Until{[flag] { return *flag; }};
    t->Add("until");
    // Awaiting a routine starts it without a frame's delay: "inner" lands in frame 7 together with
    // "until", and this body goes on in frame 8, the frame in which Inner finishes.
    co_await Inner(t);
    t->Add("after-inner");
    co_await EndOfFrame{};
    t->Add("end-of-frame");
    // Reached at the end of frame 8, so the next fixed step belongs to frame 9.
    co_await FixedStep{};
    t->Add("fixed");
}

Routine Forever(int* counter) {
    for (;;) {
        // Counts before waiting: the value is 1 as soon as the routine is started, then grows by
        // one per resume.
        ++*counter;
        co_await NextFrame{};
    }
}

Routine Throwing() {
    // The wait moves the throw out of StartRoutine and into a later Step, where the scheduler is
    // what resumes the body.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}
} // namespace

TEST(RoutineTest, WaitsResumeInTheirFrames) {
    TestWorld world;
    Time::setFixedDeltaTime(1.0f / 60.0f);
    auto* host = SceneObject::Create("h")->AddComponent<Host>();
    Trace t;
    bool flag = false;
    host->StartRoutine(Waits(&t, &flag)); // frame 0: before the first Step
    world.Step(6);                         // next@1; seconds: 0.05 s after frame 1 -> frame 4
    flag = true;
    // These are frames 7 to 10. The flag went up after frame 6, so the Until wait passes in frame
    // 7.
    world.Step(4);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"start@0", "next@1", "seconds@4", "until@7", "inner@7",
                                                  "inner-done@8", "after-inner@8", "end-of-frame@8", "fixed@9"}));
}

TEST(RoutineTest, StopsWithDestroyAndDeactivationButNotDisable) {
    TestWorld world;
    struct Case {
        const char* what;
        void (*act)(Host*);
        bool keepsRunning;
        int count; // started (1) + 2 frames, then what runs after the act
    } cases[] = {
        {"disable component", [](Host* h) { h->setEnabled(false); }, true, 6},
        {"deactivate object", [](Host* h) { h->sceneObject().SetActive(false); }, false, 3},
        {"destroy component (end of frame)", [](Host* h) { Object::Destroy(h); }, false, 4},
        {"destroy object (end of frame)", [](Host* h) { Object::Destroy(&h->sceneObject()); }, false, 4},
    };
    for (auto& c : cases) {
        auto* host = SceneObject::Create("h")->AddComponent<Host>();
        int counter = 0;
        RoutineHandle handle = host->StartRoutine(Forever(&counter));
        world.Step(2);
        // The counter stands at 3 here. Disabling lets the three frames below run, 3 + 3 = 6;
        // deactivating stops the routine at once, leaving 3; a destroy takes effect at the end of
        // the next frame, which allows one more resume and gives 4.
        c.act(host);
        world.Step(3);
        EXPECT_EQ(world.engine().routines().IsRunning(handle), c.keepsRunning) << c.what;
        EXPECT_EQ(counter, c.count) << c.what;
        // The "disable component" routine is still running and points at counter, so it has to end
        // before counter leaves scope.
        world.engine().routines().Stop(handle);
    }
}

TEST(RoutineTest, StartOnInactiveObjectWarnsAndExceptionIsLogged) {
    TestWorld world;
    auto* host = SceneObject::Create("h")->AddComponent<Host>();
    host->sceneObject().SetActive(false);
    // An inactive object refuses the start: the handle tests false and one warning is logged.
    EXPECT_FALSE(host->StartRoutine(Throwing()));
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Warning, "inactive"), 1u);
    host->sceneObject().SetActive(true);
    RoutineHandle h = host->StartRoutine(Throwing());
    // The throw comes in the first of these frames. The second shows that the routine is gone and
    // the error is not logged again.
    world.Step(2);
    EXPECT_FALSE(world.engine().routines().IsRunning(h));
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, "routine failed"), 1u);
}

namespace {
Routine StopsItself(Host* host, int* after) {
    co_await NextFrame{};
    host->StopAllRoutines(); // its own frame must survive until it suspends
    ++*after;
    co_await NextFrame{};
    ++*after;
}

Routine StopsOther(Host* host, RoutineHandle* victim, int* stopped) {
    // The body has no wait, so the stop is carried out inside the StartRoutine call that launches
    // this routine.
    host->StopRoutine(*victim);
    ++*stopped;
    co_return;
}

Routine StartsStopper(Host* host, RoutineHandle* self, int* stopped, int* after) {
    // The caller fills *self from StartRoutine's return value, so the handle can't be used until a
    // frame has passed.
    co_await NextFrame{};
    host->StartRoutine(StopsOther(host, self, stopped)); // runs now, stops us
    ++*after;
    co_await NextFrame{};
    ++*after;
}

Routine WaitsWhile(bool* busy, int* done) {
    co_await While{[busy] { return *busy; }};
    ++*done;
}
} // namespace

TEST(RoutineTest, StoppedWhileRunningEndsAtItsNextWait) {
    TestWorld world;
    auto* host = SceneObject::Create("h")->AddComponent<Host>();
    int after = 0;
    host->StartRoutine(StopsItself(host, &after));
    world.Step(3);
    EXPECT_EQ(after, 1);
    RoutineHandle self;
    int stopped = 0, after2 = 0;
    // The old value of self is passed by address and overwritten here before the first Step reads
    // it.
    self = host->StartRoutine(StartsStopper(host, &self, &stopped, &after2));
    world.Step(3);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(after2, 1);
    // Covers the routines of both halves of the test: a stop during the body still takes it off
    // the count once it suspends.
    EXPECT_EQ(world.engine().routines().runningCount(), 0u);
}

TEST(RoutineTest, WhileWaitsForTheConditionToFail) {
    TestWorld world;
    auto* host = SceneObject::Create("h")->AddComponent<Host>();
    bool busy = true;
    int done = 0;
    host->StartRoutine(WaitsWhile(&busy, &done));
    world.Step(3);
    EXPECT_EQ(done, 0);
    busy = false;
    world.Step();
    EXPECT_EQ(done, 1);
}

namespace {
struct Roll {
    std::vector<std::string> calls;
    std::vector<RoutineHandle> handles; // by routine letter
};

// Says its name each frame; "B" also, on its second frame, stops "A" (already
// resumed this frame) and "D" (not yet), and starts "F".
Routine Named(Host* host, Roll* roll, std::string name) {
    // Pass 0 runs inside StartRoutine and pass 1 in the first Step. By then the test has stored
    // the handles of A to E, so indexes 0 and 3 are valid.
    for (int frame = 0;; ++frame) {
        roll->calls.push_back(name);
        if (name == "B" && frame == 1) {
            host->StopRoutine(roll->handles[0]);
            host->StopRoutine(roll->handles[3]);
            roll->handles.push_back(host->StartRoutine(Named(host, roll, "F")));
        }
        co_await NextFrame{};
    }
}

// Its condition, asked again while the condition list is walked, stops it.
Routine StopsItselfFromItsCondition(Host* host, RoutineHandle* self, int* after) {
    co_await Until{[host, self, asked = 0]() mutable {
        // The first answer is false so that the routine stays parked and *self is assigned before
        // the second ask uses it.
        if (++asked == 1) return false;
        host->StopRoutine(*self);
        // Answering true after the stop is the hard case: a met condition must not resume a
        // routine that has just been stopped.
        return true;
    }};
    ++*after;
}
} // namespace

TEST(RoutineTest, StoppingAndStartingWhileAListIsWalkedKeepsTheOthersInOrder) {
    TestWorld world;
    auto* host = SceneObject::Create("h")->AddComponent<Host>();
    Roll roll;
    for (const char* name : {"A", "B", "C", "D", "E"}) roll.handles.push_back(host->StartRoutine(Named(host, &roll, name)));
    world.Step(2); // B stops A and D and starts F (which runs at once) in the second frame
    roll.calls.clear();
    world.Step();
    EXPECT_EQ(roll.calls, (std::vector<std::string>{"B", "C", "E", "F"}));
    EXPECT_FALSE(world.engine().routines().IsRunning(roll.handles[0]));
    // Five started, two stopped, one added: 5 - 2 + 1 = 4.
    EXPECT_EQ(world.engine().routines().runningCount(), 4u);

    // The freed slots are reused; the old handles stay stale.
    RoutineHandle again = host->StartRoutine(Named(host, &roll, "G"));
    EXPECT_TRUE(world.engine().routines().IsRunning(again));
    // G may occupy the slot A had, and the old handle must not take G for its own routine.
    EXPECT_FALSE(world.engine().routines().IsRunning(roll.handles[0]));
    EXPECT_FALSE(world.engine().routines().IsRunning(roll.handles[3]));
}

// The condition lives in the routine's frame: the frame outlives the call.
TEST(RoutineTest, AConditionThatStopsItsOwnRoutineEndsIt) {
    TestWorld world;
    auto* host = SceneObject::Create("h")->AddComponent<Host>();
    RoutineHandle self;
    int after = 0;
    self = host->StartRoutine(StopsItselfFromItsCondition(host, &self, &after));
    world.Step(2);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(world.engine().routines().IsRunning(self));
}
