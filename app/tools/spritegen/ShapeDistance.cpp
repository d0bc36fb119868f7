/*
 * Measures how far a point lies from a shape's outline, with one formula per kind of geometry, and
 * gives each shape an anchor and an enclosing circle. Canvas::Paint asks ReachOf once per copy to
 * choose the pixels to visit, then SignedDistance for each of them, with the point already mapped
 * back into the shape's own coordinates. Stars are measured as polygons and blades as chains of
 * tapered segments. The functions keep no state between calls.
 */
#include "app/tools/spritegen/ShapeDistance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace spritegen {
namespace {

// A blade's curve is followed by this many straight pieces: at the sizes
// drawn (a blade spans at most a few dozen pixels) the joints cannot be seen.
constexpr int kBladePieces = 16;

// Merges several lambdas into one visitor for std::visit; the using line puts their call operators
// into one overload set.
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

Point Minus(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
Point Lerp(Point p, Point q, double t) { return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}; }
double Dot(Point p, Point q) { return p.x * q.x + p.y * q.y; }
double Length(Point p) { return std::sqrt(Dot(p, p)); }

double CircleDistance(const Circle& circle, Point p) { return Length(Minus(p, circle.at)) - circle.radius; }

// Scaled to the unit circle, corrected by the gradient's length (a close
// estimate near the outline).
double EllipseDistance(const Ellipse& ellipse, Point p) {
    const Point q = Minus(p, ellipse.at);
    // k0 is 1 on the outline. With radii 20 and 10 and q = (30, 0), k0 is 1.5 and k1 is 30 / 400 =
    // 0.075, giving 1.5 * 0.5 / 0.075 = 10.
    const double k0 = Length({q.x / ellipse.radii.x, q.y / ellipse.radii.y});
    const double k1 = Length({q.x / (ellipse.radii.x * ellipse.radii.x), q.y / (ellipse.radii.y * ellipse.radii.y)});
    // Only the centre gives k1 = 0; its nearest outline point is one smaller radius away.
    if (k1 == 0.0) return -std::min(ellipse.radii.x, ellipse.radii.y);
    return k0 * (k0 - 1.0) / k1;
}

double BoxDistance(const Box& box, Point p) {
    const Point q = Minus(p, box.at);
    // Measures against a box shrunk by the corner radius, then grows it back at the end. For size
    // 20 x 10, round 2 and q = (13, 0), hx is 5 and hy is -3, so the result is 5 - 2 = 3. Inside,
    // the larger of hx and hy picks the closest side.
    const double hx = std::abs(q.x) - (box.size.x / 2.0 - box.round);
    const double hy = std::abs(q.y) - (box.size.y / 2.0 - box.round);
    const double outside = Length({std::max(hx, 0.0), std::max(hy, 0.0)});
    return outside + std::min(std::max(hx, hy), 0.0) - box.round;
}

// Distance to the nearest edge, negative when an odd number of edges cross
// the horizontal line to the left of the point.
double PolygonDistance(const std::vector<Point>& points, Point at, double round, Point p) {
    const Point q = Minus(p, at);
    double nearest = std::numeric_limits<double>::max();
    bool inside = false;
    // j starts at the last point, so the closing edge is measured as well.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point e = Minus(points[j], points[i]);
        const Point w = Minus(q, points[i]);
        // Clamping makes the edge's end points count for positions beyond them. Neighbouring
        // points must differ, the last and first included, or this divides by zero.
        const double t = std::clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
        // Squared distances are compared here, so one square root after the loop is enough.
        nearest = std::min(nearest, Dot(Minus(w, {e.x * t, e.y * t}), Minus(w, {e.x * t, e.y * t})));
        // An edge flips `inside` when it spans q.y and meets that height at an x not left of q. In
        // a square from (0, 0) to (10, 10), the point (4, 5) gets one flip and is inside; (-2, 5)
        // gets two and is outside. Taking one end with >= and the other with < counts a corner
        // shared by two edges once and skips horizontal edges.
        const bool up = q.y >= points[i].y;
        const bool down = q.y < points[j].y;
        const bool left = e.x * w.y > e.y * w.x;
        if ((up && down && left) || (!up && !down && !left)) inside = !inside;
    }
    return (inside ? -1.0 : 1.0) * std::sqrt(nearest) - round;
}

std::vector<Point> StarPoints(const Star& star) {
    std::vector<Point> points;
    for (int k = 0; k < star.tips * 2; ++k) {
        const double r = k % 2 == 0 ? star.radius : star.radius * star.inner;
        // Starts at -90 degrees, which is up because y runs down. Five tips give ten points 36
        // degrees apart, even k on a tip and odd k on a notch.
        const double angle = -std::numbers::pi / 2.0 + std::numbers::pi * k / star.tips;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

// A segment from a to b, radius ra at a and rb at b, round ends: a cone's
// side between two circles.
double TaperedDistance(Point a, Point b, double ra, double rb, Point p) {
    const Point axis = Minus(b, a);
    const double h = Length(axis);
    // Also catches a and b coinciding, so the division by h below is sound and slope stays
    // strictly between -1 and 1.
    if (h <= std::abs(ra - rb)) {
        // One end's circle holds the other: the bigger circle is the shape.
        return std::min(Length(Minus(p, a)) - ra, Length(Minus(p, b)) - rb);
    }
    const Point u{axis.x / h, axis.y / h};
    const Point w = Minus(p, a);
    const double along = Dot(w, u);
    const double across = std::abs(w.x * u.y - w.y * u.x);
    // The side leans by the change of radius per unit of length. With h 10, ra 4 and rb 1, slope
    // is 0.3 and normal about 0.954. For along 5 and across 6, k is about 2.97, between 0 and
    // 9.54, so the side is nearest and the distance is about 5.72 + 1.5 - 4 = 3.22. Outside that
    // span of k, one of the round ends is nearest.
    const double slope = (ra - rb) / h;
    const double normal = std::sqrt(1.0 - slope * slope);
    const double k = -across * slope + along * normal;  // where along the side's normal the point falls
    if (k < 0.0) return Length(w) - ra;
    if (k > normal * h) return Length(Minus(p, b)) - rb;
    return across * normal + along * slope - ra;
}

double BladeDistance(const Blade& blade, Point p) {
    double nearest = std::numeric_limits<double>::max();
    Point previous = blade.from;
    for (int k = 1; k <= kBladePieces; ++k) {
        const double t0 = static_cast<double>(k - 1) / kBladePieces;
        const double t1 = static_cast<double>(k) / kBladePieces;
        // The curve's point at t1, found by interpolating twice. It ends exactly at `to`, and
        // `previous` already holds the point at t0.
        const Point next = Lerp(Lerp(blade.from, blade.via, t1), Lerp(blade.via, blade.to, t1), t1);
        // Widths are halved into radii. Each piece starts with the radius the last one ended with,
        // so the joints leave no step: widths 8 to 0 give 4 to 3.75 on the first piece.
        const double r0 = (blade.widthFrom + (blade.widthTo - blade.widthFrom) * t0) / 2.0;
        const double r1 = (blade.widthFrom + (blade.widthTo - blade.widthFrom) * t1) / 2.0;
        nearest = std::min(nearest, TaperedDistance(previous, next, r0, r1, p));
        previous = next;
    }
    return nearest;
}

Point OnCircle(Point centre, double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

double ArcDistance(const Arc& arc, Point p) {
    const Point q = Minus(p, arc.at);
    const double halfWidth = arc.width / 2.0;
    const double span = arc.end - arc.start;
    // atan2 with y down grows clockwise as seen, as the arc's angles do.
    const double angle = std::atan2(q.y, q.x) * 180.0 / std::numbers::pi;
    // Degrees clockwise from the start, 0 up to 360; adding 720 keeps fmod's input from going
    // negative for starts up to 540. For an arc from 300 to 420, a point at 30 degrees gives 450,
    // hence 90, which is within the span of 120.
    const double past = std::fmod(angle - arc.start + 720.0, 360.0);
    if (span >= 360.0 || past <= span) return std::abs(Length(q) - arc.radius) - halfWidth;
    // Beyond the stroke's ends the nearest part is one of the two round caps, circles of half the
    // width centred on the end points.
    const double toStart = Length(Minus(p, OnCircle(arc.at, arc.radius, arc.start)));
    const double toEnd = Length(Minus(p, OnCircle(arc.at, arc.radius, arc.end)));
    return std::min(toStart, toEnd) - halfWidth;
}

double FarthestPoint(const std::vector<Point>& points) {
    double far = 0.0;
    for (const Point& point : points) far = std::max(far, Length(point));
    return far;
}

// Circle around the points' bounding box, widened by the thicker half width. Points (10, 10) and
// (40, 50) with widths 4 and 6 give centre (25, 30) and radius 25 + 3 = 28. It holds a blade too,
// since a quadratic curve stays within the triangle of its three points.
Reach StrokeReach(std::initializer_list<Point> points, double widthFrom, double widthTo) {
    double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
    for (const Point& point : points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    const Point centre{(left + right) / 2.0, (top + bottom) / 2.0};
    return {centre, Length({right - centre.x, bottom - centre.y}) + std::max(widthFrom, widthTo) / 2.0};
}

} // namespace

// There is no catch-all here, so a kind added to Geometry won't compile until it has its own
// distance.
double SignedDistance(const Geometry& geometry, Point p) {
    return std::visit(
        Overloaded{
            [p](const Circle& s) { return CircleDistance(s, p); },
            [p](const Ellipse& s) { return EllipseDistance(s, p); },
            [p](const Box& s) { return BoxDistance(s, p); },
            [p](const Polygon& s) { return PolygonDistance(s.points, s.at, s.round, p); },
            [p](const Star& s) { return PolygonDistance(StarPoints(s), s.at, s.round, p); },
            [p](const Capsule& s) { return TaperedDistance(s.from, s.to, s.widthFrom / 2.0, s.widthTo / 2.0, p); },
            [p](const Blade& s) { return BladeDistance(s, p); },
            [p](const Arc& s) { return ArcDistance(s, p); },
        },
        geometry);
}

// The exact overloads for Capsule and Blade win over the generic one, which needs a member `at`.
Point AnchorOf(const Geometry& geometry) {
    return std::visit(Overloaded{
                          [](const Capsule& s) { return s.from; },
                          [](const Blade& s) { return s.from; },
                          [](const auto& s) { return s.at; },
                      },
                      geometry);
}

// The circle must hold the whole shape, because Canvas::Paint skips pixels beyond it and would
// crop the rest. It also sets how far shading stretches, so a short arc is shaded as part of its
// full ring.
Reach ReachOf(const Geometry& geometry) {
    return std::visit(
        Overloaded{
            [](const Circle& s) { return Reach{s.at, s.radius}; },
            [](const Ellipse& s) { return Reach{s.at, std::max(s.radii.x, s.radii.y)}; },
            [](const Box& s) { return Reach{s.at, Length(s.size) / 2.0}; },
            [](const Polygon& s) { return Reach{s.at, FarthestPoint(s.points) + s.round}; },
            [](const Star& s) { return Reach{s.at, s.radius + s.round}; },
            [](const Capsule& s) { return StrokeReach({s.from, s.to}, s.widthFrom, s.widthTo); },
            [](const Blade& s) { return StrokeReach({s.from, s.via, s.to}, s.widthFrom, s.widthTo); },
            [](const Arc& s) { return Reach{s.at, s.radius + s.width / 2.0}; },
        },
        geometry);
}

} // namespace spritegen
