/*
 * Turns model data into a JSON template tree and registers the meshes, materials and textures
 * behind it as resource parts. Import reads the file and goes on to Build, or to Placeholder when
 * there is no model. Build lets TemplateWriter register the parts and make a flat list of node
 * objects, which Tree then nests by parent. The tree refers to meshes and materials only by path
 * string, so the paths used for registering and for referring must be formed alike.
 */
#include "engine/render/ModelImporter.h"

#include "engine/assets/GltfReader.h"
#include "engine/assets/Prefab.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
using json = nlohmann::json;

constexpr Color kPlaceholderColor{1, 0, 1, 1};

// Alpha plays no part, so black emission counts as none whatever its alpha.
bool Glows(const Color& emissive) { return emissive.r > 0 || emissive.g > 0 || emissive.b > 0; }

// Path "Models/Lion", kind "mesh" and index 2 give "Models/Lion#mesh/2". Registration and node
// references both come through here, which keeps them matching.
std::string PartPath(const std::string& path, const char* kind, std::size_t index) {
    return path + "#" + kind + "/" + std::to_string(index);
}

std::shared_ptr<Texture2D> TextureOf(const ModelImage& image) {
    // An image without pixels yields null, which the callers accept as no texture.
    if (image.rgba.empty()) return nullptr;
    auto texture = Texture2D::FromImage({image.width, image.height, image.rgba});
    if (texture) texture->name = image.name;
    return texture;
}

std::shared_ptr<Material> MaterialOf(const ModelMaterial& source, const std::shared_ptr<Texture2D>& texture) {
    const bool glows = Glows(source.emissive);
    // Glowing is tested first, so a material that is both emissive and transparent becomes
    // "Unlit/Color". Its colour then comes from the emission while alpha still comes from the base
    // colour.
    auto material = Material::Create(glows ? "Unlit/Color" : source.transparent ? "Transparent/Diffuse" : "Standard");
    material->name = source.name;
    material->setColor(glows ? Color{source.emissive.r, source.emissive.g, source.emissive.b, source.baseColor.a}
                             : source.baseColor);
    if (texture) material->setMainTexture(texture);
    return material;
}

// Attributes some primitives lack get the defaults, so all line up.
template <class T> void Append(std::vector<T>& into, const std::vector<T>& from, std::size_t count, const T& fallback) {
    // An array of the wrong length is replaced as a whole: two uvs for three positions give three
    // fallbacks. Either way exactly count elements are added, so later primitives stay aligned.
    if (from.size() == count) {
        into.insert(into.end(), from.begin(), from.end());
    } else {
        into.insert(into.end(), count, fallback);
    }
}

std::shared_ptr<Mesh> MeshOf(const ModelMesh& source) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    bool hasNormals = true, hasUv = false, hasColors = false;
    for (const ModelPrimitive& p : source.primitives) {
        // Normals are kept only if every primitive has a full set, because they can be computed
        // from the triangles. Uvs and colours cannot, so one primitive having them is enough and
        // the others are filled in.
        hasNormals = hasNormals && p.normals.size() == p.positions.size();
        hasUv = hasUv || !p.uv.empty();
        hasColors = hasColors || !p.colors.empty();
    }
    std::vector<std::vector<std::uint32_t>> subMeshes;
    for (const ModelPrimitive& p : source.primitives) {
        // Each primitive counts its indices from 0, while the mesh has one joint vertex array.
        // After a first primitive of 4 vertices, index 2 of the second becomes 6.
        const auto base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), p.positions.begin(), p.positions.end());
        if (hasNormals) normals.insert(normals.end(), p.normals.begin(), p.normals.end());
        if (hasUv) Append(uv, p.uv, p.positions.size(), Vector2{0, 0});
        if (hasColors) Append(colors, p.colors, p.positions.size(), Color{});
        // A primitive without indices still gets its entry, so sub-mesh i keeps matching material
        // i in NodeJson.
        subMeshes.emplace_back();
        for (std::uint32_t index : p.indices) subMeshes.back().push_back(base + index);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = source.name;
    mesh->setVertices(std::move(positions));
    if (hasUv) mesh->setUv(std::move(uv));
    if (hasColors) mesh->setColors(std::move(colors));
    // A mesh without primitives still has one empty sub-mesh. The count is set before the
    // triangles, which are assigned by sub-mesh number.
    mesh->setSubMeshCount(static_cast<int>(std::max<std::size_t>(1, subMeshes.size())));
    for (std::size_t i = 0; i < subMeshes.size(); ++i) mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
    if (hasNormals) {
        mesh->setNormals(std::move(normals));
    } else {
        // Needs the vertices and triangles set above, so the normals are dealt with after them.
        mesh->RecalculateNormals();
    }
    mesh->RecalculateBounds();
    return mesh;
}

json Vector(const Vector3& v) { return {v.x, v.y, v.z}; }

// Used for a single model: Nodes is called once and fills the members as it goes. The model and
// path are held by reference and must outlive the writer.
class TemplateWriter {
public:
    TemplateWriter(const ModelData& model, const std::string& path) : model_(model), path_(path) {}

    // Registers every part and gives the JSON object of each node, in the
    // model's order (parents first).
    std::vector<json> Nodes() {
        for (std::size_t i = 0; i < model_.images.size(); ++i) {
            // The null of an unusable image is stored too, so that position i in textures_ remains
            // image i; it is just not registered as a part.
            textures_.push_back(TextureOf(model_.images[i]));
            if (textures_.back()) Resources::AddPart(PartPath(path_, "texture", i), textures_.back());
        }
        for (std::size_t i = 0; i < model_.materials.size(); ++i) {
            const ModelMaterial& m = model_.materials[i];
            // A negative index means the material has no image. The lookup relies on textures_
            // being filled by the loop above.
            const int image = m.baseColorImage;
            Resources::AddPart(PartPath(path_, "material", i),
                               MaterialOf(m, image >= 0 ? textures_[static_cast<std::size_t>(image)] : nullptr));
        }
        for (std::size_t i = 0; i < model_.meshes.size(); ++i) Resources::AddPart(PartPath(path_, "mesh", i), MeshOf(model_.meshes[i]));
        std::vector<json> nodes;
        for (const ModelNode& node : model_.nodes) nodes.push_back(NodeJson(node));
        return nodes;
    }

private:
    // Primitives without a material share one default, created and registered when first needed.
    // Its path ends in a word, so it cannot clash with the numbered materials.
    json MaterialRef(int material) {
        if (material >= 0) return PartPath(path_, "material", static_cast<std::size_t>(material));
        const std::string fallback = path_ + "#material/default";
        if (!defaultMaterial_) {
            defaultMaterial_ = Material::Create("Standard");
            defaultMaterial_->name = "default";
            Resources::AddPart(fallback, defaultMaterial_);
        }
        return fallback;
    }

    json NodeJson(const ModelNode& node) {
        json object = {{"name", node.name},
                       {"position", Vector(node.position)},
                       {"euler", Vector(math::ToEuler(node.rotation))},
                       {"scale", Vector(node.scale)},
                       {"children", json::array()}};
        if (!node.layer.empty()) {
            // An unknown layer is left out of the object and only logged, so the rest of the node
            // is still imported.
            if (LayerMask::NameToLayer(node.layer) >= 0) {
                object["layer"] = node.layer;
            } else {
                Log::Warning("Model '" + path_ + "': node '" + node.name + "' names the unknown layer '" + node.layer + "'");
            }
        }
        // A node without a mesh stays a plain object with a transform, which can still carry
        // children.
        if (node.mesh < 0) return object;
        // One entry per primitive in order, repeats included, since a material's position in the
        // list selects its sub-mesh.
        json materials = json::array();
        for (const ModelPrimitive& p : model_.meshes[static_cast<std::size_t>(node.mesh)].primitives)
            materials.push_back(MaterialRef(p.material));
        object["components"] = {{{"type", "MeshFilter"}, {"mesh", PartPath(path_, "mesh", static_cast<std::size_t>(node.mesh))}},
                                {{"type", "MeshRenderer"}, {"materials", materials}}};
        return object;
    }

    const ModelData& model_;
    const std::string& path_;
    std::vector<std::shared_ptr<Texture2D>> textures_;
    std::shared_ptr<Material> defaultMaterial_;
};

// Children are nested under their parents; nodes come parents first, so
// building back to front places each child before its parent is moved.
json Tree(const ModelData& model, std::vector<json> nodes, const std::string& name) {
    json root = {{"name", name}, {"children", json::array()}};
    // With 1 under 0 and 2 under 1, node 2 moves into 1 first, and then 1 takes it along into 0.
    // Going forwards would move 1 away before 2 could be added to it.
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const int parent = model.nodes[i].parent;
        json& into = parent < 0 ? root["children"] : nodes[static_cast<std::size_t>(parent)]["children"];
        // Inserting at the front undoes the backward walk: of siblings 1 and 2, 2 goes in first
        // and 1 then lands before it.
        into.insert(into.begin(), std::move(nodes[i]));
    }
    return root;
}
} // namespace

std::shared_ptr<Prefab> ModelImporter::Build(const ModelData& model, const std::string& path, const std::string& name) {
    TemplateWriter writer(model, path);
    auto prefab = std::make_shared<Prefab>();
    prefab->path = path;
    // Nodes registers the parts as a side effect, so they are in place before the prefab is
    // returned.
    prefab->root = Tree(model, writer.Nodes(), name);
    return prefab;
}

std::shared_ptr<Prefab> ModelImporter::Placeholder(const std::string& path, const std::string& name) {
    const std::string meshPath = path + "#mesh/placeholder";
    const std::string materialPath = path + "#material/placeholder";
    // A side of 0.5 together with the 0.25 lift in the template makes the box span y 0 to 0.5,
    // standing on the object's origin.
    auto mesh = MeshPrimitives::Box({0.5f, 0.5f, 0.5f});
    auto material = Material::Create("Unlit/Color");
    material->setColor(kPlaceholderColor);
    Resources::AddPart(meshPath, mesh);
    Resources::AddPart(materialPath, material);
    auto prefab = std::make_shared<Prefab>();
    prefab->path = path;
    prefab->root = {{"name", name},
                    {"children", {{{"name", "Placeholder"},
                                   {"position", {0, 0.25, 0}},
                                   {"components", {{{"type", "MeshFilter"}, {"mesh", meshPath}},
                                                   {{"type", "MeshRenderer"}, {"materials", {materialPath}}}}}}}}};
    return prefab;
}

std::shared_ptr<Prefab> ModelImporter::Import(const Resources::Source& source) {
    // The file name without its extension names the root, so "Lion.glb" gives "Lion".
    const std::string name = source.file.stem().string();
    const GltfReader::Result read = GltfReader::Read(source.bytes, source.file.extension() == ".glb", source.file.parent_path());
    if (!read.model) {
        Log::Error("Model '" + source.file.string() + "' cannot be read (" + read.error + "); a placeholder is shown instead");
        return Placeholder(source.path, name);
    }
    return Build(*read.model, source.path, name);
}

} // namespace engine
