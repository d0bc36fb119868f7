#pragma once
// ScriptedInputSource: input from a script instead of a device, for tests and
// the automation port. It holds a queue of frames of events; each poll hands
// over the front frame (nothing once the queue is empty).
//
// Usual order: queue events (Add, PushFrame, or the gestures Tap, Drag,
// PressKey) -> give the source to InputSystem (or to Input::BeginFrame) ->
// step frames; queue more at any time. Frame offsets count polls from now:
// 0 is the next poll. Positions are pixels, origin bottom-left.
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScreenPoint.h"

namespace engine {

class ScriptedInputSource final : public InputSource {
public:
    /// Adds `event` to frame `frameOffset` (>= 0; a negative one logs an
    /// error and adds nothing), after the events already there.
    void Add(const InputEvent& event, int frameOffset = 0);
    /// Appends one frame holding `events` after every queued frame; an empty
    /// span queues a frame without input.
    void PushFrame(std::span<const InputEvent> events);

    // Gestures. Each starts at frame `startFrame` (>= 0) and returns the offset
    // of the first frame after it, so the next gesture can follow; wrong
    // arguments log an error, queue nothing and return `startFrame`.

    /// `finger` goes down at `at` in the start frame and up `holdFrames`
    /// (>= 1) frames later: holdFrames + 1 frames in all.
    int Tap(ScreenPoint at, std::int64_t finger = 0, int startFrame = 0, int holdFrames = 1);
    /// `finger` goes down at `from` in the start frame, moves an equal step in
    /// each of the next `moveFrames` (>= 1) frames, the last reaching `to`,
    /// and goes up at `to` in the frame after: moveFrames + 2 frames in all.
    int Drag(ScreenPoint from, ScreenPoint to, int moveFrames, std::int64_t finger = 0, int startFrame = 0);
    /// `key` goes down in the start frame and up in the next.
    int PressKey(KeyCode key, int startFrame = 0);

    /// Frames still queued (trailing frames may be empty).
    int pendingFrames() const;
    /// Drops every queued frame.
    void Clear();

    void Poll(InputFrame& next) override;

private:
    std::vector<InputEvent>& FrameAt(int frameOffset);

    std::deque<std::vector<InputEvent>> frames_;
};

} // namespace engine
