/*
 * Copies objects by way of JSON: a prefab brings its data along, a live object is serialized
 * first, and BuildCopy then builds, names and links the result. An AwakeBatch is open during that
 * work, so Awake waits until the copy is complete. A null from ObjectBuilder::Build is passed on
 * to the caller.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
SceneObject* BuildCopy(const nlohmann::json& data, Transform* parent, reflect::ReadContext& context,
                       const std::string& name) {
    SceneObject* copy = nullptr;
    {
        AwakeBatch batch;
        copy = ObjectBuilder::Build(data, parent, context);
        if (copy) {
            copy->setName(name + " (Clone)");
            context.setRoots({copy}, false);
            context.ResolveReferences();
        }
    }
    return copy;
}
} // namespace

SceneObject* Instantiate(const Prefab& prefab, Transform* parent) {
    reflect::ReadContext context(prefab.path);
    return BuildCopy(prefab.root, parent, context, prefab.name());
}

SceneObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    nlohmann::json data = ObjectBuilder::Expand(prefab.root, prefab.path);
    // Edits an expanded copy of the data, so the prefab keeps its own placement.
    data.erase("position");
    data.erase("euler");
    reflect::ReadContext context(prefab.path);
    SceneObject* copy = nullptr;
    {
        AwakeBatch batch; // placed before anything awakes
        // BuildCopy's batch nests inside this one, which still holds Awake back while the position
        // is set.
        copy = BuildCopy(data, parent, context, prefab.name());
        if (copy) {
            copy->transform().setPosition(position);
            copy->transform().setRotation(rotation);
        }
    }
    return copy;
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    reflect::WriteContext writer(original);
    nlohmann::json data = ObjectBuilder::Serialize(original, writer);
    reflect::ReadContext context("copy of " + original.name());
    // Assets without a path are written as numbers into the writer's table, so the reader needs
    // that same table.
    context.setLiveAssets(writer.liveAssets());
    return BuildCopy(data, parent, context, original.name());
}

} // namespace engine
