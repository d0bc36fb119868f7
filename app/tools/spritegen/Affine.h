#pragma once
// Affine: a map of design-grid points made of moves, turns and uniform
// scales (x' = a x + b y + tx, y' = c x + d y + ty). The renderer places each
// copy of a shape with one and reads the shape's outline through its inverse.
#include <cmath>
#include <numbers>

#include "app/tools/spritegen/SpriteBook.h"

namespace spritegen {

struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0;
    double tx = 0.0, ty = 0.0;

    static Affine Translation(Point offset) { return {1.0, 0.0, 0.0, 1.0, offset.x, offset.y}; }

    /// Turns `degrees` clockwise as seen (y runs down) about `about`.
    static Affine Rotation(double degrees, Point about) {
        const double radians = degrees * std::numbers::pi / 180.0;
        const double cs = std::cos(radians);
        const double sn = std::sin(radians);
        return {cs, -sn, sn, cs, about.x - cs * about.x + sn * about.y, about.y - sn * about.x - cs * about.y};
    }

    /// Scales by `factor` (> 0) about `about`.
    static Affine Scaling(double factor, Point about) {
        return {factor, 0.0, 0.0, factor, about.x - factor * about.x, about.y - factor * about.y};
    }

    Point Apply(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }

    /// This map followed by `next`.
    Affine Then(const Affine& next) const {
        return {next.a * a + next.b * c, next.a * b + next.b * d, next.c * a + next.d * c, next.c * b + next.d * d,
                next.a * tx + next.b * ty + next.tx, next.c * tx + next.d * ty + next.ty};
    }

    /// The map undoing this one (always exists: scales are > 0).
    Affine Inverse() const {
        const double det = a * d - b * c;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
    }
};

} // namespace spritegen
