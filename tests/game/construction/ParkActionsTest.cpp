/*
 * Runs park actions through ParkEditor::Do and checks the refusal reason, the park model, the undo
 * history and the views built from the model. The tests share one pattern: bring the board to a
 * known state, copy the model or take a Snapshot, act, then compare with the copy or let
 * ExpectViewsMatchModel compare the scene with the model. Model changes can be read at once, but a
 * removed scene object goes only at the end of a frame, so world.Step() comes before checks that
 * need it gone. The last test mixes these actions at random and then walks the whole history back
 * and forth.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/services/GameStateDump.h"
#include "tests/game/construction/ParkBoardTest.h"

using namespace Marrowick::Wildmere;
using Marrowick::Wildmere::testing::ParkBoardTest;
using Reason = ActionResult::Reason;

namespace {

// The paint number that the ground rules treat as water: a stroke of it under the rock is refused,
// and rock and bench cannot stand on it while the boat needs it. It has to agree with the game's
// paint table.
constexpr int kWater = 7;

// Adds a furnished park on demand, so that tests which want an empty board are not slowed or
// disturbed by it.
struct ParkActionsTest : ParkBoardTest {
    /// A rock on global square (10, 10), a pond on (20, 20)..(22, 20) and
    /// night: the park every refusal case starts from.
    void FurnishPark() {
        // An ASSERT in a helper leaves only the helper, so the calling test still runs on after a
        // failure here. Tile (3, 3) with square (1, 1) is global 3 * 3 + 1 = 10 on both axes.
        ASSERT_TRUE(Place(rock, {3, 3}, {1, 1}).ok());
        rockId = LastId();
        ASSERT_TRUE(Do(Stroke({{20, 20}, {21, 20}, {22, 20}}, kWater)).ok());
        ASSERT_TRUE(Do(LightAction{true}).ok());
    }
    // Valid only after FurnishPark; until then it is 0, the value that stands for no object.
    ObjectId rockId = 0;
};

} // namespace

// Goes through the refusals one by one on the same park. As none of them may change anything, the
// cases do not depend on each other's order.
TEST_F(ParkActionsTest, EachRefusalHasItsReasonAndChangesNothing) {
    FurnishPark();
    // This template has an empty component list, hence no Decoration to take a footprint from. It
    // is refused with the same reason as a missing template.
    const std::shared_ptr<const engine::Prefab> noDecoration = std::make_shared<const engine::Prefab>(
        engine::Prefab{"Decorations/Sign", {{"name", "Sign"}, {"components", nlohmann::json::array()}}});
    struct Case {
        const char* name;
        ParkAction action;
        Reason reason;
    };
    // Where a stroke or footprint has several cells, one bad cell is enough to refuse the whole
    // action. The first stroke starts on the good square (5, 5), and the bench at tile (7, 6),
    // square 1.5 is centred on global 22.5, so it covers pond square 22 and dry square 23.
    // TurnAction names the orientation to reach rather than a step, and 4 quarter turns equal
    // orientation 0, which the rock already has.
    const Case cases[] = {
        {"paint off the board", Stroke({{5, 5}, {-1, 4}}, 2), Reason::OffBoard},
        {"paint beyond the far edge", Stroke({{33, 0}}, 2), Reason::OffBoard},
        {"paint without a table entry", Stroke({{5, 5}}, 12), Reason::UnknownPaint},
        {"negative paint", Stroke({{5, 5}}, -1), Reason::UnknownPaint},
        {"water under the rock", Stroke({{9, 9}, {10, 10}}, kWater), Reason::WaterUnderObject},
        {"the paint it already has", Stroke({{20, 20}, {21, 20}}, kWater), Reason::Unchanged},
        {"an empty stroke", PaintAction{}, Reason::Unchanged},
        {"no template", PlaceAction::Make(nullptr, {1, 1}, {1, 1}), Reason::UnknownTemplate},
        {"a template without a footprint", PlaceAction::Make(noDecoration, {1, 1}, {1, 1}), Reason::UnknownTemplate},
        {"a centre between squares", PlaceAction::Make(rock, {1, 1}, {0.5f, 1}), Reason::Misaligned},
        {"an even side centred on a square", PlaceAction::Make(bench, {1, 1}, {1, 1}), Reason::Misaligned},
        {"a cell off the board", PlaceAction::Make(bench, {0, 0}, {-0.5f, 0}), Reason::OffBoard},
        {"on the rock", PlaceAction::Make(rock, {3, 3}, {1, 1}), Reason::Occupied},
        {"half over the rock", PlaceAction::Make(bench, {3, 3}, {0.5f, 1}), Reason::Occupied},
        {"a ground object on water", PlaceAction::Make(rock, {7, 6}, {0, 2}), Reason::UnsuitableGround},
        {"a boat on ground", PlaceAction::Make(boat, {1, 1}, {1, 1}), Reason::UnsuitableGround},
        {"a bench half on the pond", PlaceAction::Make(bench, {7, 6}, {1.5f, 2}), Reason::UnsuitableGround},
        {"remove an unknown object", RemoveAction{999}, Reason::UnknownObject},
        {"turn an unknown object", TurnAction{999, 1}, Reason::UnknownObject},
        {"turn to where it faces", TurnAction{rockId, 4}, Reason::Unchanged},
        {"night again", LightAction{true}, Reason::Unchanged},
        {"move an unknown object", MoveAction{999, {1, 1}, {1, 1}}, Reason::UnknownObject},
        {"move to where it stands", MoveAction{rockId, {3, 3}, {1, 1}}, Reason::Unchanged},
        {"move onto the pond", MoveAction{rockId, {7, 6}, {0, 2}}, Reason::UnsuitableGround},
        {"move beside the board", MoveAction{rockId, {0, 0}, {-1, 0}}, Reason::OffBoard},
        {"move between squares", MoveAction{rockId, {2, 2}, {0.5f, 0}}, Reason::Misaligned},
        {"cycle an unknown object", CycleAction{999, 1}, Reason::UnknownObject},
        {"cycle to the position it has", CycleAction{rockId, 0}, Reason::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case and before both calls, so it also shows that Check alone leaves
        // the park as it was.
        const Snapshot before = Take();
        EXPECT_EQ(ParkEditor::Check(*grid, c.action).reason, c.reason) << ActionResult::Name(c.reason);
        EXPECT_EQ(Do(c.action).reason, c.reason);
        // The snapshot includes the end of the history, so a refused action that still recorded an
        // undo step would fail here.
        EXPECT_TRUE(Take() == before);
    }
    ExpectViewsMatchModel();
}

// A turn of a shape with an even side also shifts its centre by half a square, so the cells to
// check are those of the turned shape around the new centre, not the ones the object holds now.
TEST_F(ParkActionsTest, TurnsAreCheckedWithTheTurnedFootprint) {
    // The bench covers (13, 10) and (14, 10), centred on (13.5, 10); a
    // quarter turn stands it on its side, centred on (13, 10.5): on (13, 10)
    // and (13, 11), where a rock is.
    ASSERT_TRUE(Place(bench, {4, 3}, {1.5f, 1}).ok());
    const ObjectId benchId = LastId();
    ASSERT_TRUE(Place(rock, {4, 3}, {1, 2}).ok());
    const Snapshot before = Take();
    EXPECT_EQ(Do(TurnAction{benchId, 1}).reason, Reason::Occupied);
    EXPECT_TRUE(Take() == before);
    // A half turn keeps the bench on its own two cells, so the rock is not in the way. It reverses
    // the cells on each level: {1, 1} stays {1, 1}, and the upper {1, 0} becomes {0, 1}.
    EXPECT_TRUE(Do(TurnAction{benchId, 2}).ok());
    EXPECT_EQ(park().Find(benchId)->footprint, (Footprint{2, 1, 2, {1, 1, 0, 1}}));
    ExpectViewsMatchModel();
    // At the board's edge a turn would put a cell off it.
    ASSERT_TRUE(Place(bench, {10, 10}, {1.5f, 2}).ok());
    // The bench lies on (31, 32) and (32, 32), the last row. Upright it would need (31, 33), and
    // rows end at 32.
    EXPECT_EQ(Do(TurnAction{LastId(), 1}).reason, Reason::OffBoard);
}

// Follows one placement through undo and redo, looking at the ground effects, the occupied cells
// and the scene object.
TEST_F(ParkActionsTest, PlacingHidesTheGroundAndUndoBringsItBack) {
    const Snapshot start = Take();
    ASSERT_TRUE(Place(bench, {5, 5}, {1.5f, 1}).ok());
    const ObjectId id = LastId();
    Decoration* shown = grid->PlacedDecoration(id);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->_wasPlaced);
    // Counts are indexed by paint, then by x + 33 * y. The bench covers (16, 16), so the effects
    // of the unpainted ground, paint 0, must be gone there.
    EXPECT_EQ(EffectCounts()[0][16 + 33 * 16], 0);
    EXPECT_EQ(park().OccupantAt({16, 16}, 1), id);
    // The bench is L-shaped: its upper level fills only the first of its two cells, so (17, 16) is
    // free on level 1 although it is taken below.
    EXPECT_EQ(park().OccupantAt({17, 16}, 1), 0u);
    ExpectViewsMatchModel();

    ASSERT_TRUE(ParkEditor::Undo(*grid));
    world.Step(); // the scene object goes at the end of the frame
    EXPECT_TRUE(park() == start.model);
    EXPECT_EQ(grid->PlacedDecoration(id), nullptr);
    ExpectViewsMatchModel();

    ASSERT_TRUE(ParkEditor::Redo(*grid));
    // Later history entries refer to an object by its id, so a redone placement under a new id
    // would leave them pointing at nothing.
    EXPECT_NE(park().Find(id), nullptr) << "redo keeps the object's id";
    ExpectViewsMatchModel();
}

// Undo must restore the full record and not just the presence of the object: the first undo brings
// it back as it was when removed, the second as it was when placed.
TEST_F(ParkActionsTest, RemovingAndTurningUndoToTheSameObject) {
    // With orientation 1 the bench stands upright, so its even side runs along y and the half
    // belongs to y: centre (7, 7.5), cells (7, 7) and (7, 8).
    ASSERT_TRUE(Place(bench, {2, 2}, {1, 1.5f}, 1).ok());
    const ObjectId id = LastId();
    // A copy, because the turn and the removal below change or drop the record in the model.
    const PlacedObject placed = *park().Find(id);
    ASSERT_TRUE(Do(TurnAction{id, 2}).ok());
    ASSERT_TRUE(Do(RemoveAction{id}).ok());
    world.Step();
    EXPECT_TRUE(park().objects().empty());
    ExpectViewsMatchModel();

    ASSERT_TRUE(ParkEditor::Undo(*grid));
    EXPECT_EQ(park().Find(id)->orientation, 2);
    ASSERT_TRUE(ParkEditor::Undo(*grid));
    // Compares the whole record, so a centre left shifted by the turn would show up here as well
    // as a wrong orientation.
    EXPECT_EQ(*park().Find(id), placed);
    ExpectViewsMatchModel();
}

// Day and night belong to the park model and pass through the same history as building. The frame
// steps let the day cycle finish its switch before its mode is read.
TEST_F(ParkActionsTest, TheLightIsAnActionOfThePark) {
    ASSERT_TRUE(Do(LightAction{true}).ok());
    world.Step();
    EXPECT_EQ(light->currentMode(), DayCycleManager::Mode::Night);
    ASSERT_TRUE(ParkEditor::Undo(*grid));
    world.Step();
    EXPECT_FALSE(park().night());
    EXPECT_EQ(light->currentMode(), DayCycleManager::Mode::Day);
    // Called without a board or a wanted state: it finds the board itself and flips the light,
    // here from day to night.
    ParkEditor::SwitchLight();
    world.Step();
    EXPECT_TRUE(park().night());
    ExpectViewsMatchModel();
}

// Draws with the finger through the real input path, so it covers how the painter groups its
// squares into one history entry.
TEST_F(ParkActionsTest, ABrushStrokeIsOneGestureAndUndoRestoresTheExactColours) {
    GameMode::instance().ChangeState(GameMode::States::PaintMode);
    const Snapshot start = Take();
    painter->currentColorSelect = 3;
    FingerDown(CentreOf({4, 8}));
    // The first move stays on the square of the touch, then five more squares follow. All six must
    // end up in a single entry, which the history end of 1 confirms.
    for (int x = 4; x <= 9; ++x) FingerTo(CentreOf({x, 8}));
    FingerUp(CentreOf({9, 8}));
    EXPECT_EQ(grid->revert().indexEnd(), 1);
    EXPECT_EQ(park().PaintAt({6, 8}).paint, 3);
    ExpectViewsMatchModel();

    // The history outlives mode switches.
    GameMode::instance().ChangeState(GameMode::States::EditMode);
    GameMode::instance().ChangeState(GameMode::States::PlayMode);
    ASSERT_TRUE(ParkEditor::Undo(*grid));
    EXPECT_FALSE(ParkEditor::Undo(*grid));
    Snapshot undone = Take();
    // The snapshots are compared member by member below, with the painted pixels matched exactly
    // and not within a tolerance.
    undone.historyEnd = start.historyEnd;
    EXPECT_TRUE(undone.model == start.model);
    EXPECT_EQ(undone.pixels, start.pixels);
    EXPECT_EQ(undone.effects, start.effects);
    ASSERT_TRUE(ParkEditor::Redo(*grid));
    EXPECT_FALSE(ParkEditor::Redo(*grid));
    EXPECT_EQ(park().PaintAt({8, 8}).paint, 3);
    ExpectViewsMatchModel();
}

// Overfills the history by three gestures, then checks which end is dropped and that a new action
// cuts off what could be redone.
TEST_F(ParkActionsTest, TheHistoryKeepsTheLatestGesturesAndANewOneDropsTheRedo) {
    const int gestures = ReversOption::maxiumActionRecorded + 3;
    // Each gesture needs its own square and a paint other than 0, or it would be refused as
    // Unchanged and not be recorded. Gesture 34, for example, paints (1, 1) with paint 1.
    for (int i = 0; i < gestures; ++i) ASSERT_TRUE(Do(Stroke({{i % 33, i / 33}}, 1 + i % 2)).ok());
    ReversOption& history = grid->revert();
    EXPECT_EQ(history.indexEnd(), gestures);
    EXPECT_EQ(history.indexFirst(), 3);
    int undone = 0;
    while (ParkEditor::Undo(*grid)) ++undone;
    EXPECT_EQ(undone, ReversOption::maxiumActionRecorded);
    // Gestures 0, 1 and 2 fell out of the history, so (2, 0) keeps its paint 1 + 2 % 2 = 1, while
    // gesture 3 on (3, 0) is the oldest that could be undone.
    EXPECT_EQ(park().PaintAt({2, 0}).paint, 1) << "the dropped gestures stay done";
    EXPECT_EQ(park().PaintAt({3, 0}).paint, 0);

    ASSERT_TRUE(ParkEditor::Redo(*grid));
    // One gesture is back and the rest still wait to be redone; recording the light switch
    // discards them.
    ASSERT_TRUE(Do(LightAction{true}).ok());
    EXPECT_FALSE(ParkEditor::Redo(*grid));
    ASSERT_TRUE(ParkEditor::Undo(*grid));
    EXPECT_FALSE(park().night());
}

// Marks a point in the history, acts twice and takes back only what came after the mark. The
// stroke on (1, 1) lies before it and must survive.
TEST_F(ParkActionsTest, RevertAllActionsUndoesTheTrackedRange) {
    ASSERT_TRUE(Do(Stroke({{1, 1}}, 2)).ok());
    grid->revert().StartTrackingActions();
    ASSERT_TRUE(Place(rock, {4, 4}, {1, 1}).ok());
    ASSERT_TRUE(Do(Stroke({{2, 2}}, 5)).ok());
    grid->revert().RevertAllActions();
    EXPECT_TRUE(park().objects().empty());
    EXPECT_EQ(park().PaintAt({2, 2}).paint, 0);
    EXPECT_EQ(park().PaintAt({1, 1}).paint, 2);
    // Emptying the history leaves the park alone but makes the surviving stroke final: there is
    // nothing left to undo.
    grid->revert().PurgeList();
    EXPECT_FALSE(ParkEditor::Undo(*grid));
}

TEST_F(ParkActionsTest, TheStateDumpListsThePlacedObjects) {
    ASSERT_TRUE(Place(bench, {4, 5}, {0.5f, 2}, 2).ok());
    // The sections are registered globally, so they are cleared before the test to drop those of
    // others and again after Build to leave none behind.
    engine::StateDump::ClearSections();
    GameStateDump::Register();
    const nlohmann::json objects = engine::StateDump::Build()["objects"];
    engine::StateDump::ClearSections();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["name"], "Bench");
    EXPECT_EQ(objects[0]["tile"], nlohmann::json::array({4, 5}));
    EXPECT_EQ(objects[0]["square"], nlohmann::json::array({0.5, 2}));
    EXPECT_EQ(objects[0]["orientation"], 2);
    // The world origin is the centre of square (16, 16). Tile (4, 5) with square (0.5, 2) is
    // global (12.5, 17), hence x = 12.5 - 16 = -3.5 and z = 17 - 16 = 1.
    EXPECT_NEAR(objects[0]["position"][0].get<float>(), -3.5f, 1e-5f);
    EXPECT_NEAR(objects[0]["position"][2].get<float>(), 1.0f, 1e-5f);
}

// Uses a bare world instead of the fixture, so the calls that look for the board themselves find
// none. They must answer with a result and not touch a missing grid.
TEST(ParkEditorWithoutABoard, AnswersNoPark) {
    engine::testing::TestWorld world;
    EXPECT_EQ(ParkEditor::Do(LightAction{true}).reason, Reason::NoPark);
    EXPECT_FALSE(ParkEditor::Undo());
    EXPECT_FALSE(ParkEditor::Redo());
}

// Random gestures, undos and redos: after every step the views show the
// model; undoing everything gives back the starting park, redoing
// everything the park at the end.
TEST_F(ParkActionsTest, RandomSequencesKeepViewsAndModelTogether) {
    // The fixed seed makes a failing step number reproducible with the same standard library.
    std::mt19937 rng(20261225);
    // Returns 0 to n - 1. n must be at least 1, because the distribution's range would otherwise
    // be upside down; that is why the object cases below first check that there is an object.
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const std::shared_ptr<const engine::Prefab> templates[] = {rock, bench, boat};
    const ParkModel start = park();
    for (int step = 0; step < 500; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        switch (pick(9)) {
        case 0:
        case 1: {
            PaintAction stroke;
            // A third of the strokes are forced to be water, which gives boats a place to stand
            // and ground objects something to be refused for.
            const int paint = pick(3) == 0 ? kWater : pick(kPaints);
            const GlobalSquare from{pick(33), pick(33)};
            // A stroke starting near the right edge may run off the board, for example from x = 32
            // to 37. The results of Do are ignored here because refusals are a wanted part of the
            // sequence.
            for (int i = 0, n = 1 + pick(6); i < n; ++i) stroke.squares.push_back({{from.x + i, from.y}, {paint, pick(2)}});
            Do(stroke);
            break;
        }
        case 2:
        case 3:
            // Half of the draws add 0.5 to x. This suits the lying bench and misaligns the rock
            // and the boat, so both accepted and refused placements occur.
            Do(PlaceAction::Make(templates[pick(3)], {pick(11), pick(11)}, {static_cast<float>(pick(3)) + 0.5f * pick(2), static_cast<float>(pick(3))}, pick(4)));
            break;
        case 4:
            if (!park().objects().empty()) Do(RemoveAction{std::next(park().objects().begin(), pick(static_cast<int>(park().objects().size())))->first});
            break;
        case 5:
            if (!park().objects().empty()) Do(TurnAction{std::next(park().objects().begin(), pick(static_cast<int>(park().objects().size())))->first, pick(4)});
            break;
        // The casts give both branches of the conditional the same type, as one returns an
        // ActionResult and the other a bool.
        case 6: pick(4) == 0 ? (void)Do(LightAction{!park().night()}) : (void)ParkEditor::Undo(*grid); break;
        case 7: ParkEditor::Redo(*grid); break;
        case 8:
            if (!park().objects().empty()) {
                const ObjectId id = std::next(park().objects().begin(), pick(static_cast<int>(park().objects().size())))->first;
                const engine::Vector2 square = park().Find(id)->square;
                // Subtracting a whole 0 or 1 keeps the fraction of the centre, so the object stays
                // aligned: 1.5 becomes 0.5. On tile 0 the result can lie off the board.
                Do(MoveAction{id, {pick(11), pick(11)}, {square.x - static_cast<float>(pick(2)), square.y}});
            }
            break;
        }
        world.Step();
        ExpectViewsMatchModel();
        // A fatal failure inside the helper ends only the helper. Without this return the
        // remaining steps would report the same break again and again.
        if (HasFatalFailure()) return;
    }
    // The sequence may stop with gestures still undone, so the history is first run to its end;
    // otherwise the final redo loop would go past the park saved here.
    while (ParkEditor::Redo(*grid)) {}
    world.Step();
    const ParkModel end = park();
    while (ParkEditor::Undo(*grid)) {}
    world.Step();
    ASSERT_EQ(grid->revert().indexEnd(), grid->revert().indexFirst());
    // The start can be reached only if no gesture has dropped out of the history, so a higher step
    // count may need a larger history.
    EXPECT_TRUE(park() == start);
    ExpectViewsMatchModel();
    while (ParkEditor::Redo(*grid)) {}
    world.Step();
    EXPECT_TRUE(park() == end);
    ExpectViewsMatchModel();
    // A refusal is an ordinary result, so even this sequence must not log an error.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}
