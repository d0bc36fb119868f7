#pragma once
// MeshPrimitives: the soft shapes models are built from, made in code with
// normals, uv and bounds. Sizes in world units, centred on the origin (the
// plane and quad lie in their plane through it), y up. Segment counts are
// clamped to sensible limits (3..256 around, 1..256 along).
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshPrimitives {
public:
    /// A box of `size` with hard edges (24 vertices).
    static std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1});
    /// A box of `size` whose edges are rounded with `radius` (clamped to half
    /// the smallest side), `segments` steps per quarter round.
    static std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments = 4);
    /// A UV sphere.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// Upright cylinder of `height` with capped ends.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// Upright cone, apex at +height/2, capped base.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// Upright capsule; `height` is the full height including both caps
    /// (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    /// Horizontal plane facing +y, `subdivisions` quads per side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    /// Quad in the xy plane facing -z (towards a camera looking along +z),
    /// uv 0..1. Particles and screen overlays use it.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
};

} // namespace engine
