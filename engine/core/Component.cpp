#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(const std::string& t) const { return owner_->tag == t; }

// Destroy() only marks: updates and queries skip the component at once,
// OnDisable and OnDestroy run when it is freed at the end of the frame.
void Component::MarkDestroying() { destroying_ = true; }

void Component::DestroyNow() {
    if (this == owner_->transform_) return; // a Transform goes only with its object
    destroying_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(this)) b->Reconcile();
    if (awoken_ && !destroyedCalled_) {
        destroyedCalled_ = true;
        OnDestroy();
    }
    auto& list = owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<Component> self = std::move(*it);
            list.erase(it);
            return; // `self` frees this component here
        }
    }
}

} // namespace engine
