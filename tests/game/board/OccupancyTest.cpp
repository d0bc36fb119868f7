/*
 * Checks how placed objects claim squares of the board, and how those claims are turned, refused,
 * queried and released. A footprint is a list of flags, one per cell and level, centred on a
 * square of a tile; placing it writes the object into the tiles under its set cells and records
 * those tiles in the object. The two sides must agree, so most tests read both the tile's squares
 * or list and the object's own register. Later tests place instances built from templates, then
 * check the companions an object gets and the ground effects it hides. Squares run along x first:
 * on a 3 x 3 tile, square (x, y) has index x + 3 * y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioLink.h"
#include "game/camera/OnlyDayOrNightWatcher.h"
#include "game/construction/PaintGrid.h"
#include "tests/game/board/BoardWorld.h"

using namespace Marrowick::Wildmere;
using board_test::BoardWorld;
using Info = Grid::ECadastreInfo;

namespace {

/// Indices of the set flags.
std::vector<int> SetCells(const std::vector<bool>& flags) {
    std::vector<int> out;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) out.push_back(static_cast<int>(i));
    }
    return out;
}

// Builds a flag list with the given indices set; each index must be below size, as nothing checks
// it. Flags(9, {}) is a footprint with every cell off, whereas a bare {} passed to MakeObject
// gives one with every cell set.
std::vector<bool> Flags(std::size_t size, std::vector<int> set) {
    std::vector<bool> flags(size, false);
    for (int i : set) flags[static_cast<std::size_t>(i)] = true;
    return flags;
}

struct OccupancyTest : ::testing::Test {
    BoardWorld board;
    Grid& grid() { return *board.grid; }

    /// The objects occupying square `square` of tile (x, y) at levels 0..2.
    std::vector<Decoration*> Occupants(int x, int y, int square) {
        // The result has one entry per level, lowest first, with nullptr where the square is free.
        std::vector<Decoration*> out;
        for (auto& level : board.tile(x, y).cadastre) out.push_back(level[static_cast<std::size_t>(square)].get());
        return out;
    }
};

} // namespace

// --- Footprint turns ---

TEST_F(OccupancyTest, RotationTurnsTheFootprint) {
    struct Case {
        const char* name;
        int w, h, levels;
        std::vector<int> flags;
        int target;
        int expectedW, expectedH;
        std::vector<int> expected;
    };
    // A quarter turn swaps width and height and sends cell (x, y) to (y, w - 1 - x), level by
    // level. In the 2x3 case cell 0 is (0, 0) and goes to (0, 1), index 3 at the new width 3; cell
    // 5 is (1, 2) and goes to (2, 0), index 2.
    const Case cases[] = {
        {"2x1, one quarter", 2, 1, 1, {0}, 1, 1, 2, {1}},
        {"3x3 L, one quarter", 3, 3, 1, {0, 1, 3, 6}, 1, 3, 3, {3, 6, 7, 8}},
        {"3x3 L, half turn", 3, 3, 1, {0, 1, 3, 6}, 2, 3, 3, {2, 5, 7, 8}},
        {"3x3 L, three quarters", 3, 3, 1, {0, 1, 3, 6}, 3, 3, 3, {0, 1, 2, 5}},
        {"2x1 on two levels keeps each level", 2, 1, 2, {0, 3}, 1, 1, 2, {1, 2}},
        {"2x3, one quarter", 2, 3, 1, {0, 5}, 1, 3, 2, {2, 3}},
        {"target taken mod 4", 2, 1, 1, {0}, 5, 1, 2, {1}},
        {"a negative target counts backwards", 3, 3, 1, {0, 1, 3, 6}, -1, 3, 3, {0, 1, 2, 5}},
        {"missing flags count as unset", 2, 2, 1, {0}, 2, 2, 2, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoration* d = board.MakeObject(c.w, c.h, c.levels, {}, {0, 0}, {0, 0});
        // The name is turned into a std::string so that the comparison looks at the text and not
        // at pointers. That case gets one flag for four cells, and the size check below shows that
        // turning fills the list up to w * h * levels.
        d->cadastre = Flags(c.name == std::string("missing flags count as unset") ? 1 : c.w * c.h * c.levels, c.flags);
        d->Rotation(c.target, false);
        // In C++ the remainder of a negative number is negative, hence the extra + 4: -1 gives -1,
        // then 3, the same as three quarters forward.
        EXPECT_EQ(d->orientation, ((c.target % 4) + 4) % 4);
        EXPECT_EQ(d->cadastreWidth(), c.expectedW);
        EXPECT_EQ(d->cadastreHeight(), c.expectedH);
        EXPECT_EQ(d->cadastre.size(), static_cast<std::size_t>(c.w * c.h * c.levels));
        EXPECT_EQ(SetCells(d->cadastre), c.expected);
    }
}

TEST_F(OccupancyTest, FourQuarterTurnsGiveBackTheStartingFlags) {
    Decoration* d = board.MakeObject(3, 2, 2, Flags(12, {0, 4, 7, 11}), {0, 0}, {0, 0});
    const std::vector<bool> start = d->cadastre;
    // Targets are absolute orientations, so 1, 2, 3, 0 is one quarter each time, the last step
    // wrapping from 3 to 0. The footprint is not square, so its width and height must swap back as
    // well.
    for (int target : {1, 2, 3, 0}) d->Rotation(target, false);
    EXPECT_EQ(d->cadastre, start);
    EXPECT_EQ(d->cadastreWidth(), 3);
    EXPECT_EQ(d->cadastreHeight(), 2);
}

TEST_F(OccupancyTest, RotationTurnsTheObjectWhenAsked) {
    Decoration* d = board.MakeObject(2, 1, 1, {}, {0, 0}, {0, 0});
    d->Rotation(1, true);
    const engine::Vector3 forward = d->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f); // a quarter turn carries +z to +x
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    // With false only the footprint turns: the orientation becomes 3 while the transform stays at
    // 90 degrees.
    d->Rotation(3, false);
    EXPECT_NEAR(d->transform().eulerAngles().y, 90.0f, 1e-3f);
    d->Rotation(2, true);
    // The angle is set from the orientation, 2 * 90 = 180, and not added to the old one; turning
    // back one quarter from 90 would have given 0.
    EXPECT_NEAR(d->transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(OccupancyTest, RotationToTheCurrentOrientationDoesNothing) {
    Decoration* d = board.MakeObject(2, 1, 1, Flags(2, {0}), {0, 0}, {0, 0});
    // An angle no orientation produces, so any write to the transform would show. Target 4 equals
    // orientation 0, the current one, and the call must leave both flags and transform alone.
    d->transform().setEulerAngles({0, 45, 0});
    d->Rotation(4, true);
    EXPECT_EQ(d->cadastreWidth(), 2);
    EXPECT_EQ(SetCells(d->cadastre), std::vector<int>{0});
    EXPECT_NEAR(d->transform().eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(OccupancyTest, FootprintSettersIgnoreValuesOutOfRange) {
    Decoration* d = board.MakeObject(2, 3, 1, {}, {0, 0}, {0, 0});
    d->setCadastreWidth(0);
    d->setCadastreHeight(-2);
    EXPECT_EQ(d->cadastreWidth(), 2);
    EXPECT_EQ(d->cadastreHeight(), 3);
    EXPECT_EQ(d->cadastreSize(), 6);
    // A footprint may have one or two levels. Three is refused even though a tile keeps three
    // levels per square.
    for (int refused : {0, 3, 4, -1}) {
        d->setLevelQt(refused);
        EXPECT_EQ(d->levelQt(), 1) << refused;
    }
    d->setLevelQt(2);
    EXPECT_EQ(d->levelQt(), 2);
    d->setCadastreWidth(4);
    EXPECT_EQ(d->cadastreWidth(), 4);
}

TEST_F(OccupancyTest, EvenFootprintsCentreOnSquareBoundaries) {
    // 2 x 2 centred between squares: global (9.5, 9.5) covers 9..10 on each axis.
    Decoration* d = board.MakeObject(2, 2, 1, Flags(4, {3}), {3, 3}, {0.5f, 0.5f});
    // Cells lie around the centre at an offset of (w - 1) / 2, here 0.5, so cell (0, 0) is at 9.5
    // - 0.5 = 9 on each axis. Tile 3 starts at global square 3 * 3 = 9.
    EXPECT_EQ(d->CellSquare(0, 0), IVector2(9, 9));
    EXPECT_EQ(d->CellSquare(1, 1), IVector2(10, 10));
    // isInCadastre looks at the rectangle only: (9, 10) is inside although its flag is off, which
    // CadastreValueAt reports below.
    EXPECT_TRUE(d->isInCadastre({9, 10}));
    EXPECT_FALSE(d->isInCadastre({11, 10}));
    EXPECT_FALSE(d->isInCadastre({9, 8}));
    EXPECT_TRUE(d->CadastreValueAt({10, 10}, 0));
    EXPECT_FALSE(d->CadastreValueAt({9, 10}, 0));
    // Levels at or beyond the footprint's read as unset.
    EXPECT_FALSE(d->CadastreValueAt({10, 10}, 1));
    EXPECT_FALSE(d->CadastreValueAt({10, 10}, 2));
}

// --- Placement ---

TEST_F(OccupancyTest, PlacementPutsTheObjectOnItsSquareUnderItsLastTile) {
    Decoration* one = board.MakeObject(1, 1, 1, {}, {4, 5}, {2, 0});
    ASSERT_EQ(grid().AddSimpleDecoration(one), Info::Empty);
    // World position is the global square minus 16: x is 4 * 3 + 2 - 16 = -2 and z is 5 * 3 + 0 -
    // 16 = -1.
    const engine::Vector3 p = one->transform().position();
    EXPECT_NEAR(p.x, -2.0f, 1e-5f);
    EXPECT_NEAR(p.z, -1.0f, 1e-5f);
    EXPECT_EQ(one->transform().parent(), &board.tile(4, 5).transform());

    // A 2 x 1 footprint centred on the boundary of tiles (0, 0) and (1, 0).
    Decoration* two = board.MakeObject(2, 1, 1, {}, {0, 0}, {2.5f, 0});
    // Global centre 2.5 covers squares 2 and 3, that is square 2 of tile (0, 0) and square 0 of
    // tile (1, 0). Tiles are registered in the order the cells are visited, and the last one
    // becomes the parent.
    ASSERT_EQ(grid().AddSimpleDecoration(two), Info::Empty);
    ASSERT_EQ(two->tilesRegister.size(), 2u);
    EXPECT_EQ(two->tilesRegister[0].get(), &board.tile(0, 0));
    EXPECT_EQ(two->tilesRegister[1].get(), &board.tile(1, 0));
    EXPECT_EQ(two->transform().parent(), &board.tile(1, 0).transform());
    EXPECT_EQ(Occupants(0, 0, 2)[0], two);
    EXPECT_EQ(Occupants(1, 0, 0)[0], two);
    // Being parented to the second tile does not shift the object: 2.5 - 16 = -13.5.
    EXPECT_NEAR(two->transform().position().x, -13.5f, 1e-5f);
}

TEST_F(OccupancyTest, ObjectsOnDifferentLevelsShareSquares) {
    struct Case {
        const char* name;
        int levels;
        std::vector<int> flags;
        Info expected;
    };
    // With one cell per level, flag 0 is level 0 and flag 1 is level 1. The cases build on each
    // other, as the last two collide with the objects placed by the first two.
    const Case cases[] = {
        {"level 0", 1, {0}, Info::Empty},
        {"level 1 only, over it", 2, {1}, Info::Empty},
        {"level 0 again", 1, {0}, Info::AlreadyOccupy},
        {"level 1 again", 2, {1}, Info::AlreadyOccupy},
    };
    std::vector<Decoration*> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoration* d = board.MakeObject(1, 1, c.levels, Flags(static_cast<std::size_t>(c.levels), c.flags), {6, 6},
                                         {1, 1});
        // The check comes first because placing changes the tile; both must give the same answer
        // for the same footprint.
        EXPECT_EQ(grid().CheckAvailableSimpleDecoration(d), c.expected == Info::Empty);
        EXPECT_EQ(grid().AddSimpleDecoration(d), c.expected);
        if (c.expected == Info::Empty) placed.push_back(d);
    }
    // Refused objects leave no trace: each level keeps the object that came first, level 2 stays
    // free, and the tile counts two objects.
    EXPECT_EQ(Occupants(6, 6, 4), (std::vector<Decoration*>{placed[0], placed[1], nullptr}));
    EXPECT_EQ(board.tile(6, 6).decorationQuantity(), 2);
}

TEST_F(OccupancyTest, WaterAndGroundRules) {
    enum Ground { AllDirt, OneWater, AllWater };
    struct Case {
        const char* name;
        Ground ground;
        bool canBeOnWater, canBeOnDirt;
        Info expected;
    };
    // Each set cell must lie on ground the object accepts. One water square is enough to refuse a
    // ground object, and one dry square a water object; only an object that allows both may
    // straddle.
    const Case cases[] = {
        {"ground object on ground", AllDirt, false, true, Info::Empty},
        {"ground object touching one water square", OneWater, false, true, Info::AlreadyOccupy},
        {"ground object on water", AllWater, false, true, Info::AlreadyOccupy},
        {"water object on water", AllWater, true, false, Info::Empty},
        {"water object straddling water and ground", OneWater, true, false, Info::AlreadyOccupy},
        {"water object on ground", AllDirt, true, false, Info::AlreadyOccupy},
        {"amphibious object straddling", OneWater, true, true, Info::Empty},
        {"amphibious object on water", AllWater, true, true, Info::Empty},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Every case moves on to a tile of its own, because claims stay behind even after a
        // refusal and would collide with the next object.
        SCOPED_TRACE(c.name);
        // A 3 x 1 footprint over the bottom row of its own tile.
        const int tx = row++;
        for (int col = 0; col < 3; ++col) {
            const bool water = c.ground == AllWater || (c.ground == OneWater && col == 2);
            // Paint is set by global square, three to a tile, so tile tx owns columns 3 * tx to 3
            // * tx + 2. In the OneWater cases only the last of them is water.
            board.SetPaint(3 * tx + col, 0, water ? GameSettings::waterColor : 0);
        }
        Decoration* d = board.MakeObject(3, 1, 1, {}, {tx, 0}, {1, 0});
        d->canBeOnWater = c.canBeOnWater;
        d->canBeOnDirt = c.canBeOnDirt;
        EXPECT_EQ(grid().CheckAvailableSimpleDecoration(d), c.expected == Info::Empty);
        EXPECT_EQ(grid().AddSimpleDecoration(d), c.expected);
        // Refused or not, the claims on the tile are written.
        EXPECT_EQ(Occupants(tx, 0, 0)[0], d);
        EXPECT_EQ(Occupants(tx, 0, 2)[0], d);
        EXPECT_TRUE(d->IsRegisterIn(&board.tile(tx, 0)));
        EXPECT_EQ(board.tile(tx, 0).GetDecoration(0), d);
    }
}

TEST_F(OccupancyTest, GroundKindUnderAFootprint) {
    using O = Tile::EOccupation;
    board.SetPaint(1, 0, GameSettings::waterColor);
    Tile& tile = board.tile(0, 0);
    struct Case {
        const char* name;
        int w;
        engine::Vector2 square;
        std::vector<bool> flags;
        O paint;
    };
    // Only set cells that lie on the asked tile count. A 2 x 1 footprint at 0.5 covers squares 0
    // and 1, ground and water, hence Mixed; with its second flag off only the ground is left. If
    // no cell counts, the answer is None.
    const Case cases[] = {
        {"only ground", 1, {0, 0}, {}, O::Dirt},
        {"only water", 1, {1, 0}, {}, O::Water},
        {"both", 2, {0.5f, 0}, {}, O::Mixed},
        {"flags off over the water", 2, {0.5f, 0}, {true, false}, O::Dirt},
        {"every flag off", 3, {1, 0}, {false, false, false}, O::None},
        {"on another tile", 1, {1, 0}, {}, O::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IVector2 at = std::string(c.name) == "on another tile" ? IVector2(1, 0) : IVector2(0, 0);
        Decoration* d = board.MakeObject(c.w, 1, 1, c.flags, at, c.square);
        EXPECT_EQ(tile.GetCadastrePaint(d), c.paint);
        // None of these objects has been placed, so nothing occupies the tile and both queries
        // must agree.
        EXPECT_EQ(tile.GetCadastreOccupation(d), c.paint);
    }
    Decoration* taken = board.MakeObject(1, 1, 1, {}, {0, 0}, {1, 0});
    ASSERT_TRUE(tile.SetDecorationInCadastre(taken));
    Decoration* over = board.MakeObject(2, 1, 1, {}, {0, 0}, {0.5f, 0});
    // An object already on one of the squares outranks the kind of ground: square 1 is taken, so
    // the answer is Building. GetCadastrePaint ignores objects and still sees ground and water.
    EXPECT_EQ(tile.GetCadastreOccupation(over), O::Building);
    EXPECT_EQ(tile.GetCadastrePaint(over), O::Mixed);
}

TEST_F(OccupancyTest, AnEmptyFootprintFitsAnywhereButStillRegisters) {
    // Global square 16 is 5 * 3 + 1, the middle of tile (5, 5). The ghost's rectangle thus covers
    // both water and the solid object, and either would matter if one of its flags were set.
    board.SetPaint(16, 16, GameSettings::waterColor);
    Decoration* solid = board.MakeObject(1, 1, 1, {}, {5, 5}, {0, 0});
    ASSERT_EQ(grid().AddSimpleDecoration(solid), Info::Empty);
    Decoration* ghost = board.MakeObject(3, 3, 1, Flags(9, {}), {5, 5}, {1, 1});
    EXPECT_TRUE(grid().CheckAvailableSimpleDecoration(ghost));
    EXPECT_EQ(grid().AddSimpleDecoration(ghost), Info::Empty);
    // Registration does not depend on set flags: the tile lists the ghost and the ghost knows the
    // tile, but no square is claimed, neither the taken one nor the free middle.
    EXPECT_TRUE(ghost->IsRegisterIn(&board.tile(5, 5)));
    EXPECT_EQ(board.tile(5, 5).decorationQuantity(), 2);
    EXPECT_EQ(Occupants(5, 5, 0)[0], solid);
    EXPECT_EQ(Occupants(5, 5, 4)[0], nullptr);
}

TEST_F(OccupancyTest, CellsOffTheBoard) {
    // Centred on the first square: the first column lies off the board.
    Decoration* d = board.MakeObject(3, 1, 1, {}, {0, 0}, {0, 0});
    // The availability check lets cells off the board pass; it is AddSimpleDecoration that reports
    // them. The cells are at global squares -1, 0 and 1, and placing stops at the first, before
    // any tile is registered.
    EXPECT_TRUE(grid().CheckAvailableSimpleDecoration(d));
    EXPECT_EQ(grid().AddSimpleDecoration(d), Info::OutOfGrid);
    EXPECT_TRUE(d->tilesRegister.empty());

    // Off the far edge: the cells before the one outside stay registered.
    Decoration* far = board.MakeObject(3, 1, 1, {}, {10, 0}, {2, 0});
    EXPECT_TRUE(grid().CheckAvailableSimpleDecoration(far));
    // Tile 10 is the last column, so centre 10 * 3 + 2 = 32 gives cells 31, 32 and 33. The first
    // two are claimed as squares 1 and 2 before 33 ends the call, and those claims are not taken
    // back.
    EXPECT_EQ(grid().AddSimpleDecoration(far), Info::OutOfGrid);
    EXPECT_TRUE(far->IsRegisterIn(&board.tile(10, 0)));
    EXPECT_EQ(Occupants(10, 0, 1)[0], far);
    EXPECT_EQ(Occupants(10, 0, 2)[0], far);

    // An object that was never given a tile is nowhere.
    Decoration* lost = board.MakeObject(1, 1, 1, {}, {0, 0}, {0, 0});
    lost->tileID.reset();
    // Here the check does fail, unlike for cells off the board: without a tile there is no
    // position to test.
    EXPECT_FALSE(grid().CheckAvailableSimpleDecoration(lost));
    EXPECT_EQ(grid().AddSimpleDecoration(lost), Info::OutOfGrid);
}

TEST_F(OccupancyTest, OccupancyQueriesOutsideTheTileAreFalse) {
    Decoration* d = board.MakeObject(3, 3, 2, {}, {2, 2}, {1, 1});
    ASSERT_EQ(grid().AddSimpleDecoration(d), Info::Empty);
    Tile& tile = board.tile(2, 2);
    // Square 8 is the last of the tile and level 1 the upper one of the footprint, so level 2
    // above it is free.
    EXPECT_TRUE(tile.GetCadastreOccupation(8, 1));
    EXPECT_FALSE(tile.GetCadastreOccupation(8, 2));
    // One step outside each range: squares run from 0 to 8 and levels from 0 to 2. Such queries
    // answer false, or -1 for a texture, without touching the arrays.
    const int outside[][2] = {{9, 0}, {0, 3}, {-1, 0}, {0, -1}};
    for (const auto& c : outside) EXPECT_FALSE(tile.GetCadastreOccupation(c[0], c[1])) << c[0] << "," << c[1];
    EXPECT_EQ(tile.GetTextureID(9), -1);
    EXPECT_EQ(tile.GetTextureID(-1), -1);
}

TEST_F(OccupancyTest, ACollisionUndoesTheTilesClaimsOfThatCall) {
    Decoration* blocker = board.MakeObject(1, 1, 1, {}, {3, 3}, {2, 0});
    ASSERT_EQ(grid().AddSimpleDecoration(blocker), Info::Empty);
    Decoration* d = board.MakeObject(3, 1, 1, {}, {3, 3}, {1, 0});
    // The cells are claimed in order, squares 0 and 1 before the taken square 2. On the collision
    // the tile has to release the first two again, or they would stay blocked by an object that
    // was never placed.
    EXPECT_FALSE(board.tile(3, 3).SetDecorationInCadastre(d));
    EXPECT_EQ(Occupants(3, 3, 0)[0], nullptr);
    EXPECT_EQ(Occupants(3, 3, 1)[0], nullptr);
    EXPECT_EQ(Occupants(3, 3, 2)[0], blocker);
    EXPECT_FALSE(d->IsRegisterIn(&board.tile(3, 3)));
    EXPECT_EQ(board.tile(3, 3).decorationQuantity(), 1);
}

// --- Registration and removal ---

TEST_F(OccupancyTest, TileListsHoldEachObjectOnce) {
    Decoration* a = board.MakeObject(1, 1, 1, {}, {0, 0}, {0, 0});
    Decoration* b = board.MakeObject(1, 1, 1, {}, {0, 0}, {0, 0});
    Tile& tile = board.tile(0, 0);
    // AddDecoration only maintains the tile's list. It claims no square, so two objects with the
    // same position can both be listed, and a repeated add keeps the first place in the order.
    tile.AddDecoration(a);
    tile.AddDecoration(b);
    tile.AddDecoration(a);
    EXPECT_EQ(tile.decorationQuantity(), 2);
    EXPECT_EQ(tile.GetDecoration(0), a);
    EXPECT_EQ(tile.GetDecoration(1), b);
    EXPECT_EQ(tile.GetDecoration(2), nullptr);
    // The object's register is a separate list, and the tile does not fill it in; code that links
    // the two has to call both sides.
    EXPECT_FALSE(a->IsRegisterIn(&tile));
    a->AddTileRegister(&tile);
    EXPECT_TRUE(a->IsRegisterIn(&tile));
}

TEST_F(OccupancyTest, RemoveLeavesEveryTile) {
    // Centre 2.5 on both axes covers global squares 2 and 3 each way, so the object touches the
    // corners of four tiles and claims them on two levels.
    Decoration* d = board.MakeObject(2, 2, 2, {}, {0, 0}, {2.5f, 2.5f});
    ASSERT_EQ(grid().AddSimpleDecoration(d), Info::Empty);
    ASSERT_EQ(d->tilesRegister.size(), 4u);
    d->Remove();
    EXPECT_TRUE(d->tilesRegister.empty());
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        EXPECT_EQ(board.tile(x, y).decorationQuantity(), 0);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(Occupants(x, y, i), (std::vector<Decoration*>{nullptr, nullptr, nullptr}));
    }
    // Placeable again where it was.
    EXPECT_EQ(grid().AddSimpleDecoration(d), Info::Empty);
}

TEST_F(OccupancyTest, RemoveDecorationWithAndWithoutPropagation) {
    Decoration* d = board.MakeObject(2, 1, 1, {}, {0, 0}, {2.5f, 0});
    ASSERT_EQ(grid().AddSimpleDecoration(d), Info::Empty);
    engine::Ref<Decoration> ref(d);

    Decoration* stranger = board.MakeObject(1, 1, 1, {}, {4, 4}, {0, 0});
    board.tile(0, 0).RemoveDecoration(stranger, true); // not registered here: nothing
    EXPECT_EQ(board.tile(0, 0).decorationQuantity(), 1);

    // Without propagation only this tile forgets the object. The neighbour keeps its entry and its
    // claim.
    board.tile(0, 0).RemoveDecoration(d, false);
    EXPECT_EQ(board.tile(0, 0).decorationQuantity(), 0);
    EXPECT_EQ(Occupants(0, 0, 2)[0], nullptr);
    EXPECT_EQ(board.tile(1, 0).decorationQuantity(), 1);
    EXPECT_EQ(Occupants(1, 0, 0)[0], d);

    // With propagation the object leaves all its tiles and is destroyed, here picked by its
    // position in the tile's list. The reference goes empty only once a step has carried the
    // destruction out.
    board.tile(1, 0).RemoveDecoration(0, true);
    EXPECT_EQ(board.tile(1, 0).decorationQuantity(), 0);
    EXPECT_TRUE(d->tilesRegister.empty());
    board.world.Step(1);
    EXPECT_FALSE(ref);
}

TEST_F(OccupancyTest, CleanAllDestroysEveryObjectOfTheTile) {
    Decoration* spanning = board.MakeObject(2, 1, 1, {}, {0, 0}, {2.5f, 0});
    Decoration* inside = board.MakeObject(1, 1, 1, {}, {0, 0}, {0, 1});
    Decoration* elsewhere = board.MakeObject(1, 1, 1, {}, {1, 0}, {2, 2});
    for (Decoration* d : {spanning, inside, elsewhere}) ASSERT_EQ(grid().AddSimpleDecoration(d), Info::Empty);
    engine::Ref<Decoration> a(spanning), b(inside), c(elsewhere);
    // Clears by object and not by square: an object that reaches into a neighbour is removed there
    // too, while one that stands only on the neighbour survives.
    board.tile(0, 0).CleanAll();
    EXPECT_EQ(board.tile(0, 0).decorationQuantity(), 0);
    EXPECT_EQ(board.tile(1, 0).decorationQuantity(), 1); // the spanning object left it too
    EXPECT_EQ(Occupants(1, 0, 0)[0], nullptr);
    board.world.Step(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
}

TEST_F(OccupancyTest, DestroyingAnObjectTakesItOffItsTiles) {
    Decoration* d = board.MakeObject(2, 1, 1, {}, {0, 0}, {2.5f, 0});
    ASSERT_EQ(grid().AddSimpleDecoration(d), Info::Empty);
    // Destroys the scene object directly, without Remove, so the object itself has to release its
    // claims on the way out; otherwise the tiles would keep squares blocked by something that no
    // longer exists.
    engine::Object::Destroy(&d->sceneObject());
    board.world.Step(1);
    EXPECT_EQ(board.tile(0, 0).decorationQuantity(), 0);
    EXPECT_EQ(board.tile(1, 0).decorationQuantity(), 0);
    EXPECT_EQ(Occupants(0, 0, 2)[0], nullptr);
    Decoration* next = board.MakeObject(1, 1, 1, {}, {0, 0}, {2, 0});
    EXPECT_EQ(grid().AddSimpleDecoration(next), Info::Empty);
}

// --- Placing from templates ---

namespace {
// Builds a prefab in memory from a list of component descriptions. Callers wrap the list in
// json::array so that a single component still ends up as an array.
engine::Prefab Template(const std::string& name, nlohmann::json components) {
    return {"Decorations/" + name, {{"name", name}, {"components", std::move(components)}}};
}
} // namespace

TEST_F(OccupancyTest, SimpleAddPlacesANewInstanceOfTheTemplate) {
    const engine::Prefab bench = Template(
        "Bench", nlohmann::json::array({{{"type", "Decoration"},
                                         {"_cadastreWidth", 2},
                                         {"_cadastreHeight", 1},
                                         {"_levelQt", 1},
                                         {"cadastre", {true, false}},
                                         {"canBeOnDirt", true}}}));
    // Kept in a variable because the object must share this coordinate and not hold a copy, which
    // the comparison with tileID checks.
    const IVector2::Shared tile = IVector2::Make(7, 2);
    grid().SimpleAdd(bench, tile, {1, 0.5f}, 1, 0);
    Tile& t = board.tile(7, 2);
    ASSERT_EQ(t.decorationQuantity(), 1);
    Decoration* d = t.GetDecoration(0);
    EXPECT_EQ(d->sceneObject().name(), "Bench");
    EXPECT_EQ(d->tileID, tile); // the very coordinate passed in
    EXPECT_EQ(d->orientation, 1);
    // The template is 2 x 1; orientation 1 is applied while placing, so the footprint has already
    // been turned to 1 x 2 when its squares are claimed.
    EXPECT_EQ(d->cadastreWidth(), 1);
    EXPECT_EQ(d->cadastreHeight(), 2);
    // Turned a quarter: the set cell (x - 0.5) now lies at z + 0.5, square (1, 1).
    EXPECT_EQ(Occupants(7, 2, 4)[0], d);
    EXPECT_EQ(Occupants(7, 2, 1)[0], nullptr);
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Error), 0u);
}

TEST_F(OccupancyTest, SimpleAddRefusesATemplateWithoutDecoration) {
    // Counted beforehand so that the test does not depend on what the board already holds.
    const auto before = engine::SceneObject::FindObjectsOfType<Decoration>().size();
    grid().SimpleAdd(Template("Rock", nlohmann::json::array({{{"type", "Cadastre"}}})), IVector2::Make(1, 1), {1, 1},
                     0, 0);
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Error, "Object Rock type Unknow"), 1u);
    EXPECT_EQ(engine::SceneObject::FindObjectsOfType<Decoration>().size(), before);
    // Looked up without a step in between: the refused instance must not be findable as soon as
    // the call returns.
    EXPECT_EQ(engine::SceneObject::Find("Rock"), nullptr);
    EXPECT_EQ(board.tile(1, 1).decorationQuantity(), 0);
}

// --- Companions of a placeable object ---

TEST_F(OccupancyTest, DayOrNightObjectsGetTheirWatcher) {
    const engine::Prefab lamp = Template(
        "Lamp", nlohmann::json::array({{{"type", "Decoration"}, {"checkOnlyDayOrNight", true}}}));
    const engine::Prefab bench = Template("Bench", nlohmann::json::array({{{"type", "Decoration"}}}));
    // The watcher must be there when SimpleAdd returns, as no step runs before the lookup. The
    // bench shows that objects without the flag do not get one.
    grid().SimpleAdd(lamp, IVector2::Make(1, 1), {1, 1}, 0, 0);
    grid().SimpleAdd(bench, IVector2::Make(2, 2), {1, 1}, 0, 0);
    EXPECT_NE(board.tile(1, 1).GetDecoration(0)->GetComponent<OnlyDayOrNightWatcher>(), nullptr);
    EXPECT_EQ(board.tile(2, 2).GetDecoration(0)->GetComponent<OnlyDayOrNightWatcher>(), nullptr);
}

TEST_F(OccupancyTest, DestroyingAnObjectPlaysItsDeleteSound) {
    auto* speaker = engine::SceneObject::Create("Audio");
    speaker->AddComponent<engine::SoundSource>();
    speaker->AddComponent<AudioLink>();
    // Gives the audio link a step to start up before anything asks it for a sound.
    board.world.Step(1);
    auto clip = engine::SoundClip::FromSamples("delete", std::vector<std::int16_t>(4410, 1000), 1, 44100);
    Decoration* d = board.MakeObject(1, 1, 1, {}, {3, 3}, {1, 1});
    d->soundOnDelete = clip;
    ASSERT_EQ(grid().AddSimpleDecoration(d), Info::Empty);
    engine::Object::Destroy(&d->sceneObject());
    board.world.Step(1);
    const auto sources = speaker->GetComponents<engine::SoundSource>();
    // The sound has to come from the speaker, since the deleted object can no longer play it. Any
    // of the speaker's sources may have been chosen, so all of them are searched.
    EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [&clip](engine::SoundSource* s) {
        return s->clip == clip && s->isPlaying();
    }));
    EXPECT_EQ(board.tile(3, 3).decorationQuantity(), 0);
}

// --- Ground effects under objects ---

namespace {
struct GroundEffectsTest : ::testing::Test {
    GroundEffectsTest() {
        auto* camera = engine::SceneObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
    }
    /// Effects of paint 0 lying on square (column, row) of tile `tile`.
    int EffectsOn(IVector2 tile, IVector2 square) const {
        // Squares are one unit apart, so a window of half a unit around the centre takes in
        // exactly one square. Height is ignored.
        const engine::Vector3 centre = board.grid->TileToWorldPosition(tile, square);
        const auto& live = painter->particles[0]->particles();
        return static_cast<int>(std::count_if(live.begin(), live.end(), [&centre](const engine::Particle& p) {
            return std::abs(p.position.x - centre.x) < 0.5f && std::abs(p.position.z - centre.z) < 0.5f;
        }));
    }
    // Members are initialised in declaration order, so the board exists before the brush is
    // created. The camera comes last, in the constructor body, but still before the first step.
    BoardWorld board{false};
    PaintGrid* painter = engine::SceneObject::Create("Brush")->AddComponent<PaintGrid>();
};
} // namespace

TEST_F(GroundEffectsTest, ObjectsHideTheEffectsOfTheSquaresTheyStandOn) {
    board.world.Step(1);
    // Makes sure there are effects to hide; without them the count of 0 below would prove nothing.
    ASSERT_GT(EffectsOn({4, 4}, {0, 0}), 0);
    ASSERT_GT(EffectsOn({4, 4}, {1, 0}), 0);
    // A 2 x 1 footprint with only its first cell set, on level 0.
    Decoration* d = board.MakeObject(2, 1, 1, Flags(2, {0}), {4, 4}, {0.5f, 0});
    ASSERT_EQ(board.grid->AddSimpleDecoration(d), Info::Empty);
    // Only set cells hide effects: square (0, 0) is cleared, while (1, 0), inside the footprint
    // but with its flag off, and (0, 1), outside it, keep theirs.
    EXPECT_EQ(EffectsOn({4, 4}, {0, 0}), 0);
    EXPECT_GT(EffectsOn({4, 4}, {1, 0}), 0);
    EXPECT_GT(EffectsOn({4, 4}, {0, 1}), 0);

    d->Remove();
    // Removing the object brings the effects back at once, with no step in between.
    EXPECT_GT(EffectsOn({4, 4}, {0, 0}), 0);
}

TEST_F(GroundEffectsTest, ObjectsAboveTheGroundLeaveTheEffects) {
    board.world.Step(1);
    // With one cell per level, flag 1 alone means the object occupies level 1 and leaves level 0
    // free, so the ground below stays visible and keeps its effects.
    Decoration* d = board.MakeObject(1, 1, 2, Flags(2, {1}), {2, 7}, {1, 1});
    ASSERT_EQ(board.grid->AddSimpleDecoration(d), Info::Empty);
    EXPECT_GT(EffectsOn({2, 7}, {1, 1}), 0);
}
