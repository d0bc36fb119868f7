#pragma once
// MakeShape: the soft primitives of the recipes as triangles, centred on
// the origin and filling the part's size (Recipe.h), normals included
// (smooth, or faceted for flat parts and sharp boxes).
//
// Triangle counts, s = segments, r = rings: ellipsoid s * (2r - 2), capsule
// about s * 2r, cylinder 4s (a cone 2s), torus 2sr, sharp box 12, rounded
// box 108, extrusion of n points 4n - 4.
#include "app/tools/modelgen/Geometry.h"
#include "app/tools/modelgen/Recipe.h"

namespace modelgen {

Geometry MakeShape(const Part& part);

} // namespace modelgen
