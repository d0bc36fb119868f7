/*
 * Drives placing, moving, turning, cycling and deleting by simulated touches, or by direct actions
 * where the finger does not matter, and checks that they all end as park actions. A press on an
 * object followed by moves carries it, a press and lift on one point taps it, and the game mode
 * decides what the touch may do. Tests therefore place objects first, switch the mode, and only
 * then touch the board. Afterwards the model tells where an object stands, and undo shows what was
 * recorded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/construction/CyclingDecoration.h"
#include "game/construction/DeleteObject.h"
#include "game/construction/DragOnGrid.h"
#include "game/construction/RandomMesh.h"
#include "tests/game/construction/ParkBoardTest.h"

using namespace Marrowick::Wildmere;
using Marrowick::Wildmere::testing::ParkBoardTest;
using Reason = ActionResult::Reason;

namespace {

// Dragging a crate onto this paint must send it back, since its template does not ask to stand on
// water.
constexpr int kWater = 7;

/// The board with templates a finger can carry: a 1 x 1 crate, a 2 x 1
/// bench (an even side) and a lamp that cycles through three looks, each
/// with a collider, a footprint indicator and its two materials.
struct PlacementTest : ParkBoardTest {
    static constexpr int kWaterLayer = 4;

    /// The water plane around the board, a little below it, where objects
    /// carried beside the board float.
    void SetUp() override {
        // The layer gets its name before the base set-up creates any objects, so a lookup by that
        // name works from the start.
        engine::LayerMask::SetLayerName(kWaterLayer, "Water");
        ParkBoardTest::SetUp();
        engine::SceneObject* sea = engine::SceneObject::Create("Sea");
        sea->layer = kWaterLayer;
        sea->transform().setPosition({0, -0.05f, 0});
        // Reaches 100 units to each side, far past the board's 16.5, so a finger beside the board
        // still hits something. The top lies at -0.05 + 0.005 = -0.045.
        sea->AddComponent<engine::BoxCollider>()->setSize({200, 0.01f, 200});
        world.Step();
    }
    // All cells of the one level are filled, so the footprint is a full w x h block. No ground
    // flags are set, which leaves these objects with the defaults of Decoration.
    static std::shared_ptr<const engine::Prefab> Carried(const std::string& path, int w, int h, const char* type) {
        nlohmann::json decoration = {{"type", type},        {"_cadastreWidth", w}, {"_cadastreHeight", h},
                                     {"_levelQt", 1},       {"cadastre", std::vector<int>(static_cast<std::size_t>(w * h), 1)}};
        // Three empty entries are enough for three looks, as the tests read only the position and
        // not what is shown.
        if (std::string(type) == "CyclingDecoration") decoration["toEnable"] = nlohmann::json::array({{}, {}, {}});
        // The drag component finds its indicator by name, so this entry and the child called
        // "Indicator" below have to be renamed together.
        const nlohmann::json drag = {{"type", "DragOnGrid"},
                                     {"cadastreDelimitation", "Indicator"},
                                     {"cadastreOK", "Materials/CadastreOK"},
                                     {"cadastreKO", "Materials/CadastreKO"}};
        // As high as one unit and centred at 0.5, the box stands on the ground and covers the
        // whole footprint, so a press on any of its cells can hit it.
        const nlohmann::json collider = {{"type", "BoxCollider"}, {"center", {0, 0.5, 0}}, {"size", {w, 1, h}}};
        // Brace depth decides the JSON type: nlohmann makes an object from a list of pairs that
        // start with a string, and an array from other lists. The outer braces here make a list of
        // one component.
        const nlohmann::json indicator = {{"name", "Indicator"}, {"components", {{{"type", "MeshRenderer"}}}}};
        const std::string name = path.substr(path.find('/') + 1);
        return std::make_shared<const engine::Prefab>(engine::Prefab{
            path, {{"name", name}, {"components", {decoration, drag, collider}}, {"children", {indicator}}}});
    }
    const std::shared_ptr<const engine::Prefab> crate = Carried("Decorations/Crate", 1, 1, "Decoration");
    const std::shared_ptr<const engine::Prefab> longBench = Carried("Structure/LongBench", 2, 1, "Decoration");
    const std::shared_ptr<const engine::Prefab> lamp = Carried("Decorations/Lamp", 1, 1, "CyclingDecoration");

    /// Places `prefab` on global square g (odd sizes) and lets it start.
    ObjectId PlaceOn(const std::shared_ptr<const engine::Prefab>& prefab, GlobalSquare g, engine::Vector2 shift = {0, 0}) {
        const TileCoord tile = Board::TileOf(g);
        const SquareCoord square = Board::SquareOf(g);
        EXPECT_TRUE(Place(prefab, tile, {static_cast<float>(square.x) + shift.x, static_cast<float>(square.y) + shift.y}).ok());
        world.Step();
        return LastId();
    }
    static engine::Vector3 World(GlobalSquare g) { return CentreOf({g.x, g.y}); }

    /// The finger position whose raised board point (7 % of the screen
    /// height higher, as dragging aims) is `at`.
    engine::ScreenPoint Aiming(const engine::Vector3& at) const {
        engine::ScreenPoint p = ScreenOf(at);
        // Screen y grows upwards and the test screen is 600 high, so the finger has to sit 0.07 *
        // 600 = 42 pixels below the point it aims at.
        p.y -= 0.07f * 600.0f;
        return p;
    }
    /// Presses on `from`, carries the object to `to` over a few frames and lifts.
    void Carry(const engine::Vector3& from, const engine::Vector3& to) {
        Frame({engine::InputEvent::TouchDown(0, ScreenOf(from))});
        Frame({engine::InputEvent::TouchMove(0, Aiming(to))});
        Frame({engine::InputEvent::TouchMove(0, Aiming(to))});
        Frame({engine::InputEvent::TouchUp(0, Aiming(to))});
        world.Step();
    }
    // There is no move between press and lift and both use the same point, so the touch does not
    // count as a drag.
    void Tap(const engine::Vector3& at) {
        Frame({engine::InputEvent::TouchDown(0, ScreenOf(at))});
        Frame({engine::InputEvent::TouchUp(0, ScreenOf(at))});
        world.Step();
    }
    void Edit() {
        GameMode::instance().ChangeState(GameMode::States::EditMode);
        // Gives the components a frame to react to the new mode before the first touch arrives.
        world.Step();
    }
};

} // namespace

// Moves and cycles one lamp and walks both back and forth, checking that id and scene object stay
// the same throughout.
TEST_F(PlacementTest, MoveAndCycleAreUndoableActionsKeepingTheId) {
    const ObjectId id = PlaceOn(lamp, {10, 10});
    const Snapshot start = Take();
    // Tile (6, 6) with square (0, 2) is global (18, 20).
    ASSERT_TRUE(Do(MoveAction{id, {6, 6}, {0, 2}}).ok());
    EXPECT_EQ(park().OccupantAt({18, 20}, 0), id);
    EXPECT_EQ(park().OccupantAt({10, 10}, 0), 0u);
    // The action names the look to reach, not a number of steps. The model keeps it in the
    // object's extra value, which is read again after the redo below.
    ASSERT_TRUE(Do(CycleAction{id, 2}).ok());
    auto* shown = dynamic_cast<CyclingDecoration*>(grid->PlacedDecoration(id));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentCyclingPosition(), 2);
    ExpectViewsMatchModel();

    ASSERT_TRUE(ParkEditor::Undo(*grid));
    // `shown` may still be used after the undos because a move keeps the scene object and does not
    // build a new one.
    EXPECT_EQ(shown->currentCyclingPosition(), 0);
    ASSERT_TRUE(ParkEditor::Undo(*grid));
    EXPECT_TRUE(Take().model == start.model);
    EXPECT_EQ(grid->PlacedDecoration(id), shown) << "the same scene object moves back";
    ExpectViewsMatchModel();
    ASSERT_TRUE(ParkEditor::Redo(*grid));
    ASSERT_TRUE(ParkEditor::Redo(*grid));
    EXPECT_EQ(park().Find(id)->extra, 2);
    ExpectViewsMatchModel();
}

// The steps come from the component but are recorded in the park, so the model follows them and
// they can be undone singly.
TEST_F(PlacementTest, CyclingStepsThroughTheParkAndWrapsOrBounces) {
    const ObjectId id = PlaceOn(lamp, {4, 4});
    auto* shown = dynamic_cast<CyclingDecoration*>(grid->PlacedDecoration(id));
    ASSERT_NE(shown, nullptr);
    std::vector<int> forwards, pingPong;
    for (int i = 0; i < 4; ++i) {
        shown->GoNext();
        forwards.push_back(park().Find(id)->extra);
    }
    // With three looks the step after 2 wraps to 0.
    EXPECT_EQ(forwards, (std::vector<int>{1, 2, 0, 1}));
    for (int i = 0; i < 6; ++i) {
        shown->GoNextPingPong();
        pingPong.push_back(shown->currentCyclingPosition());
    }
    // Starts at 1, where the wrapping steps ended, and turns round at both ends without showing an
    // end twice: up to 2, down to 0, up to 2 again.
    EXPECT_EQ(pingPong, (std::vector<int>{2, 1, 0, 1, 2, 1}));
    EXPECT_EQ(park().Find(id)->extra, 1);
    ASSERT_TRUE(ParkEditor::Undo(*grid));
    // Only the last step, from 2 to 1, is taken back.
    EXPECT_EQ(shown->currentCyclingPosition(), 2);
}

// Covers positions that do not fit the number of looks. With three looks 0 to 2 are valid, so 3 is
// the first value that must fall back to 0.
TEST_F(PlacementTest, AStoredPositionOutsideTheLooksStartsAtTheFirst) {
    struct Case {
        const char* name;
        int stored;
        int shown;
    };
    const Case cases[] = {{"valid", 2, 2}, {"equal to the number of looks", 3, 0}, {"above", 7, 0}, {"negative", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the scene object directly and not through ParkEditor, so the park model knows
        // nothing of it. That is why it is destroyed by hand and ExpectViewsMatchModel is not
        // called.
        Decoration* d = grid->InstantiateDecoration(*lamp, IVector2::Make(1, 1), {1, 1}, 0, c.stored);
        world.Step();
        EXPECT_EQ(dynamic_cast<CyclingDecoration*>(d)->currentCyclingPosition(), c.shown);
        engine::Object::Destroy(&d->sceneObject());
        world.Step();
    }
}

// The cases build on each other: the first leaves the crate on (12, 16), the next two must return
// it there, and the last removes it, so their order matters.
TEST_F(PlacementTest, DraggingAPlacedObjectMovesItOrSendsItBackOrDeletesIt) {
    const ObjectId id = PlaceOn(crate, {16, 16});
    PlaceOn(rock, {20, 16});
    ASSERT_TRUE(Do(Stroke({{16, 22}}, kWater)).ok());
    Edit();
    struct Case {
        const char* name;
        GlobalSquare to;
        GlobalSquare expected; // where the crate stands afterwards; (-1, -1): deleted
    };
    const Case cases[] = {
        {"onto a free square", {12, 16}, {12, 16}},
        {"onto the rock: back", {20, 16}, {12, 16}},
        {"onto water: back", {16, 22}, {12, 16}},
        {"beside the board: deleted", {-3, 16}, {-1, -1}},
    };
    GlobalSquare at{16, 16};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The crate is picked up where the previous case left it, which `at` keeps track of.
        Carry(World(at), World(c.to));
        EXPECT_EQ(GameMode::instance().currentState(), GameMode::States::EditMode);
        // Looked up again for each case, as the record may have changed or gone with the drag.
        const PlacedObject* crateNow = park().Find(id);
        if (c.expected.x < 0) {
            EXPECT_EQ(crateNow, nullptr);
        } else {
            ASSERT_NE(crateNow, nullptr);
            EXPECT_EQ(park().OccupantAt(c.expected, 0), id);
            at = c.expected;
        }
        ExpectViewsMatchModel();
    }
    // The deletion beside the board and the move are undone in turn.
    ASSERT_TRUE(ParkEditor::Undo(*grid));
    EXPECT_EQ(park().OccupantAt({12, 16}, 0), id);
    ASSERT_TRUE(ParkEditor::Undo(*grid));
    EXPECT_EQ(park().OccupantAt({16, 16}, 0), id);
    world.Step();
    ExpectViewsMatchModel();
}

// Here the object exists in the scene before the park knows it, so a failed drop must destroy it
// rather than send it back.
TEST_F(PlacementTest, ANewObjectIsPlacedWhereItFitsAndDestroyedElsewhere) {
    PlaceOn(rock, {20, 16});
    Edit();
    struct Case {
        const char* name;
        GlobalSquare to;
        bool placed;
    };
    const Case cases[] = {{"free", {8, 8}, true}, {"on the rock", {20, 16}, false}, {"beside the board", {40, 8}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = park().objects().size();
        // As the build menu does: the finger is down, the new object takes the touch and starts dragging.
        Frame({engine::InputEvent::TouchDown(0, Aiming(World({2, 30})))});
        engine::SceneObject* made = engine::Instantiate(*crate);
        // ExpectViewsMatchModel compares the scene object's name with the template's, so the two
        // must be equal once the crate is placed.
        made->setName("Crate");
        auto* drag = made->GetComponent<DragOnGrid>();
        // A placement without a template is refused as UnknownTemplate, so the drag has to know
        // which one its object came from.
        drag->sourceTemplate = crate;
        GameMode::instance().ChangeState(GameMode::States::DragMode);
        // The finger went down before the crate existed, so the crate has not seen the press
        // itself. The touch is handed to it first and the drag started after that.
        drag->ForceTouchRegister();
        drag->ForceDrag();
        // Tells after the drop whether the object still lives; the plain pointer `made` must not
        // be followed once it has been destroyed.
        const engine::Ref<engine::SceneObject> ref(made);
        Frame({engine::InputEvent::TouchMove(0, Aiming(World(c.to)))});
        Frame({engine::InputEvent::TouchMove(0, Aiming(World(c.to)))});
        Frame({engine::InputEvent::TouchUp(0, Aiming(World(c.to)))});
        world.Step();
        EXPECT_EQ(park().objects().size(), before + (c.placed ? 1 : 0));
        EXPECT_EQ(static_cast<bool>(ref), c.placed);
        if (c.placed) {
            // The carried object itself becomes the placed one and is not replaced by a copy.
            EXPECT_EQ(grid->PlacedDecoration(LastId()), made->GetComponent<Decoration>());
        }
        ExpectViewsMatchModel();
    }
}

// Carries a two-square bench across both edges in one long touch and reads the indicator's
// material at each stop.
TEST_F(PlacementTest, TheIndicatorSaysNoWheneverACellIsOffTheBoard) {
    const ObjectId id = PlaceOn(longBench, {16, 16}, {0.5f, 0});
    Edit();
    auto* drag = grid->PlacedDecoration(id)->sceneObject().GetComponent<DragOnGrid>();
    engine::Renderer* indicator = drag->cadastreDelimitation.get();
    ASSERT_NE(indicator, nullptr);
    struct Case {
        const char* name;
        engine::Vector3 aim;
        bool fits;
    };
    // The bench spans the aimed square and the next one along +x.
    const Case cases[] = {{"inside", World({20, 10}), true},
                          {"last cell on the far edge", World({32, 10}) + engine::Vector3{0.6f, 0, 0}, false},
                          {"first cell before the near edge", World({0, 10}) - engine::Vector3{0.4f, 0, 0}, false}};
    // Presses the middle of the bench, between its two cells. The finger stays down through all
    // the cases.
    Frame({engine::InputEvent::TouchDown(0, ScreenOf(World({16, 16}) + engine::Vector3{0.5f, 0, 0}))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame({engine::InputEvent::TouchMove(0, Aiming(c.aim))});
        Frame({engine::InputEvent::TouchMove(0, Aiming(c.aim))});
        EXPECT_TRUE(indicator->sceneObject().activeSelf());
        EXPECT_EQ(indicator->sharedMaterial(), c.fits ? drag->cadastreOK : drag->cadastreKO);
    }
    // The bench returns to a spot where it fits before the lift, so the touch ends in a valid
    // drop, and the indicator must be hidden again.
    Frame({engine::InputEvent::TouchMove(0, Aiming(World({20, 10})))});
    Frame({engine::InputEvent::TouchUp(0, Aiming(World({20, 10})))});
    EXPECT_FALSE(indicator->sceneObject().activeSelf());
}

// The first tap has room and turns the bench by a quarter; the second would hit the rock and must
// change nothing.
TEST_F(PlacementTest, ATapTurnsAndACollidingTurnLeavesTheObject) {
    const ObjectId id = PlaceOn(longBench, {16, 16}, {0.5f, 0});
    PlaceOn(rock, {6, 3});
    Edit();
    Tap(World({16, 16}) + engine::Vector3{0.5f, 0, 0});
    EXPECT_EQ(park().Find(id)->orientation, 1);
    ExpectViewsMatchModel();
    // On (5, 3) and (5, 4), next to the rock, a quarter turn would put it on (6, 3).
    ASSERT_TRUE(Do(MoveAction{id, {1, 1}, {2, 0.5f}}).ok());
    world.Step();
    const Snapshot before = Take();
    Tap(World({5, 3}) + engine::Vector3{0, 0, 0.5f});
    // The comparison includes the history end, so the refused tap must not have left an undo step
    // either.
    EXPECT_TRUE(Take() == before);
    ExpectViewsMatchModel();
}

// Taps the same crate in both modes. Play mode comes first because the crate is gone after the
// second case.
TEST_F(PlacementTest, OnlyDeleteModeDeletesOnTouch) {
    const ObjectId id = PlaceOn(crate, {16, 16});
    // The template made by Carried has no such component, so it must have been added on the way to
    // the board.
    ASSERT_NE(grid->PlacedDecoration(id)->sceneObject().GetComponent<DeleteObject>(), nullptr);
    struct Case {
        GameMode::States mode;
        bool deleted;
    };
    for (const Case c : {Case{GameMode::States::PlayMode, false}, Case{GameMode::States::DeleteMode, true}}) {
        SCOPED_TRACE(GameMode::Name(c.mode));
        GameMode::instance().ChangeState(c.mode);
        world.Step();
        Tap(World({16, 16}));
        EXPECT_EQ(park().Find(id) == nullptr, c.deleted);
        ExpectViewsMatchModel();
    }
    ASSERT_TRUE(ParkEditor::Undo(*grid));
    EXPECT_NE(park().Find(id), nullptr);
}

// Weights 1 and 1 give draws up to 2: draw 1 falls on the first entry and draw 2 on the second.
// The meshes are null because only the address of the chosen entry is compared.
TEST(RandomMeshTest, TheDrawWalksTheWeights) {
    const std::vector<RandomMesh::PopRatio> pool = {{nullptr, 1}, {nullptr, 1}};
    EXPECT_EQ(RandomMesh::Pick(pool, 0), nullptr) << "a draw of 0 keeps the object's mesh";
    EXPECT_EQ(RandomMesh::Pick(pool, 1), &pool[0]);
    EXPECT_EQ(RandomMesh::Pick(pool, 2), &pool[1]);
}
