/*
 * Simulates repeated launches of a game with a rating prompt, and checks when the prompt appears
 * and where its answers lead. StartScene rereads the stored settings, builds a new prompt and
 * steps the world once; StartsUntilShown repeats this until the container is active. What carries
 * over from one start to the next lives in StoredSettings, inside a temporary folder. Tests that
 * begin from a seeded counter or shown value must save it first, because StartScene reads from
 * disk again.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/services/ParentalCheckManager.h"
#include "game/services/RateMe.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::Application;
using engine::SceneObject;
using engine::StoredSettings;

namespace {
constexpr const char* kStore = "https://store.example/wildmere";

struct RateMeTest : ::testing::Test {
    void SetUp() override {
        // The reset comes first so that it can't undo the two settings after it. The reload comes
        // last so that it reads from the temporary folder.
        Application::ResetForTests();
        Application::setHeadless(true);
        Application::setPersistentDataPath(folder.path().string());
        StoredSettings::Reload();
    }
    // Runs before the fixture's members are destroyed, so the temporary folder still exists during
    // this reload.
    void TearDown() override {
        StoredSettings::Reload();
        Application::ResetForTests();
    }
    // One scene start: settings read from disk as a new run would, a fresh
    // prompt started. Returns whether it showed.
    bool StartScene() {
        StoredSettings::Reload();
        // Removed at once rather than at the end of a frame, so the previous prompt takes no part
        // in the step below. On the first start there is none.
        if (prompt) engine::Object::DestroyImmediate(&prompt->sceneObject());
        auto page = [](const char* name) {
            SceneObject* o = SceneObject::Create(name);
            // Pages begin hidden, so a page found active later was shown by the prompt.
            o->SetActive(false);
            return o;
        };
        SceneObject* root = SceneObject::Create("RateMe");
        // The fields below must be filled in before world.Step(), which is when the component
        // starts and decides whether to show.
        prompt = root->AddComponent<RateMe>();
        prompt->container = page("Container");
        prompt->enjoy = page("Enjoy");
        prompt->rateMe = page("RatePage");
        prompt->feedback = page("Feedback");
        prompt->storePageGoogle = kStore;
        prompt->emailAddress = "help@example.org";
        prompt->subject = "Wild & mere?";
        prompt->text = "Hello there";
        if (useGate) prompt->controlParental = gate;
        world.Step();
        return prompt->container->activeSelf();
    }
    // Scene starts until the prompt shows; the number of the start that did.
    int StartsUntilShown(int limit = 20) {
        for (int start = 1; start <= limit; ++start) {
            if (StartScene()) return start;
        }
        // 0 stands for no showing within the limit; real results count from 1.
        return 0;
    }
    engine::test::TempFolder folder;
    engine::testing::TestWorld world;
    RateMe* prompt = nullptr;
    bool useGate = false;
    // Must stay declared after world: members are initialised in order, and creating a scene
    // object needs the world to exist.
    ParentalCheckManager* gate = SceneObject::Create("Gate")->AddComponent<ParentalCheckManager>();
};
} // namespace

TEST_F(RateMeTest, ScheduleAcrossRestarts) {
    EXPECT_EQ(StartsUntilShown(), 8); // fresh install: seven starts counted, the eighth shows
    EXPECT_TRUE(prompt->enjoy->activeSelf());
    // After the showing the counter reads 1 rather than 8, so counting has begun anew.
    EXPECT_EQ(StoredSettings::GetInt(RateMe::kCounterKey), 1);

    prompt->EnjoyResponse("quit");
    EXPECT_FALSE(prompt->container->activeSelf());
    EXPECT_EQ(StartsUntilShown(), 2); // after "quit", the second start

    prompt->EnjoyResponse("yes");
    EXPECT_TRUE(prompt->rateMe->activeSelf());
    prompt->RateMeResponse("later");
    EXPECT_EQ(StartsUntilShown(), 5); // after "later", the fifth start

    prompt->EnjoyResponse("no");
    EXPECT_TRUE(prompt->feedback->activeSelf());
    prompt->FeedBackResponse("no");
    EXPECT_EQ(StartsUntilShown(), 0); // never again
    EXPECT_TRUE(Application::openedUrls().empty());
}

TEST_F(RateMeTest, UnknownShownValueShowsAtOnceAndUnknownWordsDoNothing) {
    StoredSettings::SetInt(RateMe::kShownKey, 9);
    StoredSettings::Save();
    EXPECT_TRUE(StartScene());
    prompt->EnjoyResponse("maybe");
    EXPECT_TRUE(prompt->enjoy->activeSelf());
}

TEST_F(RateMeTest, StoreOpensOnlyAfterTheGatesRightAnswer) {
    useGate = true;
    // Same state as after seven counted starts, which makes the next start the eighth, the one
    // that shows.
    StoredSettings::SetInt(RateMe::kCounterKey, 7);
    StoredSettings::Save();
    ASSERT_TRUE(StartScene());
    prompt->EnjoyResponse("yes");
    prompt->RateMeResponse("yes");
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_TRUE(prompt->rateMe->activeSelf());
    // One past the good index can't equal it, so this is a wrong press. The index is read again
    // for the next press, as the wrong one may have moved it.
    gate->ButtonAnswer(gate->idGoodAnswers + 1);
    EXPECT_TRUE(Application::openedUrls().empty());
    gate->ButtonAnswer(gate->idGoodAnswers);
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{kStore});
    // Opening the store ends the schedule for good: none of 20 further starts shows the prompt.
    EXPECT_EQ(StartsUntilShown(), 0);
}

TEST_F(RateMeTest, FeedbackMailIsEscapedAndOpensWithoutGate) {
    StoredSettings::SetInt(RateMe::kCounterKey, 7);
    StoredSettings::Save();
    ASSERT_TRUE(StartScene());
    prompt->EnjoyResponse("no");
    prompt->FeedBackResponse("yes");
    ASSERT_EQ(Application::openedUrls().size(), 1u);
    // Spaces, & and ? in the subject become %20, %26 and %3F. A bare & would end the subject and
    // begin another field of the mail link.
    EXPECT_EQ(Application::openedUrls()[0], "mailto:help@example.org?subject=Wild%20%26%20mere%3F&body=Hello%20there");
    EXPECT_EQ(StoredSettings::GetInt(RateMe::kShownKey), static_cast<int>(RateMe::WaitPopUp::NEVER));
}
