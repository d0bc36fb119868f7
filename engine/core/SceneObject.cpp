/*
 * Builds the object tree and drives its components through creation, activation, messages and
 * destruction. Each object is owned by its parent's child list or, for a root, by its scene;
 * Siblings picks the list and Detach takes the object out of it. Create and SetActive end in
 * RefreshActivation, which updates the active flags and runs outstanding Awakes. Callbacks may
 * change the tree, so the loops that make them walk a LiveSnapshot instead of the live lists.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/LiveSnapshot.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

SceneObject::SceneObject(std::string name) { setName(std::move(name)); }

SceneObject::~SceneObject() {
    // Children first, then components in reverse creation order; the
    // Transform (first component) goes last.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject* object = owned.get();
    // transform_ is still null during this call, which makes AttachComponent skip Awake; the
    // Transform is awoken by RefreshActivation below, once parent and scene are set.
    object->transform_ = static_cast<Transform*>(object->AttachComponent(std::unique_ptr<Component>(new Transform())));
    if (parent) {
        object->scene_ = parent->sceneObject().scene_;
        object->transform_->parent_ = parent;
        parent->sceneObject().children_.push_back(std::move(owned));
    } else {
        object->scene_ = &SceneManager::GetActiveScene();
        object->scene_->roots_.push_back(std::move(owned));
    }
    Engine& engine = Engine::current();
    // While awakes are suspended RefreshActivation only updates flags, so the engine is told of
    // the object here.
    if (engine.awakeSuspended()) engine.NoteCreatedWhileSuspended(*object);
    object->RefreshActivation();
    return object;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) Engine::current().RegisterBehaviour(*b);
    // Awake is put off for the Transform made in Create, during a batch, and on an inactive
    // object. awoken_ stays false, so a later RefreshActivation can still run it.
    if (!transform_ || Engine::current().awakeSuspended() || !activeInHierarchy_) return raw;
    // Set before the call, so that a RefreshActivation started from inside Awake does not run
    // Awake again.
    raw->awoken_ = true;
    raw->Awake();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) b->Reconcile();
    return raw;
}

SceneObject* SceneObject::parentObject() const {
    return transform_->parent_ ? &transform_->parent_->sceneObject() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void SceneObject::UpdateActiveInHierarchy() {
    SceneObject* parent = parentObject();
    // The parent's flag must be up to date first, hence the walk from the top down. An object with
    // activeSelf_ true under an inactive parent gets false.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->activeInHierarchy_);
    for (const auto& child : children_) child->UpdateActiveInHierarchy();
}

void SceneObject::CollectComponents(std::vector<Component*>& out) const {
    // An object's own components come before those of its children, so parents awake first.
    for (const auto& c : components_) out.push_back(c.get());
    for (const auto& child : children_) child->CollectComponents(out);
}

void SceneObject::RefreshActivation() {
    UpdateActiveInHierarchy();
    if (Engine::current().awakeSuspended()) return;
    // Callbacks may add, remove or move objects: each component is called
    // only while it is still alive.
    std::vector<Component*> components;
    CollectComponents(components);
    LiveSnapshot<Component>(components).ForEach([](Component& c) {
        if (c.destroying()) return;
        // Tested at each component's turn, because an earlier Awake may have deactivated the
        // owner.
        if (!c.awoken_ && c.owner_->activeInHierarchy_) {
            // Awake may free this very component; the Ref then reads null and Reconcile is not
            // called on freed memory.
            const Ref<Component> self(&c);
            c.awoken_ = true;
            c.Awake();
            if (!self) return;
        }
        if (auto* b = dynamic_cast<Behaviour*>(&c)) b->Reconcile();
    });
}

void SceneObject::MarkDestroying() {
    // The whole subtree is marked at once, so a later Destroy on a child or component returns
    // early.
    destroying_ = true;
    for (const auto& c : components_) c->MarkDestroying();
    for (const auto& child : children_) child->MarkDestroying();
}

void SceneObject::DestroyNow() {
    MarkDestroying();
    std::vector<Component*> components;
    CollectComponents(components);
    const LiveSnapshot<Component> snapshot(components);
    // This pass covers the whole tree before the first OnDestroy, so every Behaviour is reconciled
    // with its destroying mark while the other objects still exist.
    snapshot.ForEach([](Component& c) {
        if (auto* b = dynamic_cast<Behaviour*>(&c)) b->Reconcile();
    });
    snapshot.ForEach([](Component& c) {
        // A component that never awoke gets no OnDestroy, and the flag, set before the call,
        // prevents a second one if the callback destroys the tree again.
        if (c.awoken_ && !c.destroyedCalled_) {
            c.destroyedCalled_ = true;
            c.OnDestroy();
        }
    });
    std::unique_ptr<SceneObject> self = Detach(); // freed here, with children
}

// Reads the parent link and scene pointer, so both must still describe where the object is stored.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
    return transform_->parent_ ? transform_->parent_->sceneObject().children_ : scene_->roots_;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    // Searched from the back: teardown frees the newest objects first.
    auto& list = Siblings();
    auto it = std::find_if(list.rbegin(), list.rend(), [this](const auto& p) { return p.get() == this; });
    // Ownership is moved out first, so the erase removes an empty pointer and does not free the
    // object. The object must be in the list.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    // A reverse iterator's base is one place past its element. With three siblings and a match at
    // index 2, the base is index 3, and stepping once more gives index 2.
    list.erase(std::next(it).base());
    return owned;
}

void SceneObject::SendMessage(std::string_view name, const std::any& argument) {
    // An inactive object ignores the message without logging the missing receiver error.
    if (!activeInHierarchy_) return;
    MessageDispatcher dispatch = GetMessageDispatcher();
    bool received = false;
    std::vector<Component*> targets;
    for (const auto& c : components_) targets.push_back(c.get());
    LiveSnapshot<Component>(targets).ForEach([&](Component& c) {
        // Every live component is offered the message, even after one has taken it. With no
        // dispatcher installed nothing receives it and the error is logged.
        if (dispatch && !c.destroying() && dispatch(c, name, argument)) received = true;
    });
    if (!received) Log::Error("SendMessage " + std::string(name) + " has no receiver!");
}

std::vector<SceneObject*> SceneObject::AllRoots() {
    std::vector<SceneObject*> roots;
    for (Scene* scene : Engine::current().scenes().scenes()) {
        for (SceneObject* root : scene->GetRootGameObjects()) roots.push_back(root);
    }
    return roots;
}

SceneObject* SceneObject::Find(std::string_view path) {
    // "Room/Door" gives the head "Room", and "Door" is looked up below that root. "Door" alone has
    // no slash, so the head is the whole path and whole trees are searched by name.
    std::string_view head = path.substr(0, path.find('/'));
    bool isPath = head.size() < path.size();
    for (SceneObject* root : AllRoots()) {
        if (!root->activeInHierarchy_ || root->destroying()) continue;
        if (isPath) {
            if (root->name() != head) continue;
            Transform* t = root->transform().Find(path.substr(head.size() + 1));
            // Several roots may share a name, so a missing or inactive match moves on to the next
            // root.
            if (t && t->sceneObject().activeInHierarchy_) return &t->sceneObject();
            continue;
        }
        for (Transform* t : root->GetComponentsInChildren<Transform>()) {
            if (t->sceneObject().name() == path) return &t->sceneObject();
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    // Collects all matches before taking the first, so it costs as much as the full search.
    auto found = FindGameObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Transform* t : FindObjectsOfType<Transform>()) {
        if (t->sceneObject().tag == tag) out.push_back(&t->sceneObject());
    }
    return out;
}

} // namespace engine
