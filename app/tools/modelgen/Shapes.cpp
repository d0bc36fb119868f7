/*
 * Turns one recipe part into a triangle mesh centred on the origin. MakeShape picks a builder by
 * shape, and the builders fall into three families. Round shapes describe a profile, which Lathe
 * sweeps about Y as rings of vertices joined by bands of triangles. Boxes are assembled from six
 * face grids, and wedges and extrusions from two triangulated caps joined by walls. Each builder
 * fills positions and indices first and computes normals last, because smoothing or faceting works
 * on the finished triangles. Nothing is kept between calls.
 */
#include "app/tools/modelgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace modelgen {
namespace {
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

// --- Solids of revolution about Y: each strip is a profile of (radius, y)
// points from bottom to top; strips share no vertices, so they meet at hard
// edges. Radii are scaled by the half width (X) and half depth (Z).

struct Strip {
    // x is a fraction of the half size, normally 0 to 1, while y is already in model units.
    std::vector<Vector2> profile;
    // Joins the last ring back to the first. The profile must then not repeat its first point at
    // the end.
    bool closed = false;
};

// One ring of vertices per profile point; a point on the axis is one vertex.
std::vector<std::vector<std::uint32_t>> Rings(Geometry& g, const Strip& strip, int segments, Vector2 halfSize) {
    std::vector<std::vector<std::uint32_t>> rings;
    for (const Vector2& p : strip.profile) {
        std::vector<std::uint32_t> ring;
        // The test is exact, so a radius that is only nearly zero would still get a full ring of
        // almost coincident vertices.
        const int count = p.x <= 0.0f ? 1 : segments;
        for (int k = 0; k < count; ++k) {
            const float angle = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
            // halfSize.y holds the half depth along Z, since the 2D vector has no z of its own.
            ring.push_back(g.AddVertex({p.x * halfSize.x * std::cos(angle), p.y, p.x * halfSize.y * std::sin(angle)}));
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

// Triangles between rings below and above, facing out (see the profile's order).
void Band(Geometry& g, const std::vector<std::uint32_t>& below, const std::vector<std::uint32_t>& above, int segments) {
    for (int k = 0; k < segments; ++k) {
        // Wrapping to vertex 0 closes the ring without a duplicate seam vertex, so smoothing
        // carries across the join.
        const int next = (k + 1) % segments;
        if (below.size() == 1) {
            g.AddTriangle(below[0], above[static_cast<std::size_t>(k)], above[static_cast<std::size_t>(next)]);
        } else if (above.size() == 1) {
            g.AddTriangle(below[static_cast<std::size_t>(k)], above[0], below[static_cast<std::size_t>(next)]);
        } else {
            const std::uint32_t a = below[static_cast<std::size_t>(k)], c = below[static_cast<std::size_t>(next)];
            const std::uint32_t b = above[static_cast<std::size_t>(k)], d = above[static_cast<std::size_t>(next)];
            // With the profile running upwards, this order is counter-clockwise seen from outside.
            // Reversing a profile would turn its surface inside out.
            g.AddTriangle(a, b, c);
            g.AddTriangle(b, d, c);
        }
    }
}

Geometry Lathe(const std::vector<Strip>& strips, int segments, Vector2 halfSize) {
    Geometry all;
    for (const Strip& strip : strips) {
        Geometry g;
        const auto rings = Rings(g, strip, segments, halfSize);
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) Band(g, rings[i], rings[i + 1], segments);
        if (strip.closed) Band(g, rings.back(), rings.front(), segments);
        // Normals are computed per strip, before joining, so a cylinder's side does not blend into
        // its caps.
        g.Smooth();
        all.Append(g);
    }
    return all;
}

// Yields steps + 1 points, both ends included. Angles run counter-clockwise in the (radius, y)
// plane, so -90 to 90 degrees climbs from the bottom pole to the top one.
Strip Arc(float fromAngle, float toAngle, int steps, Vector2 centre, Vector2 radii) {
    Strip strip;
    for (int i = 0; i <= steps; ++i) {
        const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        // The cosine of a float quarter turn is not exactly zero and may come out negative, hence
        // the clamp.
        strip.profile.push_back({std::max(0.0f, centre.x + radii.x * std::cos(a)), centre.y + radii.y * std::sin(a)});
    }
    // Exactly on the axis at the poles, so each is one vertex.
    if (std::abs(strip.profile.front().x) < 1e-6f) strip.profile.front().x = 0;
    if (std::abs(strip.profile.back().x) < 1e-6f) strip.profile.back().x = 0;
    return strip;
}

Geometry Ellipsoid(const Part& p) {
    const Vector2 half{p.size[0] / 2, p.size[2] / 2};
    return Lathe({Arc(-kPi / 2, kPi / 2, p.rings, {0, 0}, {1, p.size[1] / 2})}, p.segments, half);
}

// Two half arcs pushed apart by the straight middle. Size [1, 3, 1] gives cap 0.5 and body 1, so
// the arcs are centred at y = -1 and y = 1. An odd ring count loses one to the integer division.
Geometry Capsule(const Part& p) {
    const float cap = std::min(std::min(p.size[0], p.size[2]) / 2, p.size[1] / 2);
    const float body = p.size[1] / 2 - cap;
    Strip strip = Arc(-kPi / 2, 0, p.rings / 2, {0, -body}, {1, cap});
    const Strip top = Arc(0, kPi / 2, p.rings / 2, {0, body}, {1, cap});
    // With no straight middle both arcs contain the same equator, so the second copy is skipped.
    // Otherwise the two equators bound the straight wall.
    strip.profile.insert(strip.profile.end(), top.profile.begin() + (body > 0 ? 0 : 1), top.profile.end());
    return Lathe({strip}, p.segments, {p.size[0] / 2, p.size[2] / 2});
}

// Bottom cap, side and top cap are separate strips to keep the rims hard. At taper 0 the side ends
// in a single apex vertex and needs no top cap.
Geometry Cylinder(const Part& p) {
    const float h = p.size[1] / 2;
    std::vector<Strip> strips = {{{{0, -h}, {1, -h}}}, {{{1, -h}, {p.taper, h}}}};
    if (p.taper > 0) strips.push_back({{{p.taper, h}, {0, h}}});
    return Lathe(strips, p.segments, {p.size[0] / 2, p.size[2] / 2});
}

Geometry Torus(const Part& p) {
    const float tube = p.size[1] / 2;
    const float outer = p.size[0] / 2;
    const float centre = std::max(outer - tube, tube * 0.5f) / outer;
    // Radii are divided by outer because Rings multiplies them by it again. Size [4, 1, 4] gives
    // tube 0.5 and outer 2, so centre 0.75 plus 0.25 puts the rim at exactly 1.
    Strip strip = Arc(0, 2 * kPi, p.rings, {centre, 0}, {tube / outer, tube});
    // A full turn ends on its starting point; the closed strip supplies that last band instead.
    strip.profile.pop_back();
    strip.closed = true;
    return Lathe({strip}, p.segments, {outer, p.size[2] / 2});
}

// --- Rounded box: a 3 x 3 grid on each face, its border band pushed out onto
// the rounded shell (one bevel step, smooth-shaded).

std::vector<float> Steps(float half, float round) {
    if (round <= 0) return {-half, half};
    return {-half, -half + round, half - round, half};
}

Geometry Box(const Part& p) {
    const Vector3 half{p.size[0] / 2, p.size[1] / 2, p.size[2] / 2};
    const float r = p.round;
    const Vector3 inner = half - Vector3(r);
    Geometry g;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const std::vector<float> us = Steps(half[u], r), vs = Steps(half[v], r);
            const auto first = static_cast<std::uint32_t>(g.positions.size());
            for (float b : vs) {
                for (float a : us) {
                    Vector3 q;
                    q[axis] = side * half[axis];
                    q[u] = a;
                    q[v] = b;
                    // The nearest point of the inner box is the centre of the rounding, and the
                    // vertex is set at distance r from it. With half size 1 and r 0.2, corner (1,
                    // 1, 1) has core 0.8 on each axis and moves to about 0.915, while (1, 0.8,
                    // 0.8) stays put. A sharp box has zero offset, which must not be normalized.
                    const Vector3 core = glm::clamp(q, -inner, inner);
                    const Vector3 out = q - core;
                    g.AddVertex(glm::length(out) > 0 ? core + glm::normalize(out) * r : q);
                }
            }
            Vector3 outward(0);
            outward[axis] = side;
            const auto width = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
                for (std::uint32_t i = 0; i + 1 < width; ++i) {
                    // The corners run the same way round on both sides of an axis, so the outward
                    // vector is what tells the two apart.
                    const std::uint32_t a = first + j * width + i, b = a + 1, c = a + width, d = c + 1;
                    g.AddFacing(a, b, d, outward);
                    g.AddFacing(a, d, c, outward);
                }
            }
        }
    }
    if (r > 0 && !p.flat) {
        // The faces' border vertices coincide: weld them so the rounding is smooth.
        Geometry welded;
        std::vector<std::uint32_t> map;
        for (const Vector3& q : g.positions) {
            // The current size means "not found", and is also the index the vertex gets if it is
            // added.
            std::uint32_t found = static_cast<std::uint32_t>(welded.positions.size());
            for (std::uint32_t i = 0; i < welded.positions.size(); ++i) {
                if (glm::length(welded.positions[i] - q) < 1e-5f) {
                    found = i;
                    break;
                }
            }
            if (found == welded.positions.size()) welded.AddVertex(q);
            map.push_back(found);
        }
        for (std::uint32_t i : g.indices) welded.indices.push_back(map[i]);
        welded.Smooth();
        return welded;
    }
    g.Flat();
    return g;
}

// --- Extrusion: an outline in X-Y, pulled along Z.

float SignedArea(const std::vector<std::array<float, 2>>& outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& a = outline[i];
        const auto& b = outline[(i + 1) % outline.size()];
        area += a[0] * b[1] - b[0] * a[1];
    }
    return area / 2;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool Inside(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    auto side = [](const Vector2& o, const Vector2& x, const Vector2& y) {
        return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x);
    };
    return side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise polygon: index triples into it.
std::vector<std::array<std::uint32_t, 3>> Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<std::uint32_t> left(polygon.size());
    for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    std::vector<std::array<std::uint32_t, 3>> out;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            // Only a strict left turn can be an ear; reflex and straight corners are passed over.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;
            bool empty = true;
            for (std::uint32_t other : left) {
                if (other != ia && other != ib && other != ic && Inside(polygon[other], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // For a square 0, 1, 2, 3 the first ear is (3, 0, 1), and the remaining (1, 2, 3) is
            // added after the loop.
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break; // not a simple polygon: keep what was cut
    }
    if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
    return out;
}

Geometry Extrusion(const std::vector<std::array<float, 2>>& outline, Vector3 scale, float depth) {
    std::vector<Vector2> polygon;
    for (const auto& p : outline) polygon.push_back({p[0] * scale.x, p[1] * scale.y});
    // Triangulate and the wall directions both rely on counter-clockwise order. Positive scales do
    // not change the sign, so the unscaled outline can be tested.
    if (SignedArea(outline) < 0) std::reverse(polygon.begin(), polygon.end());
    Geometry g;
    const float z = depth / 2;
    for (float side : {-1.0f, 1.0f}) {
        const auto first = static_cast<std::uint32_t>(g.positions.size());
        for (const Vector2& p : polygon) g.AddVertex({p.x, p.y, side * z});
        for (const auto& t : Triangulate(polygon)) g.AddFacing(first + t[0], first + t[1], first + t[2], {0, 0, side});
    }
    const auto n = static_cast<std::uint32_t>(polygon.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % n;
        // The edge turned a quarter clockwise, which points out of a counter-clockwise outline: an
        // edge along +X gives -Y.
        const Vector3 outward{polygon[j].y - polygon[i].y, polygon[i].x - polygon[j].x, 0};
        // Indices 0 to n - 1 are the cap at -z, and n to 2n - 1 the same points at +z.
        g.AddFacing(i, j, n + j, outward);
        g.AddFacing(i, n + j, n + i, outward);
    }
    g.Flat();
    return g;
}
} // namespace

Geometry MakeShape(const Part& part) {
    Geometry g;
    switch (part.shape) {
    case Shape::Box: g = Box(part); break;
    case Shape::Ellipsoid: g = Ellipsoid(part); break;
    case Shape::Capsule: g = Capsule(part); break;
    case Shape::Cylinder: g = Cylinder(part); break;
    case Shape::Torus: g = Torus(part); break;
    case Shape::Wedge:
        g = Extrusion({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, {part.size[0], part.size[1], 1}, part.size[2]);
        break;
    // The outline is used in its own units; only the depth comes from the size.
    case Shape::Extrusion: g = Extrusion(part.outline, {1, 1, 1}, part.size[2]); break;
    }
    // Box has already handled flat itself, because it decides there whether to weld.
    if (part.flat && part.shape != Shape::Box) g.Flat();
    return g;
}

} // namespace modelgen
