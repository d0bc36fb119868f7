#pragma once
// Transform: position, rotation and scale of a scene object, and its place
// in the hierarchy. Every SceneObject has exactly one, created with it.
//
// Local values are relative to the parent. World values follow from the
// chain of parents: the world matrix and world rotation are cached and
// recomputed on the first read after this transform or an ancestor changed
// (a change stamps the transform and its whole subtree, so setting a local
// value costs one step per descendant). Position and directions are derived
// from those cached values on each read; the world scale multiplies the
// chain of local scales on each read.
// Euler angles are in degrees, each returned in [0, 360). Positions are in
// world units.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
public:
    // Local values.
    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(const Vector3& degrees);

    // World values.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& degrees);
    /// World scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;

    Vector3 forward() const; // local +z in world space
    Vector3 right() const;   // local +x
    Vector3 up() const;      // local +y

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// Rotation only (no scale).
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    /// Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    /// Rotates by Euler angles in degrees.
    void Rotate(const Vector3& degrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    /// Rotates about a world `axis` through the world `point` by `degrees`.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Moves the object under `parent` (null: to the scene root). With
    /// `worldPositionStays` the world pose is kept, else the local one.
    /// Refused (with an error) when `parent` is this object or a descendant.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const;
    Transform* GetChild(int index) const;
    /// Child by name or by a path "a/b/c" of names; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Grows whenever this transform or any ancestor changes; systems that
    /// mirror transforms (physics, rendering) compare it with the value they saw.
    std::uint64_t changeStamp() const { return changeStamp_; }
    /// The newest stamp of any transform: unchanged means nothing moved.
    static std::uint64_t latestChangeStamp();

private:
    friend class SceneObject;
    void Touch();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::uint64_t changeStamp_ = 0;
    // World matrix and rotation, valid while their stamps equal changeStamp_
    // (which changes with this transform or any ancestor).
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable std::uint64_t worldStamp_ = ~std::uint64_t{0};
    mutable std::uint64_t worldRotationStamp_ = ~std::uint64_t{0};
};

} // namespace engine
