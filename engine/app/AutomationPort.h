#pragma once
// AutomationPort: runs a parsed automation script (AutomationScript.h)
// frame by frame. Input commands queue events on the port's scripted input
// source; the other commands call the program's actions.
//
// Timing: BeginFrame runs, at the start of each frame and before input is
// polled, every command that is due. Input commands land in that frame.
// `wait N` makes the next command run N frames later; tap, drag and key
// press take the frames they span (2, N + 2, 2) before the next command
// runs, so gestures follow each other. `quit` calls the quit action and
// runs nothing more. Commands that fail at run time (no element of that
// name, a file that cannot be written) log an error naming their line and
// the script goes on.
//
// Usual order: AutomationScript::Parse -> AutomationPort(commands, actions)
// -> give input() to the input system -> call BeginFrame() first thing in
// every frame (FrameRunner's before-frame hook) -> finished().
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/ScriptCommand.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine {

class AutomationPort {
public:
    /// What the commands that reach beyond input do. Each returns false (and
    /// sets `error`) when it could not do its work; an unset action fails.
    struct Actions {
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        std::function<bool(const std::string& file, std::string& error)> dump;
        std::function<bool(const std::string& file, std::string& error)> log;
        /// Presses the active interface element named `name`.
        std::function<bool(const std::string& name, std::string& error)> click;
        /// Screen pixels over board position (x, 0, z), world units.
        std::function<std::optional<ScreenPoint>(float x, float z, std::string& error)> worldToScreen;
        std::function<void()> quit;
    };

    AutomationPort(std::vector<ScriptCommand> commands, Actions actions);

    /// The input the commands queue; give it to the input system. Valid for
    /// the port's lifetime.
    ScriptedInputSource& input() { return input_; }

    /// Runs the commands due in this frame.
    void BeginFrame();
    /// Every command ran and the frames it asked for have begun.
    bool finished() const { return quit_ || (next_ == commands_.size() && waitFrames_ == 0); }
    /// Commands that failed at run time so far.
    int failures() const { return failures_; }

private:
    void Execute(const ScriptCommand& command);
    void Act(const ScriptCommand& command,
             const std::function<bool(const std::string&, std::string&)>& action);
    void Fail(const ScriptCommand& command, const std::string& error);
    void RunVerb(const ScriptCommand& command);
    void QueueTouch(ScriptPhase phase, ScreenPoint at, std::int64_t finger);

    std::vector<ScriptCommand> commands_;
    Actions actions_;
    ScriptedInputSource input_;
    std::size_t next_ = 0;
    int waitFrames_ = 0;
    int failures_ = 0;
    bool quit_ = false;
};

} // namespace engine
