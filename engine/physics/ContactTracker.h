#pragma once
// ContactTracker: turns the touching collider pairs of each physics step into
// Enter / Stay / Exit events by comparing them with the previous step.
// Engine-internal, used by PhysicsSystem.
//
// Per step: Add(contact) for each touching pair (duplicates allowed) ->
// EndStep(events). Forget(collider) drops a collider's pairs silently.
// Buffers are kept between steps, so a steady scene allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

struct ContactRecord {
    Ref<Collider> a;
    Ref<Collider> b;
    /// Instance ids of a and b; kept with idA < idB.
    std::uint64_t idA = 0;
    std::uint64_t idB = 0;
    bool trigger = false;
    /// World contact point.
    Vector3 point{0, 0, 0};
    /// Unit normal pointing from b towards a.
    Vector3 normal{0, 0, 0};
    /// Velocities of a's and b's bodies before the step (zero for static).
    Vector3 velocityA{0, 0, 0};
    Vector3 velocityB{0, 0, 0};
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase;
    ContactRecord contact;
};

class ContactTracker {
public:
    /// Records a touching pair; orders it so idA < idB.
    void Add(ContactRecord contact);
    /// Replaces `events` with this step's events (sorted by pair) and makes
    /// this step's pairs the previous ones.
    void EndStep(std::vector<ContactEvent>& events);
    /// Drops every pair that involves the collider with `instanceId`.
    void Forget(std::uint64_t instanceId);

private:
    std::vector<ContactRecord> current_;
    std::vector<ContactRecord> previous_;
};

} // namespace engine
