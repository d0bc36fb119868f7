#pragma once
// ModelImporter: turns a glTF model (.glb, .gltf) under assets/Resources/
// into a template, so Resources::Load<Prefab>("Models/Animaux/Lion") and a
// template's "prefab" key use a model like any JSON template.
//
// The template's root object is named after the file and holds the model's
// root nodes; every node becomes an object with its name, local transform
// and layer (a node's extras "layer", when the layer table knows it). A node
// with a mesh gets a MeshFilter and a MeshRenderer: one sub-mesh and one
// material per glTF primitive. Materials use "Standard" (base colour times
// vertex colours times the base-colour texture), "Unlit/Color" for glowing
// surfaces (emissive colour; lamps, windows) and "Transparent/Diffuse" for
// blended ones. Meshes, materials and textures are registered as the
// template's parts: "<path>#mesh/<i>", "#material/<i>", "#texture/<i>".
//
// A file that cannot be read gives an error naming it and the reason, and
// a template holding a magenta box, so the gap shows; nothing throws.
#include <memory>
#include <string>

#include "engine/assets/ModelData.h"
#include "engine/assets/Resources.h"

namespace engine {

struct Prefab;

class ModelImporter {
public:
    /// Reads the file and builds its template (or the placeholder).
    static std::shared_ptr<Prefab> Import(const Resources::Source& source);
    /// The template of `model` for resource path `path`, registering its parts.
    static std::shared_ptr<Prefab> Build(const ModelData& model, const std::string& path, const std::string& name);
    /// The stand-in for an unreadable model at `path`.
    static std::shared_ptr<Prefab> Placeholder(const std::string& path, const std::string& name);
};

} // namespace engine
