#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::uint64_t gNextId = 1;
}

Object::Object() : id_(gNextId++), anchor_(std::make_shared<detail::Anchor>()) {}

Object::~Object() { anchor_->alive = false; }

void Object::Destroy(Object* object) {
    if (!object || object->destroying_) return;
    object->MarkDestroying();
    Engine::current().QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    object->MarkDestroying();
    object->DestroyNow();
}

} // namespace engine
