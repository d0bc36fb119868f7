/*
 * Reads a placeable object's footprint and ground rules straight from template JSON, without
 * creating a scene object. The template is expanded first, then the root's component list is
 * searched for a Decoration, and its fields are copied over the defaults of a fresh PlacedObject.
 * Malformed or absent entries are passed over rather than reported.
 */
#include "game/board/DecorationTemplate.h"

#include <string>

#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Prefab.h"
#include "engine/reflect/TypeRegistry.h"

namespace Marrowick::Wildmere {

namespace {
using nlohmann::json;

// Returns the first match, as a pointer into `root`, so `root` must outlive the result. Entries
// with no type string, or with a type the registry does not know, are skipped.
const json* DecorationComponent(const json& root) {
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return nullptr;
    for (const json& component : *components) {
        if (!component.is_object()) continue;
        const auto type = component.find("type");
        if (type == component.end() || !type->is_string()) continue;
        const auto* info = engine::reflect::TypeRegistry::Find(type->get<std::string>());
        // IsA rather than a name comparison, so that subclasses of Decoration are found too.
        if (info && info->IsA("Decoration")) return &component;
    }
    return nullptr;
}

template <class T> void ReadField(const json& component, const char* key, T& value) {
    const auto it = component.find(key);
    if (it == component.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) value = it->get<bool>();
    } else {
        // Only integer JSON numbers pass: 2 is taken, while 2.0 is a float and leaves the default
        // in place.
        if (it->is_number_integer()) value = it->get<T>();
    }
}

/// Footprint flags are true/false, or 0/1, per cell.
std::vector<bool> ReadFlags(const json& component) {
    std::vector<bool> flags;
    const auto it = component.find("cadastre");
    if (it == component.end() || !it->is_array()) return flags;
    // An entry that is neither a boolean nor a number still adds a false, because dropping it
    // would shift every later cell by one.
    for (const json& flag : *it) flags.push_back(flag.is_boolean() ? flag.get<bool>() : flag.is_number() && flag != 0);
    return flags;
}
} // namespace

std::optional<PlacedObject> DecorationTemplate::Read(const engine::Prefab& prefab) {
    // Kept in a local because `component` points into it until the last field is read.
    const json root = engine::ObjectBuilder::Expand(prefab.root, prefab.path);
    const json* component = DecorationComponent(root);
    if (!component) return std::nullopt;
    PlacedObject object;
    object.templatePath = prefab.path;
    object.templateName = prefab.name();
    Footprint& f = object.footprint;
    ReadField(*component, "_cadastreWidth", f.width);
    ReadField(*component, "_cadastreHeight", f.height);
    ReadField(*component, "_levelQt", f.levels);
    // Assigned even when the template has no flag array; the list is then empty and every cell
    // reads as unset.
    f.flags = ReadFlags(*component);
    ReadField(*component, "canBeOnWater", object.canBeOnWater);
    ReadField(*component, "canBeOnDirt", object.canBeOnDirt);
    return object;
}

} // namespace Marrowick::Wildmere
