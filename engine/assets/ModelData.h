#pragma once
// ModelData: the content of a 3D model file (glTF) as plain records, in the
// engine's coordinates (left-handed, +Y up, +Z forward; clockwise front
// faces), ready to become meshes, materials and a template. Made by
// GltfReader; turned into a template by the rendering module's importer.
//
// Colours are as the engine draws them, sRGB-encoded like authored colours
// (glTF's linear colour factors and vertex colours are encoded on reading).
//
// Every index in it is checked by the reader: a node's mesh, a primitive's
// material, a material's image and every triangle index are in range, so
// users can trust them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A decoded picture: width x height RGBA bytes, rows bottom-up like the
/// engine's textures (PngImage); empty when it could not be read.
struct ModelImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct ModelMaterial {
    std::string name;
    /// glTF baseColorFactor.
    Color baseColor{1, 1, 1, 1};
    /// Index into ModelData::images, or -1.
    int baseColorImage = -1;
    /// glTF emissiveFactor; any non-black value makes the surface glow (unlit).
    Color emissive{0, 0, 0, 1};
    /// glTF alphaMode BLEND.
    bool transparent = false;
};

/// One drawable part of a mesh: a triangle list with one material.
struct ModelPrimitive {
    std::vector<Vector3> positions;
    /// Empty or one per position.
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    /// Triangles, clockwise seen from the front; each below positions.size().
    std::vector<std::uint32_t> indices;
    /// Index into ModelData::materials, or -1 (the default material).
    int material = -1;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

struct ModelNode {
    std::string name;
    /// Index of the parent in ModelData::nodes, or -1 for a root. A parent
    /// always comes before its children.
    int parent = -1;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    /// Index into ModelData::meshes, or -1 for an empty node.
    int mesh = -1;
    /// The object layer named in the node's extras ("layer": "onlyNight"), or empty.
    std::string layer;
};

struct ModelData {
    /// The default scene's nodes, depth first, parents before children.
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
};

} // namespace engine
