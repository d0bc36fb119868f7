#pragma once
// SpriteBook: every picture the sprite generator draws, as read from the
// description (assets/sprites/sprites.json) by ReadSpriteBook. Plain records;
// the reader has checked every limit noted here, so the renderer trusts them.
//
// Every picture is drawn on a design grid of 100 x 100 units, whatever its
// size in pixels: x runs right, y runs down, (0, 0) is the top-left corner.
// Angles are degrees, clockwise as seen, 0 pointing right. Shapes are painted
// in order, each over the ones before, with a soft anti-aliased edge, lit by
// the game's light from the upper left.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace spritegen {

/// A position or an offset on the design grid, units.
struct Point {
    double x = 0.0;
    double y = 0.0;
};

/// sRGB colour, each channel 0..1.
struct Color {
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
};

// --- Geometry, units of the design grid. The anchor named on each is the
// point the shape's own turn and a copy's jitter turn and scale about. ---

/// Anchor: at.
struct Circle {
    Point at;
    double radius = 0.0;  ///< > 0
};

/// Anchor: at.
struct Ellipse {
    Point at;
    Point radii;  ///< half width, half height, > 0
};

/// A box with rounded corners. Anchor: at (its centre).
struct Box {
    Point at;
    Point size;          ///< full width and height, > 0
    double round = 0.0;  ///< corner radius, 0..half the smaller side
};

/// Anchor: at. Points are offsets from `at`, at least 3, consecutive ones
/// distinct; `round` grows the outline by that much, rounding every corner.
struct Polygon {
    Point at;
    std::vector<Point> points;
    double round = 0.0;
};

/// A star of `tips` points (3..16), its first tip pointing up. Anchor: at.
struct Star {
    Point at;
    double radius = 0.0;  ///< centre to a tip, > 0
    double inner = 0.5;   ///< centre to the notches between tips, as a fraction of radius, 0.05..1
    int tips = 5;
    double round = 0.0;   ///< grows the outline, rounding the tips
};

/// A stroke from one point to another with round ends, its width changing
/// evenly along it. Anchor: from.
struct Capsule {
    Point from;
    Point to;
    double widthFrom = 0.0;  ///< units, >= 0; not both 0
    double widthTo = 0.0;
};

/// A curved stroke (quadratic curve from `from` bending towards `via` and
/// ending at `to`) with round ends, its width changing evenly along it: a
/// grass blade, a petal, a stem. Anchor: from.
struct Blade {
    Point from;
    Point via;
    Point to;
    double widthFrom = 0.0;  ///< units, >= 0; not both 0
    double widthTo = 0.0;
};

/// A stroke along a circle with round ends, from angle `start` clockwise to
/// `end` (end - start within 0..360; 0..360 is a whole ring). Anchor: at.
struct Arc {
    Point at;
    double radius = 0.0;  ///< to the middle of the stroke, > 0
    double width = 0.0;   ///< > 0
    double start = 0.0;
    double end = 360.0;
};

using Geometry = std::variant<Circle, Ellipse, Box, Polygon, Star, Capsule, Blade, Arc>;

/// Copies of a shape. Copy k (0..count-1) is first scaled by a factor drawn
/// within scaleMin..scaleMax and turned by up to ±turn degrees about the
/// shape's anchor, then turned first + k * step degrees about `around` (the
/// anchor when absent), then moved by up to ±move; it takes a colour drawn from
/// `colors` when that is not empty. Draws come from a fixed-seed generator
/// (the picture's seed and the shape's place), so every run gives the same copies.
struct Repeat {
    int count = 1;  ///< 1..64
    double first = 0.0;
    double step = 0.0;
    std::optional<Point> around;
    Point move;
    double turn = 0.0;
    double scaleMin = 1.0;  ///< 0.1..4, scaleMin <= scaleMax
    double scaleMax = 1.0;
    std::vector<Color> colors;
};

struct Shape {
    Geometry geometry;
    double turn = 0.0;  ///< degrees about the anchor
    Color color;        ///< unused when erase
    double opacity = 1.0;  ///< 0..1
    /// 0..1: how much darker the side away from the light is (the lit side
    /// keeps `color`), so a shape looks rounded without an outline.
    double shade = 0.0;
    /// Width of the edge's fade, output pixels, 0.5..32. About one pixel is a
    /// crisp anti-aliased edge; more gives a glow or a soft highlight.
    double soft = 1.2;
    /// Takes the shape out of what is painted below (times opacity) instead of painting it.
    bool erase = false;
    Repeat repeat;
};

struct Picture {
    std::string name;        ///< file name part: lower-case letters, digits, '_'
    std::uint64_t seed = 0;  ///< seeds the copies of its repeated shapes
    std::vector<Shape> shapes;
};

/// Pictures of one size that belong together (the effect sprites of one
/// paint, the paint buttons). Each is written as <name>_<picture name>.png.
struct SpriteSet {
    /// Path below the output folder without the picture part: segments of
    /// lower-case letters, digits and '_' joined by '/' ("grass", "ui/paint").
    std::string name;
    int size = 64;  ///< width and height, pixels, 8..512
    /// Drawn in greys only (the reader checks it), for the game to multiply
    /// by a colour of its own.
    bool tintable = false;
    std::vector<Picture> pictures;
};

struct SpriteBook {
    std::vector<SpriteSet> sets;
};

} // namespace spritegen
