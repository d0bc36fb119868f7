#pragma once
// MeshFile: a mesh described by a resource file (JSON), as
// Resources::Load<Mesh>("Meshes/Pebble") reads it — one of the primitive
// makers (MeshPrimitives, sizes in world units) with its settings:
//
//   {"primitive": "box", "size": [1, 1, 1]}
//   {"primitive": "roundedBox", "size": [1, 1, 1], "radius": 0.1, "segments": 4}
//   {"primitive": "sphere", "radius": 0.5, "segments": 24, "rings": 16}
//   {"primitive": "cylinder" | "cone", "radius": 0.5, "height": 1, "segments": 24}
//   {"primitive": "capsule", "radius": 0.5, "height": 2, "segments": 24, "rings": 8}
//   {"primitive": "plane", "width": 10, "depth": 10, "subdivisions": 1}
//   {"primitive": "quad", "width": 1, "height": 1}
//
// (the values shown are the defaults), or explicit lists:
//
//   {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...]    (or "subMeshes": [[...], [...]]),
//    "uv": [[u, v], ...], "uv2": [[u, v], ...], "normals": [[x, y, z], ...], "colors": [[r, g, b, a], ...]}
//
// Attribute lists are optional but, when given, as long as "vertices";
// normals are computed from the triangles when not given. Problems are
// logged with the file's name and lose nothing else: a wrong list or
// sub-mesh is left out, an unknown primitive gives an empty mesh.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Mesh;

class MeshFile {
public:
    /// The mesh in `text` (the contents of `file`), named `name`; null
    /// (logged) only when `text` is not a JSON object.
    static std::shared_ptr<Mesh> Parse(std::string_view text, const std::string& file, const std::string& name);
};

} // namespace engine
