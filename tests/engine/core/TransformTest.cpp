/*
 * Checks position, rotation, scale and hierarchy of Transform against small numbers that can be
 * worked out by hand. Each test creates named objects in a fresh TestWorld, changes their
 * transforms and reads the results back in world or local space. Results that pass through
 * rotations are compared with a tolerance, while names, parents and sibling positions are compared
 * exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// The tolerance is absolute and applies to each axis separately. The text in what tells the checks
// of one test apart when one fails; angle checks pass a looser 1e-3.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}
} // namespace

TEST(TransformTest, WorldFromParentChain) {
    TestWorld world;
    Transform& p = SceneObject::Create("p")->transform();
    Transform& c = SceneObject::Create("c", &p)->transform();
    p.setPosition({10, 0, 0});
    p.setEulerAngles({0, 90, 0});
    p.setLocalScale({2, 2, 2});
    c.setLocalPosition({1, 0, 0});
    // Scale is applied first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then
    // (0, 0, -2), then (10, 0, -2).
    ExpectNear(c.position(), {10, 0, -2}, "yaw 90 turns +x to -z, scale 2");
    ExpectNear(p.InverseTransformPoint(c.position()), {1, 0, 0}, "inverse");
    // Directions are rotated only. With the parent's scale of 2 applied, the length would be 2
    // instead of 1.
    ExpectNear(c.TransformDirection({0, 0, 1}), {1, 0, 0}, "forward after yaw 90");
    ExpectNear(c.lossyScale(), {2, 2, 2}, "lossy scale");
    c.setPosition({0, 0, 0});
    // The same steps undone: the offset from the parent is (-10, 0, 0), turning back by 90 gives
    // (0, 0, -10), and halving gives (0, 0, -5).
    ExpectNear(c.localPosition(), {0, 0, -5}, "set world position under parent");
}

TEST(TransformTest, EulerAnglesInDegreesWrapped) {
    TestWorld world;
    Transform& t = SceneObject::Create("t")->transform();
    // Angles read back between 0 and 360, so -90 returns as 270 and 450 as 90.
    struct Case { Vector3 in, out; } cases[] = {
        {{45, 90, 0}, {45, 90, 0}}, {{0, -90, 0}, {0, 270, 0}}, {{0, 450, 0}, {0, 90, 0}}, {{20, 0, 30}, {20, 0, 30}},
    };
    for (auto& c : cases) {
        t.setEulerAngles(c.in);
        ExpectNear(t.eulerAngles(), c.out, "euler", 1e-3f);
    }
}

TEST(TransformTest, RotateAroundPoint) {
    TestWorld world;
    Transform& t = SceneObject::Create("t")->transform();
    t.setPosition({2, 0, 0});
    // The offset from the pivot, (1, 0, 0), turns to (0, 0, -1); adding the pivot back gives (1,
    // 0, -1).
    t.RotateAround({1, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.position(), {1, 0, -1}, "position turns about the point");
    ExpectNear(t.eulerAngles(), {0, 90, 0}, "rotation turns too", 1e-3f);
}

TEST(TransformTest, SetParentKeepsWorldOrLocalAndRefusesCycles) {
    TestWorld world;
    Transform& a = SceneObject::Create("a")->transform();
    Transform& b = SceneObject::Create("b")->transform();
    a.setPosition({5, 0, 0});
    b.setPosition({1, 1, 1});
    // Keeping the world position rewrites the local one to (1, 1, 1) - (5, 0, 0) = (-4, 1, 1). The
    // next call keeps those local numbers, which become the world position once there is no
    // parent.
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 1, 1}, "world stays");
    b.SetParent(nullptr, false);
    ExpectNear(b.position(), {-4, 1, 1}, "local stays");
    b.SetParent(&a);
    // This would make a and b each other's parent, and a walk up the chain would never end. The
    // call leaves a at the root and logs one error.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error), 1u);
}

TEST(TransformTest, FindAndSiblingOrder) {
    TestWorld world;
    Transform& root = SceneObject::Create("root")->transform();
    Transform& a = SceneObject::Create("a", &root)->transform();
    SceneObject::Create("b", &root);
    SceneObject::Create("deep", &a);
    EXPECT_EQ(root.Find("a/deep")->sceneObject().name(), "deep");
    EXPECT_EQ(root.Find("deep"), nullptr); // direct children only
    EXPECT_EQ(SceneObject::Find("root/a/deep"), &root.Find("a/deep")->sceneObject());
    // The order a, b becomes b, a; the sibling that stays behind moves up to index 0.
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0)->sceneObject().name(), "b");
    EXPECT_EQ(a.GetSiblingIndex(), 1);
}

TEST(TransformTest, ChangeStampGrowsForChildrenWhenParentMoves) {
    TestWorld world;
    Transform& p = SceneObject::Create("p")->transform();
    Transform& c = SceneObject::Create("c", &p)->transform();
    // The child itself is never touched below. Its stamp must still grow, or code that compares
    // stamps would miss a world position changed through the parent.
    auto before = c.changeStamp();
    p.Translate({1, 0, 0});
    EXPECT_GT(c.changeStamp(), before);
}
