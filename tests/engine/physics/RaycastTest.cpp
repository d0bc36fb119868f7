/*
 * Checks ray casts against box colliders: whether a box is hit, at what distance and normal, and
 * in what order several come back. Single casts are table driven: each case rearranges a standard
 * scene, casts one ray and states the expected result, with defaults describing the plain front
 * hit. A second fixture lines three boxes up along the ray to test sorting, filtering and
 * fixed-size result buffers. The world is not stepped between a change and the cast that follows
 * it, so queries must see new poses, flags and destroyed objects at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

constexpr float kTolerance = 1e-4f;

// Position is set in world space, and the default size gives each box a half size of 1.
BoxCollider* MakeBox(const std::string& name, const Vector3& position, const Vector3& size = {2, 2, 2},
                     Transform* parent = nullptr) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->transform().setPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->setSize(size);
    return box;
}

// The scene of every case: a 2 x 2 x 2 box "target" centred at (0, 0, 10);
// the default ray starts at the origin and looks along +z.
struct RayScene {
    BoxCollider* target = nullptr;
    SceneObject& object() const { return target->sceneObject(); }
};

// One row of the table. Cases name only the fields that differ from the plain hit, using
// designated initializers, which must follow the order of declaration here; moving a field breaks
// the cases that set it.
struct RayCase {
    std::string name;
    std::function<void(RayScene&)> arrange;
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    float maxDistance = Physics::kInfinity;
    int layerMask = LayerMask::kDefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    bool hits = true;
    // The target fills z 9 to 11, so a ray from the origin meets its front face at 9.
    float distance = 9.0f;
    Vector3 normal{0, 0, -1};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RayCase.
// Failures then show the case name instead of raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

// Stands in where the scene needs no change, because calling an empty std::function throws.
const auto kNothing = [](RayScene&) {};

// Runs while the tests are being registered, before any fixture has made its world. Scene objects
// may therefore be created only inside the arrange functions, which run later, within the test.
std::vector<RayCase> RayCases() {
    std::vector<RayCase> cases;
    auto add = [&](RayCase c) { cases.push_back(std::move(c)); };
    add({.name = "HitsFrontFace", .arrange = kNothing});
    add({.name = "MissesPointingAway", .arrange = kNothing, .ray = {{0, 0, 0}, {0, 0, -1}}, .hits = false});
    add({.name = "MissesBesideBox", .arrange = kNothing, .ray = {{1.5f, 0, 0}, {0, 0, 1}}, .hits = false});
    // The ray runs exactly along the edge x = 1, y = 1, and touching counts as a hit on the front
    // face.
    add({.name = "GrazesEdge", .arrange = kNothing, .ray = {{1.0f, 1.0f, 0}, {0, 0, 1}}});
    // Starts at x = 10 and meets the face at x = 1, so the default distance of 9 holds.
    add({.name = "HitsSideFace", .arrange = kNothing, .ray = {{10, 0, 10}, {-1, 0, 0}}, .normal = {1, 0, 0}});
    add({.name = "HitsFromBelow", .arrange = kNothing, .ray = {{0, -5, 10}, {0, 1, 0}}, .distance = 4.0f,
         .normal = {0, -1, 0}});
    // Distance is measured in world units, not in multiples of the direction: still 9, not 9 / 5.
    add({.name = "UnnormalisedDirection", .arrange = kNothing, .ray = {{0, 0, 0}, {0, 0, 5}}});
    add({.name = "ZeroDirectionHitsNothing", .arrange = kNothing, .ray = {{0, 0, 0}, {0, 0, 0}}, .hits = false});
    add({.name = "LongRayFromFarAway", .arrange = kNothing, .ray = {{0, 0, -1000}, {0, 0, 1}}, .distance = 1009.0f});
    // A ray that starts inside a box passes out through its far side without reporting it.
    add({.name = "OriginInsideBoxDoesNotHitIt", .arrange = kNothing, .ray = {{0, 0, 10}, {0, 0, 1}}, .hits = false});
    // The face is at 9, so limits of 8.5 here and 9.5 in the next case lie on either side of it.
    add({.name = "BeyondMaxDistance", .arrange = kNothing, .maxDistance = 8.5f, .hits = false});
    add({.name = "WithinMaxDistance", .arrange = kNothing, .maxDistance = 9.5f});
    add({.name = "NegativeMaxDistance", .arrange = kNothing, .maxDistance = -1.0f, .hits = false});

    // The layer is captured by value, since the returned function runs long after this call has
    // ended.
    auto onLayer = [](int layer) { return [layer](RayScene& s) { s.object().layer = layer; }; };
    // A mask has one bit per layer: bit 0 leaves out layer 8, and 1 << 8 takes it in.
    add({.name = "MaskLeavesOutLayer", .arrange = onLayer(8), .layerMask = 1 << 0, .hits = false});
    add({.name = "MaskTakesInLayer", .arrange = onLayer(8), .layerMask = 1 << 8});
    add({.name = "IgnoreRaycastSkippedByDefault", .arrange = onLayer(LayerMask::kIgnoreRaycast), .hits = false});
    add({.name = "IgnoreRaycastHitWithAllLayers", .arrange = onLayer(LayerMask::kIgnoreRaycast),
         .layerMask = LayerMask::kAllLayers});
    add({.name = "EmptyMaskHitsNothing", .arrange = kNothing, .layerMask = 0, .hits = false});

    auto trigger = [](RayScene& s) { s.target->setIsTrigger(true); };
    auto triggerNoGlobal = [](RayScene& s) {
        s.target->setIsTrigger(true);
        Physics::setQueriesHitTriggers(false);
    };
    add({.name = "TriggerHitByDefault", .arrange = trigger});
    add({.name = "TriggerIgnoredWhenAsked", .arrange = trigger, .triggers = QueryTriggerInteraction::Ignore,
         .hits = false});
    add({.name = "TriggerIgnoredByGlobalSetting", .arrange = triggerNoGlobal, .hits = false});
    // A choice made in the call wins over the global switch, in contrast to the case above, which
    // leaves it at UseGlobal.
    add({.name = "TriggerCollideOverridesGlobal", .arrange = triggerNoGlobal,
         .triggers = QueryTriggerInteraction::Collide});
    // Casts with triggers ignored, so the hit proves that the flag was really cleared.
    add({.name = "TriggerTurnedSolidAgain", .arrange = [](RayScene& s) {
             s.target->setIsTrigger(true);
             s.target->setIsTrigger(false);
         }, .triggers = QueryTriggerInteraction::Ignore});

    add({.name = "DisabledColliderNeverHit", .arrange = [](RayScene& s) { s.target->setEnabled(false); },
         .hits = false});
    add({.name = "ReenabledColliderHitAgain", .arrange = [](RayScene& s) {
             s.target->setEnabled(false);
             s.target->setEnabled(true);
         }});
    add({.name = "InactiveObjectNeverHit", .arrange = [](RayScene& s) { s.object().SetActive(false); },
         .hits = false});
    // The parent is inactive but the child's own flag is untouched, so the query has to respect
    // the state of the whole hierarchy.
    add({.name = "InactiveParentHidesChild", .arrange = [](RayScene& s) {
             SceneObject* parent = SceneObject::Create("parent");
             s.object().transform().SetParent(&parent->transform());
             parent->SetActive(false);
         }, .hits = false});
    // Destroy is the deferred form, yet the cast right after it must already miss. The test
    // doesn't touch the target again after a miss.
    add({.name = "DestroyedColliderSkippedAtOnce", .arrange = [](RayScene& s) { Object::Destroy(s.target); },
         .hits = false});
    add({.name = "DestroyedObjectSkippedAtOnce", .arrange = [](RayScene& s) { Object::Destroy(&s.object()); },
         .hits = false});

    add({.name = "MovedObjectFollowed",
         .arrange = [](RayScene& s) { s.object().transform().setPosition({0, 0, 20}); }, .distance = 19.0f});
    add({.name = "MovedOffTheRay",
         .arrange = [](RayScene& s) { s.object().transform().setPosition({10, 0, 10}); }, .hits = false});
    add({.name = "ReparentedKeepingLocalPose", .arrange = [](RayScene& s) {
             SceneObject* parent = SceneObject::Create("parent");
             parent->transform().setPosition({0, 0, 30});
             s.object().transform().SetParent(&parent->transform(), false); // local (0, 0, 10) -> world z 40
         }, .distance = 39.0f});
    // SetParent keeps the world pose by default, so the child stays at z 10 until the parent moves
    // by 5. Its face is then at 10 + 5 - 1 = 14.
    add({.name = "ParentMoveCarriesChild", .arrange = [](RayScene& s) {
             SceneObject* parent = SceneObject::Create("parent");
             s.object().transform().SetParent(&parent->transform());
             parent->transform().setPosition({0, 0, 5});
         }, .distance = 14.0f});
    // A turn of 90 degrees about y takes (0, 0, 10) to (10, 0, 0), so a ray along +x again travels
    // 9 to the near face.
    add({.name = "ParentRotationCarriesChild", .arrange = [](RayScene& s) {
             SceneObject* parent = SceneObject::Create("parent");
             s.object().transform().SetParent(&parent->transform());
             parent->transform().setEulerAngles({0, 90, 0}); // child swings to x = 10
         }, .ray = {{0, 0, 0}, {1, 0, 0}}, .normal = {-1, 0, 0}});

    // Scale 4 turns the half depth of 1 into 4, which brings the face to 10 - 4 = 6.
    add({.name = "ObjectScaleStretchesBox",
         .arrange = [](RayScene& s) { s.object().transform().setLocalScale({1, 1, 4}); }, .distance = 6.0f});
    add({.name = "ParentScaleStretchesBox", .arrange = [](RayScene& s) {
             SceneObject* parent = SceneObject::Create("parent");
             parent->transform().setLocalScale({2, 2, 2});
             s.object().transform().SetParent(&parent->transform(), false);
             s.object().transform().setLocalPosition({0, 0, 5}); // world z 10, half size 2
         }, .distance = 8.0f});
    // The long x side is turned to lie along z, giving a half depth of 2 and a face at 8.
    add({.name = "RotationTurnsSize", .arrange = [](RayScene& s) {
             s.target->setSize({4, 2, 2});
             s.object().transform().setEulerAngles({0, 90, 0});
         }, .distance = 8.0f});
    // Turned by 45 degrees, the box points an edge at the ray, at z = 10 - root 2. The ray runs
    // 0.5 to the side of that edge, where the sloping face lies 0.5 further back: about 9.086. The
    // offset also avoids the edge itself, where the normal would be ambiguous.
    add({.name = "RotatedFaceNormal", .arrange = [](RayScene& s) {
             s.object().transform().setEulerAngles({0, 45, 0});
         }, .ray = {{-0.5f, 0, 0}, {0, 0, 1}}, .distance = 10.5f - std::sqrt(2.0f),
         .normal = glm::normalize(Vector3{-1, 0, -1})});
    // The offset is scaled along with the size: 10 - 1 * 2 puts the centre at 8, and a half size
    // of 2 puts the face at 6.
    add({.name = "CentreOffsetIsScaled", .arrange = [](RayScene& s) {
             s.target->setCenter({0, 0, -1});
             s.object().transform().setLocalScale({1, 1, 2}); // centre at z 8, half size 2
         }, .distance = 6.0f});
    add({.name = "SizeChangedAfterAdding", .arrange = [](RayScene& s) { s.target->setSize({6, 6, 6}); },
         .distance = 7.0f});
    // The board's top is at y = 0.005, so a ray from y = 10 travels 9.995. The tolerance is small
    // enough to notice if the thickness were lost.
    add({.name = "ThinBoardSeenFromAbove", .arrange = [](RayScene& s) {
             s.target->setSize({33, 0.01f, 33});
             s.object().transform().setPosition({0, 0, 0});
         }, .ray = {{3, 10, 4}, {0, -1, 0}}, .distance = 9.995f, .normal = {0, 1, 0}});

    // The three body cases expect the plain hit: adding a kinematic, dynamic or disabled body must
    // not take the collider out of queries. No step runs, so the dynamic one has not fallen.
    add({.name = "KinematicBodyColliderHit", .arrange = [](RayScene& s) {
             s.object().AddComponent<Rigidbody>()->setIsKinematic(true);
         }});
    add({.name = "DynamicBodyColliderHit", .arrange = [](RayScene& s) { s.object().AddComponent<Rigidbody>(); }});
    add({.name = "DisabledBodyLeavesStaticCollider", .arrange = [](RayScene& s) {
             s.object().AddComponent<Rigidbody>()->setEnabled(false);
         }});
    return cases;
}

// Each case gets a fixture of its own, so what one arrange function does to the scene starts from
// a new world.
class RaycastCaseTest : public ::testing::TestWithParam<RayCase> {
protected:
    TestWorld world;
};

TEST_P(RaycastCaseTest, NearestHit) {
    const RayCase& c = GetParam();
    RayScene scene{MakeBox("target", {0, 0, 10})};
    MakeBox("offside", {20, 0, 0}); // never on a case's ray
    c.arrange(scene);

    RaycastHit hit;
    const bool found = Physics::Raycast(c.ray, hit, c.maxDistance, c.layerMask, c.triggers);
    ASSERT_EQ(found, c.hits);
    // For an expected miss there is nothing more to compare. Leaving here also keeps the
    // zero-direction case away from the normalize call below, where it would divide by zero.
    if (!found) return;
    EXPECT_EQ(hit.collider.get(), scene.target);
    EXPECT_NEAR(hit.distance, c.distance, kTolerance);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, kTolerance);
    // The case's direction may have any length, so it is normalised before being scaled by the
    // expected distance.
    const Vector3 direction = glm::normalize(c.ray.direction);
    EXPECT_NEAR(glm::length(hit.point - (c.ray.origin + direction * c.distance)), 0.0f, kTolerance);
}

// The case name becomes part of the test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RaycastCaseTest, ::testing::ValuesIn(RayCases()),
                         [](const auto& info) { return info.param.name; });

struct RaycastAllTest : ::testing::Test {
    // Must be declared before the boxes: members are initialised in order, and the boxes are
    // created in this world.
    TestWorld world;
    // Made far first, so creation order is not distance order.
    std::array<BoxCollider*, 3> boxes{MakeBox("far", {0, 0, 30}), MakeBox("near", {0, 0, 10}),
                                      MakeBox("middle", {0, 0, 20})};

    // Reads names through the colliders, so it must be called while the hit objects still exist.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) names.push_back(hit.collider->sceneObject().name());
        return names;
    }
};

TEST_F(RaycastAllTest, SortedNearestFirst) {
    const auto hits = Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{0, 0, 1});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "middle", "far"}));
    // Stops the test here if the count is wrong, before the list is indexed.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 9.0f, kTolerance);
    EXPECT_NEAR(hits[1].distance, 19.0f, kTolerance);
    EXPECT_NEAR(hits[2].distance, 29.0f, kTolerance);
}

TEST_F(RaycastAllTest, MaxDistanceAndMaskFilter) {
    // The near box drops out of the default mask. The far box's face is at 29, beyond the limit of
    // 25, which leaves only the middle one.
    boxes[1]->sceneObject().layer = LayerMask::kIgnoreRaycast;
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 25.0f)), (std::vector<std::string>{"middle"}));
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 25.0f, LayerMask::kAllLayers)),
              (std::vector<std::string>{"near", "middle"}));
}

TEST_F(RaycastAllTest, FollowsObjectsMovedBetweenCasts) {
    // The box named "far" now has its face at 4, in front of the others; names stay with their
    // boxes, so the expected order starts with "far".
    boxes[0]->transform().setPosition({0, 0, 5});
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}})),
              (std::vector<std::string>{"far", "near", "middle"}));
    boxes[0]->transform().setPosition({0, 0, 50});
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}})),
              (std::vector<std::string>{"near", "middle", "far"}));
}

TEST_F(RaycastAllTest, NonAllocKeepsTheNearest) {
    std::array<RaycastHit, 2> results;
    // Three boxes lie on the ray but there is room for two. The return value counts the slots
    // filled, and the farthest hit is the one dropped.
    ASSERT_EQ(Physics::RaycastNonAlloc(Ray{{0, 0, 0}, {0, 0, 1}}, results), 2);
    EXPECT_EQ(results[0].collider.get(), boxes[1]);
    EXPECT_EQ(results[1].collider.get(), boxes[2]);
    // With room to spare the result is the number of hits, 3, not the size of the buffer.
    std::array<RaycastHit, 4> roomy;
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray{{0, 0, 0}, {0, 0, 1}}, roomy), 3);
}

TEST_F(RaycastAllTest, HitColliderReadsNullOnceFreed) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    Object::DestroyImmediate(&boxes[1]->sceneObject());
    // The stored hit refers to the near box, destroyed just above, and must read as null instead
    // of keeping a stale pointer.
    EXPECT_FALSE(hit.collider);
    // Reusing the same hit shows that a new cast overwrites it, now with the next box along the
    // ray.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider.get(), boxes[2]);
}

} // namespace
