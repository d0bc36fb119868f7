/*
 * Creates physics components by type name, fills their fields from JSON and checks that the
 * simulation and ray casts obey the loaded values. A shared loader finds the type in the registry,
 * attaches the new component and reads its fields inside an awake batch; it returns once the batch
 * has closed. The tests then probe behaviour from outside, by casting rays at a collider and
 * stepping a pushed body.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Builds an object at `position` with a component made by type name and
// fields read from JSON, as templates do: fields first, then Awake and
// OnEnable when the batch ends.
template <class T>
T* LoadObject(const Vector3& position, const char* type, const nlohmann::json& fields, bool withBox = false) {
    // Declared first, so it is destroyed last, on the early return as well. The component is
    // therefore awake by the time the caller has the pointer.
    AwakeBatch batch;
    SceneObject* object = SceneObject::Create("loaded");
    object->transform().setPosition(position);
    if (withBox) object->AddComponent<BoxCollider>();
    const reflect::TypeInfo* info = reflect::TypeRegistry::Find(type);
    // An unknown type name, or a type without a create function, gives null, which callers must
    // check.
    if (!info || !info->create) return nullptr;
    Component* component = object->AttachComponent(info->create());
    reflect::ReadContext context("test");
    reflect::TypeRegistry::ReadFields(*component, fields, context);
    // Also null when the registered type is not a T, so a wrong pairing of name and template
    // argument shows up at the caller's check.
    return dynamic_cast<T*>(component);
}

struct PhysicsDataTest : ::testing::Test {
    TestWorld world;
};

TEST_F(PhysicsDataTest, BoxColliderFieldsFromDataShapeTheCollider) {
    auto* box = LoadObject<BoxCollider>({0, 0, 10}, "BoxCollider",
                                        {{"center", {0, 0, -1}}, {"size", {4, 4, 4}}, {"isTrigger", true}});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());

    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, Physics::kInfinity,
                                  LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    // The same ray without the Ignore setting hits, so the miss above was due to the trigger flag
    // and not to the box's place.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f); // centre z 9, half size 2
}

TEST_F(PhysicsDataTest, RigidbodyFieldsFromDataIncludingAnUnusableMass) {
    auto* body = LoadObject<Rigidbody>({0, 10, 0}, "Rigidbody",
                                       {{"mass", 0}, {"useGravity", false}, {"isKinematic", false}}, true);
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity());
    // Sets off at 1 unit per second whatever the mass, so half a second should carry it 0.5 along
    // x. A body that the zero mass had made static would stay at x = 0.
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    world.StepSeconds(0.5);
    EXPECT_NEAR(body->transform().position().x, 0.5f, 1e-3f); // dynamic, not static
    EXPECT_NEAR(body->transform().position().y, 10.0f, 1e-4f);
}

} // namespace
