/*
 * Turns a start, control points and an end into a sampled Bezier polyline and answers queries by
 * length or nearness. Init and SetSamples both finish in GetIterations, which rebuilds
 * destinations_ and size_; PointAt and ClosestPoint then read those points, not the curve itself.
 * ClosestPoint uses test1_ and test2_ as scratch segments and leaves lastPoint_ and lastDistance_
 * behind for the overload that also reports a ratio.
 */
#include "game/navigation/Line.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/navigation/Distance.h"

namespace Marrowick::Wildmere::Tools {

namespace {

constexpr int kLargestRow = 62; // C(62, 31) is the last row that fits 63 bits

// The rows are shared by all curves and kept between calls, so each is computed once.
std::vector<std::vector<std::int64_t>>& PascalRows() {
    static std::vector<std::vector<std::int64_t>> rows;
    return rows;
}

// Mathf-style power: the double result rounded to float.
float Pow(float base, int exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.y}; }
float Distance2(const engine::Vector2& a, const engine::Vector2& b) {
    const engine::Vector2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

} // namespace

void Line::Init(const engine::Vector3& start, const engine::Vector3& end, std::vector<engine::Vector3> control,
                int samples) {
    start_ = start;
    end_ = end;
    control_ = std::move(control);
    samples_ = std::max(samples, 0);
    init_ = true;
    test1_.SetLine({0, 0}, {0, 0});
    test2_.SetLine({0, 0}, {0, 0});
    GetIterations();
}

void Line::SetSamples(int samples) {
    if (!init_) return;
    samples_ = std::max(samples, 0);
    GetIterations();
}

std::int64_t Line::Binomial(int level, int pos) {
    if (level < 0 || level > kLargestRow || pos < 0 || pos > level)
        throw std::out_of_range("binomial coefficient out of range");
    auto& rows = PascalRows();
    // Rows are built in order because each needs the one before: row 4 takes 1+3, 3+3 and 3+1 from
    // row 3, giving 1, 4, 6, 4, 1.
    while (static_cast<int>(rows.size()) <= level) {
        const int k = static_cast<int>(rows.size());
        std::vector<std::int64_t> row(static_cast<std::size_t>(k) + 1, 1);
        // Rows 0 and 1 skip this loop, so rows.back() is not read while the table is still empty.
        for (int i = 1; i < k; ++i)
            row[static_cast<std::size_t>(i)] =
                rows.back()[static_cast<std::size_t>(i) - 1] + rows.back()[static_cast<std::size_t>(i)];
        rows.push_back(std::move(row));
    }
    return rows[static_cast<std::size_t>(level)][static_cast<std::size_t>(pos)];
}

float Line::ValueOnAxis(const engine::Vector3& vec, Axis axis) {
    switch (axis) {
    case Axis::X: return vec.x;
    case Axis::Y: return vec.y;
    case Axis::Z: return vec.z;
    }
    return 0.0f;
}

const engine::Vector3& Line::PointOf(int pos) const {
    if (pos == 0) return start_;
    // With two control points, positions 1 and 2 are the control points and 3 is the end.
    if (pos - 1 < static_cast<int>(control_.size())) return control_[static_cast<std::size_t>(pos) - 1];
    return end_;
}

float Line::Bezier(int level, float it, Axis axis) const {
    // 32 control points make degree 33 and still take the exact sum; 33 make degree 34 and take
    // the logarithmic one.
    return level <= kExactDegree ? ExactBezier(level, it, axis) : LogBezier(level, it, axis);
}

float Line::ExactBezier(int level, float it, Axis axis) const {
    float sum = 0.0f;
    // For degree 2 at parameter 0.5 the three points weigh 0.25, 0.5 and 0.25.
    for (int pos = 0; pos <= level; ++pos)
        sum += static_cast<float>(Binomial(level, pos)) * Pow(1.0f - it, level - pos) * Pow(it, pos) *
               ValueOnAxis(PointOf(pos), axis);
    return sum;
}

// Sampled parameters lie strictly between 0 and 1, so both logarithms are finite.
float Line::LogBezier(int level, float it, Axis axis) const {
    const double t = it;
    // log1p keeps the precision that 1 - t would lose for a small t.
    const double logT = std::log(t), log1T = std::log1p(-t);
    const double logN = std::lgamma(level + 1.0);
    double sum = 0.0;
    for (int pos = 0; pos <= level; ++pos) {
        // lgamma(n + 1) is ln n!, so this is ln C(level, pos); the large coefficient and the tiny
        // powers meet only as a sum inside exp.
        const double logC = logN - std::lgamma(pos + 1.0) - std::lgamma(level - pos + 1.0);
        sum += std::exp(logC + pos * logT + (level - pos) * log1T) * ValueOnAxis(PointOf(pos), axis);
    }
    return static_cast<float>(sum);
}

void Line::GetIterations() {
    destinations_.assign(static_cast<std::size_t>(samples_) + 2, engine::Vector3{0, 0, 0});
    size_ = 0.0f;
    lastPoint_ = 0;
    lastDistance_ = 0.0f;
    // Without control points the degree is 1 and the curve is a straight line.
    const int level = static_cast<int>(control_.size()) + 1;
    destinations_[0] = start_;
    for (int j = 1; j <= samples_; ++j) {
        // Three samples give 0.25, 0.5 and 0.75; the ends are stored directly, so 0 and 1 are not
        // evaluated.
        const float t = (1.0f / static_cast<float>(samples_ + 1)) * static_cast<float>(j);
        destinations_[static_cast<std::size_t>(j)] = {Bezier(level, t, Axis::X), Bezier(level, t, Axis::Y),
                                                      Bezier(level, t, Axis::Z)};
        size_ += Distance(destinations_[static_cast<std::size_t>(j) - 1], destinations_[static_cast<std::size_t>(j)]);
    }
    destinations_.back() = end_;
    size_ += Distance(destinations_[destinations_.size() - 2], destinations_.back());
}

engine::Vector3 Line::PointAt(float ratio) const {
    if (!init_) return {0, 0, 0};
    const float goal = std::clamp(ratio, 0.0f, 1.0f) * size_;
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < destinations_.size(); ++i) {
        const float segment = Distance(destinations_[i], destinations_[i + 1]);
        // For points at x = 0, 4, 10 and ratio 0.5 the goal is 5: the first segment ends at 4, so
        // the result lies 1 of 6 along the second, at x = 5.
        if (total + segment >= goal) {
            const engine::Vector3 d = destinations_[i + 1] - destinations_[i];
            const float along = goal - total;
            // Coinciding points make a segment of length 0, which must not be divided by.
            return segment > 0.0f ? destinations_[i] + d * (along / segment) : destinations_[i];
        }
        total += segment;
    }
    return destinations_.back();
}

engine::Vector3 Line::ClosestPoint(const engine::Vector3& point) {
    if (!init_) return {0, 0, 0};
    const engine::Vector2 p = Flat(point);
    engine::Vector2 foot;
    // Two points form a single segment, so there is no middle point to search for.
    if (samples_ == 0) {
        test1_.SetLine(Flat(destinations_[0]), Flat(destinations_[1]));
        foot = test1_.Shortest_Intersection(p, true);
        lastPoint_ = 0;
    } else {
        const auto distance = [&](int i) { return Distance(point, destinations_[static_cast<std::size_t>(i)]); };
        const int last = static_cast<int>(destinations_.size()) - 1;
        int i = 0, j = last;
        // Drops the farther end of the range, or the lower one on a tie, until two adjacent points
        // remain. These distances include z, unlike the segment tests below.
        while (j - i > 1) {
            if (distance(i) < distance(j)) --j;
            else ++i;
        }
        int c;
        // Makes the nearer point the middle i, with c before it and j after it. If points 1 and 2
        // remain and 2 is nearer, c, i, j become 1, 2, 3; at either end of the polyline one of the
        // two segments shrinks to a point.
        if (distance(i) < distance(j)) {
            c = i == 0 ? i : i - 1;
        } else {
            c = i;
            i = j;
            if (j != last) ++j;
        }
        const auto at = [&](int k) { return Flat(destinations_[static_cast<std::size_t>(k)]); };
        test1_.SetLine(at(c), at(i));
        test2_.SetLine(at(i), at(j));
        const bool first = test1_.Shortest_Distance(p, true) < test2_.Shortest_Distance(p, true);
        // Holds the index where the chosen segment starts, so lastDistance_ is measured forward
        // from there.
        lastPoint_ = first ? c : i;
        foot = (first ? test1_ : test2_).Shortest_Intersection(p, true);
    }
    lastDistance_ = Distance2(Flat(destinations_[static_cast<std::size_t>(lastPoint_)]), foot);
    return {foot.x, foot.y, 0.0f};
}

engine::Vector3 Line::ClosestPoint(const engine::Vector3& point, float& ratio) {
    // Must run first, since it sets lastPoint_ and lastDistance_ for the sum below.
    const engine::Vector3 result = ClosestPoint(point);
    float along = 0.0f;
    for (int k = 0; k < lastPoint_; ++k)
        along += Distance(destinations_[static_cast<std::size_t>(k)], destinations_[static_cast<std::size_t>(k) + 1]);
    // For points at x = 0, 4, 10 and a foot at x = 7, along is 4 and lastDistance_ 3, giving 0.7;
    // a polyline of length 0 reports 0.
    ratio = size_ > 0.0f ? (along + lastDistance_) / size_ : 0.0f;
    return result;
}

} // namespace Marrowick::Wildmere::Tools
