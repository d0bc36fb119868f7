/*
 * Tests the camera's conversions between world points, screen points and rays, and how cameras are
 * found, ordered and sized. The projection tests run once for each entry of kCameras and check the
 * conversions against one another instead of against stored results: a point sent through and back
 * must return. Since a matching error in both directions would pass that way, a later test pins
 * the axes and scale with fixed numbers. Each test creates a RenderTestWorld before it makes a
 * camera, and the screen there is 320 by 240 pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "tests/engine/render/RenderTestWorld.h"

using namespace engine;
using engine::testing::RenderTestWorld;

namespace {
struct CameraCase {
    // In kCameras it becomes the suffix of the test name, so there it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

const CameraCase kCameras[] = {
    {"PerspectiveForward", false, {0, 0, -10}, {0, 0, 0}},
    {"PerspectiveBoardView", false, {3, 12, -14}, {40, 15, 0}},
    {"OrthographicPlayPitch", true, {0, 10, -20}, {20, 0, 0}},
    {"OrthographicEditPitchTurned", true, {-5, 15, 5}, {45, 270, 0}},
};

Camera* MakeCamera(const CameraCase& c) {
    SceneObject* o = SceneObject::Create("Camera");
    o->transform().setPosition(c.position);
    o->transform().setEulerAngles(c.euler);
    Camera* camera = o->AddComponent<Camera>();
    camera->orthographic = c.orthographic;
    camera->orthographicSize = 9.0f;
    camera->fieldOfView = 50.0f;
    return camera;
}

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}
// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// struct's raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class CameraProjectionTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraProjectionTest, ScreenAndWorldPointsRoundTrip) {
    RenderTestWorld w;
    Camera* camera = MakeCamera(GetParam());
    // x and y are pixels and z is the distance in front of the camera, so these cover the centre,
    // two opposite corners and one more point, at different depths.
    const Vector3 screenPoints[] = {{160, 120, 5}, {0, 0, 12}, {319, 239, 1}, {40, 200, 30}};
    for (const Vector3& s : screenPoints) {
        Vector3 world = camera->ScreenToWorldPoint(s);
        ExpectNear(camera->WorldToScreenPoint(world), s, 1e-2f, "screen -> world -> screen");
    }
    const Vector3 worldPoints[] = {{0, 0, 0}, {2, 1, 3}, {-4, 0, 6}};
    for (const Vector3& p : worldPoints) {
        Vector3 s = camera->WorldToScreenPoint(p);
        // A point at or before the near plane is left out of the round trip.
        if (s.z <= camera->nearClipPlane) continue;
        ExpectNear(camera->ScreenToWorldPoint(s), p, 1e-3f, "world -> screen -> world");
    }
}

TEST_P(CameraProjectionTest, ScreenRaysPassThroughTheWorldPointsShownThere) {
    RenderTestWorld w;
    Camera* camera = MakeCamera(GetParam());
    const Vector3 targets[] = {{0, 0, 0}, {3, 0, 2}, {-2, 1, -1}};
    for (const Vector3& p : targets) {
        Vector3 s = camera->WorldToScreenPoint(p);
        Ray ray = camera->ScreenPointToRay(s);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The distance along the ray to the point nearest p. The direction has length 1, so no
        // division is needed, and GetPoint gives p only if the ray passes through it.
        float along = glm::dot(p - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), p, 1e-3f, "the ray meets the point");
    }
    Ray centre = camera->ScreenPointToRay({160, 120, 0});
    ExpectNear(centre.direction, camera->transform().forward(), 1e-4f, "the centre ray looks forward");
    if (GetParam().orthographic) {
        Ray corner = camera->ScreenPointToRay({0, 0, 0});
        ExpectNear(corner.direction, camera->transform().forward(), 1e-4f, "orthographic rays are parallel");
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraProjectionTest, ::testing::ValuesIn(kCameras),
                         [](const auto& info) { return info.param.name; });

TEST(CameraTest, ScreenOriginIsBottomLeftAndRightIsPlusX) {
    RenderTestWorld w;
    Camera* camera = MakeCamera({"front", true, {0, 0, -10}, {0, 0, 0}});
    Vector3 s = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(s.x, 160.0f);
    EXPECT_GT(s.y, 120.0f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    // Orthographic size is half the view height.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 9, 0}).y, 240.0f, 1e-3f);
    // Half the width is 9 * 320 / 240 = 12 units, so the left edge lies at x = -12.
    EXPECT_NEAR(camera->ScreenToWorldPoint({0, 0, 10}).x, -9.0f * 320.0f / 240.0f, 1e-3f);
}

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    RenderTestWorld w;
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled and made first, but without the tag, so main must pass over it.
    Camera* other = MakeCamera(kCameras[0]);
    Camera* first = MakeCamera(kCameras[1]);
    Camera* second = MakeCamera(kCameras[2]);
    first->sceneObject().tag = "MainCamera";
    second->sceneObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

TEST(CameraTest, CamerasAreListedByDepth) {
    RenderTestWorld w;
    Camera* a = MakeCamera(kCameras[0]);
    Camera* b = MakeCamera(kCameras[1]);
    a->depth = 5;
    b->depth = -1;
    // Ascending depth, not creation order: b at -1 comes before a at 5.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
}

TEST(CameraTest, PixelSizeFollowsTheTargetAndRect) {
    RenderTestWorld w;
    Camera* camera = MakeCamera(kCameras[0]);
    EXPECT_EQ(camera->pixelWidth(), 320);
    EXPECT_EQ(camera->pixelHeight(), 240);
    camera->targetTexture = RenderTarget::Create(128, 64);
    EXPECT_EQ(camera->pixelWidth(), 128);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->rect = {0.5f, 0, 0.5f, 1};
    // The rect is in fractions of the target: x = 0.5 * 128 = 64, width 64, height 1 * 64 = 64.
    EXPECT_EQ(camera->pixelRect(), (Rect{64, 0, 64, 64}));
    // Screen points are pixels of the whole target: the left edge of the rect is x = 64.
    Vector3 s = camera->WorldToScreenPoint(camera->ScreenToWorldPoint({64, 32, 5}));
    EXPECT_NEAR(s.x, 64.0f, 1e-3f);
}
