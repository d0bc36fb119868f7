// Camera gestures and drags driven by scripted touches: pinch zoom, twist
// quarter turns, the one-finger pan with its soft limit and glide back, the
// hand-off rules per mode, the edge pan of a dragged object and the opening
// zoom fitted to the screen's shape.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/board/GameMode.h"
#include "game/board/TouchEventManager.h"
#include "game/camera/CameraManager.h"
#include "game/camera/DragCamera.h"
#include "game/camera/DragCameraFromEdit.h"
#include "game/camera/UIManager.h"
#include "tests/game/camera/CameraRig.h"
#include "tests/game/touch/BlockingPanel.h"

using namespace Marrowick::Wildmere;
using Marrowick::Wildmere::testing::CameraRig;
using engine::InputEvent;
using engine::ScreenPoint;
using engine::Vector3;
using S = GameMode::States;
using Status = CameraManager::EStatus;

namespace {

constexpr std::int64_t kFingerA = 0;
constexpr std::int64_t kFingerB = 1;
// The middle of a 320 x 240 screen. The pixel distances in the tests below are chosen for that
// size.
const ScreenPoint kCentre{160, 120};

// Halves the vector between two fingers, so that adding it to and taking it from the centre puts
// them opposite each other. A span of 100 gives x = 210 and x = 110.
ScreenPoint Half(ScreenPoint p) { return {p.x * 0.5f, p.y * 0.5f}; }

// The rig's camera turned to the game's opening yaw of 45 degrees, with the
// dispatcher, the gestures and the camera drag as the game scene has them.
struct CameraGesturesTest : ::testing::Test {
    void SetUp() override {
        // The input state is static and outlives a test, so it is cleared before and after each
        // one. A finger left down by one test would otherwise still be down in the next.
        engine::Input::Reset();
        engine::Transform& t = rig.cameraTransform();
        // The turn must be set before the position, because forward() on the next line is read
        // from it. Backing off along the view from the origin keeps the middle of the board in the
        // centre of the screen.
        t.setEulerAngles({CameraRig::kPlayPitch, 45.0f, 0.0f});
        t.setPosition(-t.forward() * CameraRig::kDistance);
        rig.board->setName("Grid");
        touches = engine::SceneObject::Create("Touch")->AddComponent<TouchEventManager>();
        drag = rig.cameraObject->AddComponent<DragCamera>();
        gestures = rig.cameraObject->AddComponent<UIManager>();
        gestures->dragCamera = drag;
        // A fatal failure in SetUp() makes GoogleTest skip the test's body, so the tests can count
        // on an opened camera.
        ASSERT_TRUE(rig.Open());
    }
    void TearDown() override { engine::Input::Reset(); }

    // Queues one frame's touches and runs exactly that frame. With no events, fingers that are
    // down stay down and still, which is how the tests hold a touch.
    void Frame(std::vector<InputEvent> events = {}) {
        rig.world.input().PushFrame(events);
        rig.world.Step();
    }
    // Two fingers down `span` pixels apart on a horizontal line, then moved to
    // the vector `to` between them (B to A), then held for a few frames.
    void TwoFingers(ScreenPoint from, ScreenPoint to) {
        // Both fingers move symmetrically about the centre, so their midpoint stays put and the
        // gesture is a pure change of span or angle.
        Frame({InputEvent::TouchDown(kFingerA, kCentre + Half(from)),
               InputEvent::TouchDown(kFingerB, kCentre - Half(from))});
        Frame({InputEvent::TouchMove(kFingerA, kCentre + Half(to)),
               InputEvent::TouchMove(kFingerB, kCentre - Half(to))});
        for (int i = 0; i < 3; ++i) Frame();
    }
    void LiftBoth() {
        // Where the fingers really are does not matter here: both are lifted at the centre.
        // Settling afterwards lets a movement that is still running end before the next case reads
        // the camera.
        Frame({InputEvent::TouchUp(kFingerA, kCentre), InputEvent::TouchUp(kFingerB, kCentre)});
        rig.Settle();
    }
    Vector3 cameraPosition() const { return rig.cameraTransform().position(); }

    CameraRig rig;
    TouchEventManager* touches = nullptr;
    DragCamera* drag = nullptr;
    UIManager* gestures = nullptr;
};

// Zoom level 1 is the widest view and smaller levels are closer. With a step of 0.25, a spread
// from level 1 ends at 0.75 and a pinch from 0.5 also ends at 0.75, from the other side.
TEST_F(CameraGesturesTest, ASpreadOrPinchPastItsThresholdAsksForOneZoomStep) {
    struct Case {
        const char* name;
        float startZoom;
        float spanFrom;
        float spanTo;
        float zoomAfter;
    };
    const Case cases[] = {
        {"spread to 150 % zooms in one step", 1.0f, 100.0f, 150.0f, 0.75f},
        {"pinch to 60 % zooms out one step", 0.5f, 200.0f, 120.0f, 0.75f},
        {"spread to 110 % is below the threshold", 1.0f, 100.0f, 110.0f, 1.0f},
        {"pinch to 90 % is above the zoom-out threshold", 0.5f, 200.0f, 180.0f, 0.5f},
    };
    rig.manager->zoomSpeed = 0.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Steps in to the case's starting level: for 0.5 it runs twice, 1 to 0.75 to 0.5. The
        // small tolerance keeps a rounding error from causing an extra step, and settling in each
        // pass lets one step finish before the next is asked for.
        while (rig.manager->currentZoomLevel() > c.startZoom + 1e-4f) {
            rig.manager->ZoomIn();
            rig.Settle();
        }
        TwoFingers({c.spanFrom, 0}, {c.spanTo, 0});
        rig.Settle();
        // Held still, the reset baseline asks for nothing more.
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_NEAR(rig.manager->currentZoomLevel(), c.zoomAfter, 1e-4f);
        LiftBoth();
        // The cases share one rig, so the camera goes back to the widest level. The loop above can
        // only zoom in and could not reach a starting level above the current one.
        while (rig.manager->currentZoomLevel() < 1.0f - 1e-4f) {
            rig.manager->ZoomOut();
            rig.Settle();
        }
    }
}

// The rotation counts quarter turns from 0 to 3, so one quarter the other way reads 3 and not -1.
TEST_F(CameraGesturesTest, ATwistPastTheAngleTurnsAQuarterSoTheBoardFollowsTheFingers) {
    struct Case {
        const char* name;
        float degrees; // anticlockwise on the screen
        int rotation;
    };
    const Case cases[] = {
        {"anticlockwise twist turns the camera clockwise", 60.0f, 1},
        {"clockwise twist turns it the other way", -60.0f, 3},
        {"a twist below the angle does nothing", 20.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float r = c.degrees * 3.14159265f / 180.0f;
        // The end vector keeps the length of 200, so only the angle changes and no zoom is mixed
        // in. For 60 degrees it goes from (200, 0) to about (100, 173).
        TwoFingers({200, 0}, {200 * std::cos(r), 200 * std::sin(r)});
        rig.Settle();
        EXPECT_EQ(rig.manager->rotation(), c.rotation);
        LiftBoth();
        // Undoes the case's turn. Quarter turns in a single direction come round to 0 from 1 as
        // well as from 3.
        while (rig.manager->rotation() != 0) {
            rig.manager->TurnUnClockSide();
            rig.Settle();
        }
    }
}

TEST_F(CameraGesturesTest, OneFingerOnEmptyGroundPansAtTheGainOfTheZoomPosition) {
    struct Case {
        const char* name;
        bool zoomedIn;
        float worldUnits; // for a tenth of the screen's width
    };
    // The order matters: nothing zooms out again after a case, so the zoomed-out one has to come
    // first.
    const Case cases[] = {{"zoomed out: 0.1 x (30 + 20)", false, 5.0f}, {"zoomed in: 0.1 x 30", true, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.zoomedIn) {
            rig.manager->ZoomIn();
            rig.Settle();
        }
        // Taken before the finger goes down, so a jump of the camera on the touch itself would
        // also spoil the expected distance.
        const Vector3 before = cameraPosition();
        Frame({InputEvent::TouchDown(kFingerA, kCentre)});
        EXPECT_TRUE(drag->isFollowing());
        // 32 pixels are a tenth of the 320-pixel width. At a gain of 30 + 20 that moves the camera
        // 5 units, at 30 it moves 3.
        Frame({InputEvent::TouchMove(kFingerA, kCentre + ScreenPoint{32, 0})});
        const Vector3 moved = cameraPosition() - before;
        EXPECT_NEAR(glm::length(moved), c.worldUnits, 1e-3f);
        // The board follows the finger: the camera goes the other way, along the view's left.
        EXPECT_LT(glm::dot(moved, rig.cameraTransform().right()), 0.0f);
        // The camera is pitched, but a pan must slide it level: a change of height would show that
        // the drag followed the view's own up axis.
        EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
        Frame({InputEvent::TouchUp(kFingerA, kCentre + ScreenPoint{32, 0})});
        EXPECT_FALSE(drag->isFollowing());
        rig.Settle();
    }
}

TEST_F(CameraGesturesTest, APanPastTheBoardSlowsStopsAndGlidesBackWhenLifted) {
    // With no samples CurveAt() returns 0.5, as the curve test below checks, so the slowed step
    // can be worked out exactly.
    drag->curveDiffultie.clear(); // half speed beyond the board
    ScreenPoint finger = kCentre;
    Frame({InputEvent::TouchDown(kFingerA, finger)});
    std::vector<float> steps;
    for (int i = 0; i < 30; ++i) {
        const Vector3 before = cameraPosition();
        finger = finger + ScreenPoint{0, 19}; // a tenth of the height, after the 1.25 scale
        Frame({InputEvent::TouchMove(kFingerA, finger)});
        steps.push_back(glm::length(cameraPosition() - before));
    }
    ASSERT_FALSE(rig.manager->IsFloorNextToCenter());
    // Copied before the finger is lifted, because this is the point the glide must bring the
    // camera back to.
    const Vector3 lastValid = drag->lastValidPosition();
    // A tenth of the 240-pixel height is 24 pixels, so 19 pixels are 19/24 of the 5 units a tenth
    // is worth. With the vertical scale of 1.25 the first step is about 4.95 units.
    EXPECT_NEAR(steps.front(), 0.1f * 50.0f * 19.0f / 24.0f * 1.25f / 1.0f, 1e-3f);
    bool slowed = false;
    // Half speed gives steps of about 2.47, under the limit of 0.6 x 4.95 = 2.97. Steps of zero
    // are left out, since the stop at the far limit would otherwise count as slowing down.
    for (float s : steps) slowed = slowed || (s > 0.0f && s < steps.front() * 0.6f);
    EXPECT_TRUE(slowed) << "half speed beyond the board";
    EXPECT_EQ(steps.back(), 0.0f) << "stopped at distMaxFromGrid";
    // The extra step is a margin for the move that crosses the limit, as a pan goes in whole
    // steps.
    EXPECT_LT(glm::length(cameraPosition() - lastValid), drag->distMaxFromGrid + steps.front());

    Frame({InputEvent::TouchUp(kFingerA, finger)});
    // Read in the frame of the lift, while the glide is still running; after Settle() it would be
    // over.
    EXPECT_EQ(rig.manager->st(), Status::MoveToEdge);
    rig.Settle();
    EXPECT_NEAR(glm::length(cameraPosition() - lastValid), 0.0f, 1e-4f);
    EXPECT_TRUE(rig.manager->IsFloorNextToCenter());
}

TEST_F(CameraGesturesTest, ASecondFingerCancelsTheDragAndTheOneLeftStartsANewOne) {
    Frame({InputEvent::TouchDown(kFingerA, kCentre)});
    ASSERT_TRUE(drag->isFollowing());
    Frame({InputEvent::TouchDown(kFingerB, kCentre + ScreenPoint{80, 0})});
    EXPECT_FALSE(drag->isFollowing());
    Frame({InputEvent::TouchUp(kFingerB, kCentre + ScreenPoint{80, 0})});
    // Gives the remaining finger a frame of its own to start the new drag, without any touch event
    // of its own.
    Frame();
    EXPECT_TRUE(drag->isFollowing());
    // One drag, not a new one each frame: the finger pans as usual.
    const Vector3 before = cameraPosition();
    Frame({InputEvent::TouchMove(kFingerA, kCentre + ScreenPoint{16, 0})});
    Frame({InputEvent::TouchMove(kFingerA, kCentre + ScreenPoint{32, 0})});
    // The two moves add up to 32 pixels, a tenth of the width, at the zoomed-out gain: 5 units
    // again.
    EXPECT_NEAR(glm::length(cameraPosition() - before), 5.0f, 1e-3f);
}

// The drag borrows the game mode: it switches to DragModeGUI while it follows the finger and must
// hand PaintMode back however it ends, by a lift or by a second finger. Otherwise the player could
// not go on painting.
TEST_F(CameraGesturesTest, InPaintModeOnlyAFingerBesideTheBoardDragsAndTheModeComesBack) {
    struct Case {
        const char* name;
        ScreenPoint at;
        bool cancelledBySecondFinger;
        bool drags;
    };
    const Case cases[] = {
        {"on the board the finger paints", kCentre, false, false},
        {"beside the board it drags, lifted", {3, 3}, false, true},
        {"beside the board it drags, cancelled", {3, 3}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMode::instance().ChangeState(S::PaintMode);
        Frame({InputEvent::TouchDown(kFingerA, c.at)});
        EXPECT_EQ(drag->isFollowing(), c.drags);
        EXPECT_EQ(GameMode::instance().currentState(), c.drags ? S::DragModeGUI : S::PaintMode);
        if (c.cancelledBySecondFinger) {
            Frame({InputEvent::TouchDown(kFingerB, kCentre)});
            // The mode must be back in the very frame the second finger lands, not only once the
            // fingers are lifted.
            EXPECT_EQ(GameMode::instance().currentState(), S::PaintMode);
            LiftBoth();
        } else {
            Frame({InputEvent::TouchUp(kFingerA, c.at)});
        }
        EXPECT_EQ(GameMode::instance().currentState(), S::PaintMode);
        EXPECT_FALSE(drag->isFollowing());
        Frame();
        rig.Settle();
    }
}

TEST_F(CameraGesturesTest, APressWithTheScreenCentreOffTheBoardGlidesTheNearestBoardPointBack) {
    drag->setEnabled(true);
    // The shift is level, so the ground point in the centre of the view moves with it from (0, 0)
    // to (-30, -30), well outside a board that ends at 16.5 from its middle.
    rig.cameraTransform().setPosition(cameraPosition() + Vector3(-30, 0, -30));
    ASSERT_FALSE(rig.manager->IsFloorNextToCenter());
    // Without a board object (and its water layer) there is nothing to glide to.
    EXPECT_FALSE(drag->OnTouch());
    EXPECT_EQ(rig.manager->st(), Status::Waiting);
}

// The samples are spread evenly over t from 0 to 1. For three samples, t = 0.75 falls at 0.75 x 2
// = 1.5, half-way between the second and the third: 0.6 + 0.5 x 0.4 = 0.8.
TEST(DragCameraCurve, TheResistanceCurveIsReadBetweenItsSamples) {
    struct Case {
        const char* name;
        std::vector<float> samples;
        float t;
        float value;
    };
    const Case cases[] = {
        {"no curve: half", {}, 0.3f, 0.5f},
        {"one sample: constant", {0.2f}, 0.9f, 0.2f},
        {"between two samples", {0.0f, 1.0f}, 0.25f, 0.25f},
        {"between the middle samples", {0.2f, 0.6f, 1.0f}, 0.75f, 0.8f},
        {"clamped above", {0.2f, 0.6f, 1.0f}, 3.0f, 1.0f},
        {"clamped below", {0.2f, 0.6f, 1.0f}, -1.0f, 0.2f},
    };
    engine::testing::TestWorld world;
    auto* drag = engine::SceneObject::Create("Drag")->AddComponent<DragCamera>();
    for (const Case& c : cases) {
        drag->curveDiffultie = c.samples;
        EXPECT_NEAR(drag->CurveAt(c.t), c.value, 1e-5f) << c.name;
    }
}

// The result is the distance outside the inner band divided by the width of the margin on that
// side, negative on the low side. For 20 it is (20 - 40) / 40 = -0.5, for 300 it is (300 - 280) /
// (320 - 280) = 0.5.
TEST(DragCameraFromEditSpeed, SpeedGrowsFromTheInnerRectangleToTheScreenEdge) {
    struct Case {
        const char* name;
        float a;
        float expected;
    };
    // Inner band 40..280 of a 320-pixel screen.
    const Case cases[] = {
        {"inside", 160.0f, 0.0f},      {"at the low edge", 40.0f, 0.0f}, {"half-way out, low", 20.0f, -0.5f},
        {"screen edge, low", 0.0f, -1.0f}, {"half-way out, high", 300.0f, 0.5f}, {"screen edge, high", 320.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DragCameraFromEdit::EdgeSpeed(c.a, 40.0f, 280.0f, 320.0f), c.expected) << c.name;
    }
}

TEST_F(CameraGesturesTest, AnObjectDraggedNearAnEdgePansTheCameraButNotOffTheBoard) {
    auto* edge = rig.cameraObject->AddComponent<DragCameraFromEdit>();
    edge->speed = 0.5f;
    // Lets the component added above start before the mode changes.
    Frame();
    GameMode::instance().ChangeState(S::DragMode);
    touches->touchingADragable = true; // as the placement drag sets it
    ASSERT_TRUE(edge->isActiveAndEnabled());
    const ScreenPoint nearRight{316, 120};
    Frame({InputEvent::TouchDown(kFingerA, nearRight)});
    const Vector3 before = cameraPosition();
    // The finger moves to where it already is. The pan comes from its place near the edge and not
    // from its motion, so the camera goes on moving every frame while it is held there.
    Frame({InputEvent::TouchMove(kFingerA, nearRight)});
    const Vector3 moved = cameraPosition() - before;
    // The rectangle is kept as x, y, width and height, so its right edge is x + z. The finger at
    // 316 lies beyond that edge, which makes the speed positive and the pan go to the right.
    const float c = DragCameraFromEdit::EdgeSpeed(316.0f, edge->screenRect().x,
                                                  edge->screenRect().x + edge->screenRect().z, 320.0f);
    EXPECT_NEAR(glm::dot(moved, rig.cameraTransform().right()), c * edge->speed, 1e-4f);
    EXPECT_FALSE(drag->isFollowing()) << "the dragged object keeps the finger";
    // Held long enough for the pan to run into the end of the board, where the camera has to stay.
    for (int i = 0; i < 400; ++i) Frame({InputEvent::TouchMove(kFingerA, nearRight)});
    EXPECT_TRUE(rig.manager->IsFloorNextToCenter()) << "the last step off the board is taken back";
    const Vector3 held = cameraPosition();
    Frame({InputEvent::TouchMove(kFingerA, kCentre)});
    EXPECT_EQ(cameraPosition(), held) << "inside the rectangle nothing moves";
}

TEST_F(CameraGesturesTest, AFingerStillOnTheMenuCarriesTheObjectWithoutPanning) {
    auto* edge = rig.cameraObject->AddComponent<DragCameraFromEdit>();
    edge->speed = 0.5f;
    // The panel must be there before the finger goes down, because what counts is that the touch
    // began on it. The same point near the edge pans the camera in the test before this one.
    Marrowick::Wildmere::testing::AddBlockingPanel(4000.0f); // a menu under the whole screen
    Frame();
    GameMode::instance().ChangeState(S::DragMode);
    touches->touchingADragable = true;
    const ScreenPoint nearRight{316, 120};
    Frame({InputEvent::TouchDown(kFingerA, nearRight)});
    const Vector3 before = cameraPosition();
    for (int i = 0; i < 5; ++i) Frame({InputEvent::TouchMove(kFingerA, nearRight)});
    EXPECT_EQ(cameraPosition(), before);
}

} // namespace

// The opening view fitted to the screen's shape keeps the whole board in view.
TEST(CameraOpeningFit, TheOpeningViewShowsTheWholeBoardOnAnyScreenShape) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool fitted;
    };
    const Case cases[] = {
        {"landscape keeps the scene's size", 320, 240, false},
        {"portrait is zoomed out to fit", 240, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, since the fit belongs to the opening of the view.
        CameraRig rig;
        // Must come before Open(), which is where the opening zoom is fitted to the screen's
        // shape.
        engine::Screen::SetResolution(c.width, c.height);
        ASSERT_TRUE(rig.Open());
        // A fit of 1 leaves the scene's sizes alone. Above 1 it enlarges the orthographic size,
        // which shows more of the world, as the narrow portrait screen needs.
        EXPECT_EQ(rig.manager->zoomFit() > 1.0f, c.fitted);
        EXPECT_NEAR(rig.camera->orthographicSize, rig.manager->cameraZoomLevel[0] * rig.manager->zoomFit(), 1e-4f);
        // The corners of the board: 33 squares of one unit centred on the origin reach 16.5 each
        // way. If all four corners are on the screen, so is everything between them.
        for (float x : {-16.5f, 16.5f}) {
            for (float z : {-16.5f, 16.5f}) {
                const Vector3 p = rig.camera->WorldToScreenPoint({x, 0, z});
                EXPECT_TRUE(p.x >= 0 && p.x <= c.width && p.y >= 0 && p.y <= c.height) << x << ", " << z;
            }
        }
        // The zoom steps keep their ratio to the fitted size.
        rig.manager->ZoomIn();
        rig.Settle();
        // One step in goes from entry 0 of the zoom levels to entry 1, scaled by the same fit as
        // the opening size.
        EXPECT_NEAR(rig.camera->orthographicSize, rig.manager->cameraZoomLevel[1] * rig.manager->zoomFit(), 1e-4f);
    }
}
