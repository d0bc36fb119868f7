/*
 * Turns queued steps into touch events through a small state machine driven by Poll. Each call
 * does at most one thing: put the fingers down, move them, or lift them, so a reader gets each
 * phase in a poll of its own. The step that starts a gesture stays queued while Begin places the
 * fingers; the next poll's Continue performs it and only then is it removed.
 */
#include "engine/input/DesktopGestures.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

float Length(ScreenPoint p) { return std::hypot(p.x, p.y); }

ScreenPoint Scale(ScreenPoint p, float factor) { return {p.x * factor, p.y * factor}; }

// Positive degrees turn anticlockwise with y up: (120, 0) by 60 degrees becomes about (60, 104).
ScreenPoint Twist(ScreenPoint p, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Each start span must leave room for one step within the span limits; otherwise the queued step
// would begin and lift without end.
float StartSpan(DesktopGestures::Step step) {
    switch (step) {
    case DesktopGestures::Step::ZoomIn: return DesktopGestures::kZoomInStartSpan;
    case DesktopGestures::Step::ZoomOut: return DesktopGestures::kZoomOutStartSpan;
    default: return DesktopGestures::kTwistSpan;
    }
}

/// Finger A's offset from the centre after one more `step`.
ScreenPoint Advance(DesktopGestures::Step step, ScreenPoint halfSpan) {
    switch (step) {
    case DesktopGestures::Step::ZoomIn: return Scale(halfSpan, DesktopGestures::kZoomStepFactor);
    case DesktopGestures::Step::ZoomOut: return Scale(halfSpan, 1.0f / DesktopGestures::kZoomStepFactor);
    case DesktopGestures::Step::TwistAnticlockwise: return Twist(halfSpan, DesktopGestures::kTwistDegrees);
    case DesktopGestures::Step::TwistClockwise: return Twist(halfSpan, -DesktopGestures::kTwistDegrees);
    }
    return halfSpan;
}

} // namespace

void DesktopGestures::AddWheel(float notches) {
    // Infinity would never be used up by the loops below, and NaN would stay in wheel_ for good.
    if (!std::isfinite(notches)) return;
    wheel_ += notches;
    // The remainder is kept: 2.5 notches queue two steps and leave 0.5 for the next call.
    for (; wheel_ >= 1.0f; wheel_ -= 1.0f) Add(Step::ZoomIn);
    for (; wheel_ <= -1.0f; wheel_ += 1.0f) Add(Step::ZoomOut);
}

void DesktopGestures::Add(Step step) {
    if (pending_.size() < kMaxPendingSteps) pending_.push_back(step);
}

void DesktopGestures::Poll(ScreenPoint centre, std::vector<InputEvent>& out) {
    if (!gesture_) {
        if (!pending_.empty()) Begin(pending_.front(), centre, out);
        return;
    }
    if (!pending_.empty() && Continue(pending_.front(), out)) {
        pending_.pop_front();
        return;
    }
    // Nothing is popped here, so a step that could not continue starts afresh in the next poll.
    Lift(out);
}

void DesktopGestures::Begin(Step step, ScreenPoint centre, std::vector<InputEvent>& out) {
    gesture_ = Gesture{step, centre, {StartSpan(step) * 0.5f, 0.0f}};
    out.push_back(InputEvent::TouchDown(kFingerA, centre + gesture_->halfSpan));
    out.push_back(InputEvent::TouchDown(kFingerB, centre - gesture_->halfSpan));
}

bool DesktopGestures::Continue(Step step, std::vector<InputEvent>& out) {
    if (step != gesture_->kind) return false;
    const ScreenPoint halfSpan = Advance(step, gesture_->halfSpan);
    const float span = 2.0f * Length(halfSpan);
    // Zooming in from 120 allows seven moves, up to about 2050; an eighth would pass 2400. The
    // stored span is unchanged on refusal, so Lift reports the last positions sent.
    if (span < kMinSpan || span > kMaxSpan) return false;
    gesture_->halfSpan = halfSpan;
    out.push_back(InputEvent::TouchMove(kFingerA, gesture_->centre + halfSpan));
    out.push_back(InputEvent::TouchMove(kFingerB, gesture_->centre - halfSpan));
    return true;
}

void DesktopGestures::Lift(std::vector<InputEvent>& out) {
    // Needs a gesture in progress, which Poll has checked.
    out.push_back(InputEvent::TouchUp(kFingerA, gesture_->centre + gesture_->halfSpan));
    out.push_back(InputEvent::TouchUp(kFingerB, gesture_->centre - gesture_->halfSpan));
    gesture_.reset();
}

} // namespace engine
