#pragma once
// ScriptCommand: one parsed line of an automation script (see
// AutomationScript.h for the text form of each command).
#include <cstdint>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/ScreenPoint.h"

namespace engine {

enum class ScriptCommandType {
    Wait,       // count frames
    Touch,      // phase, at (pixels), finger
    Tap,        // at (pixels)
    Drag,       // at -> to (pixels) over count move frames
    TouchWorld, // phase, at = board position (world x, world z), finger
    Mouse,      // phase (Down, Up, Move), at (pixels), button
    Wheel,      // at = notches (x to the right, y away from the user)
    Key,        // phase (Down, Up, Press), key
    Click,      // text = object name
    Screenshot, // text = file
    Dump,       // text = file
    Log,        // text = file
    Quit,
    Background, // the program goes to the background, as when minimised
    Verb,       // text = a word the program added (ScriptVerbs.h), then " " and its argument if it takes one
};

enum class ScriptPhase { Down, Move, Up, Cancel, Press };

struct ScriptCommand {
    ScriptCommandType type = ScriptCommandType::Wait;
    ScriptPhase phase = ScriptPhase::Down;
    ScreenPoint at;
    ScreenPoint to;
    std::int64_t finger = 0;
    int count = 0;
    int button = 0;
    KeyCode key = KeyCode::None;
    std::string text;
    /// 1-based line of the script it came from; 0 when made in code.
    int line = 0;

    friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

} // namespace engine
