// The soft primitives: closed surfaces facing out, filling their size, unit
// normals, the documented triangle counts; mirroring and merging keep
// triangles facing out; the writer's output is the same bytes every time.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/tools/modelgen/GlbWriter.h"
#include "app/tools/modelgen/ModelBuilder.h"
#include "app/tools/modelgen/Shapes.h"

namespace modelgen {
namespace {
using engine::Vector3;

// Enclosed volume (divergence theorem): positive when triangles face out.
float SignedVolume(const Geometry& g) {
    float volume = 0;
    // Writing the bound as t + 2 < size avoids the unsigned wrap that size - 2 would give for an
    // empty mesh, which simply yields volume 0.
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        // Each triangle forms a tetrahedron with the origin, and this triple product is six times
        // its signed volume, hence the division at the end. The sum does not depend on where the
        // origin lies only while the surface is closed.
        volume += glm::dot(g.positions[g.indices[t]], glm::cross(g.positions[g.indices[t + 1]], g.positions[g.indices[t + 2]]));
    }
    return volume / 6.0f;
}

// Other fields keep their defaults; a test that needs rounding, taper, an outline or a mirror sets
// it on the returned part.
Part Make(Shape shape, Vec3 size) {
    Part part;
    part.shape = shape;
    part.size = size;
    return part;
}

struct ShapeCase {
    const char* name;
    Part part;
    int triangles;
    float volume; // of the ideal shape
};

std::vector<ShapeCase> Cases() {
    constexpr float pi = std::numbers::pi_v<float>;
    Part rounded = Make(Shape::Box, {1, 2, 1});
    rounded.round = 0.2f;
    Part cone = Make(Shape::Cylinder, {1, 1, 1});
    cone.taper = 0;
    Part roof = Make(Shape::Wedge, {2, 1, 1});
    Part ell = Make(Shape::Extrusion, {1, 1, 1});
    // A 2 by 2 square without its upper right quarter, so the area is 3 and, at depth 1, the
    // volume is 3. The concave corner at (1, 1) makes a simple fan from an arbitrary corner
    // unsuitable for the caps.
    ell.outline = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The volumes follow from the sizes. The torus is 2 wide and 0.5 thick, so its tube radius is
    // 0.25 and its ring radius 1 - 0.25 = 0.75, giving 2 * pi^2 * 0.75 * 0.0625. The capsule is a
    // cylinder of height 1 plus a sphere of diameter 1. An extrusion of n corners has two caps of
    // n - 2 triangles and n sides of two, so 4n - 4, or 20 for the L.
    return {
        {"sharp box", Make(Shape::Box, {1, 2, 3}), 12, 6.0f},
        {"rounded box", rounded, 108, 2.0f},
        {"ellipsoid", Make(Shape::Ellipsoid, {1, 1, 1}), 10 * 10, pi / 6},
        {"capsule", Make(Shape::Capsule, {1, 2, 1}), 10 * 12, pi * 0.25f * 1 + pi / 6},
        {"cylinder", Make(Shape::Cylinder, {1, 1, 1}), 40, pi / 4},
        {"cone", cone, 20, pi / 12},
        {"torus", Make(Shape::Torus, {2, 0.5f, 2}), 2 * 10 * 6, 2 * pi * pi * 0.75f * 0.0625f},
        {"wedge", roof, 8, 1.0f},
        {"L extrusion", ell, 4 * 6 - 4, 3.0f},
    };
}

TEST(ShapesTest, EveryShapeIsClosedFacesOutFillsItsSizeAndHasUnitNormals) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Geometry g = MakeShape(c.part);
        EXPECT_EQ(g.triangleCount(), c.triangles);
        ASSERT_EQ(g.normals.size(), g.positions.size());
        for (const Vector3& n : g.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        // Low-poly shapes fall a little short of the ideal volume, never over it.
        const float volume = SignedVolume(g);
        // An inside-out shape has a negative volume and fails here, so this bound checks the
        // facing as well as the fill.
        EXPECT_GT(volume, c.volume * 0.7f);
        EXPECT_LT(volume, c.volume * 1.02f);
        Vector3 lo(1e9f), hi(-1e9f);
        for (const Vector3& p : g.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The extrusion is left out because its width comes from the outline: the L spans 2 while
        // its size says 1.
        if (c.part.shape != Shape::Extrusion) {
            for (int axis : {0, 1}) {
                // The small tolerance covers float rounding only. The lower bound is looser
                // because a round shape made of flat facets need not touch its full width.
                EXPECT_LE(hi[axis] - lo[axis], c.part.size[static_cast<std::size_t>(axis)] + 1e-4f);
                EXPECT_GT(hi[axis] - lo[axis], c.part.size[static_cast<std::size_t>(axis)] * 0.85f);
            }
        }
    }
}

TEST(ShapesTest, MirroredPartsAndNodesKeepFacingOutAndMergeByColour) {
    Palette palette;
    palette.colors["red"].rgb = {1, 0, 0};
    palette.colors["blue"].rgb = {0, 0, 1};
    Part ear = Make(Shape::Ellipsoid, {0.2f, 0.3f, 0.1f});
    ear.at = {0.3f, 0, 0};
    ear.color = "red";
    // This flag mirrors the part inside its own node, unlike the mirror name given to the leg
    // below, which produces a whole second node.
    ear.mirror = true;
    Part cap = Make(Shape::Cylinder, {0.4f, 0.1f, 0.4f});
    cap.color = "blue";
    Part nose = Make(Shape::Box, {0.1f, 0.1f, 0.1f});
    nose.color = "red";
    Node head{"Head", {0, 1, 0}, {0, 0, 0}, {}, {ear, cap, nose}, {}, {}};
    Node leg{"LegL", {-0.2f, 0, 0.1f}, {0, 30, 10}, {}, {nose}, {}, "LegR"};
    Recipe recipe;
    recipe.nodes = {head, leg};
    const Model model = BuildModel(recipe, palette);
    ASSERT_EQ(model.nodes.size(), 4u); // Head, LegL, LegR, Footprint
    // The ear, its mirrored copy and the nose are all red and merge into one primitive; the blue
    // cap is the second.
    EXPECT_EQ(model.nodes[0].primitives.size(), 2u);
    EXPECT_EQ(model.nodes[2].name, "LegR");
    EXPECT_FLOAT_EQ(model.nodes[2].position.x, 0.2f);
    // The mirrored turn is the mirror of the turn: a point maps to its mirror.
    const Vector3 p{0.1f, 0.2f, 0.3f};
    const Vector3 original = model.nodes[1].rotation * p;
    const Vector3 mirrored = model.nodes[2].rotation * Vector3(-p.x, p.y, p.z);
    EXPECT_NEAR(mirrored.x, -original.x, 1e-5f);
    EXPECT_NEAR(mirrored.y, original.y, 1e-5f);
    for (const ModelNode& node : model.nodes) {
        // Mirroring one axis reverses the winding of a triangle, so a mirrored mesh whose index
        // order was left alone would show a negative volume here.
        for (const ModelPrimitive& primitive : node.primitives) EXPECT_GT(SignedVolume(primitive.geometry), 0.0f) << node.name;
    }
    EXPECT_EQ(model.nodes.back().name, "Footprint");
    // The model is built twice from the same recipe, so the order of nodes and primitives must be
    // repeatable in the builder as well as in the writer.
    EXPECT_EQ(EncodeGlb(model), EncodeGlb(BuildModel(recipe, palette)));
}

} // namespace
} // namespace modelgen
