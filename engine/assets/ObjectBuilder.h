#pragma once
// ObjectBuilder: builds scene objects from JSON (templates, scenes) and turns
// live objects back into JSON (to copy them).
//
// One object:
//   { "name": "Board", "tag": "Untagged", "layer": "Grid" (or 8), "active": true,
//     "position": [x, y, z], "euler": [x, y, z], "scale": [x, y, z],   (local)
//     "components": [ { "type": "Grid", "enabled": true, <fields> }, ... ],
//     "children": [ <objects> ],
//     "prefab": "Animaux/Lion" }
// With "prefab", the template's tree is the base and the object's own keys
// override it: plain keys replace, components merge field by field with the
// template's component of the same type (the n-th of that type), children
// merge by name; anything else is added.
//
// Build() must run inside an AwakeBatch (Instantiate and the scene loader do
// so) so every field and reference is set before any Awake.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/ReadContext.h"
#include "engine/reflect/WriteContext.h"

namespace engine {

class SceneObject;
class Transform;

class ObjectBuilder {
public:
    /// Builds `data` under `parent` (null: a root of the active scene).
    /// Errors are logged through `context` (naming its file); what can be
    /// built is built. References are left for context.ResolveReferences().
    static SceneObject* Build(const nlohmann::json& data, Transform* parent, reflect::ReadContext& context);

    /// `data` with its "prefab" (and the templates those name) merged in;
    /// logs and drops the key when the template is missing or the chain loops.
    static nlohmann::json Expand(const nlohmann::json& data, const std::string& file);

    /// The JSON of a live object tree, references inside it as paths.
    static nlohmann::json Serialize(const SceneObject& object, const reflect::WriteContext& context);
};

} // namespace engine
