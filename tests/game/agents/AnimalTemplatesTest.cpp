// The eight animals as the game loads them: each on its model with its
// animation controller, a square footprint as big as its walker, grounds
// that match, every trigger its behaviour names present in its controller,
// every clip reaching the model's parts, and a touch that plays a reaction.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/agents/IABase.h"
#include "game/agents/PlayAudioTouch.h"
#include "game/agents/SendMessage.h"
#include "game/board/Decoration.h"
#include "game/board/GameMode.h"
#include "game/navigation/BaseAgent.h"
#include "tests/game/agents/AnimalBoardTest.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

// One row of the parameter table. The name serves twice: it completes the resource path
// "Animaux/<name>" and becomes the suffix of the test's name, so it must match the resource's
// spelling and be unique in the table. The size stands for the walker's clearance and for both
// sides of the footprint.
struct AnimalCase {
    std::string name;
    int size;
    RuleGroundCapability ground;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnimalCase; otherwise a failure prints the parameter as raw bytes.
void PrintTo(const AnimalCase& animal, std::ostream* out) { *out << animal.name; }

/// Every warning and error logged so far, one a line.
std::string Complaints() {
    // Returning the text instead of a count lets a comparison with "" print the offending messages
    // when it fails.
    std::string out;
    for (const engine::LogEntry& entry : engine::Log::entries())
        if (entry.level != engine::LogLevel::Info) out += entry.message + "\n";
    return out;
}

class AnimalTemplate : public ::testing::TestWithParam<AnimalCase> {
protected:
    // The checks are fatal because the test bodies dereference these pointers unguarded: a fatal
    // failure in SetUp makes GoogleTest skip the body.
    void SetUp() override {
        // Off the board: the behaviour stays idle, only the model moves.
        GameMode::instance().ChangeState(GameMode::States::EditMode);
        const auto prefab = engine::Resources::Load<engine::Prefab>("Animaux/" + GetParam().name);
        ASSERT_NE(prefab, nullptr);
        animal = engine::Instantiate(*prefab);
        world.Step();
        ia = animal->GetComponent<IABase>();
        ASSERT_NE(ia, nullptr);
        // The conditional turns a missing "Model" child into a null pointer that the next
        // assertion reports, instead of calling sceneObject() through null.
        model = animal->transform().Find("Model") ? &animal->transform().Find("Model")->sceneObject() : nullptr;
        ASSERT_NE(model, nullptr);
        animator = model->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    }

    /// Every trigger the behaviour plays, each on the model.
    std::set<std::string> Triggers() const {
        // The set merges names shared by several entries, so a state used twice is still played
        // once by the caller.
        std::set<std::string> out{ia->dragTrigger.trigger, ia->touchTrigger.trigger};
        for (const auto& r : ia->randoms) out.insert(r.trigger);
        for (const auto& m : ia->marches) out.insert(m.trigger);
        // These are EXPECT checks because ASSERT returns without a value and so does not compile
        // in a function that returns the set.
        EXPECT_EQ(ia->dragTrigger.item.get(), model);
        EXPECT_EQ(ia->touchTrigger.item.get(), model);
        for (const auto& r : ia->randoms) EXPECT_EQ(r.item.get(), model) << r.trigger;
        for (const auto& m : ia->marches) EXPECT_EQ(m.item.get(), model) << m.trigger;
        return out;
    }

    engine::testing::TestWorld world;
    // The pointers from here on are borrowed from the scene and filled in by SetUp; the fixture
    // deletes none of them.
    engine::SceneObject* animal = nullptr;
    engine::SceneObject* model = nullptr;
    IABase* ia = nullptr;
    engine::Animator* animator = nullptr;
};

// For the Crocodile row this means clearance 2, a 2 by 2 footprint and canBeOnWater true; the Lion
// row has the same size but must have canBeOnWater false.
TEST_P(AnimalTemplate, StandsOnASquareBlockOfItsSizeAndGround) {
    const auto* deco = animal->GetComponent<Decoration>();
    const CheckRule& rule = animal->GetComponent<BaseAgent>()->checkRule();
    EXPECT_EQ(rule.clearance, GetParam().size);
    EXPECT_EQ(rule.capability, GetParam().ground);
    EXPECT_EQ(deco->cadastreWidth(), GetParam().size);
    EXPECT_EQ(deco->cadastreHeight(), GetParam().size);
    // Comparing two booleans checks both directions: a ground animal with the water flag set fails
    // just as a swimmer without it does.
    EXPECT_EQ(deco->canBeOnWater, GetParam().ground == RuleGroundCapability::GroundAndWater);
    EXPECT_TRUE(deco->canBeOnDirt);
    EXPECT_EQ(Complaints(), "");
}

TEST_P(AnimalTemplate, WalksIdlesReactsAndIsCarriedWithClipsOnItsModel) {
    // Fatal, because the next line indexes marches[0].
    ASSERT_EQ(ia->marches.size(), 1u);
    EXPECT_GT(ia->marches[0].maxDelay, 0.3f) << "its walking speed";
    EXPECT_GE(ia->randoms.size(), 3u) << "a rest and two or more idle variants";
    const std::set<std::string> triggers = Triggers();
    std::set<std::string> parameters;
    for (const engine::AnimatorParameter& p : animator->runtimeAnimatorController()->parameters()) parameters.insert(p.name);
    // A trigger missing from the controller is reported by name, and the loop goes on to the
    // remaining ones.
    for (const std::string& trigger : triggers) EXPECT_TRUE(parameters.count(trigger)) << trigger;
    // Each state once: its clips bind to the model's parts without a warning.
    for (const std::string& trigger : triggers) {
        // The set is walked in alphabetical order and each state is entered from the one before
        // it, without a reset. After 20 steps the controller must have reached the state and still
        // be in it, and the state must carry the trigger's name.
        animator->SetTrigger(trigger);
        world.Step(20);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, trigger);
    }
    // The log is read as a whole, so warnings from loading the template in SetUp count here as
    // well as those from playing the clips.
    EXPECT_EQ(Complaints(), "");
}

// Checks the wiring without sending a touch: SendMessage must name the TriggerTouch method and aim
// at this animal's own object. The reaction itself is played in the lion's board test further
// down.
TEST_P(AnimalTemplate, ATouchInPlayAsksTheBehaviourForItsReaction) {
    const auto* send = animal->GetComponent<SendMessage>();
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->toCall, "TriggerTouch");
    // The target has to be the instantiated object itself, so that two animals from one template
    // do not receive each other's touches.
    EXPECT_EQ(send->target.get(), animal);
    EXPECT_EQ(ia->touchTrigger.trigger, "Touch");
    const auto* call = animal->GetComponent<PlayAudioTouch>();
    ASSERT_NE(call, nullptr) << "its call, from its TouchCafe";
    EXPECT_NE(call->clip, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Animals, AnimalTemplate,
                         ::testing::Values(AnimalCase{"Lion", 2, RuleGroundCapability::Ground},
                                           AnimalCase{"Elephant", 3, RuleGroundCapability::Ground},
                                           AnimalCase{"Zebra", 2, RuleGroundCapability::Ground},
                                           AnimalCase{"Giraffe", 2, RuleGroundCapability::Ground},
                                           AnimalCase{"Gazel", 1, RuleGroundCapability::Ground},
                                           AnimalCase{"Crocodile", 2, RuleGroundCapability::GroundAndWater},
                                           AnimalCase{"Hippopotamus", 2, RuleGroundCapability::GroundAndWater},
                                           AnimalCase{"Flamingo", 1, RuleGroundCapability::Ground}),
                         [](const ::testing::TestParamInfo<AnimalCase>& info) { return info.param.name; });

// The drinks are counted because the checks inside the loop would pass unnoticed if no idle were
// called "Drink".
TEST(AnimalTemplates, TheFlamingoDrinksOnlyBesideWater) {
    engine::testing::TestWorld world;
    const auto prefab = engine::Resources::Load<engine::Prefab>("Animaux/Flamingo");
    ASSERT_NE(prefab, nullptr);
    engine::SceneObject* flamingo = engine::Instantiate(*prefab);
    world.Step();
    int drinks = 0;
    for (const IARandomAnimation& idle : flamingo->GetComponent<IABase>()->randoms) {
        if (idle.trigger != "Drink") continue;
        ++drinks;
        EXPECT_TRUE(idle.special);
        EXPECT_EQ(idle.nextTo, RuleGroundCapability::Water);
    }
    EXPECT_EQ(drinks, 1);
}

} // namespace
} // namespace Marrowick::Wildmere::testing

namespace Marrowick::Wildmere::testing {
namespace {

// On the board in play mode: a touch pauses the lion for its reaction on
// the model, then it goes back to what it was doing.
TEST_F(AnimalBoardTest, ATouchedLionPlaysItsReactionOnItsModelThenCarriesOn) {
    const auto lion = engine::Resources::Load<engine::Prefab>("Animaux/Lion");
    ASSERT_NE(lion, nullptr);
    // A block of two centred at 1.5 covers squares 1 and 2 of the tile on both axes.
    ASSERT_TRUE(Place(lion, {5, 5}, {1.5f, 1.5f}).ok());
    EnterPlay();
    world.Step(90);
    // Taking the front is enough because this test places a single animal.
    IABase* ia = Animals().front();
    auto* animator = ia->sceneObject().transform().Find("Model")->sceneObject().GetComponent<engine::Animator>();
    ia->GetComponent<SendMessage>()->OnTouch();
    // The flag is read before any step: the touch must take hold within the OnTouch call, while
    // the model's state is checked 15 steps later.
    EXPECT_TRUE(ia->touch);
    world.Step(15);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Touch");
    // Stops at the first step where the flag is cleared and fails if 120 steps pass without that.
    EXPECT_TRUE(world.StepUntil([ia] { return !ia->touch; }, 120)) << "the reaction lasts its clip";
    ExpectAnimalsApart("after the touch");
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Marrowick::Wildmere::testing
