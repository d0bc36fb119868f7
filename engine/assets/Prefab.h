#pragma once
// Prefab: an object template — a JSON object tree with components and field
// values (see ObjectBuilder.h for the format), loaded from
// assets/Resources/<path>.json and copied with Instantiate.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct Prefab {
    /// Resource path without extension ("Animaux/Lion").
    std::string path;
    /// The root object; its "name" is the template's name.
    nlohmann::json root;

    std::string name() const { return root.value("name", std::string()); }
};

} // namespace engine
