// Ray casts: 2,000 rays against 500 box colliders through Physics::Raycast,
// against the same rays and boxes on a bare btCollisionWorld (rayTest with
// the closest-hit callback), in the same run.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

// With 500 boxes and 2,000 rays, one pass over the rays is one benchmark iteration, so the
// reported time is for 2,000 casts and not for one.
constexpr int kBoxCount = 500;
constexpr int kRayCount = 2000;
// Must exceed the longest path from a ray's origin to its ground target. Origins lie at height 60
// and the two points differ by up to 100 in x and in z, so that path is at most sqrt(100² + 100² +
// 60²), about 154, and a length of 200 reaches the ground plane in every case.
constexpr float kRayLength = 200.0f;

struct BoxPlacement {
    engine::Vector3 position;
    engine::Vector3 size;
    float yawDegrees;
};

// Boxes scattered over a 100 x 100 park, rays from above towards the ground.
struct Scenario {
    std::vector<BoxPlacement> boxes;
    std::vector<engine::Ray> rays;

    // The fixed seed gives the same scene on each run. Boxes and rays draw from one generator, so
    // changing the number of boxes or the order of the draws also changes every ray. The draws
    // stand in braced lists, which C++ evaluates left to right, so their order is defined.
    Scenario() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> ground(-50.0f, 50.0f);
        std::uniform_real_distribution<float> height(0.0f, 10.0f);
        std::uniform_real_distribution<float> extent(0.5f, 3.0f);
        std::uniform_real_distribution<float> yaw(0.0f, 360.0f);
        for (int i = 0; i < kBoxCount; ++i) {
            boxes.push_back({{ground(random), height(random), ground(random)},
                             {extent(random), extent(random), extent(random)},
                             yaw(random)});
        }
        for (int i = 0; i < kRayCount; ++i) {
            // Box centres reach a height of 10 and half extents 1.5, so no box rises above 11.5
            // and a ray starting at 60 never begins inside one.
            const engine::Vector3 origin{ground(random), 60.0f, ground(random)};
            const engine::Vector3 target{ground(random), 0.0f, ground(random)};
            // Unit length makes the cast length a true distance. The two points differ by 60 in
            // height, so the vector to normalize is never zero.
            rays.push_back({origin, glm::normalize(target - origin)});
        }
    }
};

const Scenario& TheScenario() {
    // Built on the first call and then shared, so both benchmarks cast identical rays at identical
    // boxes.
    static const Scenario scenario;
    return scenario;
}

void BM_RaycastEngine(benchmark::State& state) {
    const Scenario& scenario = TheScenario();
    engine::Engine engine;
    for (const BoxPlacement& box : scenario.boxes) {
        engine::SceneObject* object = engine::SceneObject::Create("box");
        object->transform().setPosition(box.position);
        object->transform().setEulerAngles({0, box.yawDegrees, 0});
        object->AddComponent<engine::BoxCollider>()->setSize(box.size);
    }
    engine::RaycastHit hit;
    engine::Physics::Raycast(scenario.rays[0], hit, kRayLength); // first cast mirrors the new colliders

    for (auto _ : state) {
        int hits = 0;
        for (const engine::Ray& ray : scenario.rays) hits += engine::Physics::Raycast(ray, hit, kRayLength);
        benchmark::DoNotOptimize(hits);
    }
    // Counts rays and not passes, so the items per second of the two benchmarks compare directly.
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_RaycastEngine)->Unit(benchmark::kMicrosecond);

// The baseline: Bullet's own collision world, no engine around it.
struct BareBulletWorld {
    // Declaration order matters here: the dispatcher points to the configuration, and the world
    // points to all three members above it, so they must be constructed before it and destroyed
    // after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit BareBulletWorld(const Scenario& scenario) {
        for (const BoxPlacement& box : scenario.boxes) {
            // Bullet takes half extents: a box 3 wide is passed as 1.5. Without the factor the
            // boxes would be twice the size of the engine's.
            auto shape = std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f);
            auto object = std::make_unique<btCollisionObject>();
            btQuaternion rotation(btVector3(0, 1, 0), btRadians(box.yawDegrees));
            object->setWorldTransform(
                btTransform(rotation, btVector3(box.position.x, box.position.y, box.position.z)));
            // The object keeps a raw pointer to its shape, which is why the shapes vector has to
            // own the shape for as long as the object is in use. Growth of the vector moves the
            // unique_ptr, not the shape.
            object->setCollisionShape(shape.get());
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
    }
    // The vectors are declared after the world and so are destroyed before it. Taking the objects
    // out here keeps the world's own destructor from reaching objects that no longer exist.
    ~BareBulletWorld() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

void BM_RaycastBulletBaseline(benchmark::State& state) {
    const Scenario& scenario = TheScenario();
    BareBulletWorld bullet(scenario);
    for (auto _ : state) {
        int hits = 0;
        for (const engine::Ray& ray : scenario.rays) {
            const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
            // rayTest wants two end points where the engine takes a direction and a length, so the
            // end is computed here, inside the timed loop.
            const engine::Vector3 end = ray.GetPoint(kRayLength);
            const btVector3 to(end.x, end.y, end.z);
            // A fresh callback for each ray, because it stores the closest hit so far and a reused
            // one would carry that over to the next ray.
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            bullet.world.rayTest(from, to, closest);
            hits += closest.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_RaycastBulletBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
