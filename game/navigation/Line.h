#pragma once
// Line: one Bezier curve from `start` through the route's inner nodes as
// control points to `end`, sampled at `samples` even parameter steps into
// samples + 2 points (start and end included), with the length of that
// polyline and queries along it.
//
// Usual order: Init(start, end, control, samples), then Points(),
// PointAt(ratio) or ClosestPoint(point). Writing Samples re-samples.
//
// Degree d = control points + 1. Up to degree 33 each coordinate is the sum
// of C(d, k) (1 - t)^(d - k) t^k P_k in 32-bit floats with exact integer
// coefficients. From degree 34 on the coefficients no longer fit 32 bits;
// those curves weigh each point by exp(ln C(d, k) + k ln t + (d - k) ln(1 - t))
// in doubles, which neither overflows nor underflows to nonsense for any
// route the board can hold (up to 1089 nodes).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/navigation/Axis.h"
#include "game/navigation/Segment.h"

namespace Marrowick::Wildmere::Tools {

class Line {
public:
    /// Largest degree whose sampling uses exact integer coefficients in floats.
    static constexpr int kExactDegree = 33;

    /// Stores the curve (samples below 0 become 0) and samples it.
    void Init(const engine::Vector3& start, const engine::Vector3& end, std::vector<engine::Vector3> control,
              int samples);
    int Samples() const { return samples_; }
    /// Re-samples with max(samples, 0); nothing before Init.
    void SetSamples(int samples);
    /// The sampled points, start first, end last. Valid until the next Init or SetSamples.
    const std::vector<engine::Vector3>& Points() const { return destinations_; }
    /// Length of the sampled polyline, world units.
    float Size() const { return size_; }
    bool IsInitiated() const { return init_; }
    /// The point at `ratio` (clamped to 0..1) of the polyline's length; the
    /// origin before Init.
    engine::Vector3 PointAt(float ratio) const;
    /// The polyline's point nearest to `point` in the x-y plane (z of the
    /// result 0); the origin before Init.
    engine::Vector3 ClosestPoint(const engine::Vector3& point);
    /// Same, and `ratio` = its distance along the polyline / Size().
    engine::Vector3 ClosestPoint(const engine::Vector3& point, float& ratio);

    /// C(level, pos), 0 <= pos <= level <= 62 (rows are built on demand).
    static std::int64_t Binomial(int level, int pos);
    /// The curve's `axis` coordinate at parameter `it` for degree `level`.
    float Bezier(int level, float it, Axis axis) const;
    static float ValueOnAxis(const engine::Vector3& vec, Axis axis);

private:
    void GetIterations();
    /// Control point `pos` of the curve: start, the control points, then end.
    const engine::Vector3& PointOf(int pos) const;
    float ExactBezier(int level, float it, Axis axis) const;
    float LogBezier(int level, float it, Axis axis) const;

    engine::Vector3 start_{0, 0, 0}, end_{0, 0, 0};
    std::vector<engine::Vector3> control_;
    int samples_ = 0;
    std::vector<engine::Vector3> destinations_;
    Segment test1_, test2_;
    float size_ = 0.0f;
    bool init_ = false;
    int lastPoint_ = 0;
    float lastDistance_ = 0.0f;
};

} // namespace Marrowick::Wildmere::Tools
