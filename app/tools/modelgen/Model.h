#pragma once
// Model: a built recipe, ready to be written as glTF: nodes in depth-first
// order (parents first) with their local transform, their meshes (one
// geometry per material) and the model's materials.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tools/modelgen/Geometry.h"

namespace modelgen {

struct ModelMaterial {
    std::string name;
    /// As authored (sRGB-encoded, like the palette's "#rrggbb").
    std::array<float, 3> rgb{1, 1, 1};
    bool glow = false;
};

struct ModelPrimitive {
    int material = 0;
    Geometry geometry;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    engine::Vector3 position{0, 0, 0};
    engine::Quaternion rotation{1, 0, 0, 0};
    /// Node extras for the game ("layer", "footprint"); null when none.
    nlohmann::json extras;
    std::vector<ModelPrimitive> primitives;
};

struct Model {
    std::vector<ModelNode> nodes;
    std::vector<ModelMaterial> materials;

    int triangleCount() const;
};

} // namespace modelgen
