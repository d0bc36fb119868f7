/*
 * Checks the geometry of the built-in shapes and the bookkeeping of Mesh itself. The closed shapes
 * run through one parameterised suite, which compares winding, stored normals and bounds with a
 * table of expected sizes. The remaining tests build small meshes by hand, so that normals,
 * sub-mesh ranges, refused input and copies can be checked against values worked out beforehand.
 * The winding checks rest on two helpers that take the position of a triangle's first index, so
 * loops over them advance by three.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshPrimitives.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct PrimitiveCase {
    std::string name;
    // A function rather than a finished mesh, so the shape is built inside the test that uses it
    // and not while the table is initialised.
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 expectedSize;
};

// Sizes are full extents, so a radius of 0.5 gives a width of 1. The capsule's height of 3
// includes its round caps.
const PrimitiveCase kClosedShapes[] = {
    {"Box", [] { return MeshPrimitives::Box({2, 1, 3}); }, {2, 1, 3}},
    {"RoundedBox", [] { return MeshPrimitives::RoundedBox({2, 1, 3}, 0.3f, 3); }, {2, 1, 3}},
    {"Sphere", [] { return MeshPrimitives::Sphere(0.5f, 16, 12); }, {1, 1, 1}},
    {"Cylinder", [] { return MeshPrimitives::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
    {"Cone", [] { return MeshPrimitives::Cone(0.5f, 1.0f, 16); }, {1, 1, 1}},
    {"Capsule", [] { return MeshPrimitives::Capsule(0.5f, 3.0f, 16, 6); }, {1, 3, 1}},
};

// Cross product of two edges, left unnormalised: its length is twice the triangle's area, so a
// collapsed triangle gives almost zero and can be skipped. For corners (0,0,0), (0,1,0), (1,1,0)
// the result is (0,0,-1), towards a viewer who sees them run clockwise with y up and x to the
// right.
Vector3 FaceNormal(const Mesh& m, std::size_t t) {
    const auto& v = m.vertices();
    auto tris = m.triangles();
    return glm::cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
}

// For a convex shape centred on the origin this point also serves as the outward direction at the
// triangle.
Vector3 Centroid(const Mesh& m, std::size_t t) {
    const auto& v = m.vertices();
    auto tris = m.triangles();
    return (v[tris[t]] + v[tris[t + 1]] + v[tris[t + 2]]) / 3.0f;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PrimitiveCase. Failures then print the shape's name instead of raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class ClosedPrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every closed shape is convex and centred, so each non-degenerate triangle
// must face away from the centre (clockwise front winding) and the stored
// normals must agree with the faces they belong to.
TEST_P(ClosedPrimitiveTest, TrianglesAndNormalsFaceOutwards) {
    std::shared_ptr<Mesh> mesh = GetParam().make();
    auto tris = mesh->triangles();
    ASSERT_FALSE(tris.empty());
    int faces = 0;
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        Vector3 n = FaceNormal(*mesh, t);
        if (glm::length(n) < 1e-7f) continue; // poles and apexes
        ++faces;
        EXPECT_GT(glm::dot(n, Centroid(*mesh, t)), 0.0f) << GetParam().name << " triangle " << t / 3;
        for (int k = 0; k < 3; ++k) {
            // Only the same side is required, an angle below 90 degrees, because smooth shapes
            // share normals between faces and cannot match each one exactly.
            EXPECT_GT(glm::dot(mesh->normals()[tris[t + k]], n), 0.0f) << GetParam().name << " vertex normal";
        }
    }
    // Guards against passing with nothing checked, should every triangle be skipped as degenerate.
    EXPECT_GT(faces, 0);
}

TEST_P(ClosedPrimitiveTest, BoundsMatchTheRequestedSize) {
    std::shared_ptr<Mesh> mesh = GetParam().make();
    Vector3 size = mesh->bounds().size();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], GetParam().expectedSize[axis], 1e-3f) << axis;
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-4f);
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->tangents().size(), mesh->vertices().size());
}

// The lambda makes the shape's name part of the test name, so names in the table must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, ClosedPrimitiveTest, ::testing::ValuesIn(kClosedShapes),
                         [](const auto& info) { return info.param.name; });

TEST(MeshTest, PlaneAndQuadFaceTheirDocumentedSides) {
    auto plane = MeshPrimitives::Plane(4, 4, 3);
    for (std::size_t t = 0; t < plane->triangles().size(); t += 3) EXPECT_GT(FaceNormal(*plane, t).y, 0.0f);
    auto quad = MeshPrimitives::Quad();
    for (std::size_t t = 0; t < quad->triangles().size(); t += 3) EXPECT_LT(FaceNormal(*quad, t).z, 0.0f);
}

TEST(MeshTest, RecalculateNormalsAveragesSharedVerticesAndKeepsHardEdges) {
    Mesh m;
    // A roof of two slopes sharing the ridge vertices 1 and 2; vertex 4 has
    // vertex 1's position but belongs only to a third triangle.
    m.setVertices({{-1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 1, -1}, {-1, 0, -1}});
    // The slopes' face normals are (-1,1,0) and (1,1,0). At the ridge they add up to (0,2,0),
    // which normalises to straight up. The third triangle gives (1,-1,0), which would tilt the
    // ridge if vertices were merged by position.
    m.setTriangles({0, 2, 1, 1, 2, 3, 6, 5, 4});
    m.RecalculateNormals();
    const auto& n = m.normals();
    ASSERT_EQ(n.size(), 7u);
    EXPECT_NEAR(glm::dot(n[0], glm::normalize(Vector3(-1, 1, 0))), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(n[3], glm::normalize(Vector3(1, 1, 0))), 1.0f, 1e-5f);
    EXPECT_NEAR(n[1].y, 1.0f, 1e-5f) << "the ridge averages both slopes";
    EXPECT_NEAR(n[2].y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(n[4], glm::normalize(Vector3(1, -1, 0))), 1.0f, 1e-5f) << "no smoothing across a split vertex";
}

TEST(MeshTest, SubMeshesKeepTheirOwnTrianglesAndRanges) {
    engine::testing::TestWorld world;
    Mesh m;
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m.setTriangles({0, 1, 2});
    // Index 1 equals the current count, so the call appends a sub-mesh.
    EXPECT_TRUE(m.SetTriangles({0, 2, 3, 0, 1, 3}, 1));
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.GetTriangles(0), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(m.GetTriangles(1).size(), 6u);
    EXPECT_EQ(m.triangles().size(), 9u);
    // A range is first index and index count: sub-mesh 1 starts after the 3 indices of sub-mesh 0
    // and holds 6.
    EXPECT_EQ(m.SubMeshRange(1), (std::pair<std::uint32_t, std::uint32_t>{3, 6}));
    EXPECT_TRUE(m.GetTriangles(5).empty());

    // Each case breaks one rule. With four vertices the highest valid index is 3, and with two
    // sub-meshes the next free one is 2, so 3 would leave a gap.
    struct Bad {
        const char* why;
        std::vector<std::uint32_t> indices;
        int subMesh;
    } cases[] = {
        {"index past the vertices", {0, 1, 4}, 0},
        {"not whole triangles", {0, 1}, 0},
        {"sub-mesh beyond the next", {0, 1, 2}, 3},
        {"negative sub-mesh", {0, 1, 2}, -1},
    };
    for (const Bad& c : cases) {
        Log::Clear();
        EXPECT_FALSE(m.SetTriangles(c.indices, c.subMesh)) << c.why;
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << c.why;
    }
    EXPECT_EQ(m.GetTriangles(0), (std::vector<std::uint32_t>{0, 1, 2})) << "refused sets leave the mesh as it was";
    m.setSubMeshCount(1);
    // Shrinking the count drops the indices of the removed sub-mesh, leaving 3 of the 9.
    EXPECT_EQ(m.triangles().size(), 3u);
}

TEST(MeshTest, CopiesAreIndependent) {
    auto box = MeshPrimitives::Box();
    Mesh copy(*box);
    copy.setVertices({});
    // Four vertices for each of the six faces, since corners are not shared between faces with
    // different normals.
    EXPECT_EQ(box->vertexCount(), 24);
    EXPECT_EQ(copy.vertexCount(), 0);
}
