/*
 * Keeps a script of input events as a queue of frames and plays back one frame per poll. The
 * gestures check their arguments before they touch the queue, then place events through FrameAt,
 * which lengthens the queue when needed. Poll removes the front frame, so the same offset means a
 * later moment once a frame has been played. Gestures that overlap share frames, and their events
 * stand there in the order of the calls.
 */
#include "engine/input/ScriptedInputSource.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool CheckStart(const char* operation, int startFrame) {
    if (startFrame >= 0) return true;
    Log::Error(std::string("ScriptedInputSource::") + operation + ": frame offset " + std::to_string(startFrame) +
               " is negative");
    return false;
}

ScreenPoint Lerp(ScreenPoint from, ScreenPoint to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

} // namespace

// The offset must already be checked: a negative one would turn into a huge index here. Offset 3
// on an empty queue creates frames 0 to 3, the first three without input.
std::vector<InputEvent>& ScriptedInputSource::FrameAt(int frameOffset) {
    const auto index = static_cast<std::size_t>(frameOffset);
    if (frames_.size() <= index) frames_.resize(index + 1);
    return frames_[index];
}

void ScriptedInputSource::Add(const InputEvent& event, int frameOffset) {
    if (!CheckStart("Add", frameOffset)) return;
    FrameAt(frameOffset).push_back(event);
}

void ScriptedInputSource::PushFrame(std::span<const InputEvent> events) {
    frames_.emplace_back(events.begin(), events.end());
}

int ScriptedInputSource::Tap(ScreenPoint at, std::int64_t finger, int startFrame, int holdFrames) {
    if (!CheckStart("Tap", startFrame)) return startFrame;
    if (holdFrames < 1) {
        Log::Error("ScriptedInputSource::Tap: " + std::to_string(holdFrames) + " frames held (at least 1)");
        return startFrame;
    }
    FrameAt(startFrame).push_back(InputEvent::TouchDown(finger, at));
    FrameAt(startFrame + holdFrames).push_back(InputEvent::TouchUp(finger, at));
    // With startFrame 0 and holdFrames 1, down is in frame 0, up in frame 1, and 2 is returned.
    return startFrame + holdFrames + 1;
}

int ScriptedInputSource::Drag(ScreenPoint from, ScreenPoint to, int moveFrames, std::int64_t finger, int startFrame) {
    if (!CheckStart("Drag", startFrame)) return startFrame;
    if (moveFrames < 1) {
        Log::Error("ScriptedInputSource::Drag: " + std::to_string(moveFrames) + " move frames (at least 1)");
        return startFrame;
    }
    FrameAt(startFrame).push_back(InputEvent::TouchDown(finger, from));
    for (int i = 1; i <= moveFrames; ++i) {
        // Counting from 1 avoids a move that repeats the touch-down position. From x 0 to 100 in 4
        // moves gives 25, 50, 75 and 100.
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        FrameAt(startFrame + i).push_back(InputEvent::TouchMove(finger, Lerp(from, to, t)));
    }
    FrameAt(startFrame + moveFrames + 1).push_back(InputEvent::TouchUp(finger, to));
    return startFrame + moveFrames + 2;
}

int ScriptedInputSource::PressKey(KeyCode key, int startFrame) {
    if (!CheckStart("PressKey", startFrame)) return startFrame;
    FrameAt(startFrame).push_back(InputEvent::KeyDown(key));
    FrameAt(startFrame + 1).push_back(InputEvent::KeyUp(key));
    return startFrame + 2;
}

int ScriptedInputSource::pendingFrames() const { return static_cast<int>(frames_.size()); }

void ScriptedInputSource::Clear() { frames_.clear(); }

void ScriptedInputSource::Poll(InputFrame& next) {
    if (frames_.empty()) return;
    std::vector<InputEvent>& front = frames_.front();
    // Appends, so events already in the frame stay ahead of the scripted ones.
    next.events.insert(next.events.end(), front.begin(), front.end());
    frames_.pop_front();
}

} // namespace engine
