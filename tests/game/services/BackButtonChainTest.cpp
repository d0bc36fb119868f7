/*
 * Drives a stack of back-button targets with simulated Escape presses and checks which target each
 * press resolves and when a press turns into a quit. A target joins the stack as it is enabled; a
 * press takes the topmost one that still exists, and with none left it logs the exit message and
 * requests a quit. The fixture supplies the world that delivers input and runs frames, and the
 * list in which targets note their resolutions. Targets configured by fields are mostly built on
 * an inactive holder, because enabling them already acts on those fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Registrar.h"
#include "game/services/BackButtonRegisterAnimation.h"
#include "game/services/BackButtonRegisterCallBack.h"
#include "game/shared/BackButtonRegister.h"
#include "game/shared/BackButtonReverseRegister.h"
#include "game/shared/Exit.h"
#include "game/shared/ExitApps.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Tools;
using Marrowick::Wildmere::BackButtonRegisterAnimation;
using Marrowick::Wildmere::BackButtonRegisterCallBack;
using engine::SceneObject;
using engine::testing::TestWorld;

namespace BackButtonProbes {
// A target that records its resolutions in a shared list.
struct Recorder : IBackButtonRegister {
    std::string id;
    // Not owned. AddRecorder points it at the fixture's list before a press can reach this target.
    std::vector<std::string>* log = nullptr;
    void ToResolve() override { log->push_back(id); }
};

// Receives the message a BackButtonRegisterCallBack sends.
struct Receiver : engine::Behaviour {
    // A count rather than a flag, so that a message delivered twice would show.
    int closes = 0;
    void Close() { ++closes; }
};
} // namespace BackButtonProbes

// The string registered here is the one a target looks up at run time: the callback test sets
// toCall to the same "Close".
WM_REFLECT_COMPONENT(BackButtonProbes::Receiver, engine::Behaviour,
                     t.Message("Close", &BackButtonProbes::Receiver::Close););

using BackButtonProbes::Recorder;

namespace {
struct BackButtonChainTest : ::testing::Test {
    // Both quit flags are static and outlive a test. Without this reset, a test that ends in a
    // quit would make the next one see a quit it never asked for.
    void SetUp() override {
        engine::Application::ResetForTests();
        MonoSingletonBase::quit = false;
    }
    // The recorder is stacked as soon as AddComponent enables it, before id and log are filled in.
    // That order works because both are read only when it is resolved. The last recorder added is
    // the top of the stack.
    Recorder* AddRecorder(const std::string& id) {
        auto* r = SceneObject::Create(id)->AddComponent<Recorder>();
        r->id = id;
        r->log = &resolved;
        return r;
    }
    // One call resolves at most one target, so repeated calls walk down the stack one entry at a
    // time.
    void PressBack() {
        world.input().PressKey(engine::KeyCode::Escape);
        world.Step(2);
    }
    // Needs both signs of a quit, the logged message and the request to the application; either
    // one alone gives false.
    static bool QuitLogged() {
        return TestWorld::LogCount(engine::LogLevel::Info, Exit::kExitMessage) > 0 &&
               engine::Application::quitRequested();
    }
    TestWorld world;
    std::vector<std::string> resolved;
};
} // namespace

TEST_F(BackButtonChainTest, EmptyStackQuitsWithMessage) {
    // No target is created in this test, so the dispatcher that listens for the key has to be
    // brought to life by hand.
    Exit::Instance();
    PressBack();
    EXPECT_TRUE(QuitLogged());
}

TEST_F(BackButtonChainTest, PressesResolveLastInFirstOutThenQuit) {
    AddRecorder("first");
    AddRecorder("second");
    PressBack();
    EXPECT_EQ(resolved, (std::vector<std::string>{"second"}));
    PressBack();
    EXPECT_EQ(resolved, (std::vector<std::string>{"second", "first"}));
    // The press that takes the last target does not also quit. Only the third press, which finds
    // the stack empty, does.
    EXPECT_FALSE(engine::Application::quitRequested());
    PressBack();
    EXPECT_TRUE(QuitLogged());
}

// Disabling leaves the entry on the stack and enabling pushes another without looking for a
// duplicate: one entry from creation plus one from re-enabling makes two, and each takes its own
// press.
TEST_F(BackButtonChainTest, ReenabledTargetIsOnTheStackTwice) {
    Recorder* r = AddRecorder("panel");
    r->setEnabled(false);
    r->setEnabled(true);
    EXPECT_EQ(Exit::Instance()->toInterract.size(), 2u);
    PressBack();
    PressBack();
    EXPECT_EQ(resolved, (std::vector<std::string>{"panel", "panel"}));
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(BackButtonChainTest, OneReleasedKeyPressResolvesOnlyOneTarget) {
    AddRecorder("a");
    AddRecorder("b");
    world.input().PressKey(engine::KeyCode::Escape);
    // Five frames pass after a single press, yet "a" stays unresolved: the dispatcher answers the
    // press, not the number of frames.
    world.Step(5);
    EXPECT_EQ(resolved, (std::vector<std::string>{"b"}));
}

TEST_F(BackButtonChainTest, UnRegisterAndClickAutoResolveActOnlyOnTheTop) {
    Recorder* below = AddRecorder("below");
    Recorder* top = AddRecorder("top");
    Exit* exit = Exit::Instance();
    // "top" lies above "below", so neither call may touch the stack: it keeps its two entries and
    // nothing is resolved.
    exit->UnRegister(below);
    exit->ClickAutoResolve(below);
    EXPECT_EQ(exit->toInterract.size(), 2u);
    EXPECT_TRUE(resolved.empty());
    // Resolving the top also pops it, which brings "below" to the top. UnRegister can then remove
    // it, and does so without resolving it, so the list still holds one id at the end.
    exit->ClickAutoResolve(top);
    EXPECT_EQ(resolved, (std::vector<std::string>{"top"}));
    exit->UnRegister(below);
    EXPECT_TRUE(exit->toInterract.empty());
    exit->UnRegister(below); // empty stack: nothing
    exit->ClickAutoResolve(below);
    EXPECT_TRUE(resolved.size() == 1u);
}

// A dead entry must not use up the press. In both timings the same press passes over "gone" and
// resolves "kept" beneath it, and no quit follows.
TEST_F(BackButtonChainTest, DestroyedTargetIsSkippedNotLost) {
    struct Case {
        const char* name;
        bool freedBeforeThePress;
    };
    const Case cases[] = {
        {"freed a frame before the press", true},
        {"destroyed in the frame of the press", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resolved.clear();
        Recorder* kept = AddRecorder("kept");
        Recorder* gone = AddRecorder("gone");
        engine::Object::Destroy(&gone->sceneObject());
        if (c.freedBeforeThePress) world.Step();
        PressBack();
        EXPECT_EQ(resolved, (std::vector<std::string>{"kept"}));
        EXPECT_FALSE(engine::Application::quitRequested());
        // "kept" has left the stack, but its object is still in the scene; it is removed at once
        // so that the next case starts with its own two recorders.
        engine::Object::DestroyImmediate(&kept->sceneObject());
    }
}

TEST_F(BackButtonChainTest, RegisterHidesItsObjectsAndManualResolveKeepsOthersStacked) {
    SceneObject* panel = SceneObject::Create("Panel");
    SceneObject* shade = SceneObject::Create("Shade");
    auto* reg = SceneObject::Create("Close")->AddComponent<BackButtonRegister>();
    reg->toRegister = {panel, shade};
    AddRecorder("above");
    reg->ManualResolve(); // not on top: resolved, stack unchanged
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(shade->activeSelf());
    EXPECT_EQ(Exit::Instance()->toInterract.size(), 2u);
    // Shown again so that the second press has an effect to prove: the first press takes "above",
    // the second reaches the register still stacked below and hides the panel once more.
    panel->SetActive(true);
    PressBack();
    PressBack();
    EXPECT_EQ(resolved, (std::vector<std::string>{"above"}));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(BackButtonChainTest, ManualResolveOnTopPopsIt) {
    SceneObject* panel = SceneObject::Create("Panel");
    auto* reg = SceneObject::Create("Close")->AddComponent<BackButtonRegister>();
    reg->toRegister = {panel};
    // The register is the only entry and therefore on top, so resolving it by hand also removes
    // it.
    reg->ManualResolve();
    EXPECT_TRUE(Exit::Instance()->toInterract.empty());
}

TEST_F(BackButtonChainTest, ReverseRegisterHidesOnEnableShowsOnBackAndReloads) {
    SceneObject* hint = SceneObject::Create("Hint");
    SceneObject* holder = SceneObject::Create("Reverse");
    // Inactive until toRegister is filled. On an active object the enabling would run over an
    // empty list and the hint would stay visible.
    holder->SetActive(false);
    auto* reverse = holder->AddComponent<BackButtonReverseRegister>();
    reverse->toRegister = {hint};
    holder->SetActive(true);
    EXPECT_FALSE(hint->activeSelf());
    PressBack();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(Exit::Instance()->toInterract.empty());
    // Reload repeats what enabling does, hiding the hint and stacking the target again; the manual
    // resolve then undoes both.
    reverse->Reload();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(Exit::Instance()->toInterract.size(), 1u);
    reverse->ManualResolve();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(Exit::Instance()->toInterract.empty());
}

TEST_F(BackButtonChainTest, CallBackSendsItsMessageAndLeavesOnlyFromTheTop) {
    SceneObject* target = SceneObject::Create("Popup");
    auto* receiver = target->AddComponent<BackButtonProbes::Receiver>();
    SceneObject* holder = SceneObject::Create("CallBack");
    holder->SetActive(false);
    auto* callBack = holder->AddComponent<BackButtonRegisterCallBack>();
    callBack->target = target;
    callBack->toCall = "Close";
    holder->SetActive(true);

    holder->SetActive(false); // on top: leaves the stack
    EXPECT_TRUE(Exit::Instance()->toInterract.empty());

    holder->SetActive(true);
    AddRecorder("above");
    holder->SetActive(false); // another target above: it stays
    EXPECT_EQ(Exit::Instance()->toInterract.size(), 2u);
    // Enabling again puts the callback above "above", so a single press is enough to reach it and
    // the count becomes 1.
    holder->SetActive(true);
    PressBack();
    EXPECT_EQ(receiver->closes, 1);
}

TEST_F(BackButtonChainTest, CallBackWithoutReceiverIsLoggedAndConsumesThePress) {
    SceneObject* target = SceneObject::Create("Popup");
    auto* callBack = SceneObject::Create("CallBack")->AddComponent<BackButtonRegisterCallBack>();
    callBack->target = target;
    callBack->toCall = "Missing";
    // The message finds no receiver and is logged once as an error, but the target was still taken
    // from the stack, so the press does not fall through to a quit.
    PressBack();
    EXPECT_EQ(TestWorld::LogCount(engine::LogLevel::Error, "SendMessage Missing has no receiver!"), 1u);
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(BackButtonChainTest, AnimationTargetSetsItsTriggerAndCanHideItself) {
    auto controller = engine::AnimationController::Parse(R"({
        "parameters": [ { "name": "Close", "type": "trigger" } ],
        "layers": [ { "states": [ { "name": "Open" }, { "name": "Closed" } ],
                      "transitions": [ { "from": "Open", "to": "Closed",
                                         "conditions": [ { "parameter": "Close", "mode": "If" } ] } ] } ] })",
                                                         "test");
    ASSERT_TRUE(controller);
    SceneObject* menu = SceneObject::Create("Menu");
    auto* animator = menu->AddComponent<engine::Animator>();
    animator->setRuntimeAnimatorController(controller);
    SceneObject* holder = SceneObject::Create("Back");
    holder->SetActive(false);
    auto* target = holder->AddComponent<BackButtonRegisterAnimation>();
    target->animator = animator;
    target->triggerName = "Close";
    // Hides the holder, not the menu. The Animator sits on another object and can therefore still
    // take its transition to "Closed".
    target->disableMyself = true;
    holder->SetActive(true);
    PressBack();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_FALSE(holder->activeSelf());
}

// The component is added directly instead of through Instance, which must find it and return it. A
// second dispatcher would show up as a root object with the singleton name.
TEST_F(BackButtonChainTest, InstanceAdoptsAnUnmanagedExitInTheScene) {
    auto* placed = SceneObject::Create("Dispatcher")->AddComponent<Exit>();
    EXPECT_EQ(Exit::Instance(), placed);
    for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        EXPECT_NE(root->name(), "[SINGLETON]Marrowick.Tools.Exit");
    }
}

TEST_F(BackButtonChainTest, CreatedDispatcherIsNamedAfterItsFullType) {
    // The type's namespaces appear in the name separated by dots.
    EXPECT_EQ(Exit::Instance()->sceneObject().name(), "[SINGLETON]Marrowick.Tools.Exit");
}

TEST_F(BackButtonChainTest, EachSceneStartsWithAnEmptyStack) {
    engine::SceneManager::RegisterBuilder("Next", [](engine::Scene&) {});
    AddRecorder("old");
    ASSERT_EQ(Exit::Instance()->toInterract.size(), 1u);
    engine::SceneManager::LoadScene("Next");
    world.Step();
    // The order of these two checks matters: Registered only looks and finds nothing after the
    // scene change, while Instance creates a new dispatcher, whose stack is empty.
    EXPECT_EQ(Exit::Registered(), nullptr);
    EXPECT_TRUE(Exit::Instance()->toInterract.empty());
}

TEST_F(BackButtonChainTest, ExitAppsComponentQuits) {
    // Quits without a key press or a stacked target, with the same message and request as a press
    // on an empty stack.
    SceneObject::Create("Quit")->AddComponent<ExitApps>()->Execute();
    EXPECT_TRUE(QuitLogged());
}
