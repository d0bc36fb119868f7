/*
 * Keeps a line both as y = a * x + b and as direction and normal, and finds the closest point by
 * crossing it with the perpendicular through the query point. Distances are measured to that same
 * foot.
 */
#include "game/navigation/Segment.h"

#include <algorithm>
#include <cmath>

namespace Marrowick::Wildmere::Tools {

namespace {
float Length(const engine::Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
} // namespace

void Segment::SetLine(const engine::Vector2& p1, const engine::Vector2& p2) {
    seg1_ = p1;
    seg2_ = p2;
    v_ = seg2_ - seg1_;
    n_ = {v_.y, -v_.x};
    a_ = seg2_.x != seg1_.x ? (seg2_.y - seg1_.y) / (seg2_.x - seg1_.x) : 0.0f;
    b_ = seg1_.y - a_ * seg1_.x;
}

float Segment::Size() const { return Length(seg2_ - seg1_); }

engine::Vector2 Segment::Shortest_Intersection(const engine::Vector2& point, bool isSegment) const {
    // m: slope of the perpendicular through the point.
    const float m = n_.x != 0.0f ? n_.y / n_.x : 0.0f;
    const float k = point.y - point.x * m;
    engine::Vector2 foot;
    if (a_ != 0.0f || seg1_.x != seg2_.x) {
        if (m != 0.0f) {
            // Solves b + a * x = k + m * x. For the line (0,0)-(2,2) and the point (2,0), a = 1, m
            // = -1 and k = 2, so the foot is (1,1).
            foot.x = (k - b_) / (a_ - m);
            foot.y = b_ + a_ * foot.x;
        } else {
            foot.x = a_ == 0.0f ? point.x : (k - b_) / a_;
            foot.y = b_;
        }
    } else {
        // On a vertical line m is 0, so k is the point's own y.
        foot = {seg1_.x, k};
    }
    if (isSegment) {
        // A foot beyond an end is moved to that end, since both coordinates leave the range on the
        // same side.
        foot.x = std::clamp(foot.x, std::min(seg1_.x, seg2_.x), std::max(seg1_.x, seg2_.x));
        foot.y = std::clamp(foot.y, std::min(seg1_.y, seg2_.y), std::max(seg1_.y, seg2_.y));
    }
    return foot;
}

float Segment::Shortest_Distance(const engine::Vector2& point, bool isSegment) const {
    return Length(point - Shortest_Intersection(point, isSegment));
}

} // namespace Marrowick::Wildmere::Tools
