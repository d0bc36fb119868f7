#pragma once
// The park board with a navigation map, animal templates made in code, the
// switches into and out of play mode, and the check every animal test makes:
// each animal's block on ground it may stand on, marked in the map, and no
// square held by two animals.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/agents/IABase.h"
#include "game/navigation/BaseAgent.h"
#include "game/navigation/MapGenerator.h"
#include "tests/game/construction/ParkBoardTest.h"

namespace Marrowick::Wildmere::testing {

class AnimalBoardTest : public ParkBoardTest {
protected:
    void SetUp() override {
        ParkBoardTest::SetUp();
        generator = engine::SceneObject::Create("MapGenerator")->AddComponent<MapGenerator>();
        world.Step();
    }

    /// An animal template: a size x size footprint, a walker on `ground` and the behaviour.
    static std::shared_ptr<const engine::Prefab> Animal(const std::string& name, int size, const std::string& ground,
                                                       bool water, bool dirt, const std::string& behaviour = "IABase") {
        nlohmann::json decoration = {{"type", "Decoration"}, {"_cadastreWidth", size}, {"_cadastreHeight", size},
                                     {"_levelQt", 1}, {"canBeOnWater", water}, {"canBeOnDirt", dirt}};
        decoration["cadastre"] = std::vector<int>(static_cast<std::size_t>(size * size), 1);
        const nlohmann::json agent = {{"type", "BaseAgent"},
                                      {"rule", {{"clearance", size}, {"capability", ground}}},
                                      {"defaulSpeed", 4.0f}};
        const nlohmann::json ia = {{"type", behaviour}, {"chancesDirection", 30.0f}, {"chancesOnWait", 0.0f}};
        return std::make_shared<const engine::Prefab>(engine::Prefab{
            "Animaux/" + name, {{"name", name}, {"components", nlohmann::json::array({decoration, agent, ia})}}});
    }

    void EnterPlay() {
        GameMode::instance().ChangeState(GameMode::States::EditMode);
        world.Step();
        GameMode::instance().ChangeState(GameMode::States::PlayMode);
        world.Step(6);
    }
    void LeavePlay() {
        GameMode::instance().ChangeState(GameMode::States::EditMode);
        world.Step(4);
    }
    std::vector<IABase*> Animals() const { return engine::SceneObject::FindObjectsOfType<IABase>(); }

    /// Every animal's block on ground it may stand on, and no square held twice.
    void ExpectAnimalsApart(const std::string& when) {
        std::set<int> held;
        for (IABase* animal : Animals()) {
            const auto* agent = animal->GetComponent<BaseAgent>();
            const int c = agent->checkRule().clearance;
            const IVector2 corner = IABase::GetPosFromID(animal->nodeId());
            for (int x = corner.x; x < corner.x + c; ++x) {
                for (int y = corner.y; y < corner.y + c; ++y) {
                    ASSERT_TRUE(Board::OnBoard(GlobalSquare{x, y})) << when;
                    const bool water = park().PaintAt({x, y}).paint == GameSettings::waterColor;
                    ASSERT_TRUE(Suits(water ? RuleGroundCapability::Water : RuleGroundCapability::Ground,
                                      agent->checkRule().capability))
                        << when << ": " << animal->sceneObject().name() << " on (" << x << ", " << y << ")";
                    ASSERT_TRUE(held.insert(Board::NodeOf({x, y}).value).second) << when << ": two animals on one square";
                    ASSERT_TRUE(generator->map->node(Board::NodeOf({x, y}).value)->rule().occupied) << when;
                }
            }
        }
    }

    MapGenerator* generator = nullptr;
};

} // namespace Marrowick::Wildmere::testing
