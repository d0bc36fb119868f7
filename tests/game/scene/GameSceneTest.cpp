// The game scene as the program loads it: assets/scenes/Game.json through
// the real scene loader, then played with scripted keys and touches.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/StateDump.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/board/GameMode.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/camera/CameraFPS.h"
#include "game/camera/CameraManager.h"
#include "game/camera/DayCycleManager.h"
#include "game/camera/FPSPostProcess.h"
#include "game/construction/PaintGrid.h"
#include "game/services/DontDestroy.h"
#include "game/ui/DesktopShortcuts.h"
#include "game/ui/GameProgram.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

using engine::KeyCode;
using engine::LogLevel;
using engine::testing::TestWorld;
using Square = std::pair<int, int>; // global square (0..32, 0..32)

// Paint ids run from 0 to 8; 0 is the starting grass and 7 is water.
constexpr int kPaints = 9;
constexpr int kWater = 7;
// The camera's size at zoom 1, zoomed out, and below it at zoom 0, zoomed in.
constexpr float kZoomedOutSize = 17.0f;
constexpr float kZoomedInSize = 8.0f;
// Camera pitch in degrees. Edit mode looks down more steeply; play and paint mode share the
// flatter view.
constexpr float kPlayPitch = 20.0f;
constexpr float kEditPitch = 45.0f;

class GameSceneTest : public ::testing::Test {
protected:
    // Global state is reset before the load, since it outlives a test. Just one frame is stepped
    // afterwards, so the opening zoom is still running when a test begins; a test that needs a
    // still camera calls SettleCamera first.
    void SetUp() override {
        engine::Input::Reset();
        GameMode::instance().ChangeState(GameMode::States::PlayMode);
        engine::Screen::SetResolution(1280, 720);
        engine::RenderSettings::ResetToDefaults();
        engine::StateDump::ClearSections();
        engine::SceneFiles::Install(std::string(WM_ASSETS_DIR) + "/scenes");
        GameProgram::Install();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        world.Step();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::StateDump::ClearSections();
    }

    // Looks the camera up on each call, so it needs a loaded scene whose main camera is the
    // board's.
    static CameraManager& BoardCamera() { return *engine::Camera::main()->GetComponent<CameraManager>(); }
    static std::string Mode() { return GameMode::Name(GameMode::instance().currentState()); }

    /// Steps until the camera is idle (the opening zoom, a turn, a zoom step).
    bool SettleCamera() {
        // Returns whether the camera came to rest. Tests assert the result, because projecting
        // points or sending keys during a movement would give results that depend on the frame.
        return world.StepUntil([] { return BoardCamera().st() == CameraManager::EStatus::Waiting; });
    }
    /// Steps until day or night is reached (no transition runs).
    bool SettleLight() {
        return world.StepUntil([] {
            const DayCycleManager::Mode m = DayCycleManager::instance()->currentMode();
            return m == DayCycleManager::Mode::Day || m == DayCycleManager::Mode::Night;
        });
    }
    // Two frames let the key take effect, but a turn, a zoom or a change of light that it starts
    // goes on; callers settle those themselves.
    void Press(KeyCode key) {
        world.input().PressKey(key);
        world.Step(2);
    }

    /// World centre of global square g, shifted by `dx` world units along x.
    static engine::Vector3 CentreOf(Square g, float dx = 0.0f) {
        // The board is 33 squares of one unit, centred on the origin: square 0 lies at -16, square
        // 16 at 0 and square 32 at 16.
        return {static_cast<float>(g.first) - 16.0f + dx, 0.0f, static_cast<float>(g.second) - 16.0f};
    }
    // Drops the depth and keeps the pixel position, which is what touches are given in.
    static engine::ScreenPoint ScreenOf(const engine::Vector3& world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    /// The board's four corners are inside a `width` x `height` screen.
    static void ExpectCornersOnScreen(float width, float height) {
        // The outer squares' centres are at 16 from the middle and half a square more gives the
        // edge, 16.5.
        for (const engine::Vector3& corner : {engine::Vector3(-16.5f, 0, -16.5f), engine::Vector3(16.5f, 0, -16.5f),
                                              engine::Vector3(16.5f, 0, 16.5f), engine::Vector3(-16.5f, 0, 16.5f)}) {
            const engine::ScreenPoint p = ScreenOf(corner);
            EXPECT_TRUE(p.x > 0.0f && p.x < width && p.y > 0.0f && p.y < height) << p.x << ", " << p.y;
        }
    }
    /// Errors logged so far, one per line, for failure messages.
    static std::string Errors() {
        std::string out;
        for (const engine::LogEntry& e : engine::Log::entries()) {
            if (e.level == LogLevel::Error) out += e.message + "\n";
        }
        return out;
    }

    TestWorld world;
};

// Steps on after the opening zoom, so errors from ordinary play frames are caught as well as those
// from loading.
TEST_F(GameSceneTest, LoadsAndOpensWithoutErrors) {
    ASSERT_TRUE(SettleCamera());
    world.Step(30);
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error), 0u) << Errors();
}

TEST_F(GameSceneTest, BoardHasItsTilesPaintsAndEffectSystems) {
    const Grid* grid = Grid::instance();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->sceneObject().layer, engine::LayerMask::NameToLayer("Grid"));
    EXPECT_EQ(grid->transform().position(), engine::Vector3(0, 0, 0));
    // 11 by 11 tiles of 3 by 3 squares each, which gives the 33 by 33 squares used elsewhere.
    ASSERT_EQ(grid->_tiles.size(), 121u);
    for (const auto& tile : grid->_tiles) {
        ASSERT_NE(tile.get(), nullptr);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(tile->GetTextureID(i), 0);
    }
    ASSERT_EQ(grid->textureMap.size(), static_cast<std::size_t>(kPaints));
    for (int id = 0; id < kPaints; ++id) {
        SCOPED_TRACE("paint " + std::to_string(id));
        const Grid::TextureMap& paint = grid->textureMap[static_cast<std::size_t>(id)];
        EXPECT_GE(paint.floorColor.size(), 3u);
        EXPECT_LE(paint.floorColor.size(), 5u);
        // There must be an effect colour for each floor colour; more are allowed.
        EXPECT_GE(paint.fxColor.size(), paint.floorColor.size());
        EXPECT_GE(paint.fx.size(), 3u);
        for (const auto& sprite : paint.fx) EXPECT_TRUE(sprite && sprite->texture());
    }
    ASSERT_NE(PaintGrid::instance(), nullptr);
    // One particle system for each paint, in the order of the ids, so index 0 below is grass.
    EXPECT_EQ(PaintGrid::instance()->particles.size(), static_cast<std::size_t>(kPaints));
    // Every square of the starting grass strews its effects.
    EXPECT_GT(PaintGrid::instance()->particles[0]->particleCount(), 121 * 9);
}

TEST_F(GameSceneTest, OpeningZoomEndsZoomedOutAtThePlayPitch) {
    // Holds only because SetUp stops after one frame; settling comes after this line.
    EXPECT_EQ(BoardCamera().st(), CameraManager::EStatus::ZoomingIntro);
    ASSERT_TRUE(SettleCamera());
    EXPECT_EQ(CameraManager::instance(), &BoardCamera());
    EXPECT_EQ(BoardCamera().rotation(), 0);
    EXPECT_FLOAT_EQ(BoardCamera().currentZoomLevel(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, kZoomedOutSize);
    EXPECT_NEAR(BoardCamera().transform().eulerAngles().x, 20.0f, 1e-3f);
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, "can't find floor"), 0u);
}

// The whole board shows in the opening framing: its four corners project inside the screen.
TEST_F(GameSceneTest, OpeningFramingShowsTheWholeBoard) {
    ASSERT_TRUE(SettleCamera());
    ExpectCornersOnScreen(1280.0f, 720.0f);
}

// Keys to press in order and the state expected once the last has taken effect. Pitch comes last
// with a default, because only the cases that end in edit mode differ from the play view.
struct ShortcutCase {
    const char* name;
    std::vector<KeyCode> keys;
    const char* mode;
    const char* light;
    // Quarter turns from 0 to 3, wrapping round: R from 0 gives 1, Q from 0 gives 3, and four
    // times R gives 0 again.
    int rotation;
    float zoom;
    float pitch = kPlayPitch;
};

// Adds a parameter to the existing fixture. WithParamInterface is needed because GameSceneTest
// derives from plain Test, so that its other tests can stay without parameters.
class GameSceneShortcutTest : public GameSceneTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(GameSceneShortcutTest, KeysDriveModeLightAndCamera) {
    const ShortcutCase& c = GetParam();
    ASSERT_TRUE(SettleCamera());
    // Each key waits for the camera and the light to come to rest, so the next one does not arrive
    // in the middle of a turn, a zoom or nightfall.
    for (KeyCode key : c.keys) {
        Press(key);
        ASSERT_TRUE(SettleCamera());
        ASSERT_TRUE(SettleLight());
    }
    // Reads the outcome from the state dump, which checks the dump's values along with the
    // shortcuts.
    const nlohmann::json dump = engine::StateDump::Build();
    EXPECT_EQ(dump["mode"], c.mode);
    EXPECT_EQ(dump["light"], c.light);
    EXPECT_EQ(dump["camera"]["rotation"], c.rotation);
    EXPECT_FLOAT_EQ(dump["camera"]["zoom"].get<float>(), c.zoom);
    // Zoom is expected at one of its ends, so the middle is enough to tell which size belongs to
    // it: 1 means 17 and 0 means 8.
    EXPECT_FLOAT_EQ(dump["camera"]["orthographicSize"].get<float>(), c.zoom > 0.5f ? kZoomedOutSize : kZoomedInSize);
    EXPECT_EQ(dump["camera"]["status"], "Waiting");
    EXPECT_NEAR(dump["camera"]["euler"][0].get<float>(), c.pitch, 1e-3f);
}

// Besides single keys, the cases cover keys that have nothing to do, such as G in play mode or
// Minus when already zoomed out, and pairs that undo each other. PaintThenSpaceTwice shows that
// Space returns to the mode it was pressed in, not simply to play.
INSTANTIATE_TEST_SUITE_P(
    Keys, GameSceneShortcutTest,
    ::testing::Values(ShortcutCase{"P", {KeyCode::P}, "PaintMode", "Day", 0, 1.0f},
                      ShortcutCase{"E", {KeyCode::E}, "EditMode", "Day", 0, 1.0f, kEditPitch},
                      ShortcutCase{"PThenE", {KeyCode::P, KeyCode::E}, "EditMode", "Day", 0, 1.0f, kEditPitch},
                      ShortcutCase{"G", {KeyCode::G}, "PlayMode", "Day", 0, 1.0f},
                      ShortcutCase{"EThenG", {KeyCode::E, KeyCode::G}, "PlayMode", "Day", 0, 1.0f},
                      ShortcutCase{"N", {KeyCode::N}, "PlayMode", "Night", 0, 1.0f},
                      ShortcutCase{"NTwice", {KeyCode::N, KeyCode::N}, "PlayMode", "Day", 0, 1.0f},
                      ShortcutCase{"R", {KeyCode::R}, "PlayMode", "Day", 1, 1.0f},
                      ShortcutCase{"Q", {KeyCode::Q}, "PlayMode", "Day", 3, 1.0f},
                      ShortcutCase{"RThenQ", {KeyCode::R, KeyCode::Q}, "PlayMode", "Day", 0, 1.0f},
                      ShortcutCase{"RFourTimes", {KeyCode::R, KeyCode::R, KeyCode::R, KeyCode::R}, "PlayMode",
                                   "Day", 0, 1.0f},
                      ShortcutCase{"Plus", {KeyCode::Plus}, "PlayMode", "Day", 0, 0.0f},
                      ShortcutCase{"Equals", {KeyCode::Equals}, "PlayMode", "Day", 0, 0.0f},
                      ShortcutCase{"KeypadPlus", {KeyCode::KeypadPlus}, "PlayMode", "Day", 0, 0.0f},
                      ShortcutCase{"MinusWhenOut", {KeyCode::Minus}, "PlayMode", "Day", 0, 1.0f},
                      ShortcutCase{"PlusThenMinus", {KeyCode::Plus, KeyCode::Minus}, "PlayMode", "Day", 0, 1.0f},
                      ShortcutCase{"PlusThenKeypadMinus", {KeyCode::Equals, KeyCode::KeypadMinus}, "PlayMode", "Day",
                                   0, 1.0f},
                      ShortcutCase{"SpaceTogglesEdit", {KeyCode::Space}, "EditMode", "Day", 0, 1.0f, kEditPitch},
                      ShortcutCase{"SpaceTwiceIsBackToPlay", {KeyCode::Space, KeyCode::Space}, "PlayMode", "Day", 0,
                                   1.0f},
                      ShortcutCase{"PaintThenSpaceTwice", {KeyCode::P, KeyCode::Space, KeyCode::Space}, "PaintMode",
                                   "Day", 0, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Four quarter turns bring the camera back to its opening pose.
TEST_F(GameSceneTest, FourTurnsReturnTheCameraToItsOpeningPose) {
    ASSERT_TRUE(SettleCamera());
    // Taken after the opening zoom has ended; a position from the middle of it could not be
    // reached by turning.
    const engine::Vector3 position = BoardCamera().transform().position();
    for (int i = 0; i < 4; ++i) {
        Press(KeyCode::R);
        ASSERT_TRUE(SettleCamera());
    }
    const engine::Vector3 back = BoardCamera().transform().position();
    // Compares places instead of the turn counter, so drift that adds up over four turns would
    // show. The tolerance leaves room for float rounding.
    EXPECT_NEAR(glm::distance(back, position), 0.0f, 1e-3f);
}

// While a drag holds the view past the board's edge, Q and R wait: there is
// no board under the centre to turn about.
TEST_F(GameSceneTest, TurnKeysDoNothingWhileTheViewIsPastTheBoard) {
    ASSERT_TRUE(SettleCamera());
    engine::Transform& camera = BoardCamera().transform();
    // Moves the camera directly instead of dragging. Height and angle stay the same, so the point
    // looked at shifts by the same amount, about 85 units, while the board's diagonal is about 47.
    camera.setPosition(camera.position() + engine::Vector3(60.0f, 0.0f, -60.0f));
    Press(KeyCode::R);
    Press(KeyCode::Q);
    EXPECT_EQ(engine::StateDump::Build()["camera"]["rotation"], 0);
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, "can't find floor"), 0u);
}

TEST_F(GameSceneTest, OnAPortraitScreenTheOpeningViewStillShowsTheWholeBoard) {
    ASSERT_TRUE(SettleCamera());
    engine::Screen::SetResolution(720, 1280);
    // The scene was opened in landscape, so the opening is started again by hand to fit the view
    // to the new shape.
    BoardCamera().DelayStart();
    ASSERT_TRUE(SettleCamera());
    // A fit above 1 shows that the view was widened for the narrow screen; the corner check then
    // shows that it was enough.
    EXPECT_GT(BoardCamera().zoomFit(), 1.0f);
    ExpectCornersOnScreen(720.0f, 1280.0f);
}

TEST_F(GameSceneTest, TheLookAroundShortcutOpensTheViewAndTheArrowsTurnIt) {
    ASSERT_TRUE(SettleCamera());
    // The look-around camera exists only while its view is open, so a null instance here and after
    // the second L stands for closed.
    ASSERT_EQ(CameraFPS::instance(), nullptr);
    Press(KeyCode::L);
    CameraFPS* look = CameraFPS::instance();
    ASSERT_NE(look, nullptr);
    const float yaw = look->transform().eulerAngles().y;
    // Sends the key down without its release, so the arrow counts as held over the following 30
    // frames; Press would not do.
    world.input().Add(engine::InputEvent::KeyDown(KeyCode::RightArrow));
    world.Step(30);
    world.input().Add(engine::InputEvent::KeyUp(KeyCode::RightArrow));
    world.Step(2);
    const float turned = look->transform().eulerAngles().y;
    // A held key turns the view by speed times time, at 60 frames a second. The release is read a
    // frame later, hence 31 frames, with two frames of slack: a speed of 60 degrees a second would
    // give 31 degrees, give or take 2.
    EXPECT_NEAR(turned - yaw, look->speed.x * 31.0f / 60.0f, look->speed.x * 2.0f / 60.0f);
    world.Step(10);
    EXPECT_FLOAT_EQ(look->transform().eulerAngles().y, turned) << "let go, it holds still";
    // Kept before closing, because the instance is null afterwards and the angle could no longer
    // be reached through it.
    engine::Transform& eye = look->transform();
    Press(KeyCode::L);
    EXPECT_EQ(CameraFPS::instance(), nullptr);
    EXPECT_NEAR(eye.eulerAngles().y, yaw, 1e-3f) << "closing restores the view";
    // The main camera must be the board's again, or later lookups through it would find the wrong
    // one.
    EXPECT_EQ(engine::Camera::main(), BoardCamera().GetComponent<engine::Camera>());
}

TEST_F(GameSceneTest, TheFrameRateReadoutShowsOnFAndTheGuardWatchesAtFullQuality) {
    ASSERT_TRUE(SettleCamera());
    const auto shortcuts = engine::SceneObject::FindObjectsOfType<DesktopShortcuts>();
    ASSERT_EQ(shortcuts.size(), 1u);
    engine::SceneObject* readout = shortcuts[0]->fpsReadout.get(); // inactive: not found by name
    ASSERT_NE(readout, nullptr);
    ASSERT_FALSE(readout->activeSelf());
    Press(KeyCode::F);
    ASSERT_TRUE(readout->activeSelf());
    // A second of frames gives the readout time to measure and write its text.
    world.Step(60);
    const auto* label = readout->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    // Looks for the fixed parts of the text, since the numbers depend on the measurement.
    EXPECT_NE(label->text.find(" ms ("), std::string::npos) << label->text;
    EXPECT_NE(label->text.find(" fps)"), std::string::npos) << label->text;
    // Steady 60 frames a second: the grade stays and nothing is logged.
    world.StepSeconds(10.0);
    EXPECT_TRUE(engine::Camera::main()->GetComponent<engine::PostProcess>()->enabled());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), engine::QualitySettings::kHigh);
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error), 0u) << Errors();
}

// The guard's effect is named by its object in the scene file: it must be
// the camera's grade, never the camera (switching that off draws nothing).
TEST_F(GameSceneTest, TheGuardSwitchesOffTheGradeNotTheCamera) {
    const auto guards = engine::SceneObject::FindObjectsOfType<FPSPostProcess>();
    ASSERT_EQ(guards.size(), 1u);
    // The reference is filled from the scene file by name, so a renamed or moved object would show
    // up here as null or as another component.
    const engine::Behaviour* effect = guards[0]->obj.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect, engine::Camera::main()->GetComponent<engine::PostProcess>());
}

// A stroke in paint mode with water chosen by its digit key: the finger goes
// down a quarter square left of the centre of square (8, 16) and moves half a
// square a frame to the same point of (14, 16). The stroke starts on the
// first move, still on square 8; from there the brush (radius 0 at that
// speed) paints each square the finger leaves: 8 to 13, not 14.
TEST_F(GameSceneTest, StrokeInPaintModePaintsTheSquaresTheBrushWalks) {
    ASSERT_TRUE(SettleCamera());
    Press(KeyCode::P);
    // Digit keys count from one and paint ids from zero, so key 8 selects paint 7. The check comes
    // before the stroke, so a wrong key is not mistaken for a fault of the brush.
    Press(KeyCode::Alpha8);
    ASSERT_EQ(PaintGrid::instance()->currentColorSelect, kWater);

    const int row = 16;
    // In squares the finger goes 7.75, 8.25, 8.75, 9.25 and so on. Square 8 reaches from 7.5 to
    // 8.5, so the quarter offset keeps the points off the borders, where rounding would decide
    // which square is hit. Both ends are projected with the camera at rest, so they match the
    // board during the drag.
    world.input().Drag(ScreenOf(CentreOf({8, row}, -0.25f)), ScreenOf(CentreOf({14, row}, -0.25f)), 12);
    // Twelve frames for the moves and a few more for the touch to end.
    world.Step(16);

    std::set<Square> expected;
    for (int x = 8; x <= 13; ++x) expected.insert({x, row});
    const nlohmann::json paints = engine::StateDump::Build()["paints"];
    std::set<Square> water, other;
    for (int x = 0; x < 33; ++x) {
        for (int y = 0; y < 33; ++y) {
            // Sorts each square by its paint: water, something else, or the untouched starting
            // grass, which is not recorded. Comparing whole sets reveals squares painted in excess
            // as well as missed ones.
            const int id = paints[x][y].get<int>();
            if (id == kWater) water.insert({x, y});
            else if (id != 0) other.insert({x, y});
        }
    }
    EXPECT_EQ(water, expected);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error), 0u) << Errors();
}

TEST_F(GameSceneTest, DumpSectionsHaveTheirShapes) {
    ASSERT_TRUE(SettleCamera());
    const nlohmann::json dump = engine::StateDump::Build();
    EXPECT_EQ(dump["mode"], "PlayMode");
    EXPECT_EQ(dump["light"], "Day");
    const nlohmann::json& camera = dump["camera"];
    EXPECT_EQ(camera["status"], "Waiting");
    EXPECT_EQ(camera["rotation"], 0);
    EXPECT_TRUE(camera["zoom"].is_number());
    EXPECT_TRUE(camera["orthographicSize"].is_number());
    for (const char* key : {"position", "euler"}) {
        ASSERT_TRUE(camera[key].is_array()) << key;
        EXPECT_EQ(camera[key].size(), 3u) << key;
    }
    // Indexed by x first and then by y, so the outer array holds columns; the stroke test reads it
    // the same way.
    const nlohmann::json& paints = dump["paints"];
    ASSERT_TRUE(paints.is_array());
    ASSERT_EQ(paints.size(), 33u);
    for (const nlohmann::json& column : paints) {
        ASSERT_EQ(column.size(), 33u);
        for (const nlohmann::json& id : column) EXPECT_EQ(id, 0);
    }
    EXPECT_EQ(dump["objects"], nlohmann::json::array()) << "an empty park";
    EXPECT_EQ(dump["animals"], nlohmann::json::array()) << "no animals";
    const nlohmann::json& characters = dump["characters"];
    ASSERT_EQ(characters.size(), 5u) << "the park's five characters";
    // Nobody is carried or floating at the start. The holder is present as null instead of being
    // left out, so a reader of the dump can rely on the key.
    for (const nlohmann::json& c : characters) {
        EXPECT_TRUE(c["name"].is_string());
        EXPECT_EQ(c["position"].size(), 3u);
        EXPECT_TRUE(c["holder"].is_null());
        EXPECT_EQ(c["floating"], false);
    }
}

// The transition curtain: open at start; "In" closes it and it stays closed
// until "Out"; an "Out" that comes while it is open is used up there and does
// not reopen a later closing.
TEST_F(GameSceneTest, TransitionCurtainClosesOnInAndOpensOnOut) {
    ASSERT_NE(DontDestroy::instance(), nullptr);
    engine::SceneObject& transition = DontDestroy::instance()->sceneObject();
    auto* animator = transition.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    engine::Transform* curtain = transition.transform().Find("Curtain");
    ASSERT_NE(curtain, nullptr);
    // Asks the animator anew on each call; a state fetched once would not follow the steps below.
    auto state = [&] { return animator->GetCurrentAnimatorStateInfo(0); };

    world.Step(2);
    EXPECT_TRUE(state().IsName("Open"));
    // The curtain is drawn by its height: scale 0 is open and out of sight, 1 covers the screen.
    EXPECT_FLOAT_EQ(curtain->localScale().y, 0.0f);

    animator->SetTrigger("Out"); // nothing to open
    // These frames matter: they let the open state use up the trigger before In arrives. Set
    // together, the two would test something else.
    world.Step(2);
    animator->SetTrigger("In");
    // Long enough for the closing to finish and for a leftover Out to open the curtain again,
    // which the next two checks would notice.
    world.StepSeconds(1.5);
    EXPECT_TRUE(state().IsName("Closed"));
    EXPECT_FLOAT_EQ(curtain->localScale().y, 1.0f);

    animator->SetTrigger("Out");
    world.StepSeconds(1.5);
    EXPECT_TRUE(state().IsName("Open"));
    EXPECT_FLOAT_EQ(curtain->localScale().y, 0.0f);
}

} // namespace
} // namespace Marrowick::Wildmere::testing
