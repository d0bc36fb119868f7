/*
 * Plays a parsed list of script commands against the frame clock. BeginFrame counts waitFrames_
 * down and, once it is zero, hands commands to Execute until one sets a new wait, a quit comes or
 * the list ends. Input commands queue events on input_, the others call an action, a registered
 * verb or the engine. A command that fails at run time goes through Fail, which counts and logs it
 * while the script carries on.
 */
#include "engine/app/AutomationPort.h"

#include "engine/app/ScriptVerbs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AutomationPort::AutomationPort(std::vector<ScriptCommand> commands, Actions actions)
    : commands_(std::move(commands)), actions_(std::move(actions)) {}

void AutomationPort::BeginFrame() {
    // The frame that brings the count to zero goes on to run commands: after 'wait 2' in frame 1,
    // frame 2 leaves 1 and returns, frame 3 leaves 0 and continues. 'wait 0' does not stop the
    // loop below.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    while (!quit_ && waitFrames_ == 0 && next_ < commands_.size()) Execute(commands_[next_++]);
}

void AutomationPort::Fail(const ScriptCommand& command, const std::string& error) {
    ++failures_;
    Log::Error("script line " + std::to_string(command.line) + ": " + error);
}

void AutomationPort::Act(const ScriptCommand& command,
                         const std::function<bool(const std::string&, std::string&)>& action) {
    // Reported for an unset action, or when an action fails without giving its own reason.
    std::string error = "not available in this run";
    if (!action || !action(command.text, error)) Fail(command, error);
}

void AutomationPort::QueueTouch(ScriptPhase phase, ScreenPoint at, std::int64_t finger) {
    switch (phase) {
    case ScriptPhase::Down: input_.Add(InputEvent::TouchDown(finger, at)); break;
    case ScriptPhase::Move: input_.Add(InputEvent::TouchMove(finger, at)); break;
    case ScriptPhase::Up: input_.Add(InputEvent::TouchUp(finger, at)); break;
    case ScriptPhase::Cancel: input_.Add(InputEvent::TouchCancel(finger, at)); break;
    case ScriptPhase::Press: break; // not a touch phase; the parser never makes it
    }
}

void AutomationPort::Execute(const ScriptCommand& c) {
    switch (c.type) {
    case ScriptCommandType::Wait: waitFrames_ = c.count; break;
    case ScriptCommandType::Touch: QueueTouch(c.phase, c.at, c.finger); break;
    // The returned frame count becomes the wait, so a following command cannot start inside the
    // gesture.
    case ScriptCommandType::Tap: waitFrames_ = input_.Tap(c.at, 0, 0, c.count); break;
    case ScriptCommandType::Drag: waitFrames_ = input_.Drag(c.at, c.to, c.count); break;
    case ScriptCommandType::TouchWorld: {
        std::string error = "not available in this run";
        // For this command at.y carries the board Z, not a screen Y.
        const std::optional<ScreenPoint> at =
            actions_.worldToScreen ? actions_.worldToScreen(c.at.x, c.at.y, error) : std::nullopt;
        if (at) QueueTouch(c.phase, *at, c.finger);
        else Fail(c, error);
        break;
    }
    case ScriptCommandType::Mouse:
        if (c.phase == ScriptPhase::Down) input_.Add(InputEvent::MouseDown(c.button, c.at));
        else if (c.phase == ScriptPhase::Up) input_.Add(InputEvent::MouseUp(c.button, c.at));
        else input_.Add(InputEvent::MouseMove(c.at));
        break;
    case ScriptCommandType::Wheel: input_.Add(InputEvent::MouseWheel(c.at)); break;
    case ScriptCommandType::Key:
        if (c.phase == ScriptPhase::Press) waitFrames_ = input_.PressKey(c.key);
        else input_.Add(c.phase == ScriptPhase::Down ? InputEvent::KeyDown(c.key) : InputEvent::KeyUp(c.key));
        break;
    case ScriptCommandType::Click: Act(c, actions_.click); break;
    case ScriptCommandType::Screenshot: Act(c, actions_.screenshot); break;
    case ScriptCommandType::Dump: Act(c, actions_.dump); break;
    case ScriptCommandType::Log: Act(c, actions_.log); break;
    case ScriptCommandType::Quit:
        // Ends the loop in BeginFrame even when no quit action is set.
        quit_ = true;
        if (actions_.quit) actions_.quit();
        break;
    case ScriptCommandType::Background: Engine::current().SendApplicationPause(); break;
    case ScriptCommandType::Verb: RunVerb(c); break;
    }
}

void AutomationPort::RunVerb(const ScriptCommand& command) {
    const std::size_t space = command.text.find(' ');
    // Without a space, find gives npos and substr takes the whole text. 'foo a b' splits into verb
    // 'foo' and argument 'a b'.
    const ScriptVerbs::Verb* verb = ScriptVerbs::Find(std::string_view(command.text).substr(0, space));
    const std::string argument = space == std::string::npos ? std::string{} : command.text.substr(space + 1);
    std::string error = "not available in this run";
    if (!verb || !verb->Run(argument, error)) Fail(command, error);
}

} // namespace engine
