// The look-around camera and the transform constraints beside it.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraFPS.h"
#include "game/camera/CameraFPSRemote.h"
#include "game/camera/CopyRotationOnTarget.h"
#include "game/camera/LockOrientation.h"
#include "game/camera/LockWorldPosition.h"
#include "tests/game/camera/CameraRig.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using Marrowick::Wildmere::testing::AngleBetween;
using engine::Vector3;

namespace {

// The world member is constructed before SetUp runs, so the objects have one to live in. One frame
// passes before each test body starts.
struct LookAroundTest : ::testing::Test {
    void SetUp() override {
        eye = engine::SceneObject::Create("Character Camera");
        look = eye->AddComponent<CameraFPS>();
        look->rotationMax_X = 30.0f;
        remote = engine::SceneObject::Create("Arrows")->AddComponent<CameraFPSRemote>();
        world.Step();
    }
    Vector3 euler() const { return eye->transform().eulerAngles(); }

    engine::testing::TestWorld world;
    engine::SceneObject* eye = nullptr;
    CameraFPS* look = nullptr;
    CameraFPSRemote* remote = nullptr;
};

TEST_F(LookAroundTest, HoldingAnArrowStopsThePitchJustInsideTheLimit) {
    struct Case {
        const char* name;
        bool down;
        float pitch;
    };
    // The limit of 30 set in SetUp is approached to within 0.1 degrees. Upward pitch is negative
    // and reads back wrapped, so -29.9 appears as 330.1.
    const Case cases[] = {{"down", true, 29.9f}, {"up", false, 330.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Levels the view again, since the previous case left it at its limit.
        eye->transform().setEulerAngles({0, 0, 0});
        if (c.down) remote->Down();
        else remote->Up();
        world.StepSeconds(3.0);
        remote->Stop();
        EXPECT_NEAR(euler().x, c.pitch, 1e-3f);
        world.Step(10);
        EXPECT_NEAR(euler().x, c.pitch, 1e-3f) << "still once released";
    }
}

TEST_F(LookAroundTest, RightTurnsTheHeadingAtTheYawRate) {
    remote->Right();
    world.Step(30);
    // Thirty frames are half a second, so the expected heading is half of speed.x. Comparing
    // through AngleBetween keeps a wrap past 360 from mattering.
    EXPECT_NEAR(AngleBetween(euler().y, look->speed.x * 30.0f / 60.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(euler().z, 0.0f, 1e-4f);
}

TEST_F(LookAroundTest, SwitchingTheCameraOffRestoresItsViewAndClearsTheInstance) {
    // The pose is set while the component is off, so switching it on again starts from pitch 10
    // and yaw 20, the view expected back at the end.
    look->setEnabled(false);
    eye->transform().setEulerAngles({10, 20, 0});
    look->setEnabled(true);
    ASSERT_EQ(CameraFPS::instance(), look);
    remote->Left();
    world.Step(40);
    // Makes sure the view really moved, or the restore check below would pass without any
    // restoring.
    ASSERT_GT(AngleBetween(euler().y, 20.0f), 5.0f);
    auto* other = engine::SceneObject::Create("Other")->AddComponent<CameraFPS>();
    EXPECT_EQ(CameraFPS::instance(), other);
    // The instance is the other camera by now, and disabling this one still clears it.
    look->setEnabled(false);
    EXPECT_EQ(CameraFPS::instance(), nullptr) << "the last one disabled clears it";
    EXPECT_NEAR(AngleBetween(euler().y, 20.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(euler().x, 10.0f), 0.0f, 1e-3f);
}

// Each component locks only Y. Rotation {15, 90, 5} must come back as {15, 40, 5}, with the yaw
// from before the first frame, and position {3, 7, -2} as {3, 0.5, -2}, with the height from
// worldPosition.
TEST(TransformLocks, LockedAxesKeepTheirValuesAndFreeOnesFollow) {
    engine::testing::TestWorld world;
    engine::SceneObject* sign = engine::SceneObject::Create("Sign");
    sign->transform().setEulerAngles({0, 40, 0});
    auto* lock = sign->AddComponent<LockOrientation>();
    lock->lockY = true;
    auto* pin = sign->AddComponent<LockWorldPosition>();
    pin->worldPosition = {0, 0.5f, 0};
    pin->lockY = true;
    world.Step();
    sign->transform().setEulerAngles({15, 90, 5});
    sign->transform().setPosition({3, 7, -2});
    world.Step();
    const Vector3 e = sign->transform().eulerAngles();
    EXPECT_NEAR(e.x, 15, 1e-3f);
    EXPECT_NEAR(e.y, 40, 1e-3f);
    EXPECT_NEAR(e.z, 5, 1e-3f);
    const Vector3 p = sign->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    EXPECT_NEAR(p.z, -2, 1e-5f);
}

TEST(TransformLocks, ADisabledCopierHandsItsRotationToTheTarget) {
    engine::testing::TestWorld world;
    engine::SceneObject* camera = engine::SceneObject::Create("Camera");
    engine::SceneObject* character = engine::SceneObject::Create("Character");
    auto* copy = camera->AddComponent<CopyRotationOnTarget>();
    copy->targetOntoCopy = character;
    camera->transform().setEulerAngles({0, 123, 0});
    world.Step();
    // While the copier is enabled the target isn't turned, even after a frame.
    EXPECT_NEAR(character->transform().eulerAngles().y, 0, 1e-4f);
    // The rotation is handed over inside this call; no frame is stepped before the check.
    copy->setEnabled(false);
    EXPECT_NEAR(character->transform().eulerAngles().y, 123, 1e-3f);
}

} // namespace
