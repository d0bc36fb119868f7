/*
 * Builds a Mesh from JSON text, either by calling a primitive maker or from explicit lists. Parse
 * picks the way by the presence of "primitive". MakePrimitive looks the name up in a static table
 * whose entries hold the accepted keys and a function that reads the settings and makes the mesh.
 * MakeExplicit fills the mesh in a fixed order: vertices, attributes, triangles, then the normals,
 * tangents and bounds computed from them.
 */
#include "engine/render/MeshFile.h"

#include <functional>
#include <vector>

#include "engine/render/AssetJson.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

namespace engine {
namespace {
// One row of the table: adding a primitive means adding a row, and the lookup, the key check and
// the error message follow from it.
struct Primitive {
    const char* name;
    std::vector<std::string_view> keys; // besides "primitive"
    // The second argument of Get in these functions is the default for a missing setting;
    // MeshFile.h lists the same numbers, so change both together.
    std::function<std::shared_ptr<Mesh>(const AssetJson&)> make;
};

const std::vector<Primitive>& Primitives() {
    // Built at the first call and kept, so references to its rows stay valid.
    static const std::vector<Primitive> primitives = {
        {"box", {"size"}, [](const AssetJson& j) { return MeshPrimitives::Box(j.Get("size", Vector3(1))); }},
        {"roundedBox", {"size", "radius", "segments"},
         [](const AssetJson& j) {
             return MeshPrimitives::RoundedBox(j.Get("size", Vector3(1)), j.Get("radius", 0.1f), j.Get("segments", 4));
         }},
        {"sphere", {"radius", "segments", "rings"},
         [](const AssetJson& j) {
             return MeshPrimitives::Sphere(j.Get("radius", 0.5f), j.Get("segments", 24), j.Get("rings", 16));
         }},
        {"cylinder", {"radius", "height", "segments"},
         [](const AssetJson& j) {
             return MeshPrimitives::Cylinder(j.Get("radius", 0.5f), j.Get("height", 1.0f), j.Get("segments", 24));
         }},
        {"cone", {"radius", "height", "segments"},
         [](const AssetJson& j) {
             return MeshPrimitives::Cone(j.Get("radius", 0.5f), j.Get("height", 1.0f), j.Get("segments", 24));
         }},
        {"capsule", {"radius", "height", "segments", "rings"},
         [](const AssetJson& j) {
             return MeshPrimitives::Capsule(j.Get("radius", 0.5f), j.Get("height", 2.0f), j.Get("segments", 24),
                                            j.Get("rings", 8));
         }},
        {"plane", {"width", "depth", "subdivisions"},
         [](const AssetJson& j) {
             return MeshPrimitives::Plane(j.Get("width", 10.0f), j.Get("depth", 10.0f), j.Get("subdivisions", 1));
         }},
        {"quad", {"width", "height"},
         [](const AssetJson& j) { return MeshPrimitives::Quad(j.Get("width", 1.0f), j.Get("height", 1.0f)); }},
    };
    return primitives;
}

std::shared_ptr<Mesh> MakePrimitive(const AssetJson& json) {
    const std::string name = json.Get<std::string>("primitive", "");
    for (const Primitive& p : Primitives()) {
        if (name != p.name) continue;
        // A copy, because "primitive" is added for the key check and the shared table must stay as
        // it is.
        std::vector<std::string_view> known = p.keys;
        known.push_back("primitive");
        json.ReportUnknownKeys(known);
        return p.make(json);
    }
    std::string names;
    for (const Primitive& p : Primitives()) names += std::string(names.empty() ? "" : ", ") + p.name;
    json.Error("unknown primitive '" + name + "' (use " + names + "); the mesh is empty");
    // An empty mesh rather than null, since a null result of Parse stands for text that is not a
    // JSON object.
    return std::make_shared<Mesh>();
}

/// The list at `key` when it has one entry per vertex; empty otherwise (logged when wrong).
template <class T> std::vector<T> PerVertex(const AssetJson& json, const char* key, std::size_t vertices) {
    std::vector<T> list = json.Get(key, std::vector<T>{});
    // Mesh itself takes a short list and fills the rest with defaults when drawn, so a wrong
    // length has to be caught here. 3 uv for 4 vertices drop the whole list.
    if (list.empty() || list.size() == vertices) return list;
    json.Error(std::string(key) + ": " + std::to_string(list.size()) + " entries for " + std::to_string(vertices) +
               " vertices; left out");
    return {};
}

std::vector<std::vector<std::uint32_t>> SubMeshes(const AssetJson& json) {
    if (json.Has("subMeshes")) return json.Get("subMeshes", std::vector<std::vector<std::uint32_t>>{});
    // Wraps the single list as one sub-mesh; without "triangles" that is one empty sub-mesh.
    return {json.Get("triangles", std::vector<std::uint32_t>{})};
}

std::shared_ptr<Mesh> MakeExplicit(const AssetJson& json, const std::string& name) {
    json.ReportUnknownKeys({"vertices", "triangles", "subMeshes", "uv", "uv2", "normals", "colors"});
    if (json.Has("triangles") && json.Has("subMeshes")) {
        json.Error("both \"triangles\" and \"subMeshes\"; using \"subMeshes\"");
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name; // named in the mesh's own messages
    mesh->setVertices(json.Get("vertices", std::vector<Vector3>{}));
    // Taken after setVertices, as the attribute lists are measured against it.
    const auto count = static_cast<std::size_t>(mesh->vertexCount());
    mesh->setUv(PerVertex<Vector2>(json, "uv", count));
    mesh->setUv2(PerVertex<Vector2>(json, "uv2", count));
    mesh->setColors(PerVertex<Color>(json, "colors", count));
    mesh->setNormals(PerVertex<Vector3>(json, "normals", count));
    std::vector<std::vector<std::uint32_t>> subMeshes = SubMeshes(json);
    // Making all the slots first keeps the numbering when a list is refused: if the second of
    // three is bad, sub-mesh 1 stays empty and the third is still sub-mesh 2, drawn with its own
    // material.
    mesh->setSubMeshCount(static_cast<int>(subMeshes.size()));
    for (std::size_t i = 0; i < subMeshes.size(); ++i) mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
    // Also covers a "normals" list that PerVertex left out for its length. It comes before the
    // tangents, which are computed from the normals.
    if (mesh->normals().empty()) mesh->RecalculateNormals();
    // Without uv no triangle could give a direction, so the tangents are left to the defaults used
    // when drawing.
    if (!mesh->uv().empty()) mesh->RecalculateTangents();
    mesh->RecalculateBounds();
    return mesh;
}
} // namespace

std::shared_ptr<Mesh> MeshFile::Parse(std::string_view text, const std::string& file, const std::string& name) {
    const std::optional<AssetJson> json = AssetJson::Parse(text, file);
    if (!json) return nullptr;
    // "primitive" wins when explicit lists are present too; those keys are then passed over as
    // unknown.
    std::shared_ptr<Mesh> mesh = json->Has("primitive") ? MakePrimitive(*json) : MakeExplicit(*json, name);
    // Primitives are made without the name, so it is set here for both ways.
    mesh->name = name;
    return mesh;
}

} // namespace engine
