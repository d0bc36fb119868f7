/*
 * Turns JSON object descriptions into scene objects and live objects back into JSON. Build first
 * merges the root's chain of templates into plain JSON, then creates the object, its transform and
 * its components, and recurses into the children, expanding each child's own template just before
 * building it. Wrong types and unknown names are reported through the shared ReadContext and
 * replaced by defaults or skipped, so one bad value doesn't stop the rest of the tree. Serialize
 * writes the same keys that Build reads, without any "prefab" key.
 */
#include "engine/assets/ObjectBuilder.h"

#include <map>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {
using nlohmann::json;

// Limits a chain of templates whose roots name further templates. A child's "prefab" starts again
// at 0, so recursion through children is caught by kMaxTreeDepth instead.
constexpr int kMaxTemplateDepth = 16;
// Deeper trees are taken for a template that contains itself.
constexpr int kMaxTreeDepth = 64;

/// `data[key]` when `data` is an object holding a string there, else null.
/// Outside files may put any type anywhere; nothing here may throw on them.
const std::string* StringAt(const json& data, const char* key) {
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

/// The string at `key`, or `fallback` when absent; a value of another type
/// is reported and gives `fallback`.
std::string TextField(const json& data, const char* key, std::string fallback, reflect::ReadContext& context) {
    if (const std::string* text = StringAt(data, key)) return *text;
    if (data.is_object() && data.contains(key)) {
        context.ReportFieldError(key, "expected a string, got " + data[key].dump());
    }
    return fallback;
}

/// The n-th entry of `list` whose "type" is `type`, or null.
json* NthOfType(json& list, const std::string& type, int n) {
    // The short-circuit makes n drop only on entries of the right type. For Grid, Light, Grid with
    // type "Grid" and n = 1, the first Grid takes n to 0, Light is passed over and the second Grid
    // is returned.
    for (json& entry : list) {
        const std::string* entryType = StringAt(entry, "type");
        if (entryType && *entryType == type && n-- == 0) return &entry;
    }
    return nullptr;
}

json* ChildNamed(json& list, const std::string& name) {
    for (json& entry : list) {
        const std::string* entryName = StringAt(entry, "name");
        if (entryName && *entryName == name) return &entry;
    }
    return nullptr;
}

// Merges an override object into a base object tree.
void MergeObject(json& base, const json& over) {
    // Changes `base` in place. `base` is already expanded when this starts, so the override's
    // "prefab" is left out; copying it would name a template whose content is already merged.
    for (const auto& [key, value] : over.items()) {
        if (key == "prefab") continue;
        if (key == "components" && value.is_array() && base.contains(key) && base[key].is_array()) {
            // Counts the override's components by type, so its second Grid meets the base's second
            // Grid. With one Grid in the base and two in the override, the first merges and the
            // second is appended.
            std::map<std::string, int> seen;
            for (const json& component : value) {
                const std::string* type = StringAt(component, "type");
                json* target = type ? NthOfType(base[key], *type, seen[*type]++) : nullptr;
                // update() replaces whole top-level fields: a field holding an object or array is
                // not merged any deeper. An entry without a "type" string is appended, and
                // AddComponent reports it later.
                if (target) target->update(component);
                else base[key].push_back(component);
            }
        } else if (key == "children" && value.is_array() && base.contains(key) && base[key].is_array()) {
            for (const json& child : value) {
                const std::string* name = StringAt(child, "name");
                // The first base child of that name is taken, and an override child without a name
                // is added as new. If the base child still has its own "prefab", the merged keys
                // stay beside it and override that template when BuildExpanded expands the child.
                json* target = name ? ChildNamed(base[key], *name) : nullptr;
                if (target) MergeObject(*target, child);
                else base[key].push_back(child);
            }
        } else {
            base[key] = value;
        }
    }
}

// Works from the innermost template outwards: the template's own "prefab" is expanded first, then
// `data` is merged over the result, so the keys nearest the instance win. If C names B and B names
// A, A is the base, B goes over it and C goes last. The cached Prefab stays unchanged because the
// merge works on a copy.
json ExpandDepth(const json& data, const std::string& file, int depth) {
    if (!data.is_object() || !data.contains("prefab")) return data;
    if (!data["prefab"].is_string()) {
        Log::Error(file + ": \"prefab\" must be a resource path");
        return data;
    }
    const std::string path = data["prefab"].get<std::string>();
    if (depth >= kMaxTemplateDepth) {
        Log::Error(file + ": templates nest too deep at '" + path + "'");
        return data;
    }
    auto prefab = Resources::Load<Prefab>(path);
    if (!prefab) {
        Log::Error(file + ": missing template '" + path + "'");
        // Without its template the object is still built from its own keys.
        json copy = data;
        copy.erase("prefab");
        return copy;
    }
    // The template's path replaces `file` here, so an error further down the chain names the
    // template that caused it.
    json base = ExpandDepth(prefab->root, prefab->path, depth + 1);
    MergeObject(base, data);
    return base;
}

// Takes an integer index from 0 to kLayerCount - 1 or a layer name. The string "8" is looked up as
// a name, not as an index, and a fraction such as 8.5 is refused. What doesn't match is reported
// and gives layer 0.
int LayerOf(const json& value, reflect::ReadContext& context) {
    if (value.is_number_integer()) {
        int layer = value.get<int>();
        if (layer >= 0 && layer < LayerMask::kLayerCount) return layer;
    } else if (value.is_string()) {
        int layer = LayerMask::NameToLayer(value.get<std::string>());
        if (layer >= 0) return layer;
    }
    context.ReportFieldError("layer", "unknown layer " + value.dump());
    return 0;
}

template <class T> void ReadVector(const json& data, const char* key, T& out, reflect::ReadContext& context) {
    // An absent key leaves `out` as the caller filled it.
    if (!data.contains(key)) return;
    // An exception from the codec becomes a field error, so the other transform keys and the rest
    // of the object are still read.
    try {
        reflect::Codec<T>::Read(out, data[key], context);
    } catch (const std::exception& e) {
        context.ReportFieldError(key, e.what());
    }
}

void ReadTransform(const json& data, Transform& t, reflect::ReadContext& context) {
    // Starts from the current local values, so a key left out keeps what the new object already
    // has.
    Vector3 position = t.localPosition(), euler = t.localEulerAngles(), scale = t.localScale();
    ReadVector(data, "position", position, context);
    ReadVector(data, "euler", euler, context);
    ReadVector(data, "scale", scale, context);
    t.setLocalPosition(position);
    t.setLocalEulerAngles(euler);
    t.setLocalScale(scale);
}

/// The array at `key`, or an empty one when absent; another type is reported.
const json& ListAt(const json& data, const char* key, reflect::ReadContext& context) {
    // Static because callers get a reference and loop over it after this function has returned.
    static const json kNone = json::array();
    const auto it = data.find(key);
    if (it == data.end()) return kNone;
    if (it->is_array()) return *it;
    context.ReportFieldError(key, "expected an array, got " + it->dump());
    return kNone;
}

void AddComponent(SceneObject& object, const json& data, reflect::ReadContext& context) {
    const std::string* type = StringAt(data, "type");
    if (!type) {
        context.ReportFieldError(object.name(), "a component needs a \"type\" string, got " + data.dump());
        return;
    }
    const reflect::TypeInfo* info = reflect::TypeRegistry::Find(*type);
    // A registered type can lack a create function; it is then reported just like an unknown name.
    if (!info || !info->create) {
        context.ReportFieldError(object.name(), "unknown component type '" + *type + "'");
        return;
    }
    // The component joins the object before its fields are read, so ReadFields writes into the
    // attached instance.
    Component* component = object.AttachComponent(info->create());
    json fields = data;
    // "type" and "enabled" are handled here and taken out of the copy, leaving the component's own
    // fields for ReadFields. "enabled" is removed even when the component is no Behaviour or the
    // value is no boolean; it then has no effect.
    fields.erase("type");
    if (fields.contains("enabled")) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && fields["enabled"].is_boolean()) {
            behaviour->setEnabled(fields["enabled"].get<bool>());
        }
        fields.erase("enabled");
    }
    reflect::TypeRegistry::ReadFields(*component, fields, context);
}

// Expects `data` with its own template already merged; children may still name theirs. Expanding
// them one level at a time lets `depth` stop a template that has itself as a child: depths 0 to 64
// are built, and 65 is reported and returns null. The parent ignores a child's null and goes on
// with the next.
SceneObject* BuildExpanded(const json& data, Transform* parent, reflect::ReadContext& context, int depth) {
    if (depth > kMaxTreeDepth) {
        context.ReportFieldError("object", "the object tree is too deep (a template inside itself?)");
        return nullptr;
    }
    if (!data.is_object()) {
        context.ReportFieldError("object", "expected a JSON object, got " + data.dump());
        return nullptr;
    }
    SceneObject* object = SceneObject::Create(TextField(data, "name", "GameObject", context), parent);
    object->tag = TextField(data, "tag", object->tag, context);
    if (data.contains("layer")) object->layer = LayerOf(data["layer"], context);
    ReadTransform(data, object->transform(), context);
    for (const json& component : ListAt(data, "components", context)) AddComponent(*object, component, context);
    for (const json& child : ListAt(data, "children", context)) {
        BuildExpanded(ExpandDepth(child, context.file(), 0), &object->transform(), context, depth + 1);
    }
    // Applied last, when the components and children are in place. A value that is not a boolean
    // leaves the object's state as it was.
    if (data.contains("active") && data["active"].is_boolean()) object->SetActive(data["active"].get<bool>());
    return object;
}
} // namespace

json ObjectBuilder::Expand(const json& data, const std::string& file) { return ExpandDepth(data, file, 0); }

SceneObject* ObjectBuilder::Build(const json& data, Transform* parent, reflect::ReadContext& context) {
    return BuildExpanded(Expand(data, context.file()), parent, context, 0);
}

// Recurses through the children and writes each object in full, so building the result needs no
// templates. The layer goes out as its index, which LayerOf accepts as well as a name.
json ObjectBuilder::Serialize(const SceneObject& object, const reflect::WriteContext& context) {
    const Transform& t = object.transform();
    json out = {{"name", object.name()},
                {"tag", object.tag},
                {"layer", object.layer},
                {"active", object.activeSelf()},
                {"position", {t.localPosition().x, t.localPosition().y, t.localPosition().z}},
                {"euler", {t.localEulerAngles().x, t.localEulerAngles().y, t.localEulerAngles().z}},
                {"scale", {t.localScale().x, t.localScale().y, t.localScale().z}}};
    json components = json::array();
    for (const auto& c : object.components()) {
        // The transform is also in the component list, but its values are already written as
        // position, euler and scale.
        if (c.get() == &t || c->destroying()) continue;
        const reflect::TypeInfo* info = reflect::TypeRegistry::Of(*c);
        if (!info) continue; // unregistered components live only in code
        json entry = reflect::TypeRegistry::WriteFields(*c, context);
        // Set after WriteFields, so these two keys hold the registered name and the enabled state
        // that AddComponent looks for.
        entry["type"] = info->name;
        if (auto* behaviour = dynamic_cast<const Behaviour*>(c.get())) entry["enabled"] = behaviour->enabled();
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    json children = json::array();
    for (const auto& child : object.children()) {
        if (!child->destroying()) children.push_back(Serialize(*child, context));
    }
    out["children"] = std::move(children);
    return out;
}

} // namespace engine
