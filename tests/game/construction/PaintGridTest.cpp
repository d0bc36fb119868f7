/*
 * Checks painting from the touch down to its results on the board. Some tests feed touch and key
 * frames through the whole input path, while others call the painter or the grid directly to reach
 * a single step. Results are read in three places that have to agree: the paint id of the square,
 * its pixel in the paint texture and the effects lying on it. Many tests give each case its own
 * paint number, so one board can serve several strokes without mixing their results.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/audio/AudioLink.h"
#include "game/board/Decoration.h"
#include "tests/game/construction/PaintBoardTest.h"
#include "tests/game/touch/BlockingPanel.h"

using namespace Marrowick::Wildmere;
using Marrowick::Wildmere::testing::PaintBoardTest;
using Marrowick::Wildmere::testing::Square;
using S = GameMode::States;

namespace {
// Colours go through 8-bit texels.
bool Near(const engine::Color& a, const engine::Color& b) {
    // Allows one 8-bit step, about 0.004, on each channel, alpha included.
    const float e = 1.0f / 255.0f;
    return std::abs(a.r - b.r) <= e && std::abs(a.g - b.g) <= e && std::abs(a.b - b.b) <= e && std::abs(a.a - b.a) <= e;
}

// Both ends are included, and the two x bounds come before the two y bounds: Block(15, 18, 9, 11)
// holds 4 x 3 = 12 squares.
std::set<Square> Block(int x0, int x1, int y0, int y1) {
    std::set<Square> out;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) out.insert({x, y});
    }
    return out;
}

struct PaintGridTest : PaintBoardTest {
    // Writes the object straight into the tile's table, so nothing reacts to it yet and paint and
    // effects stay as they were. Squares are indexed x + 3 * y inside a 3 x 3 tile: (20, 20) is
    // square (2, 2) of tile (6, 6), index 8.
    void Occupy(Square g) {
        auto* rock = engine::SceneObject::Create("Rock")->AddComponent<Decoration>();
        grid->GetTile(TileOf(g))->cadastre[0][static_cast<std::size_t>(SquareIn(g).x + 3 * SquareIn(g).y)] = rock;
    }
    // Skips the input path, so it works in any game mode and leaves the stroke state out of the
    // test.
    void Paint(Square g, int paint) {
        painter->currentColorSelect = paint;
        painter->TryPaintTile(TileOf(g), SquareIn(g), CentreOf(g));
    }
    /// Puts the finger down, then visits `path` one frame per point, then lifts it.
    void Stroke(const std::vector<engine::Vector3>& path) {
        // The path must not be empty. Its first point is used twice, once for the touch and once
        // for a move, so the stroke begins with a frame in which the finger rests.
        FingerDown(path.front());
        for (const engine::Vector3& p : path) FingerTo(p);
        FingerUp(path.back());
    }
};
} // namespace

TEST_F(PaintGridTest, EverySquareStartsWithTheGroundAndItsEffects) {
    EXPECT_EQ(SquaresWith(0).size(), 33u * 33u);
    // 33 x 33 squares with three effects each make 3267, which fits the limit of 5000 per system.
    EXPECT_EQ(Effects(0).particleCount(), 33 * 33 * 3);
    EXPECT_EQ(EffectsOn(0, {0, 0}), 3);
    EXPECT_EQ(EffectsOn(0, {32, 17}), 3);
}

// The systems serve as stores of still particles: with a simulation speed of 0 their lifetime
// never runs down. World space keeps the effects on their squares although the holder hangs under
// the camera.
TEST_F(PaintGridTest, EffectSystemsHoldStillEffectsUnderTheMainCamera) {
    ASSERT_EQ(painter->particles.size(), static_cast<std::size_t>(kPaints));
    const engine::Transform* holder = Effects(0).transform().parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->sceneObject().name(), "Particles_paint");
    EXPECT_EQ(holder->parent(), &camera->transform());
    for (int n = 0; n < kPaints; ++n) {
        SCOPED_TRACE(n);
        const engine::ParticleSystem& system = Effects(n);
        EXPECT_FLOAT_EQ(system.startLifetime, 10.0f);
        EXPECT_EQ(system.simulationSpeed, 0.0f);
        EXPECT_EQ(system.simulationSpace, engine::ParticleSystemSimulationSpace::World);
        EXPECT_EQ(system.maxParticles, 5000);
        EXPECT_FALSE(system.emissionEnabled);
        EXPECT_FALSE(system.isPlaying());
        EXPECT_EQ(system.boxSize, engine::Vector3(1.0f, 0.1f, 1.0f));
    }
    // Compared after ten frames, the same count and the same first and last positions show that
    // nothing expired or drifted.
    const std::vector<engine::Particle> before = Effects(0).particles();
    world.Step(10);
    ASSERT_EQ(Effects(0).particles().size(), before.size());
    EXPECT_EQ(Effects(0).particles().front().position, before.front().position);
    EXPECT_EQ(Effects(0).particles().back().position, before.back().position);
}

TEST_F(PaintGridTest, EffectsDrawOneRandomSpriteEachAlongTheWorldAxes) {
    auto red = engine::Texture2D::Create(2, 2);
    red->Fill({1, 0, 0, 1});
    auto blue = engine::Texture2D::Create(4, 4);
    blue->Fill({0, 0, 1, 1});
    const auto first = engine::Sprite::Create(red);
    const auto last = engine::Sprite::Create(blue);
    // The painter of the fixture built its systems before these sprites were set, so a second
    // painter is created afterwards. The null entry in the middle has to be dropped, not passed on
    // to the sheet.
    grid->textureMap[1].fx = {first, nullptr, last};
    grid->_defautFxMaterial = engine::Material::Create("Particles/Standard Unlit");
    auto* second = engine::SceneObject::Create("Second painter")->AddComponent<PaintGrid>();

    const engine::ParticleSystem& system = *second->particles[1].get();
    EXPECT_TRUE(system.textureSheetEnabled);
    EXPECT_EQ(system.sheetMode, engine::ParticleSystemAnimationMode::Sprites);
    EXPECT_EQ(system.sheetSprites, (std::vector<std::shared_ptr<engine::Sprite>>{first, last})); // no null sprite
    EXPECT_TRUE(system.sheetRandomStartFrame);
    EXPECT_EQ(system.sheetCycles, 0.0f); // a particle keeps its sprite
    ASSERT_EQ(system.sheet().frames().size(), 2u);
    ASSERT_NE(system.sheet().texture(), nullptr); // both sprites packed into one texture
    EXPECT_FALSE(second->particles[0]->textureSheetEnabled); // no sprites
    for (const auto& effects : second->particles) {
        auto* renderer = effects->GetComponent<engine::ParticleSystemRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->alignment, engine::ParticleSystemRenderSpace::World);
        EXPECT_EQ(renderer->sharedMaterial(), grid->_defautFxMaterial);
    }
    // The painter created last takes over as the instance.
    EXPECT_EQ(PaintGrid::instance(), second);
}

TEST_F(PaintGridTest, TapPaintsTheSquareUnderTheFingerWithSplashAndSound) {
    // The sound is checked through this link, so it needs a sound source. The clip is 4410 silent
    // mono samples at 44100 Hz, or 0.1 s.
    auto* audio = engine::SceneObject::Create("Audio")->AddComponent<AudioLink>();
    audio->sceneObject().AddComponent<engine::SoundSource>();
    painter->soundToPlayOnPaintTile = engine::SoundClip::FromSamples("paint", std::vector<std::int16_t>(4410, 0), 1, 44100);
    GameMode::instance().ChangeState(S::PaintMode);
    painter->currentColorSelect = 3;
    const Square g{16, 10};
    // Touch, resting move and lift take one frame each; together they must paint one square only.
    FingerDown(CentreOf(g));
    FingerTo(CentreOf(g));
    FingerUp(CentreOf(g));

    EXPECT_EQ(SquaresWith(3), std::set<Square>{g});
    const engine::Color pixel = PixelOf(g);
    // Either palette entry is accepted, since the choice between them is not fixed.
    EXPECT_TRUE(Near(pixel, FloorColor(3, 0)) || Near(pixel, FloorColor(3, 1)));
    EXPECT_EQ(EffectsOn(3, g), 3);
    EXPECT_EQ(EffectsOn(0, g), 0);
    EXPECT_EQ(EffectsOn(0, {17, 10}), 3); // neighbours keep theirs
    EXPECT_EQ(EffectsOn(0, {16, 11}), 3);
    EXPECT_TRUE(splash->isPlaying());
    EXPECT_EQ(splash->startColor, UiColor(3));
    EXPECT_NEAR(splash->transform().position().x, CentreOf(g).x, 1e-3);
    EXPECT_NEAR(splash->transform().position().z, CentreOf(g).z, 1e-3);
    ASSERT_TRUE(audio->_lastAudio);
    EXPECT_EQ(audio->_lastAudio->clip, painter->soundToPlayOnPaintTile);
    // Lifting the finger clears the stroke, and (-1, -1) stands for no last square.
    EXPECT_FALSE(painter->initHit);
    EXPECT_EQ(painter->_lastTileID, IVector2(-1, -1));
}

TEST_F(PaintGridTest, BrushWalksFromTheLastSquare) {
    grid->brushSizeGrowPerMeters = 0.0f; // the walk alone, radius 0
    Marrowick::Wildmere::testing::AddBlockingPanel(60.0f); // over squares 14..18 of the middle
    GameMode::instance().ChangeState(S::PaintMode);
    // x = -20 corresponds to column -4, outside the columns 0 to 32.
    const engine::Vector3 offBoard{-20, 0, 16};
    struct Case {
        const char* name;
        std::vector<engine::Vector3> path;
        std::set<Square> painted;
    };
    // The walk samples the line from the last square and leaves out the end. From (10, 20) to (13,
    // 24) the length is 5, so each step is (0.6, 0.8): (10.6, 20.8) rounds to (11, 21), (11.2,
    // 21.6) to (11, 22), (11.8, 22.4) to (12, 22) and (12.4, 23.2) to (12, 23). After a break, by
    // the panel or the board's end, the next point starts afresh and nothing between is filled.
    const Case cases[] = {
        {"passing over the interface ends the stroke",
         {CentreOf({5, 16}), CentreOf({7, 16}), CentreOf({16, 16}), CentreOf({27, 16})},
         {{5, 16}, {6, 16}, {27, 16}}},
        {"a resting finger paints its square once", {CentreOf({5, 5}), CentreOf({5, 5})}, {{5, 5}}},
        {"a straight move paints the last square and those after it, not the new one",
         {CentreOf({10, 8}), CentreOf({14, 8})},
         {{10, 8}, {11, 8}, {12, 8}, {13, 8}}},
        {"a diagonal move rounds each step to the nearest square",
         {CentreOf({10, 20}), CentreOf({13, 24})},
         {{10, 20}, {11, 21}, {11, 22}, {12, 22}, {12, 23}}},
        {"leaving the board ends the stroke",
         {CentreOf({20, 2}), CentreOf({22, 2}), offBoard, CentreOf({28, 2})},
         {{20, 2}, {21, 2}, {28, 2}}},
    };
    int paint = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter->currentColorSelect = paint;
        Stroke(c.path);
        EXPECT_EQ(SquaresWith(paint), c.painted);
        ++paint;
    }
}

// A touch the system cancels ends the stroke as a lift does: the next touch
// starts a new stroke instead of walking from the old one's last square.
TEST_F(PaintGridTest, ACancelledTouchEndsTheStroke) {
    grid->brushSizeGrowPerMeters = 0.0f;
    GameMode::instance().ChangeState(S::PaintMode);
    struct Case {
        const char* name;
        // Lift and cancel share one signature, so both run through the very same checks.
        engine::InputEvent (*end)(std::int64_t, engine::ScreenPoint);
    };
    const Case cases[] = {
        {"lifted", &engine::InputEvent::TouchUp},
        {"cancelled", &engine::InputEvent::TouchCancel},
    };
    int paint = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter->currentColorSelect = paint;
        // Paint 1 uses row 14 and paint 2 row 24. If the stroke went on after its end, columns 5
        // to 11 between the two touches would be painted as well.
        const Square from{4, 4 + 10 * paint};
        const Square next{12, 4 + 10 * paint};
        FingerDown(CentreOf(from));
        FingerTo(CentreOf(from));
        Frame({c.end(0, ScreenOf(CentreOf(from)))});
        EXPECT_FALSE(painter->initHit);
        EXPECT_EQ(painter->_lastTileID, IVector2(-1, -1));
        FingerDown(CentreOf(next));
        FingerTo(CentreOf(next));
        FingerUp(CentreOf(next));
        EXPECT_EQ(SquaresWith(paint), (std::set<Square>{from, next}));
        ++paint;
    }
}

TEST_F(PaintGridTest, FastStrokesWidenTheBrush) {
    GameMode::instance().ChangeState(S::PaintMode);
    struct Case {
        const char* name;
        Square from, to;
        std::set<Square> painted;
    };
    // The radius grows with the distance moved in a frame and stops at 3. Moving from 16 to 18
    // walks over 16 and 17, and radius 1 widens that to columns 15 to 18. From 1 to 7 the walk
    // covers 1 to 6, and radius 3 would reach -2 to 9, which the board cuts to 0 to 9. The cases
    // lie on separate rows, so no later stroke covers an earlier one.
    const Case cases[] = {
        {"two units: radius 1", {16, 10}, {18, 10}, Block(15, 18, 9, 11)},
        {"six units: 7 x 7 blocks", {16, 16}, {22, 16}, Block(13, 24, 13, 19)},
        {"eight units: still radius 3", {16, 25}, {24, 25}, Block(13, 26, 22, 28)},
        {"blocks beyond the board are cut off", {1, 1}, {7, 1}, Block(0, 9, 0, 4)},
    };
    int paint = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter->currentColorSelect = paint;
        Stroke({CentreOf(c.from), CentreOf(c.to)});
        EXPECT_EQ(SquaresWith(paint), c.painted);
        ++paint;
    }
}

TEST_F(PaintGridTest, DigitKeysPickPaintsOnlyInPaintMode) {
    struct Case {
        S mode;
        engine::KeyCode key;
        int selected;
        // Size of the paint table in this case; digit 9 picks paint 8 only when there are nine.
        std::size_t paints = kPaints;
    };
    const Case cases[] = {
        {S::PaintMode, engine::KeyCode::Alpha1, 0}, {S::PaintMode, engine::KeyCode::Alpha3, 2},
        {S::PaintMode, engine::KeyCode::Alpha8, 7}, {S::PaintMode, engine::KeyCode::Alpha9, 5}, // no ninth paint
        {S::PlayMode, engine::KeyCode::Alpha2, 5},  {S::PaintMode, engine::KeyCode::Alpha9, 8, kPaints + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)) + " with " + std::to_string(c.paints) + " paints");
        grid->textureMap.resize(c.paints, PaintBoardTest::Paint(kPaints));
        GameMode::instance().ChangeState(c.mode);
        // Every case starts from 5, so an expected 5 means that the key was ignored.
        painter->currentColorSelect = 5;
        Frame({engine::InputEvent::KeyDown(c.key)});
        // The release gets its own frame, so the key is not still held when the next case starts.
        Frame({engine::InputEvent::KeyUp(c.key)});
        EXPECT_EQ(painter->currentColorSelect, c.selected);
    }
}

TEST_F(PaintGridTest, RepaintingASquareSwapsItsEffects) {
    const Square g{8, 8};
    Paint(g, 2);
    EXPECT_EQ(PaintOf(g), 2);
    EXPECT_EQ(EffectsOn(2, g), 3);
    EXPECT_EQ(EffectsOn(0, g), 0);
    // Three ground effects are gone from the total, so the old ones were removed, not just
    // covered.
    EXPECT_EQ(Effects(0).particleCount(), 33 * 33 * 3 - 3);

    // The same paint again changes nothing but still splashes.
    splash->Stop(true, true);
    const engine::Color pixel = PixelOf(g);
    Paint(g, 2);
    EXPECT_EQ(EffectsOn(2, g), 3);
    // An exact match: repainting with the same paint must not pick the other palette colour.
    EXPECT_EQ(PixelOf(g), pixel);
    EXPECT_TRUE(splash->isPlaying());

    Paint(g, 0);
    EXPECT_EQ(EffectsOn(2, g), 0);
    EXPECT_EQ(EffectsOn(0, g), 3);
}

// Water is refused on an occupied square, which keeps its ground and the three effects laid before
// the object came. Another paint is accepted there and changes the pixel, but it clears the old
// effects and adds none.
TEST_F(PaintGridTest, ObjectsKeepWaterAndEffectsOffTheirSquares) {
    const Square g{20, 20};
    Occupy(g);
    Paint(g, GameSettings::waterColor);
    EXPECT_EQ(PaintOf(g), 0);
    EXPECT_EQ(EffectsOn(0, g), 3);

    Paint(g, 4);
    EXPECT_EQ(PaintOf(g), 4);
    const engine::Color pixel = PixelOf(g);
    EXPECT_TRUE(Near(pixel, FloorColor(4, 0)) || Near(pixel, FloorColor(4, 1)));
    EXPECT_EQ(EffectsOn(4, g), 0);
    EXPECT_EQ(EffectsOn(0, g), 0);
}

// The table ends at paint 7. Id 12 is still stored on the square and the old effects go, but with
// no palette to draw from the pixel stays and the splash gets the default colour.
TEST_F(PaintGridTest, PaintIdsBeyondTheTableAreStoredAndReported) {
    const Square g{3, 30};
    const engine::Color pixel = PixelOf(g);
    Paint(g, 12);
    EXPECT_EQ(PaintOf(g), 12);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "No textures assign for paint[12];"), 1u);
    EXPECT_EQ(PixelOf(g), pixel);
    EXPECT_EQ(EffectsOn(0, g), 0);
    EXPECT_EQ(splash->startColor, engine::Color{});

    // The square can be painted again, and the effect operations ignore the id.
    painter->EmitFx(TileOf(g), SquareIn(g), 0, 12);
    // Ids without a table entry, too high or negative, must be passed over before they are used as
    // an index.
    painter->RemoveFxPaint(CentreOf(g), 12, 1.0f);
    painter->EmitFx(TileOf(g), SquareIn(g), 0, -3);
    Paint(g, 1);
    EXPECT_EQ(PaintOf(g), 1);
    EXPECT_EQ(EffectsOn(1, g), 3);

    Tile* tile = grid->GetTile(TileOf(g));
    EXPECT_FALSE(grid->PaintTile(tile, 2, -1));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "No textures assign for paint[-1];"), 1u);
    EXPECT_FALSE(grid->PaintTile(tile, 9, 2)); // no such square: no pixel of another tile
    // Tiles run from 0 to 10 on each axis (33 / 3 = 11), so x = 11 is just outside. The null tile
    // in the next call is refused in the same way.
    EXPECT_FALSE(grid->PaintTile(IVector2(11, 0), 0, 2));
    EXPECT_FALSE(grid->PaintTile(nullptr, 0, 2, {}));
}

// EmitFx uses the paint passed to it and not the one on the square, which stays at 0 throughout.
// With a spread the count is random, so a range is checked; a density of zero or below gives none.
TEST_F(PaintGridTest, EmittedEffectsFollowTheirPaint) {
    const Square g{12, 4};
    const engine::Vector3 centre = CentreOf(g);
    struct Case {
        const char* name;
        int fxDensity;
        float fxDensityRngCoef;
        bool isLookingUp;
        int fewest, most;
    };
    const Case cases[] = {
        {"upright", 3, 0.0f, false, 3, 3},
        {"lying flat", 2, 0.0f, true, 2, 2},
        {"spread density", 3, 0.5f, false, 2, 5},
        {"no density", 0, 0.0f, false, 0, 0},
        {"negative density", -2, 0.0f, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid::TextureMap& paint = grid->textureMap[6];
        paint.fxDensity = c.fxDensity;
        paint.fxDensityRngCoef = c.fxDensityRngCoef;
        paint.isLookingUp = c.isLookingUp;
        paint.size = 2.0f;
        // Removes the effects of the case before, so only those from this call are counted.
        Effects(6).Clear();
        painter->EmitFx(TileOf(g), SquareIn(g), 1, 6);
        const std::vector<engine::Particle>& effects = Effects(6).particles();
        EXPECT_GE(static_cast<int>(effects.size()), c.fewest);
        EXPECT_LE(static_cast<int>(effects.size()), c.most);
        float largestTurn = 0.0f;
        for (const engine::Particle& p : effects) {
            largestTurn = std::max(largestTurn, p.rotation3D.y);
            // A quarter of a unit from the centre keeps each effect well inside its own square,
            // which reaches 0.5 to each side. Searches by position depend on that.
            EXPECT_LE(std::abs(p.position.x - centre.x), 0.25f);
            EXPECT_LE(std::abs(p.position.z - centre.z), 0.25f);
            EXPECT_FLOAT_EQ(p.position.y, c.isLookingUp ? 0.01f : 0.0f);
            EXPECT_EQ(p.startColor, FxColor(6, 1));
            // Sizes vary by a fifth either way: with size 2 that is 1.6 to 2.4.
            EXPECT_GE(p.startSize, 2.0f * 0.8f - 1e-5f);
            EXPECT_LE(p.startSize, 2.0f * 1.2f + 1e-5f);
            EXPECT_FLOAT_EQ(p.rotation3D.x, c.isLookingUp ? 90.0f : 0.0f);
            EXPECT_GE(p.rotation3D.y, 0.0f);
            // Upright effects turn by at most 3 radians, about 171.9 degrees, and flat ones by at
            // most 180.
            EXPECT_LE(p.rotation3D.y, c.isLookingUp ? 180.0f : 3.0f * engine::math::kRadToDeg + 1e-3f);
        }
        // The cases with no density leave nothing to measure, so the turn is checked only when
        // there are effects.
        if (!effects.empty()) {
            EXPECT_GT(largestTurn, 0.0f); // turned at random
        }
    }

    // On an occupied square the same call must emit nothing. The system is cleared after the
    // object is placed, so the zero belongs to that call alone.
    Occupy(g);
    Effects(6).Clear();
    painter->EmitFx(TileOf(g), SquareIn(g), 1, 6);
    EXPECT_EQ(Effects(6).particleCount(), 0);
}

TEST_F(PaintGridTest, RemovingEffectsTakesOnlyThoseOfTheSquare) {
    const Square g{25, 9};
    // The third argument of 5 does not widen the removal: the neighbours checked below, one of
    // them diagonal, keep all their effects.
    painter->RemoveFxPaint(CentreOf(g), -1, 5.0f); // -1: the paint of the square under the point
    EXPECT_EQ(EffectsOn(0, g), 0);
    for (Square n : {Square{24, 9}, Square{26, 9}, Square{25, 8}, Square{25, 10}, Square{24, 8}}) {
        EXPECT_EQ(EffectsOn(0, n), 3);
    }
    EXPECT_EQ(Effects(0).particleCount(), 33 * 33 * 3 - 3);
    painter->RemoveFxPaint({40, 0, 40}, -1, 1.0f); // off the board: nothing
    EXPECT_EQ(Effects(0).particleCount(), 33 * 33 * 3 - 3);
}

// Effects are found through a per-square index that mirrors each system;
// many repaints in a small block (and a system cleared behind the index's
// back) must leave exactly three effects of its own paint on every square.
TEST_F(PaintGridTest, ManyRepaintsLeaveEachSquareWithOnlyItsOwnEffects) {
    const std::set<Square> block = Block(10, 14, 10, 14);
    const std::vector<Square> squares(block.begin(), block.end());
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (Square g : squares) {
            for (int paint = 0; paint < 3; ++paint) {
                EXPECT_EQ(EffectsOn(paint, g), paint == PaintOf(g) ? 3 : 0) << g.first << "," << g.second << " paint " << paint;
            }
        }
    };
    // A fixed seed makes a failure repeatable. The unsigned arithmetic wraps around by definition,
    // and the shift takes the higher bits because the low bits of such a generator repeat quickly.
    unsigned state = 12345;
    auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    // 300 strokes over 25 squares hit each about 12 times, often with the paint it already has.
    for (int stroke = 0; stroke < 300; ++stroke) Paint(squares[next(squares.size())], static_cast<int>(next(3)));
    check("after repaints");

    painter->particles[1]->Clear(); // behind the index's back
    // The cleared squares have paint 1 but no effects left, so the check would fail on them.
    // Repainting them with 2 also makes the painter remove effects that no longer exist, and the
    // strokes after that must still find the right ones.
    for (Square g : squares) {
        if (PaintOf(g) == 1) Paint(g, 2);
    }
    for (int stroke = 0; stroke < 100; ++stroke) Paint(squares[next(squares.size())], static_cast<int>(next(3)));
    check("after a cleared system");
}
