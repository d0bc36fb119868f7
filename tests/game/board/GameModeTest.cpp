/*
 * Tests how GameMode tells registered GameState components about mode changes, and in which order.
 * Probe components write each callback to one shared log, which the tests compare with an expected
 * sequence after calling ChangeState. A probe registers when it starts, so a world step must come
 * between making it and expecting calls. The registry is shared, so the fixture sets a known mode
 * and empties the log before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/board/GameMode.h"
#include "game/board/GameState.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::testing::TestWorld;
using S = GameMode::States;

namespace {
// One log for all probes, so the order of calls between different components can be checked as
// well.
std::vector<std::string> gCalls;

// Logs "id+mode" on enabling, with the mode being left, and "id-mode" on disabling, with the mode
// being entered.
class Probe : public GameState {
public:
    std::string id = "P";
    std::vector<S> modes;
    S changeTo = S::Count; // a nested change made inside OnStateEnable
    void OnStateEnable(S previous) override {
        gCalls.push_back(id + "+" + GameMode::Name(previous));
        GameState::OnStateEnable(previous);
        if (changeTo != S::Count) {
            S next = changeTo;
            // Cleared before the nested call, so that a later enabling of this probe does not
            // start the change again.
            changeTo = S::Count;
            GameMode::instance().ChangeState(next);
        }
    }
    void OnStateDisable(S next) override {
        gCalls.push_back(id + "-" + GameMode::Name(next));
        GameState::OnStateDisable(next);
    }

protected:
    void Start() override {
        // The modes have to be in place before the base class starts, because that is when the
        // component is matched against the current mode.
        AddStates(modes);
        GameState::Start();
    }
};

struct GameModeTest : ::testing::Test {
    void SetUp() override {
        GameMode::instance().ChangeState(S::PlayMode);
        gCalls.clear();
    }
    Probe* Make(std::vector<S> modes, std::string id = "P") {
        auto* p = engine::SceneObject::Create(id)->AddComponent<Probe>();
        // Setting the fields after AddComponent is early enough, since Start does not run until
        // the next world step.
        p->modes = std::move(modes);
        p->id = std::move(id);
        return p;
    }
    TestWorld world;
};
} // namespace

TEST_F(GameModeTest, RegistrationAlignsWithTheCurrentMode) {
    GameMode::instance().ChangeState(S::EditMode);
    Probe* p = Make({S::PlayMode});
    world.Step();
    // Registering for PlayMode while EditMode is current counts as being switched off, so the
    // probe gets a disable call with the current mode.
    EXPECT_EQ(gCalls, std::vector<std::string>{"P-EditMode"});
    EXPECT_FALSE(p->enabled());
    gCalls.clear();
    GameMode::instance().ChangeState(S::PlayMode);
    EXPECT_EQ(gCalls, std::vector<std::string>{"P+EditMode"});
    EXPECT_TRUE(p->enabled());
    gCalls.clear();
    // A change to the mode already in force makes no calls.
    GameMode::instance().ChangeState(S::PlayMode);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(GameModeTest, ComponentInBothModesIsSwitchedOffThenOn) {
    GameMode::instance().ChangeState(S::EditMode);
    Make({S::EditMode, S::DragMode});
    world.Step();
    gCalls.clear();
    GameMode::instance().ChangeState(S::DragMode);
    // The pass over the old mode's list comes first and the pass over the new one second, so a
    // component in both ends up enabled.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"P-DragMode", "P+EditMode"}));
}

TEST_F(GameModeTest, MaskArithmeticAndUnregistering) {
    Probe* p = Make({S::EditMode, S::EditMode}); // 2 + 2 carries into PlayMode
    world.Step();
    // Modes are added to the mask as 1 << mode, not combined with a bitwise or: EditMode is bit
    // value 2, and adding it twice gives 4, the bit of PlayMode.
    EXPECT_EQ(p->state(), 4);
    p->SetState(S::Count);
    // SetState replaces the mask instead of adding to it; Count is 13, so the earlier 4 is gone.
    EXPECT_EQ(p->state(), 1 << 13);
    GameMode::instance().UnRegisterState(nullptr);
    engine::Object::Destroy(&p->sceneObject());
    world.Step();
    for (const auto& list : GameMode::instance().linkObjects) {
        for (const auto& r : list) EXPECT_TRUE(r);
    }
}

TEST_F(GameModeTest, EveryModesListLetsGoOfADestroyedComponent) {
    for (int n = 0; n < GameMode::kModeCount; ++n) {
        const S mode = static_cast<S>(n);
        SCOPED_TRACE(GameMode::Name(mode));
        // A reference, not a copy, so size() below reads the registry's current state after each
        // step.
        const auto& list = GameMode::instance().linkObjects[static_cast<std::size_t>(n)];
        const std::size_t before = list.size();
        Probe* p = Make({mode});
        world.Step();
        ASSERT_EQ(list.size(), before + 1);
        engine::Object::Destroy(&p->sceneObject());
        world.Step();
        EXPECT_EQ(list.size(), before);
    }
}

TEST_F(GameModeTest, NestedChangeRunsToCompletionBeforeTheOuterPassGoesOn) {
    Probe* a = Make({S::EditMode}, "A");
    Make({S::EditMode, S::PaintMode}, "B");
    world.Step();
    a->changeTo = S::PaintMode;
    gCalls.clear();
    GameMode::instance().ChangeState(S::EditMode);
    EXPECT_EQ(GameMode::instance().currentState(), S::PaintMode);
    // A is enabled first and asks for PaintMode. The nested change disables A and B, which are
    // both in the EditMode list, then enables B for PaintMode. Then the outer pass resumes and
    // still enables B, with its own previous mode, PlayMode.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A+PlayMode", "A-PaintMode", "B-PaintMode", "B+EditMode",
                                                 "B+PlayMode"}));
}

TEST_F(GameModeTest, DisableGameObjectWithMeHidesTheObject) {
    Probe* p = Make({S::EditMode});
    p->disableGameObjectWithMe = true;
    world.Step();
    EXPECT_FALSE(p->sceneObject().activeSelf());
    // The hidden object must still receive the change, or it could never be shown again.
    GameMode::instance().ChangeState(S::EditMode);
    EXPECT_TRUE(p->sceneObject().activeSelf());
}
