/*
 * Flattens a recipe's node tree into the Model's node list. Builder::Add appends a node before its
 * children, so a parent's index is known when they need it, and then adds the mirrored copy if one
 * is named. Each part becomes a shape, is placed within its node and joins the geometry of its
 * material. The footprint marker goes in last.
 */
#include "app/tools/modelgen/ModelBuilder.h"

#include <map>

#include "app/tools/modelgen/Shapes.h"

namespace modelgen {
namespace {
using engine::Matrix4;
using engine::Quaternion;
using engine::Vector3;

Vector3 V(const Vec3& v) { return {v[0], v[1], v[2]}; }

const Matrix4 kMirrorX = glm::scale(Matrix4(1.0f), Vector3(-1, 1, 1));

class Builder {
public:
    Builder(const Palette& palette, Model& model) : palette_(palette), model_(model) {}

    void Add(const Node& node, int parent, bool mirrored) {
        ModelNode out;
        out.name = mirrored ? node.mirrorName : node.name;
        out.parent = parent;
        const Quaternion rotation = engine::math::FromEuler(V(node.turn));
        out.position = V(node.at);
        out.rotation = rotation;
        if (mirrored) {
            // M R M for the mirror M across X = 0 is the rotation (w, x, -y, -z).
            out.position.x = -out.position.x;
            // A turn of 30 degrees about Y becomes -30, while a turn about X stays as it is.
            out.rotation = Quaternion(rotation.w, rotation.x, -rotation.y, -rotation.z);
        }
        if (!node.layer.empty()) out.extras = {{"layer", node.layer}};
        // Ordered by material index, so primitives come out in the same order on every run.
        std::map<int, Geometry> byMaterial;
        for (const Part& part : node.parts) AddPart(part, mirrored, byMaterial);
        for (auto& [material, geometry] : byMaterial) out.primitives.push_back({material, std::move(geometry)});
        const int self = static_cast<int>(model_.nodes.size());
        model_.nodes.push_back(std::move(out));
        for (const Node& child : node.children) Add(child, self, false);
        // The flag stops the copy from being copied again. The children loop would add a copy's
        // children under the same names, so a node with mirrorName must have none; TreeReader
        // checks this.
        if (!mirrored && !node.mirrorName.empty()) Add(node, parent, true);
    }

private:
    void AddPart(const Part& part, bool mirrored, std::map<int, Geometry>& byMaterial) {
        // Read from right to left: the part turns about its own centre, then moves to its place.
        const Matrix4 place =
            glm::translate(Matrix4(1.0f), V(part.at)) * glm::mat4_cast(engine::math::FromEuler(V(part.turn)));
        const Geometry shape = MakeShape(part);
        Geometry& into = byMaterial[MaterialOf(part)];
        // The node itself carries only a rotation, so the reflection has to go into the vertices.
        const Matrix4 base = mirrored ? kMirrorX * place : place;
        into.Append(shape.Transformed(base));
        if (part.mirror) into.Append(shape.Transformed(kMirrorX * base));
    }

    int MaterialOf(const Part& part) {
        // A glowing part gets a material of its own: "red" and "redGlow" can stand side by side.
        const std::string name = part.glow ? part.color + "Glow" : part.color;
        for (std::size_t i = 0; i < model_.materials.size(); ++i) {
            if (model_.materials[i].name == name) return static_cast<int>(i);
        }
        // at() throws for an unknown colour, so recipes must have been checked against this same
        // palette.
        model_.materials.push_back({name, palette_.colors.at(part.color).rgb, part.glow});
        return static_cast<int>(model_.materials.size() - 1);
    }

    const Palette& palette_;
    Model& model_;
};
} // namespace

Model BuildModel(const Recipe& recipe, const Palette& palette) {
    Model model;
    Builder builder(palette, model);
    for (const Node& node : recipe.nodes) builder.Add(node, -1, false);
    // Keeps the default parent of -1 and zero position: a root at the origin.
    ModelNode footprint;
    footprint.name = "Footprint";
    footprint.extras = {{"footprint", {recipe.footprint[0], recipe.footprint[1], recipe.footprint[2]}}, {"ground", recipe.ground}};
    model.nodes.push_back(std::move(footprint));
    return model;
}

} // namespace modelgen
