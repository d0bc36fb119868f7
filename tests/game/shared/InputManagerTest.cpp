// The registry of named input sources and their receivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/shared/InputGiver.h"
#include "game/shared/InputManager.h"
#include "game/shared/InputReceiver.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Tools;

namespace {

class Giver : public InputGiver {};

// Keeps every vector it is sent, in order, so that a test can check both how many arrived and what
// they held.
class Receiver : public InputReceiver {
public:
    std::vector<engine::Vector3> heard;
    void InputAxis(const engine::Vector3& input) override { heard.push_back(input); }
};

struct InputManagerTest : ::testing::Test {
    Giver* MakeGiver(const std::string& name) {
        auto* giver = engine::SceneObject::Create("Giver " + name)->AddComponent<Giver>();
        // The name is set before the giver is handed to Register, because receivers find their
        // giver by comparing it with their Target.
        giver->GiverType = name;
        return giver;
    }
    Receiver* MakeReceiver(const std::string& target) {
        auto* receiver = engine::SceneObject::Create("Receiver " + target)->AddComponent<Receiver>();
        receiver->Target = target;
        return receiver;
    }

    engine::testing::TestWorld world;
    // Must stay declared after world. Without a running engine instance() returns null, and this
    // reference would be bound through a null pointer.
    InputManager& manager = *InputManager::instance();
};

TEST_F(InputManagerTest, AReceiverRegisteredFirstWaitsForItsGiver) {
    Receiver* receiver = MakeReceiver("stick");
    manager.Register(receiver);
    // With no giver of that name yet, the receiver waits through a subscription to new
    // registrations.
    EXPECT_EQ(manager.onNewRegisterCount(), 1u);
    manager.Register(MakeGiver("pad")); // another name: still waiting
    Giver* stick = MakeGiver("stick");
    // The matching name links the waiting receiver and ends its wait, taking the count from 1 to
    // 0.
    manager.Register(stick);
    EXPECT_EQ(manager.onNewRegisterCount(), 0u) << "the one-shot subscription is gone";
    stick->UpdateReceivers({1, 2, 3});
    ASSERT_EQ(receiver->heard.size(), 1u);
    EXPECT_EQ(receiver->heard[0], engine::Vector3(1, 2, 3));
}

TEST_F(InputManagerTest, ALiveGiverKeepsItsNameAndADestroyedOneIsReplaced) {
    Giver* first = MakeGiver("stick");
    manager.Register(first);
    // The second "stick" is turned away while the first is alive, so the lookup still returns the
    // first.
    manager.Register(MakeGiver("stick"));
    EXPECT_EQ(manager.Giver("stick"), first);
    engine::Object::Destroy(&first->sceneObject());
    // Once this step has freed the first giver, its name can be taken again.
    world.Step();
    Giver* second = MakeGiver("stick");
    manager.Register(second);
    EXPECT_EQ(manager.Giver("stick"), second);
}

TEST_F(InputManagerTest, UnregisteringStopsTheInput) {
    Giver* stick = MakeGiver("stick");
    manager.Register(stick);
    Receiver* receiver = MakeReceiver("stick");
    manager.Register(receiver);
    // The giver is still registered at this point, so the silence below comes from removing the
    // receiver.
    manager.Unregister(receiver);
    stick->UpdateReceivers({1, 0, 0});
    EXPECT_TRUE(receiver->heard.empty());
    manager.Unregister(stick);
    EXPECT_EQ(manager.Giver("stick"), nullptr);
}

TEST(InputManagerLife, EachEngineHasItsOwnRegistry) {
    // Belongs to the engine of the inner block, so it is not used after that block; the registry
    // is asked for afresh instead.
    InputManager* first = nullptr;
    {
        engine::testing::TestWorld world;
        first = InputManager::instance();
        auto* giver = engine::SceneObject::Create("Giver")->AddComponent<Giver>();
        giver->GiverType = "stick";
        first->Register(giver);
    }
    EXPECT_EQ(InputManager::instance(), nullptr) << "no engine, no registry";
    engine::testing::TestWorld world;
    EXPECT_EQ(InputManager::instance()->Giver("stick"), nullptr);
}

} // namespace
