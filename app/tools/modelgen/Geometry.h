#pragma once
// Geometry: an indexed triangle list with normals, in the engine's axes and
// winding (a triangle's normal is cross(b - a, c - a), pointing out of its
// front). The builder collects each node's parts of one colour into one.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace modelgen {

class Geometry {
public:
    std::vector<engine::Vector3> positions;
    /// One per position once Smooth() or Flat() ran.
    std::vector<engine::Vector3> normals;
    std::vector<std::uint32_t> indices;

    std::uint32_t AddVertex(const engine::Vector3& p);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Adds a, b, c turned so the triangle faces along `outward`.
    void AddFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c, const engine::Vector3& outward);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    /// Normals shared by triangles meeting at a vertex (area-weighted).
    void Smooth();
    /// Every triangle gets its own corners and its face normal.
    void Flat();
    /// `transform` applied to positions and normals; a mirroring transform
    /// also turns the triangles so they keep facing out.
    Geometry Transformed(const engine::Matrix4& transform) const;
    /// Adds `other`'s vertices and triangles.
    void Append(const Geometry& other);
};

} // namespace modelgen
