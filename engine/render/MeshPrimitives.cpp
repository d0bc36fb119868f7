/*
 * Builds each shape by sampling a formula over one or more grids, adding flat discs where a shape
 * needs caps, and packing the result into a Mesh. Every shape function makes its own Builder,
 * clamps its counts where it takes any, passes Grid a lambda that maps (i, j) to a vertex, and
 * ends with Finish. Faces that meet at a hard edge get separate vertices, since a vertex carries a
 * single normal. The lambdas run inside the Grid call, so capturing locals by reference is fine.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Collects vertices and triangles. Grids are (nu + 1) x (nv + 1) vertices
// where stepping i runs along u and j along v; callers pick u and v with
// cross(u, v) pointing into the surface, which makes the triangles face out
// under the engine's clockwise-front winding.
class Builder {
public:
    void Grid(int nu, int nv, const std::function<Vertex(int i, int j)>& at) {
        // Indices are offset by the vertices already collected, so several grids and discs can
        // share one builder.
        auto base = static_cast<std::uint32_t>(positions_.size());
        for (int i = 0; i <= nu; ++i) {
            for (int j = 0; j <= nv; ++j) Add(at(i, j));
        }
        // Vertices are stored column by column, j running fastest. With nu = nv = 1 the four
        // vertices are 0 to 3 and the triangles become 0, 1, 3 and 0, 3, 2.
        auto index = [&](int i, int j) { return base + static_cast<std::uint32_t>(i * (nv + 1) + j); };
        for (int i = 0; i < nu; ++i) {
            for (int j = 0; j < nv; ++j) {
                triangles_.insert(triangles_.end(), {index(i, j), index(i, j + 1), index(i + 1, j + 1)});
                triangles_.insert(triangles_.end(), {index(i, j), index(i + 1, j + 1), index(i + 1, j)});
            }
        }
    }

    /// A flat disc at height y facing +y (up) or -y.
    void Disc(float radius, float y, int segments, bool up) {
        auto centre = static_cast<std::uint32_t>(positions_.size());
        Vector3 normal(0, up ? 1.0f : -1.0f, 0);
        Add({{0, y, 0}, normal, {0.5f, 0.5f}});
        // The rim takes segments + 1 vertices, the last one repeating the first position, so the
        // fan below can use a + 1 without wrapping round.
        for (int i = 0; i <= segments; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            float c = std::cos(a), s = std::sin(a);
            Add({{radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
        }
        for (int i = 0; i < segments; ++i) {
            auto a = centre + 1 + static_cast<std::uint32_t>(i), b = a + 1;
            // The rim runs from +x towards +z, so the two facings need opposite orders to keep the
            // front side outward.
            if (up) {
                triangles_.insert(triangles_.end(), {centre, b, a});
            } else {
                triangles_.insert(triangles_.end(), {centre, a, b});
            }
        }
    }

    // Moves the collected arrays into the mesh, so it is the last call on a builder. Tangents and
    // bounds come after the uploads because they are derived from that data.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->setVertices(std::move(positions_));
        mesh->setNormals(std::move(normals_));
        mesh->setUv(std::move(uv_));
        mesh->setTriangles(std::move(triangles_));
        mesh->RecalculateTangents();
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    void Add(const Vertex& v) {
        positions_.push_back(v.position);
        normals_.push_back(v.normal);
        uv_.push_back(v.uv);
    }

    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::uint32_t> triangles_;
};

// Three is the fewest segments that still enclose an area.
int Around(int segments) { return std::clamp(segments, 3, 256); }
int Along(int segments) { return std::clamp(segments, 1, 256); }

// Divides without a check; the clamps on the counts keep n at 1 or more.
float Fraction(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }

// The six faces of a box: outward normal, then u and v with cross(u, v) = -normal.
struct Face {
    Vector3 normal, u, v;
};
constexpr Face kFaces[6] = {
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// The half extent along an axis of either sign: axis (-1, 0, 0) with half size (2, 3, 4) gives 2.
float Along(const Vector3& axis, const Vector3& halfSize) { return glm::dot(glm::abs(axis), halfSize); }

// Coordinates across a rounded box face of half-size e: rounded bands of
// `segments` steps at both ends (spaced so each step turns by an equal
// angle, up to 45 degrees where the neighbouring face takes over) and one
// flat span between.
std::vector<float> RoundedSteps(float e, float r, int segments) {
    std::vector<float> band;
    // With e = 1, r = 0.5 and one segment the band is 0.5, 1 and the steps become -1, -0.5, 0.5,
    // 1. When r equals e the band starts at 0 and the flat span has no width.
    for (int k = 0; k <= segments; ++k) band.push_back((e - r) + r * std::tan(0.25f * kPi * Fraction(k, segments)));
    std::vector<float> steps;
    for (auto it = band.rbegin(); it != band.rend(); ++it) steps.push_back(-*it);
    steps.insert(steps.end(), band.begin(), band.end());
    return steps;
}
} // namespace

std::shared_ptr<Mesh> MeshPrimitives::Box(const Vector3& size) {
    Builder b;
    Vector3 half = size * 0.5f;
    // Each face adds its own four vertices, which keeps the normals flat and the edges hard.
    for (const Face& f : kFaces) {
        float eu = Along(f.u, half), ev = Along(f.v, half), en = Along(f.normal, half);
        b.Grid(1, 1, [&](int i, int j) {
            float a = i ? eu : -eu, c = j ? ev : -ev;
            return Vertex{f.normal * en + f.u * a + f.v * c, f.normal, {static_cast<float>(i), static_cast<float>(j)}};
        });
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> MeshPrimitives::RoundedBox(const Vector3& size, float radius, int segments) {
    Builder b;
    Vector3 half = glm::abs(size) * 0.5f;
    // Keeping r within the smallest half side leaves no negative component in inner, so the clamp
    // below has a valid range.
    float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    int n = Along(segments);
    Vector3 inner = half - Vector3(r);
    for (const Face& f : kFaces) {
        float eu = Along(f.u, half), ev = Along(f.v, half), en = Along(f.normal, half);
        std::vector<float> su = RoundedSteps(eu, r, n), sv = RoundedSteps(ev, r, n);
        b.Grid(static_cast<int>(su.size()) - 1, static_cast<int>(sv.size()) - 1, [&](int i, int j) {
            Vector3 flat = f.normal * en + f.u * su[static_cast<std::size_t>(i)] + f.v * sv[static_cast<std::size_t>(j)];
            // The point on the sharp box is pulled to the nearest point of the inner box, then
            // pushed out by r. For half size 1 and r = 0.5, an edge point at (1, 1) has its core
            // at (0.5, 0.5) and lands at about (0.854, 0.854), with a normal at 45 degrees.
            Vector3 core = glm::clamp(flat, -inner, inner);
            Vector3 out = flat - core;
            float length = glm::length(out);
            // With radius 0 the point and its core coincide, leaving no direction to normalise, so
            // the face normal stands in.
            Vector3 normal = length > 1e-6f ? out / length : f.normal;
            Vector2 uv(su[static_cast<std::size_t>(i)] / (2.0f * eu) + 0.5f, sv[static_cast<std::size_t>(j)] / (2.0f * ev) + 0.5f);
            return Vertex{core + normal * r, normal, uv};
        });
    }
    return b.Finish("RoundedBox");
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int segments, int rings) {
    Builder b;
    // Two rings give pole, equator, pole; a single ring would have only the poles and no volume.
    int nu = Around(segments), nv = std::clamp(rings, 2, 256);
    b.Grid(nu, nv, [&](int i, int j) {
        // Theta goes round the y axis and phi climbs from -90 to 90 degrees. The first and last
        // columns share positions but hold u = 0 and u = 1, so the texture does not run backwards
        // across the seam.
        float theta = 2.0f * kPi * Fraction(i, nu), phi = kPi * (Fraction(j, nv) - 0.5f);
        Vector3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
        return Vertex{n * radius, n, {Fraction(i, nu), Fraction(j, nv)}};
    });
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments) {
    Builder b;
    int nu = Around(segments);
    float h = height * 0.5f;
    // The side has horizontal normals; the discs bring their own rim vertices with vertical ones,
    // so the rims stay sharp.
    b.Grid(nu, 1, [&](int i, int j) {
        float theta = 2.0f * kPi * Fraction(i, nu);
        Vector3 n(std::cos(theta), 0, std::sin(theta));
        return Vertex{n * radius + Vector3(0, j ? h : -h, 0), n, {Fraction(i, nu), static_cast<float>(j)}};
    });
    b.Disc(radius, h, nu, true);
    b.Disc(radius, -h, nu, false);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::Cone(float radius, float height, int segments) {
    Builder b;
    int nu = Around(segments);
    float h = height * 0.5f;
    float slant = std::hypot(radius, height);
    b.Grid(nu, 1, [&](int i, int j) {
        float theta = 2.0f * kPi * Fraction(i, nu);
        Vector3 around(std::cos(theta), 0, std::sin(theta));
        // The normal is at right angles to the slope: radius 3 and height 4 give a slant of 5 and,
        // at theta 0, the normal (0.8, 0.6, 0). A cone with no size at all gets a fixed normal
        // instead of a division by zero.
        Vector3 n = slant > 0.0f ? Vector3(around.x * height, radius, around.z * height) / slant : Vector3(0, 1, 0);
        // The apex is repeated for every column so that each copy keeps its column's normal.
        Vector3 p = j ? Vector3(0, h, 0) : around * radius + Vector3(0, -h, 0);
        return Vertex{p, n, {Fraction(i, nu), static_cast<float>(j)}};
    });
    b.Disc(radius, -h, nu, false);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> MeshPrimitives::Capsule(float radius, float height, int segments, int rings) {
    Builder b;
    int nu = Around(segments), nr = Along(rings);
    // A height below two radii leaves no straight part, and the shape becomes a sphere.
    float middle = std::max(height * 0.5f - radius, 0.0f);
    float total = 2.0f * (middle + radius);
    // Rows 0..nr: the lower cap up to its equator; rows nr+1..2nr+1: the
    // upper cap from its equator; the straight part lies between.
    b.Grid(nu, 2 * nr + 1, [&](int i, int j) {
        bool upper = j > nr;
        // The equator is used twice, once per cap: with nr = 8, rows 8 and 9 both get k = 8 and
        // differ only in their y offset.
        int k = upper ? j - 1 : j;
        float theta = 2.0f * kPi * Fraction(i, nu), phi = kPi * (Fraction(k, 2 * nr) - 0.5f);
        Vector3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
        Vector3 p = n * radius + Vector3(0, upper ? middle : -middle, 0);
        // V follows the height rather than the row, so the texture is not squeezed into the caps.
        return Vertex{p, n, {Fraction(i, nu), total > 0.0f ? p.y / total + 0.5f : 0.5f}};
    });
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitives::Plane(float width, float depth, int subdivisions) {
    Builder b;
    int n = Along(subdivisions);
    // U runs along x and v along z, whose cross product points to -y, so the front is up.
    b.Grid(n, n, [&](int i, int j) {
        float u = Fraction(i, n), v = Fraction(j, n);
        return Vertex{{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}};
    });
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::Quad(float width, float height) {
    Builder b;
    b.Grid(1, 1, [&](int i, int j) {
        float u = static_cast<float>(i), v = static_cast<float>(j);
        return Vertex{{(u - 0.5f) * width, (v - 0.5f) * height, 0}, {0, 0, -1}, {u, v}};
    });
    return b.Finish("Quad");
}

} // namespace engine
