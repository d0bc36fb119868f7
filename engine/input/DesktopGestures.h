#pragma once
// DesktopGestures: two-finger gestures made from a desktop's wheel and keys,
// so code that reads touches (the camera's pinch zoom and twist turn) works
// without a touch screen. SdlInputSource feeds it; it has no SDL of its own.
//
// Exact synthesis. The two fingers have ids kFingerA and kFingerB (no
// device reports these) and are placed about `centre` (the screen's centre)
// on a horizontal line at the start of a gesture:
// - Zoom in (one wheel notch away from the user): the fingers go down
//   kZoomInStartSpan pixels apart; in the next poll they spread by
//   kZoomStepFactor (a 150 % spread); in the poll after they lift.
// - Zoom out (one notch towards the user): down kZoomOutStartSpan apart,
//   then pinch to 1 / kZoomStepFactor of that, then lift.
// - Twist (a key press): down kTwistSpan apart, then both turn about the
//   centre by kTwistDegrees, anticlockwise or clockwise on the screen (y up);
//   then lift. A reader that compares the fingers' vector d with its
//   baseline b by z = d.x * b.y - d.y * b.x sees z < 0 for the anticlockwise
//   twist and z > 0 for the clockwise one.
// Each step (a notch or a press) is one poll's move. Steps that follow in
// the same direction while the fingers are down continue the gesture (one
// more spread, pinch or twist per poll) as long as the span stays within
// kMinSpan..kMaxSpan; any other step lifts the fingers first and starts its
// own gesture in the next poll. Wheel movement adds up in fractions of a
// notch (touch pads); at most kMaxPendingSteps steps wait, more are dropped.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/ScreenPoint.h"

namespace engine {

class DesktopGestures {
public:
    static constexpr std::int64_t kFingerA = -0x57494C44'00000001; // never a device's id
    static constexpr std::int64_t kFingerB = -0x57494C44'00000002;
    static constexpr float kZoomStepFactor = 1.5f;
    static constexpr float kZoomInStartSpan = 120.0f;  // pixels
    static constexpr float kZoomOutStartSpan = 480.0f; // pixels
    static constexpr float kTwistSpan = 240.0f;        // pixels
    static constexpr float kTwistDegrees = 60.0f;
    static constexpr float kMinSpan = 40.0f;   // pixels
    static constexpr float kMaxSpan = 2400.0f; // pixels
    static constexpr std::size_t kMaxPendingSteps = 8;

    enum class Step { ZoomIn, ZoomOut, TwistAnticlockwise, TwistClockwise };

    /// Wheel movement in notches, > 0 away from the user (zoom in).
    void AddWheel(float notches);
    /// Queues one step.
    void Add(Step step);

    /// Appends this poll's finger events; `centre` in pixels, origin bottom-left.
    void Poll(ScreenPoint centre, std::vector<InputEvent>& out);
    /// Fingers are down, or steps wait.
    bool busy() const { return gesture_.has_value() || !pending_.empty(); }

private:
    struct Gesture {
        Step kind;
        ScreenPoint centre;
        ScreenPoint halfSpan; // from the centre to finger A; finger B is opposite
    };

    void Begin(Step step, ScreenPoint centre, std::vector<InputEvent>& out);
    bool Continue(Step step, std::vector<InputEvent>& out);
    void Lift(std::vector<InputEvent>& out);

    std::deque<Step> pending_;
    std::optional<Gesture> gesture_;
    float wheel_ = 0.0f; // notches not yet turned into steps
};

} // namespace engine
