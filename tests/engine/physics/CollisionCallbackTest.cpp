/*
 * Drops, moves and disables boxes in a stepped world and checks which collision and trigger
 * callbacks reach listeners on either side of a pair. The fixture builds boxes and bodies, and a
 * logging component turns each callback into a short string that tests count once the world has
 * stepped. Solid contacts are also kept whole, so velocity, normal and point can be compared from
 * both sides. Start heights and step times are chosen together: a body needs enough simulated time
 * to reach its contact before the counts are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Records every callback as "<Kind> <other object's name>".
class ContactLog : public Behaviour, public CollisionListener {
public:
    std::vector<std::string> calls;
    // Copies of the solid-contact enters, kept so that their values can be checked after the
    // callback has returned. Trigger callbacks add nothing here.
    std::vector<Collision> enters;

    // Matches whole strings, so "Enter cube" does not count an entry "TriggerEnter cube".
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

protected:
    void OnCollisionEnter(const Collision& c) override {
        Record("Enter", *c.collider);
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { Record("Stay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Record("Exit", *c.collider); }
    void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Record("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }

private:
    // The name comes from the object that owns the collider. Two colliders on one object therefore
    // give the same text and can only be told apart through enters.
    void Record(const std::string& kind, const Collider& other) {
        calls.push_back(kind + " " + other.sceneObject().name());
    }
};

// Destroys whatever it first collides with, from inside the callback.
class Destroyer : public Behaviour, public CollisionListener {
protected:
    // Removes the other collider's whole object at once, while the contact is still being
    // reported, so listeners called later for the same contact meet an object that is gone.
    void OnCollisionEnter(const Collision& c) override { Object::DestroyImmediate(&c.collider->sceneObject()); }
};

struct CollisionCallbackTest : ::testing::Test {
    TestWorld world;

    SceneObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1}) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().setPosition(position);
        object->AddComponent<BoxCollider>()->setSize(size);
        return object;
    }
    // A 10 x 1 x 10 slab whose top is at y = 0, with a log.
    ContactLog* MakeGround() { return MakeBox("ground", {0, -0.5f, 0}, {10, 1, 10})->AddComponent<ContactLog>(); }
    // The body is a unit cube, so on the ground slab it rests with its centre at y = 0.5.
    Rigidbody* MakeBody(const std::string& name, const Vector3& position) {
        return MakeBox(name, position)->AddComponent<Rigidbody>();
    }
};

TEST_F(CollisionCallbackTest, LandingReportsEnterWithImpactVelocityThenStay) {
    ContactLog* ground = MakeGround();
    Rigidbody* body = MakeBody("cube", {0, 2.5f, 0}); // falls 2 units
    auto* log = body->sceneObject().AddComponent<ContactLog>();
    // Falling 2 units takes about 0.64 s (the root of 2 * 2 / 9.81), which leaves more than 0.8 s
    // of resting contact for the Stay calls.
    world.StepSeconds(1.5);

    ASSERT_EQ(log->Count("Enter ground"), 1);
    ASSERT_EQ(ground->Count("Enter cube"), 1);
    EXPECT_GT(log->Count("Stay ground"), 10);
    EXPECT_EQ(log->Count("Exit ground"), 0);

    // Speed after a free fall of h is the root of 2gh, here about 6.26. The 10% margin below
    // leaves room for stepped integration.
    const float impactSpeed = std::sqrt(2.0f * 9.81f * 2.0f);
    const Collision& mine = log->enters[0];
    EXPECT_NEAR(mine.relativeVelocity.y, impactSpeed, 0.1f * impactSpeed); // ground minus cube: upward
    EXPECT_NEAR(mine.relativeVelocity.x, 0.0f, 1e-3f);
    EXPECT_FALSE(mine.rigidbody); // the ground has no body
    // The normal points towards the listener: up for the cube, and down in the ground's record of
    // the same contact.
    EXPECT_NEAR(glm::length(mine.normal - Vector3(0, 1, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(mine.point.y, 0.0f, 0.05f);

    const Collision& theirs = ground->enters[0];
    // Both sides describe one impact, so the relative velocity only changes sign.
    EXPECT_NEAR(theirs.relativeVelocity.y, -mine.relativeVelocity.y, 1e-5f);
    EXPECT_EQ(theirs.rigidbody.get(), body);
    EXPECT_NEAR(glm::length(theirs.normal - Vector3(0, -1, 0)), 0.0f, 1e-3f);
}

TEST_F(CollisionCallbackTest, LiftingTheBodyOffReportsExit) {
    ContactLog* ground = MakeGround();
    // The cube starts 0.1 above its resting height, so half a second is ample for it to land.
    Rigidbody* body = MakeBody("cube", {0, 0.6f, 0});
    world.StepSeconds(0.5);
    ASSERT_EQ(ground->Count("Enter cube"), 1);
    // Made kinematic first, so that gravity doesn't pull the body back from the new position.
    body->setIsKinematic(true);
    body->transform().setPosition({0, 5, 0});
    world.StepSeconds(0.1);
    EXPECT_EQ(ground->Count("Exit cube"), 1);
    // Exit must be the last entry: no Stay may follow once the pair has parted.
    EXPECT_EQ(ground->calls.back(), "Exit cube");
}

TEST_F(CollisionCallbackTest, DisabledListenerStillHears) {
    ContactLog* ground = MakeGround();
    // Disabled before the cube lands, so the whole contact happens while the listener is off.
    ground->setEnabled(false);
    MakeBody("cube", {0, 1, 0});
    world.StepSeconds(1.0);
    EXPECT_EQ(ground->Count("Enter cube"), 1);
}

TEST_F(CollisionCallbackTest, PartOfACompoundBodyIsNamedAsTheCollider) {
    ContactLog* ground = MakeGround();
    SceneObject* body = MakeBox("body", {0, 3, 0});
    auto* foot = body->AddComponent<BoxCollider>();
    // The foot spans local y -1.75 to -1.25, below the main box, which ends at -0.5. The foot is
    // therefore the part that lands.
    foot->setCenter({0, -1.5f, 0});
    foot->setSize({1, 0.5f, 1});
    body->AddComponent<Rigidbody>();
    world.StepSeconds(1.5);
    ASSERT_EQ(ground->enters.size(), 1u);
    // Both colliders belong to "body", so the pointer has to be compared, not the name.
    EXPECT_EQ(ground->enters[0].collider.get(), foot);
    EXPECT_NEAR(body->transform().position().y, 1.75f, 0.02f); // stands on its foot
}

TEST_F(CollisionCallbackTest, TriggerReportsEnterAndExitAndDoesNotStopTheBody) {
    // The zone fills y 4.5 to 5.5. A unit cube dropped from 8 touches it at centre height 6 and
    // leaves it at 4, about 0.64 s and 0.90 s into the fall.
    SceneObject* zone = MakeBox("zone", {0, 5, 0}, {4, 1, 4});
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* body = MakeBody("cube", {0, 8, 0});
    auto* bodyLog = body->sceneObject().AddComponent<ContactLog>();
    world.StepSeconds(2.0);

    EXPECT_LT(body->transform().position().y, 0.0f); // fell through
    EXPECT_EQ(zoneLog->Count("TriggerEnter cube"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit cube"), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay cube"), 0);
    EXPECT_EQ(bodyLog->Count("TriggerEnter zone"), 1);
    EXPECT_EQ(bodyLog->Count("TriggerExit zone"), 1);
    // Only solid contacts fill enters, so an empty list shows that the pair was never also
    // reported as a collision.
    EXPECT_TRUE(zoneLog->enters.empty());
}

TEST_F(CollisionCallbackTest, KinematicBodyMovedIntoStaticTrigger) {
    SceneObject* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* carried = MakeBody("carried", {10, 0, 0});
    carried->setIsKinematic(true);
    world.StepSeconds(0.1);
    // Shows that nothing is reported while the body is 10 units away, so the later Enter must come
    // from the move.
    EXPECT_TRUE(zoneLog->calls.empty());
    carried->transform().setPosition({0.5f, 0, 0});
    world.StepSeconds(0.1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter carried"), 1);
}

TEST_F(CollisionCallbackTest, QuietPairsReportNothing) {
    // Overlapping static colliders, and a kinematic body inside a static
    // solid, never report contacts.
    ContactLog* a = MakeBox("a", {0, 0, 0})->AddComponent<ContactLog>();
    MakeBox("b", {0.5f, 0, 0});
    // Its centre lies at the top face of "a", so the two overlap by half a unit from the first
    // step.
    Rigidbody* kinematic = MakeBody("kinematic", {0, 0.5f, 0});
    kinematic->setIsKinematic(true);
    world.StepSeconds(0.5);
    EXPECT_TRUE(a->calls.empty());
}

TEST_F(CollisionCallbackTest, DisablingAColliderEndsItsPairsSilently) {
    ContactLog* ground = MakeGround();
    Rigidbody* body = MakeBody("cube", {0, 0.6f, 0});
    world.StepSeconds(0.5);
    ASSERT_EQ(ground->Count("Enter cube"), 1);
    auto* collider = body->GetComponent<BoxCollider>();
    // The pair ends because the collider goes away, not because the shapes part; unlike lifting
    // the body off, this must log no Exit.
    collider->setEnabled(false);
    world.StepSeconds(0.1);
    EXPECT_EQ(ground->Count("Exit cube"), 0);
    // With its collider off nothing holds the cube up, so it is put back at resting height before
    // the collider returns.
    body->transform().setPosition({0, 0.5f, 0});
    collider->setEnabled(true);
    world.StepSeconds(0.1);
    // The old pair was forgotten, so touching again counts as a second Enter and not as a Stay.
    EXPECT_EQ(ground->Count("Enter cube"), 2);
}

TEST_F(CollisionCallbackTest, DestroyingTheOtherObjectInsideACallbackIsSafe) {
    SceneObject* ground = MakeBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    ground->AddComponent<Destroyer>();
    auto* second = ground->AddComponent<ContactLog>(); // after the destroyer: must not see a freed collider
    Rigidbody* first = MakeBody("first", {0, 1, 0});
    first->sceneObject().AddComponent<ContactLog>();
    // The raw pointer dangles once the landing destroys its object; the Ref reads as null instead,
    // which is what the check below needs.
    Ref<Rigidbody> firstRef = first;
    // Two units clear of the first cube, so the cubes never touch each other and each meets only
    // the ground.
    MakeBody("second", {3, 1, 0});
    world.StepSeconds(1.5);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(second->Count("Enter first"), 0);
    EXPECT_EQ(second->Count("Enter second"), 0);
}

} // namespace
