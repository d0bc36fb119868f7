/*
 * Keeps each object's local pose and derives its world pose through the parent chain. The setters
 * end in Touch, which stamps the whole subtree; the matrix and rotation getters compare that stamp
 * with the one stored beside their cache and rebuild only when it differs. World setters convert
 * their value into the parent's space and go through the local setters, so they invalidate the
 * same way. Code that changes parent_ or a local value directly has to call Touch itself.
 * SetParent also moves ownership of the object between the child and root lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// Shared by all transforms, so a stamp is not given out twice and the newest one also tells
// whether anything changed.
std::uint64_t gChangeCounter = 0;
}

std::uint64_t Transform::latestChangeStamp() { return gChangeCounter; }

void Transform::Touch() {
    changeStamp_ = ++gChangeCounter;
    // Descendants are stamped too because their world values depend on this one; that lets a
    // getter check just its own stamp rather than walk up the ancestors.
    for (const auto& child : sceneObject().children_) child->transform().Touch();
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::setLocalRotation(const Quaternion& q) {
    // Repeated products drift from unit length, and a non-unit quaternion would distort the
    // vectors it rotates.
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}
Vector3 Transform::localEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(math::FromEuler(degrees)); }

Matrix4 Transform::localToWorldMatrix() const {
    if (worldStamp_ != changeStamp_) {
        // Applied right to left: scale, rotate, then translate. With scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0) in the parent's space.
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldStamp_ = changeStamp_;
    }
    return world_;
}
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    // localPosition_ is already a point in the parent's space, so the parent's matrix is enough
    // and this object's own need not be rebuilt.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
    if (worldRotationStamp_ != changeStamp_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        worldRotationStamp_ = changeStamp_;
    }
    return worldRotation_;
}
void Transform::setRotation(const Quaternion& q) {
    // Solves parent * local = q for local, so that rotation() gives q back.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }
void Transform::setEulerAngles(const Vector3& degrees) { setRotation(math::FromEuler(degrees)); }
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}
Vector3 Transform::TransformVector(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space space) {
    // In Self space the delta follows this object's rotated axes but not its scale, so its length
    // stays in world units.
    setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}
void Transform::Rotate(const Vector3& degrees, Space space) {
    Quaternion q = math::FromEuler(degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World branch multiplies
        // on the left, which turns about the world's axes.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = math::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = math::AngleAxis(degrees, axis);
    // Swings the offset from the pivot, then turns the object by the same amount. From (3, 0, 0),
    // half a turn about the y axis through (1, 0, 0) ends at (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target at this very position gives no direction to normalize, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    Vector3 up = worldUp;
    // A direction almost parallel to `up` leaves the sideways axis undefined. With the default up
    // this happens when looking straight up or down, and +z stands in.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vector3(0, 0, 1);
    // quatLookAtLH builds a rotation whose +z looks along `dir`.
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the object own itself and would leave the walks along parent_ without an
    // end.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Cannot make '" + sceneObject().name() + "' a child of itself or of its descendant.");
        return;
    }
    // The world pose has to be read before parent_ changes, since these getters go through the
    // current parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    SceneObject& self = sceneObject();
    // `owned` is the sole owner until push_back hands it to the new list; dropping it in between
    // would delete this object.
    std::unique_ptr<SceneObject> owned = self.Detach();
    parent_ = newParent;
    if (newParent) {
        self.scene_ = newParent->sceneObject().scene_;
        newParent->sceneObject().children_.push_back(std::move(owned));
    } else {
        Scene& scene = self.scene_ ? *self.scene_ : SceneManager::GetActiveScene();
        self.scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 becomes
        // local 0.5. The floor avoids a division by zero under a parent flattened to 0.
        setLocalScale(worldScale / glm::max(parentScale, Vector3(1e-9f)));
    } else {
        // The local values stay but the world ones do not, and no setter has run here to
        // invalidate the caches.
        Touch();
    }
    // Comes after relinking because the new parent may differ in activity from the old one.
    self.RefreshActivation();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::childCount() const { return static_cast<int>(sceneObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
    // Children being destroyed still count here and in childCount, whereas Find skips them.
    const auto& children = sceneObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    // Splits off the first name: "a/b/c" gives head "a" and rest "b/c". A trailing slash leaves
    // rest empty, so "a/" finds the same child as "a".
    std::string_view head = path.substr(0, path.find('/'));
    std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
    for (const auto& child : sceneObject().children_) {
        if (child->destroying() || child->name() != head) continue;
        if (rest.empty()) return &child->transform();
        // Siblings may share a name, so when this one lacks the rest of the path the search goes
        // on to the next match.
        if (Transform* found = child->transform().Find(rest)) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}


int Transform::GetSiblingIndex() const {
    SceneObject& self = sceneObject();
    const auto& list = self.Siblings();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &self) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = sceneObject().Siblings();
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto item = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // `to` is the final index, counted after the removal: moving A from 0 to 2 in A B C D gives B
    // C A D. Order does not affect world values, so nothing is stamped.
    list.insert(list.begin() + to, std::move(item));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(sceneObject().Siblings().size()) - 1); }

} // namespace engine
