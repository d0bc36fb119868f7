#pragma once
// Segment: a 2D segment with the projections the curve's closest-point
// query needs. Derived fields follow the ends: v = seg2 - seg1, n = (v.y,
// -v.x), slope a (0 when vertical) and intercept b.
#include "engine/core/Math.h"

namespace Marrowick::Wildmere::Tools {

class Segment {
public:
    Segment() = default;
    Segment(const engine::Vector2& p1, const engine::Vector2& p2) { SetLine(p1, p2); }

    void SetLine(const engine::Vector2& p1, const engine::Vector2& p2);
    const engine::Vector2& Normal() const { return n_; }
    const engine::Vector2& Vector() const { return v_; }
    float Size() const;
    /// The foot of the perpendicular from `point` onto the line; with
    /// `isSegment` each coordinate is clamped to the ends' range.
    engine::Vector2 Shortest_Intersection(const engine::Vector2& point, bool isSegment) const;
    float Shortest_Distance(const engine::Vector2& point, bool isSegment) const;

private:
    engine::Vector2 seg1_{0, 0}, seg2_{0, 0}, n_{0, 0}, v_{0, 0};
    float a_ = 0.0f, b_ = 0.0f;
};

} // namespace Marrowick::Wildmere::Tools
