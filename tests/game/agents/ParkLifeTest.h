#pragma once
// A full park played for a while: a lake and a pond, rocks in the way and
// animals of every kind from their real templates. Each second of game time
// it checks what a watching child would notice: an animal on ground it may
// not stand on, two animals (or an animal and a rock) on one square, an
// animal away from the square it holds, and an animal that stood still for
// a minute while a neighbouring square would take it. Frames are the test
// world's fixed 1/60 s steps without a renderer, so game time runs far
// faster than the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/agents/AnimalPlacement.h"
#include "game/agents/IABase.h"
#include "game/navigation/BaseAgent.h"
#include "game/navigation/MapGenerator.h"
#include "tests/game/agents/AnimalBoardTest.h"

namespace Marrowick::Wildmere::testing {

class ParkLifeTest : public AnimalBoardTest {
protected:
    static constexpr int kStillSeconds = 60;

    struct Watch {
        engine::Vector3 lastMoved;
        int stillSince = 0;
        float travelled = 0.0f;
        bool swam = false;
        std::set<std::string> played;
    };

    /// The lake in the middle, a pond in a corner, a ring of rocks and
    /// `perKind` animals of each of the eight kinds (swimmers partly in the water).
    void BuildPark(int perKind) {
        std::vector<GlobalSquare> water;
        for (int x = 0; x < 33; ++x)
            for (int y = 0; y < 33; ++y)
                if (std::hypot(x - 16.0, y - 16.0) < 5.5 || std::hypot(x - 27.0, y - 5.0) < 2.6) water.push_back({x, y});
        ASSERT_TRUE(Do(Stroke(water, GameSettings::waterColor)).ok());
        for (int i = 0; i < 12; ++i) {
            const double a = i * 0.5236;
            const GlobalSquare g{static_cast<int>(16.5 + 9.5 * std::cos(a)), static_cast<int>(16.5 + 9.5 * std::sin(a))};
            if (Put(rock, g, 1)) rocks.insert(LastId());
        }
        for (const char* kind : {"Elephant", "Hippopotamus", "Crocodile", "Giraffe", "Zebra", "Lion", "Gazel", "Flamingo"}) {
            const auto prefab = engine::Resources::Load<engine::Prefab>(std::string("Animaux/") + kind);
            ASSERT_NE(prefab, nullptr) << kind;
            const int size = BlockSize(*prefab);
            int placed = 0;
            for (int tries = 0; placed < perKind && tries < 400; ++tries)
                placed += Put(prefab, {engine::Random::Range(0, 34 - size), engine::Random::Range(0, 34 - size)}, size);
            ASSERT_EQ(placed, perKind) << kind;
        }
    }

    /// Play mode, with every animal running and watched from where it stands.
    void StartWatching() {
        EnterPlay();
        for (IABase* animal : Animals()) {
            ASSERT_TRUE(animal->running()) << animal->sceneObject().name();
            watches[animal].lastMoved = Agent(*animal).AgentPos();
        }
    }

    /// Plays `seconds` of game time, checking every second.
    void Play(int seconds) {
        for (int second = 1; second <= seconds; ++second) {
            world.Step(60);
            ++clock;
            CheckAnimals();
            if (HasFatalFailure()) return;
        }
    }

    static BaseAgent& Agent(const IABase& animal) { return *animal.GetComponent<BaseAgent>(); }

    std::set<ObjectId> rocks;
    std::map<IABase*, Watch> watches;
    int clock = 0;

private:
    /// The walker's clearance written in the template.
    static int BlockSize(const engine::Prefab& prefab) {
        for (const nlohmann::json& component : prefab.root["components"])
            if (component.value("type", "") == "BaseAgent") return component["rule"]["clearance"].get<int>();
        ADD_FAILURE() << prefab.path << " has no walker";
        return 1;
    }

    /// Places `prefab` with its `size` block's smallest corner at `corner`.
    bool Put(const std::shared_ptr<const engine::Prefab>& prefab, GlobalSquare corner, int size) {
        const engine::Vector2 centre = AnimalPlacement::BlockCentre(corner, size);
        const TileCoord tile = Board::TileOf({static_cast<int>(centre.x), static_cast<int>(centre.y)});
        const engine::Vector2 square = centre - engine::Vector2(3.0f * static_cast<float>(tile.x), 3.0f * static_cast<float>(tile.y));
        return Place(prefab, tile, square).ok();
    }

    void CheckAnimals() {
        ExpectAnimalsApart("second " + std::to_string(clock));
        if (HasFatalFailure()) return;
        for (IABase* animal : Animals()) {
            const std::string name = animal->sceneObject().name() + " at second " + std::to_string(clock);
            const BaseAgent& agent = Agent(*animal);
            const int c = agent.checkRule().clearance;
            const IVector2 corner = IABase::GetPosFromID(animal->nodeId());
            Watch& watch = watches[animal];
            for (int x = corner.x; x < corner.x + c; ++x) {
                for (int y = corner.y; y < corner.y + c; ++y) {
                    ASSERT_EQ(rocks.count(park().OccupantAt({x, y}, 0)), 0u) << name << ": on a rock";
                    watch.swam |= park().PaintAt({x, y}).paint == GameSettings::waterColor;
                }
            }
            const engine::Vector3 at = agent.AgentPos();
            const engine::Vector3 node = generator->map->node(animal->nodeId())->position();
            ASSERT_LT(std::hypot(at.x - node.x, at.z - node.z), 1.5f) << name << ": away from its square";
            if (!animal->lastTrigger.empty()) watch.played.insert(animal->lastTrigger);
            const float moved = std::hypot(at.x - watch.lastMoved.x, at.z - watch.lastMoved.z);
            if (moved > 0.05f) {
                watch.travelled += moved;
                watch.lastMoved = at;
                watch.stillSince = clock;
            } else if (clock - watch.stillSince >= kStillSeconds) {
                ASSERT_FALSE(CouldStep(*animal)) << name << ": still for " << kStillSeconds << " s beside a free square";
            }
        }
    }

    /// True when a neighbour of the animal's square admits it with its own block freed.
    bool CouldStep(const IABase& animal) const {
        const int c = Agent(animal).checkRule().clearance;
        animal.SetOccupation(animal.nodeId(), c, false, false);
        const Connection& from = *generator->map->node(animal.nodeId());
        bool free = false;
        for (int i = 0; i < from.count(); ++i) free |= from[i]->CheckRules(Agent(animal).rule());
        animal.SetOccupation(animal.nodeId(), c, true, false);
        return free;
    }
};

} // namespace Marrowick::Wildmere::testing
