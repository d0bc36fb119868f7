/*
 * Runs web requests from inside routines, with the engine's WebRequestSystem delivering results as
 * the test steps frames. Fetch starts a request against the loopback server, waits for it and
 * records its progress in an Outcome owned by the test. One test lets it finish; the other
 * destroys the owning object midway and looks at the server's counters to see the connection
 * close.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/routine/Waits.h"
#include "tests/engine/web/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The using declaration makes StartRoutine public, so the tests can call it from outside.
class Host : public Behaviour {
public:
    using Behaviour::StartRoutine;
};

// Written by the routine through a pointer, so it must outlive the routine's last resume.
struct Outcome {
    bool started = false;
    bool finished = false;
    std::string text;
};

// The request lives in the routine's frame, so stopping the routine cancels it.
Routine Fetch(std::string url, Outcome* outcome) {
    WebRequest request = WebRequest::Get(std::move(url));
    outcome->started = true;
    // Capturing by reference works because the request stays in the coroutine's frame while it is
    // suspended.
    co_await Until{[&request] { return request.isDone(); }};
    outcome->finished = true;
    outcome->text = std::string(request.text());
}

// Steps frames, giving the worker real time between them.
bool StepUntil(TestWorld& world, const std::function<bool()>& done) {
    // The limit is real time, not a frame count, since the transfer runs on the real clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

test::HttpResponse Respond(const std::string& target) {
    test::HttpResponse response;
    if (target == "/slow") response.stallSeconds = 10.0;
    response.body = "Hello";
    return response;
}

TEST(WebRequestRoutineTest, RoutineResumesOnceTheSystemDeliversTheResult) {
    TestWorld world;
    world.engine().GetOrAddSystem<WebRequestSystem>();
    test::LoopbackHttpServer server(&Respond);
    auto* host = SceneObject::Create("fetcher")->AddComponent<Host>();
    Outcome outcome;
    host->StartRoutine(Fetch(server.Address("/hello"), &outcome));
    ASSERT_TRUE(StepUntil(world, [&] { return outcome.finished; }));
    EXPECT_EQ(outcome.text, "Hello");
}

TEST(WebRequestRoutineTest, DestroyingTheOwnerCancelsTheRequest) {
    TestWorld world;
    world.engine().GetOrAddSystem<WebRequestSystem>();
    test::LoopbackHttpServer server(&Respond);
    auto* host = SceneObject::Create("fetcher")->AddComponent<Host>();
    Outcome outcome;
    host->StartRoutine(Fetch(server.Address("/slow"), &outcome));
    // Waiting for the stall makes sure the request is under way before its owner is destroyed.
    ASSERT_TRUE(StepUntil(world, [&] { return server.stalledClients() == 1; }));
    Object::Destroy(&host->sceneObject());
    world.Step();
    // The server seeing the client leave shows that the connection itself was closed, not just the
    // routine dropped.
    EXPECT_TRUE(StepUntil(world, [&] { return server.clientsLeftDuringStall() == 1; }));
    EXPECT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.finished);
}

} // namespace
