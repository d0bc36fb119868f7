/*
 * Passes input through from another source while turning each event into a script command. Poll
 * numbers the frames, Record builds the command, and WaitUntil first fills the gap since the
 * previous one. Script then formats the list, adding the header and a final wait.
 */
#include "engine/app/InputRecorder.h"

#include <algorithm>

#include "engine/app/AutomationScript.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

ScriptCommand Command(ScriptCommandType type, ScriptPhase phase = ScriptPhase::Down) {
    ScriptCommand c;
    c.type = type;
    c.phase = phase;
    return c;
}

// Scales by the size of the frame being polled: x = 0.25 on a screen 1280 wide becomes 320.
ScreenPoint Pixels(const InputEvent& event, const InputFrame& frame) {
    if (!event.positionNormalized) return event.position;
    return {event.position.x * static_cast<float>(frame.screenWidth),
            event.position.y * static_cast<float>(frame.screenHeight)};
}

// Record calls this for the four touch types only, so the default case stands for TouchCancel.
ScriptPhase TouchPhaseOf(InputEventType type) {
    switch (type) {
    case InputEventType::TouchDown: return ScriptPhase::Down;
    case InputEventType::TouchMove: return ScriptPhase::Move;
    case InputEventType::TouchUp: return ScriptPhase::Up;
    default: return ScriptPhase::Cancel;
    }
}

/// Waits from frame `from` to frame `to`; a span longer than the longest
/// wait is written as several waits.
void AppendWaits(std::vector<ScriptCommand>& out, std::uint64_t from, std::uint64_t to) {
    ScriptCommand wait = Command(ScriptCommandType::Wait);
    // When `from` is not below `to` nothing is added, which also keeps the unsigned subtraction
    // from wrapping. A span of 250,000,000 frames gives waits of 100,000,000, 100,000,000 and
    // 50,000,000.
    for (std::uint64_t at = from; at < to;) {
        const std::uint64_t step = std::min<std::uint64_t>(to - at, AutomationScript::kMaxWaitFrames);
        wait.count = static_cast<int>(step);
        out.push_back(wait);
        at += step;
    }
}

} // namespace

InputRecorder::InputRecorder(InputSource& inner, std::string header) : inner_(inner), header_(std::move(header)) {}

void InputRecorder::Poll(InputFrame& next) {
    // Events already in the frame came from elsewhere and are not recorded.
    const std::size_t first = next.events.size();
    inner_.Poll(next);
    for (std::size_t i = first; i < next.events.size(); ++i) Record(next.events[i], next);
    // Counted after recording, so events of the first poll belong to frame 0.
    ++polls_;
}

// With events at frames 0, 0 and 5, the first two calls add nothing and the third adds `wait 5`.
void InputRecorder::WaitUntil(std::uint64_t frame) {
    AppendWaits(commands_, cursor_, frame);
    cursor_ = std::max(cursor_, frame);
}

void InputRecorder::Record(const InputEvent& event, const InputFrame& frame) {
    ScriptCommand c;
    switch (event.type) {
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
        c = Command(ScriptCommandType::Touch, TouchPhaseOf(event.type));
        c.finger = event.fingerId;
        c.at = Pixels(event, frame);
        break;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
        c = Command(ScriptCommandType::Mouse,
                    event.type == InputEventType::MouseDown ? ScriptPhase::Down : ScriptPhase::Up);
        c.button = event.button;
        c.at = Pixels(event, frame);
        break;
    case InputEventType::MouseMove:
        c = Command(ScriptCommandType::Mouse, ScriptPhase::Move);
        c.at = Pixels(event, frame);
        break;
    case InputEventType::MouseWheel:
        c = Command(ScriptCommandType::Wheel);
        c.at = event.scroll;
        break;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        if (KeyName(event.key).empty()) return; // no name, no command: the script could not say it
        c = Command(ScriptCommandType::Key,
                    event.type == InputEventType::KeyDown ? ScriptPhase::Down : ScriptPhase::Up);
        c.key = event.key;
        break;
    }
    // Placed after the switch so that a skipped key adds no wait; the cursor stays put and the
    // next recorded event covers those frames.
    WaitUntil(polls_);
    commands_.push_back(c);
}

std::string InputRecorder::Script() const {
    std::string text;
    std::size_t start = 0;
    while (start < header_.size()) {
        // Without a further line break, find gives npos and min turns it into the header's length;
        // `start` then passes the end and the loop stops.
        const std::size_t end = std::min(header_.find('\n', start), header_.size());
        text += "# " + header_.substr(start, end - start) + "\n";
        start = end + 1;
    }
    // The frames after the last event end the script, so a replay lasts as long.
    std::vector<ScriptCommand> commands = commands_;
    // Works on a copy, so recording can go on after this call. With the last event at frame 5 and
    // 8 polls, it adds `wait 3`.
    AppendWaits(commands, cursor_, polls_);
    for (const ScriptCommand& c : commands) text += AutomationScript::Format(c) + "\n";
    return text;
}

bool InputRecorder::WriteTo(const std::filesystem::path& path) const { return Files::WriteAtomic(path, Script()); }

} // namespace engine
