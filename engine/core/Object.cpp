/*
 * Gives each object an id and a liveness slot, and starts deferred or immediate destruction.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::uint64_t gNextId = 1;
}

Object::Object() : id_(gNextId++) {
    auto& slots = detail::LiveSlots::generations;
    auto& free = detail::LiveSlots::free;
    if (free.empty()) {
        slot_ = static_cast<std::uint32_t>(slots.size());
        slots.push_back(1);
    } else {
        slot_ = free.back();
        free.pop_back();
    }
    generation_ = slots[slot_];
}

Object::~Object() {
    // An object that held generation 1 leaves 2 behind, so old Refs stay null even after the slot
    // is reused.
    ++detail::LiveSlots::generations[slot_];
    detail::LiveSlots::free.push_back(slot_);
}

void Object::Destroy(Object* object) {
    if (!object || object->destroying_) return;
    // Marking before queueing makes a repeated Destroy return early, so the object is queued once.
    object->MarkDestroying();
    Engine::current().QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    object->MarkDestroying();
    object->DestroyNow();
}

} // namespace engine
