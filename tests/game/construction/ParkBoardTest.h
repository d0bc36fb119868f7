/*
 * Adds to the painted board what tests of park actions need: templates built in memory, short ways
 * to run an action, and two kinds of comparison. Actions go through ParkEditor to the grid, and
 * the results are read back along two paths, from the park model and from the scene (texture, tile
 * cells, particles, decorations, light). Take copies both sides so that two moments can be
 * compared, while ExpectViewsMatchModel compares the two sides at one moment. Neither steps the
 * world, so a test that waits for an object to go has to do that first.
 */
#pragma once
// The painted board (PaintBoardTest) with a day cycle, object templates to
// place, and the comparisons the park-action tests make: a snapshot of the
// whole scene side of the park, and a check that every view shows the
// model (paints and pixels, occupancy, effects per square, placed objects,
// light).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/render/Particle.h"
#include "engine/render/Texture2D.h"
#include "game/board/Decoration.h"
#include "game/camera/DayCycleManager.h"
#include "game/construction/ParkEditor.h"
#include "game/construction/ReversOption.h"
#include "tests/game/construction/PaintBoardTest.h"

namespace Marrowick::Wildmere::testing {

// Tests derive from this class and reach its members directly. One that overrides SetUp has to
// call this version, or light stays null and ExpectViewsMatchModel reads through it.
class ParkBoardTest : public PaintBoardTest {
protected:
    void SetUp() override {
        light = engine::SceneObject::Create("Day Cycle")->AddComponent<DayCycleManager>();
        light->transitionTime = 0.0f; // switches end at once
        PaintBoardTest::SetUp();
    }

    /// A template "Folder/name" whose root carries a Decoration with these fields.
    static std::shared_ptr<const engine::Prefab> Template(const std::string& path, int w, int h, int levels,
                                                         std::vector<int> flags, bool water, bool dirt) {
        // The flags go level after level, w * h of them for each level. The bench's {1, 1, 1, 0}
        // is {1, 1} on level 0 and {1, 0} on level 1.
        nlohmann::json decoration = {{"type", "Decoration"}, {"_cadastreWidth", w}, {"_cadastreHeight", h},
                                     {"_levelQt", levels}, {"canBeOnWater", water}, {"canBeOnDirt", dirt}};
        decoration["cadastre"] = flags;
        // Keeps what follows the first slash: "Decorations/Rock" gives "Rock". Without a slash,
        // find returns npos, and npos + 1 wraps to 0, so the whole path becomes the name.
        const std::string name = path.substr(path.find('/') + 1);
        return std::make_shared<const engine::Prefab>(
            engine::Prefab{path, {{"name", name}, {"components", nlohmann::json::array({decoration})}}});
    }
    /// A 1 x 1 rock, a 2 x 1 bench on two levels (an L: both cells below, the
    /// first above), a 1 x 1 boat that stands only on water.
    const std::shared_ptr<const engine::Prefab> rock = Template("Decorations/Rock", 1, 1, 1, {1}, false, true);
    const std::shared_ptr<const engine::Prefab> bench =
        Template("Structure/Bench", 2, 1, 2, {1, 1, 1, 0}, false, true);
    const std::shared_ptr<const engine::Prefab> boat = Template("Vehicules/Boat", 1, 1, 1, {1}, true, false);

    ActionResult Do(ParkAction action) { return ParkEditor::Do(*grid, std::move(action)); }
    // `square` is the centre of the footprint, counted from the tile's first square, so an even
    // side needs a half. The bench on tile (4, 3) with {1.5, 1} is centred on global (13.5, 10)
    // and covers x = 13 and 14.
    ActionResult Place(const std::shared_ptr<const engine::Prefab>& prefab, TileCoord tile, engine::Vector2 square,
                       int orientation = 0) {
        return Do(PlaceAction::Make(prefab, tile, square, orientation));
    }
    /// A stroke of `paint` over `squares` (colour 0 of the palette).
    static PaintAction Stroke(std::vector<GlobalSquare> squares, int paint) {
        PaintAction action;
        for (const GlobalSquare& g : squares) action.squares.push_back({g, {paint, 0}});
        return action;
    }
    // Refers to the live model. A test that wants to compare with an earlier state has to copy it,
    // as Take does.
    const ParkModel& park() const { return grid->park(); }
    // This is the highest id on the board, which is the object just placed as long as new ids are
    // higher than those standing. After a refused placement it gives an older object, or 0 on an
    // empty board.
    ObjectId LastId() const { return park().objects().empty() ? 0 : park().objects().rbegin()->first; }

    /// Effects per paint per square, counted in one pass over every system.
    std::vector<std::vector<int>> EffectCounts() const {
        std::vector<std::vector<int>> counts(kPaints, std::vector<int>(33 * 33, 0));
        for (int n = 0; n < kPaints; ++n) {
            for (const engine::Particle& p : Effects(n).particles()) {
                // World 0 is the centre of square 16, so adding 16.5 and rounding down gives the
                // square. Floor matters below zero: x = -16.7 gives -0.2 and then -1, which is
                // skipped, while a plain cast would count it on square 0.
                const int x = static_cast<int>(std::floor(p.position.x + 16.5f));
                const int y = static_cast<int>(std::floor(p.position.z + 16.5f));
                if (x >= 0 && y >= 0 && x < 33 && y < 33) ++counts[static_cast<std::size_t>(n)][static_cast<std::size_t>(x + 33 * y)];
            }
        }
        return counts;
    }

    /// Everything a refused action must leave as it was.
    struct Snapshot {
        ParkModel model;
        std::vector<int> paints;
        std::vector<engine::Color> pixels;
        // Not owned and meant for comparing only: once an object has been removed and the world
        // stepped, its pointer here may no longer be followed.
        std::vector<const Decoration*> occupants;
        std::vector<std::vector<int>> effects;
        int historyEnd;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        Snapshot s{park(), {}, {}, {}, EffectCounts(), grid->revert().indexEnd()};
        for (int y = 0; y < 33; ++y) {
            for (int x = 0; x < 33; ++x) {
                s.paints.push_back(PaintOf({x, y}));
                s.pixels.push_back(PixelOf({x, y}));
                for (const auto& level : grid->GetTile(TileOf({x, y}))->cadastre) {
                    // A tile holds 3 x 3 cells for each level, stored row by row: square (2, 1)
                    // within the tile is entry 2 + 3 * 1 = 5.
                    s.occupants.push_back(level[static_cast<std::size_t>(SquareIn({x, y}).x + 3 * SquareIn({x, y}).y)].get());
                }
            }
        }
        return s;
    }

    /// Every view shows the model.
    void ExpectViewsMatchModel() const {
        const auto effects = EffectCounts();
        for (int y = 0; y < 33; ++y) {
            for (int x = 0; x < 33; ++x) {
                SCOPED_TRACE(::testing::Message() << "square " << x << "," << y);
                const GlobalSquare g{x, y};
                const ParkModel::SquarePaint paint = park().PaintAt(g);
                ASSERT_EQ(PaintOf({x, y}), paint.paint);
                const engine::Color expected = Grid::PaintTexel(FloorColor(paint.paint, paint.colorIndex), paint.paint);
                // Allows one step of an eight-bit channel, 1/255, for rounding between the
                // computed colour and the texel read back.
                ASSERT_NEAR(PixelOf({x, y}).r, expected.r, 1.0f / 255.0f);
                ASSERT_NEAR(PixelOf({x, y}).g, expected.g, 1.0f / 255.0f);
                ASSERT_NEAR(PixelOf({x, y}).a, expected.a, 1.0f / 255.0f);
                const Tile* tile = grid->GetTile(TileOf({x, y}));
                for (int level = 0; level < 3; ++level) {
                    const ObjectId id = park().OccupantAt(g, level);
                    const Decoration* shown =
                        tile->cadastre[static_cast<std::size_t>(level)][static_cast<std::size_t>(SquareIn({x, y}).x + 3 * SquareIn({x, y}).y)].get();
                    // Id 0 means a free cell, so the tile must hold null there. Otherwise the cell
                    // must point to the very object registered for the id, which also catches
                    // cells left behind by a move.
                    ASSERT_EQ(shown, id ? grid->PlacedDecoration(id) : nullptr) << "level " << level;
                }
                const bool covered = park().OccupantAt(g, 0) != 0;
                for (int n = 0; n < kPaints; ++n) {
                    // Only level 0 hides the ground. A covered square must have no particles of
                    // any paint, an open one exactly three of its own paint and none of the
                    // others.
                    const int want = n == paint.paint && !covered ? 3 : 0;
                    ASSERT_EQ(effects[static_cast<std::size_t>(n)][static_cast<std::size_t>(x + 33 * y)], want) << "paint " << n;
                }
            }
        }
        for (const auto& [id, object] : park().objects()) {
            const Decoration* shown = grid->PlacedDecoration(id);
            ASSERT_NE(shown, nullptr) << id;
            // A removed object stays in the scene until the frame ends, so a pointer that is not
            // null does not yet prove that the object will remain.
            ASSERT_FALSE(shown->sceneObject().destroying());
            EXPECT_EQ(shown->sceneObject().name(), object.templateName);
            EXPECT_EQ(Board::Tile(*shown->tileID), object.tile);
            EXPECT_EQ(shown->squareID, object.square);
            EXPECT_EQ(shown->orientation, object.orientation);
            EXPECT_EQ(shown->footprint(), object.footprint);
        }
        const DayCycleManager::Mode mode = light->currentMode();
        // The change towards night counts as night, since the check may run right after the action
        // and before a frame has finished the switch.
        EXPECT_EQ(mode == DayCycleManager::Mode::Night || mode == DayCycleManager::Mode::DayToNight, park().night());
    }

    // Set in SetUp; the component belongs to its scene object in the test world.
    DayCycleManager* light = nullptr;
};

} // namespace Marrowick::Wildmere::testing
