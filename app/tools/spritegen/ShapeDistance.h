#pragma once
// Distances to the outlines of the generator's shapes (signed distance
// fields): the renderer turns them into soft anti-aliased coverage, so every
// edge is smooth at any size. Units of the design grid throughout.
#include "app/tools/spritegen/SpriteBook.h"

namespace spritegen {

/// A circle around a shape: where its shading is measured from and over how far.
struct Reach {
    Point centre;
    double radius = 0.0;  ///< > 0
};

/// Signed distance from `p` to the outline of `geometry`: negative inside,
/// positive outside. Exact for every kind but the ellipse, whose value is
/// close to exact near the outline (all the edge's fade needs).
double SignedDistance(const Geometry& geometry, Point p);

/// The point a shape's own turn, and its copies' jitter, turn and scale about.
Point AnchorOf(const Geometry& geometry);

Reach ReachOf(const Geometry& geometry);

} // namespace spritegen
