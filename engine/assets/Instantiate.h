#pragma once
// Instantiate: copies a template or a live object tree into the active scene
// (or under `parent`). The copy is named "<name> (Clone)"; rename it after.
// Every component of the copy gets its fields and references before any
// Awake runs. References inside the copied tree point into the copy.
#include "engine/core/Math.h"

namespace engine {

struct Prefab;
class SceneObject;
class Transform;

/// Null (logged) for a template that cannot be built.
SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
SceneObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

} // namespace engine
