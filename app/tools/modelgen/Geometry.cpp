/*
 * Builds and reshapes indexed triangle lists. Vertices go in first, since triangles refer to them
 * by index; normals come last, from Smooth or Flat, which both work them out from the finished
 * triangles. Transformed returns a changed copy, and Append joins lists by shifting indices.
 */
#include "app/tools/modelgen/Geometry.h"

namespace modelgen {
using engine::Vector3;

namespace {
Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c) { return glm::cross(b - a, c - a); }

// Unit length however tiny the input (the validator checks every normal).
Vector3 Unit(const Vector3& v) {
    const float length = glm::length(v);
    // A triangle with no area has no direction, so it gets +Y instead of a division by zero.
    return length > 1e-12f ? v / length : Vector3(0, 1, 0);
}
} // namespace

std::uint32_t Geometry::AddVertex(const Vector3& p) {
    positions.push_back(p);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Geometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

void Geometry::AddFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward) {
    // A negative dot product means the triangle faces away; swapping two corners reverses its
    // winding.
    if (glm::dot(FaceNormal(positions[a], positions[b], positions[c]), outward) < 0) std::swap(b, c);
    AddTriangle(a, b, c);
}

void Geometry::Smooth() {
    normals.assign(positions.size(), Vector3(0));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vector3 n = FaceNormal(positions[indices[t]], positions[indices[t + 1]], positions[indices[t + 2]]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more.
        for (std::size_t k = 0; k < 3; ++k) normals[indices[t + k]] += n;
    }
    for (Vector3& n : normals) n = Unit(n);
}

void Geometry::Flat() {
    Geometry flat;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vector3 &a = positions[indices[t]], &b = positions[indices[t + 1]], &c = positions[indices[t + 2]];
        const Vector3 n = Unit(FaceNormal(a, b, c));
        for (const Vector3& p : {a, b, c}) {
            flat.AddVertex(p);
            flat.normals.push_back(n);
        }
        // Each earlier triangle added exactly three vertices, so the corners of the one at t start
        // at vertex t.
        const auto first = static_cast<std::uint32_t>(t);
        flat.AddTriangle(first, first + 1, first + 2);
    }
    *this = std::move(flat);
}

Geometry Geometry::Transformed(const engine::Matrix4& transform) const {
    Geometry out;
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular under uneven scaling; the transform's
    // linear part must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (const Vector3& p : positions) out.positions.push_back(Vector3(transform * engine::Vector4(p, 1.0f)));
    for (const Vector3& n : normals) out.normals.push_back(Unit(normalMatrix * n));
    out.indices = indices;
    if (glm::determinant(linear) < 0) {
        for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3) std::swap(out.indices[t + 1], out.indices[t + 2]);
    }
    return out;
}

void Geometry::Append(const Geometry& other) {
    // Taken before the insert: with 8 vertices present, the other's index 0 becomes 8.
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

} // namespace modelgen
